#!/usr/bin/env bash
# zquad --format tsv and --format json through files and pipes: the data
# lines of a table of equations, read back by jq and by a TSV reader; the
# same values, warnings and statuses as the transcript on random equations;
# output failures; and the option's own errors.
set -u
ZQUAD=$1
# Windows has no SIGPIPE to ignore (see stream_test.sh).
PLATFORM=${2:-posix}
HERE=$(dirname "$0")
. "$(dirname "$0")/../checks.sh"


# Runs zquad on the given input (printf's %b) with the given arguments; sets
# STATUS and ERR, and leaves the output in $WORK/out.
run() {
  local input=$1
  shift
  printf '%b' "$input" | "$ZQUAD" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  ERR=$(cat "$WORK/err")
}

expect_status() { [ "$STATUS" = "$1" ] || fail "status $STATUS, expected $1"; }
expect_output() { [ "$(cat "$WORK/out"; echo x)" = "$1"x ] || fail "output differs: $(diff <(printf '%s' "$1") "$WORK/out")"; }

zeros() { printf '0%.0s' $(seq 1 "$1"); }
delta1e200=1$(zeros 200)

# One equation per row: two roots, complex roots, a double root, a Delta
# whose modulus is beyond the double range, a Delta itself beyond it (left
# out, the roots shown), a decimal comma, Backspace editing, a refused entry
# with a control byte before the accepted one.
equations="1\n-3\n2\n\ni\n0\n1\n\n1\n2\n1\n\n1\n1$(zeros 100)\n1\n\n1\n1$(zeros 160)\n1\n\n"
equations+="1,5\n0\n-6\n\n1\n12\b3\n0\n\n1\n1\t2\n-1\n0\n"
warnings="zquad: line 26: entry changed to 13 while it was typed
zquad: line 30: b is not a coefficient: 1○2"

CASE="a table of equations as TSV"
run "$equations" --format tsv
expect_output "a	b	c	delta	solutions	z1	z2	line
1	-3	2	1	2	1	2	1
i	0	1	-4i	2	0.7071068+0.7071068i	-0.7071068-0.7071068i	5
1	2	1	0	1	-1	-1	9
1	1$(zeros 100)	1	$delta1e200	2	-1$(zeros 100)	0	13
1	1$(zeros 160)	1		2	-1$(zeros 160)	0	17
1,5	0	-6	36	2	-2	2	21
1	13	0	169	2	-13	0	25
1	-1	0	1	2	0	1	29
"
[ "$ERR" = "$warnings" ] || fail "warnings: $ERR"
expect_status 1
LC_ALL=C grep -qaP '[\x00-\x08\x0b-\x1f\x7f]' "$WORK/out" && fail "a control byte other than tab and LF"

CASE="a TSV reader finds the header and one row per equation"
python3 - "$WORK/out" <<'PYTHON' || fail "the TSV reader disagrees"
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8") as table:
    rows = list(csv.DictReader(table, delimiter="\t", quoting=csv.QUOTE_NONE))
assert [row["solutions"] for row in rows] == ["2", "2", "1", "2", "2", "2", "2", "2"], rows
assert rows[1]["z2"] == "-0.7071068-0.7071068i" and rows[5]["a"] == "1,5" and rows[6]["b"] == "13"
assert rows[4]["delta"] == "" and rows[4]["z1"] == "-1" + "0" * 160 and len(rows[4]) == 8 and rows[7]["line"] == "29"
PYTHON
awk -F'\t' 'NR == 1 && $4 != "delta" { bad = 1 } NF != 8 { bad = 1 } END { exit bad || NR != 9 }' "$WORK/out" ||
  fail "awk -F'\\t' reads other than 9 lines of 8 fields"

