# What the test scripts share, sourced by each: a scratch folder $WORK that
# goes at the end, failures counted (named by $CASE when it is set), and the
# closing line with the script's status.

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILURES=0
CASE=

fail() {
  echo "FAIL: ${CASE:+$CASE: }$*" >&2
  FAILURES=$((FAILURES + 1))
}

# finish_checks WHAT: "all WHAT checks passed" and status 0, or the count of
# failures and status 1.
finish_checks() {
  if [ "$FAILURES" -eq 0 ]; then
    echo "all $1 checks passed"
    exit 0
  fi
  echo "$FAILURES $1 check(s) failed" >&2
  exit 1
}
