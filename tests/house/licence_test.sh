#!/usr/bin/env bash
# One licence everywhere: LICENSE at the root is the MIT licence, and the
# copyright line and text that --version, the package's copyright file (in
# Debian's machine-readable form) and the manual page carry are its own.
set -u
ZQUAD=$1
ROOT=$2
VERSION=$3
. "$(dirname "$0")/../checks.sh"

LICENSE=$ROOT/LICENSE
COPYRIGHT=$ROOT/cmake/packaging/copyright
holder_line="Copyright (c) 2026 the zquad developers"

[ "$(head -n 1 "$LICENSE")" = "MIT License" ] || fail "LICENSE does not start with 'MIT License'"
grep -qxF "$holder_line" "$LICENSE" || fail "LICENSE has no line '$holder_line'"
grep -qF 'THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND' "$LICENSE" || fail "LICENSE has no disclaimer"

CASE="--version"
expected=$(printf '%s\n' "zquad $VERSION" "$holder_line" "License MIT: <https://opensource.org/licenses/MIT>" \
  "There is NO WARRANTY, to the extent permitted by law.")
version=$("$ZQUAD" --version)
[ "$version" = "$expected" ] || fail "says: $version"

CASE="the copyright file"
head -n 1 "$COPYRIGHT" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "no machine-readable Format line"
# The paragraph for every file: the holder and year of LICENSE, under Expat
# (Debian's name for this MIT text).
files=$(awk 'BEGIN { RS = "" } /^Files: \*\n/' "$COPYRIGHT")
[[ $files == *$'\nCopyright: 2026 the zquad developers\n'* ]] || fail "Files: * does not name LICENSE's holder: $files"
[[ $files == *$'\nLicense: Expat' ]] || fail "Files: * is not under Expat: $files"
# The stand-alone licence paragraph, unfolded, is LICENSE from its permission
# notice on.
awk 'BEGIN { RS = "" } /^License: Expat\n/' "$COPYRIGHT" | tail -n +2 | sed -e 's/^ //' -e 's/^\.$//' >"$WORK/expat"
sed -n '/^Permission is hereby granted/,$p' "$LICENSE" >"$WORK/permission"
[ -s "$WORK/permission" ] || fail "LICENSE has no permission notice"
cmp -s "$WORK/expat" "$WORK/permission" || fail "the Expat text differs from LICENSE: $(diff "$WORK/permission" "$WORK/expat")"

CASE="the manual page"
groff -man -Tascii -P-cbou "$ROOT/man/zquad.1" 2>/dev/null >"$WORK/page"
awk '/^COPYRIGHT$/ { inside = 1; next } /^[A-Z]/ { inside = 0 } inside' "$WORK/page" | tr -s ' \n' ' ' >"$WORK/section"
grep -qF "$holder_line." "$WORK/section" || fail "COPYRIGHT does not hold '$holder_line': $(cat "$WORK/section")"
grep -qF "MIT licence" "$WORK/section" || fail "COPYRIGHT does not name the MIT licence"
grep -qF "There is NO WARRANTY" "$WORK/section" || fail "COPYRIGHT does not say there is no warranty"

CASE=
[ "$FAILURES" -gt 0 ] || echo "licence: the MIT licence of LICENSE in --version, the copyright file and the manual page"
finish_checks "licence"