CASE="the same table as JSON Lines"
run "$equations" --format=json
expect_output "{\"a\":\"1\",\"b\":\"-3\",\"c\":\"2\",\"delta\":\"1\",\"solutions\":2,\"z1\":\"1\",\"z2\":\"2\",\"line\":1}
{\"a\":\"i\",\"b\":\"0\",\"c\":\"1\",\"delta\":\"-4i\",\"solutions\":2,\"z1\":\"0.7071068+0.7071068i\",\"z2\":\"-0.7071068-0.7071068i\",\"line\":5}
{\"a\":\"1\",\"b\":\"2\",\"c\":\"1\",\"delta\":\"0\",\"solutions\":1,\"z1\":\"-1\",\"z2\":\"-1\",\"line\":9}
{\"a\":\"1\",\"b\":\"1$(zeros 100)\",\"c\":\"1\",\"delta\":\"$delta1e200\",\"solutions\":2,\"z1\":\"-1$(zeros 100)\",\"z2\":\"0\",\"line\":13}
{\"a\":\"1\",\"b\":\"1$(zeros 160)\",\"c\":\"1\",\"delta\":null,\"solutions\":2,\"z1\":\"-1$(zeros 160)\",\"z2\":\"0\",\"line\":17}
{\"a\":\"1,5\",\"b\":\"0\",\"c\":\"-6\",\"delta\":\"36\",\"solutions\":2,\"z1\":\"-2\",\"z2\":\"2\",\"line\":21}
{\"a\":\"1\",\"b\":\"13\",\"c\":\"0\",\"delta\":\"169\",\"solutions\":2,\"z1\":\"-13\",\"z2\":\"0\",\"line\":25}
{\"a\":\"1\",\"b\":\"-1\",\"c\":\"0\",\"delta\":\"1\",\"solutions\":2,\"z1\":\"0\",\"z2\":\"1\",\"line\":29}
"
[ "$ERR" = "$warnings" ] || fail "warnings: $ERR"
expect_status 1

CASE="jq reads every line as one object of the eight fields"
line=0
while IFS= read -r object; do
  line=$((line + 1))
  jq -e '(keys_unsorted == ["a","b","c","delta","solutions","z1","z2","line"])
         and (.line | type == "number")
         and (.solutions | type == "number")
         and ([.a, .b, .c] | all(type == "string"))
         and (if .solutions == 0 then .z1 == null and .z2 == null else (.z1 | type == "string") end)' \
    <<<"$object" >/dev/null || fail "line $line: $object"
done <"$WORK/out"
[ "$line" = 8 ] || fail "$line lines"
[ "$(jq -r .z1 <"$WORK/out" | tr '\n' ' ')" = "1 0.7071068+0.7071068i -1 -1$(zeros 100) -1$(zeros 160) -2 -13 0 " ] ||
  fail "jq -r .z1: $(jq -r .z1 <"$WORK/out" | tr '\n' ' ')"

CASE="random equations: the data lines hold the transcript's values"
python3 "$HERE/compare_formats.py" "$ZQUAD" 1000 13 || fail "the formats disagree"

CASE="no equation: the TSV header alone, no JSON line"
run '' --format tsv
expect_output "a	b	c	delta	solutions	z1	z2	line
"
expect_status 0
run '\n\n' --format json
expect_output ""
expect_status 0

CASE="the input ends within an equation"
run '1\n-3\n2\n\n1\n' --format tsv
[ "$(sed -n 2p "$WORK/out")" = "1	-3	2	1	2	1	2	1" ] || fail "first equation: $(cat "$WORK/out")"
[ "$(wc -l <"$WORK/out")" = 2 ] || fail "lines: $(cat "$WORK/out")"
[ "$ERR" = "zquad: input ended before the equation was complete" ] || fail "message: $ERR"
expect_status 1

CASE="ESC at the final prompt ends, as in the transcript"
run '1\n-3\n2\n\e\n1\n2\n1\n' --format json
[ "$(wc -l <"$WORK/out")" = 1 ] || fail "lines: $(cat "$WORK/out")"
expect_status 0

CASE="the last --format counts"
run '1\n2\n1\n' --format json --format=tsv
[ "$(head -c 2 "$WORK/out")" = "a	" ] || fail "not TSV: $(head -n 1 "$WORK/out")"
run '1\n2\n1\n' --format tsv --format transcript
grep -q '^Second degree' "$WORK/out" || fail "no transcript"

for format in tsv json; do
  CASE="a full disk ($format to /dev/full)"
  printf '1\n-3\n2\n' | "$ZQUAD" --format "$format" >/dev/full 2>"$WORK/err"
  STATUS=$?
  expect_status 1
  [ "$(cat "$WORK/err")" = "zquad: cannot write the results: No space left on device" ] || fail "message: $(cat "$WORK/err")"

  if [ "$PLATFORM" != windows ]; then
    CASE="a closed pipe with SIGPIPE ignored ($format)"
    (trap '' PIPE; yes $'1\n-3\n2\n' 2>/dev/null | timeout 10 "$ZQUAD" --format "$format" 2>"$WORK/err" | head -n 1 >/dev/null
     echo "${PIPESTATUS[1]}" >"$WORK/status")
    [ "$(cat "$WORK/status")" = 1 ] || fail "status $(cat "$WORK/status"), expected 1"
    grep -qxF "zquad: cannot write the results: Broken pipe" "$WORK/err" || fail "message: $(tail -n 2 "$WORK/err")"
  fi

  CASE="a reader that goes away ends zquad by SIGPIPE ($format)"
  yes $'1\n-3\n2\n' 2>/dev/null | head -c 1000000 | "$ZQUAD" --format "$format" 2>/dev/null | head -n 1 >/dev/null
  [ "${PIPESTATUS[2]}" = 141 ] || fail "status ${PIPESTATUS[2]}, expected 141"
done

CASE="an unknown format"
"$ZQUAD" --format xml >"$WORK/out" 2>"$WORK/err" </dev/null
STATUS=$?
expect_status 2
[ "$(cat "$WORK/err")" = "zquad: unknown format: xml
Try 'zquad --help'." ] || fail "message: $(cat "$WORK/err")"
[ -s "$WORK/out" ] && fail "output on standard output"
"$ZQUAD" --format=TSV </dev/null >/dev/null 2>"$WORK/err"
STATUS=$?
expect_status 2
[ "$(head -n 1 "$WORK/err")" = "zquad: unknown format: TSV" ] || fail "message: $(cat "$WORK/err")"

CASE="--format without a value"
for missing in "--format" "--format=" "--help --format"; do
  # shellcheck disable=SC2086
  "$ZQUAD" $missing >"$WORK/out" 2>"$WORK/err" </dev/null
  STATUS=$?
  case $missing in
    # getopt's own words for a missing value.
    --format) message="zquad: option '--format' requires an argument" ;;
    --format=) message="zquad: --format needs a value: transcript, tsv or json" ;;
    # --help answers before the rest is read.
    *) message= ;;
  esac
  if [ -n "$message" ]; then
    expect_status 2
    [ "$(cat "$WORK/err")" = "$message
Try 'zquad --help'." ] || fail "$missing: message: $(cat "$WORK/err")"
    [ -s "$WORK/out" ] && fail "$missing: output on standard output"
  else
    expect_status 0
    grep -q '^Usage: zquad' "$WORK/out" || fail "$missing: no usage"
  fi
done

CASE="--help and --version beside a format"
"$ZQUAD" --format json --help >"$WORK/out" 2>&1
STATUS=$?
expect_status 0
grep -q '^Usage: zquad' "$WORK/out" || fail "no usage"
[ "$("$ZQUAD" --version --format=tsv)" = "$("$ZQUAD" --version)" ] || fail "--version differs"

finish_checks "format"
