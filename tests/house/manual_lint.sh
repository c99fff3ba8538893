#!/usr/bin/env bash
# The manual page as installed: groff's warnings (all of them, -ww) on each output device
# man(1) may pick and mandoc's lint, `man -l` renders it, it holds the
# sections a reader looks for and the program's version, and apropos finds it
# by what it solves.
set -u
PAGE=$1
VERSION=$2
. "$(dirname "$0")/../checks.sh"


for device in ps utf8 ascii; do
  groff -man -ww -z -T"$device" "$PAGE" 2>"$WORK/warnings" || fail "groff -T$device failed"
  [ -s "$WORK/warnings" ] && fail "groff -T$device warns: $(cat "$WORK/warnings")"
done

mandoc -Tlint -Wstyle "$PAGE" >"$WORK/warnings" 2>&1 || fail "mandoc -Tlint: $(cat "$WORK/warnings")"
[ -s "$WORK/warnings" ] && fail "mandoc -Tlint warns: $(cat "$WORK/warnings")"

LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man -l "$PAGE" >"$WORK/rendered" 2>"$WORK/warnings" ||
  fail "man -l failed: $(cat "$WORK/warnings")"
[ -s "$WORK/warnings" ] && fail "man -l warns: $(cat "$WORK/warnings")"
head -n 1 "$WORK/rendered" | grep -q '^ZQUAD(1) ' || fail "no ZQUAD(1) title: $(head -n 1 "$WORK/rendered")"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS DIALOGUE OPERANDS "BATCH INPUT" "ENTRY NOTATION" "OUTPUT FORM" \
  KEYS "USE THROUGH A PIPE" "OUTPUT FORMATS" "EXIT STATUS" ENVIRONMENT TERMINAL FILES EXAMPLES AUTHORS \
  "REPORTING BUGS" COPYRIGHT; do
  grep -qx "$section" "$WORK/rendered" || fail "no section $section"
done
# The sections that man-pages(7) names come in its order, and the page's own
# ones, which describe the program further, after OPTIONS and before EXIT
# STATUS.
traditional="NAME|SYNOPSIS|CONFIGURATION|DESCRIPTION|OPTIONS|EXIT STATUS|RETURN VALUE|ERRORS|ENVIRONMENT|FILES|ATTRIBUTES|VERSIONS|STANDARDS|HISTORY|NOTES|CAVEATS|BUGS|EXAMPLES|AUTHORS|REPORTING BUGS|COPYRIGHT|SEE ALSO"
headings=$(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$PAGE")
placed=$(awk -v traditional="$traditional" 'BEGIN { n = split(traditional, t, "|"); for (i = 1; i <= n; i++) rank[t[i]] = i * 10 }
  { print ($0 in rank ? rank[$0] : rank["OPTIONS"] + 5), $0 }' <<<"$headings")
[ "$placed" = "$(sort -s -n -k1,1 <<<"$placed")" ] ||
  fail "sections out of man-pages(7) order: $(echo $headings)"
# whatis and apropos read the NAME line in this form.
grep -A1 -x NAME "$WORK/rendered" | grep -qE '^ +zquad - .+' || fail "the NAME line is not 'zquad - ...'"

# The footer shows the version that .TH names.
tail -n 1 "$WORK/rendered" | grep -qE "^zquad $VERSION +[0-9]{4}-[0-9]{2}-[0-9]{2} +ZQUAD\(1\)\$" ||
  fail "the footer does not name zquad $VERSION: $(tail -n 1 "$WORK/rendered")"
grep -A1 -x FILES "$WORK/rendered" | grep -qx ' */dev/tty' || fail "FILES does not start with /dev/tty"

# apropos, from an index of a manual tree that holds only this page.
mkdir -p "$WORK/man/man1"
cp "$PAGE" "$WORK/man/man1/zquad.1"
mandb -q "$WORK/man" >/dev/null 2>&1 || fail "mandb cannot index the page"
found=$(MANPATH=$WORK/man apropos quadratic 2>&1)
[[ $found == "zquad (1)"*" - solve quadratic equations with complex coefficients" ]] ||
  fail "apropos quadratic finds: $found"

[ "$FAILURES" -gt 0 ] || echo "manual page: no warnings, every section there, apropos finds it"
finish_checks "manual page"
