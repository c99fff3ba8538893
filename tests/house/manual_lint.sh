#!/usr/bin/env bash
# The manual page: groff's warnings (all of them, -ww) on each output device
# man(1) may pick, `man -l` renders it, and it holds the sections a reader
# looks for.
set -u
PAGE=$1
. "$(dirname "$0")/../checks.sh"


for device in ps utf8 ascii; do
  groff -man -ww -z -T"$device" "$PAGE" 2>"$WORK/warnings" || fail "groff -T$device failed"
  [ -s "$WORK/warnings" ] && fail "groff -T$device warns: $(cat "$WORK/warnings")"
done

LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man -l "$PAGE" >"$WORK/rendered" 2>"$WORK/warnings" ||
  fail "man -l failed: $(cat "$WORK/warnings")"
[ -s "$WORK/warnings" ] && fail "man -l warns: $(cat "$WORK/warnings")"
head -n 1 "$WORK/rendered" | grep -q '^ZQUAD(1) ' || fail "no ZQUAD(1) title: $(head -n 1 "$WORK/rendered")"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "ENTRY NOTATION" "OUTPUT FORM" KEYS \
  "USE THROUGH A PIPE" "OUTPUT FORMATS" "EXIT STATUS" ENVIRONMENT TERMINAL EXAMPLES; do
  grep -qx "$section" "$WORK/rendered" || fail "no section $section"
done
# whatis and apropos read the NAME line in this form.
grep -A1 -x NAME "$WORK/rendered" | grep -qE '^ +zquad - .+' || fail "the NAME line is not 'zquad - ...'"

[ "$FAILURES" -gt 0 ] || echo "manual page: no warnings, every section there"
finish_checks "manual page"
