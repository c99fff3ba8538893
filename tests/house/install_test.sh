#!/usr/bin/env bash
# `cmake --install` with DESTDIR into a scratch root: exactly the program, its
# manual page and the README land under the prefix, and the installed program
# runs.
set -u
BUILD=$1
ROOT=$2
VERSION=$3
. "$(dirname "$0")/../checks.sh"
PREFIX=/opt/zquad-test


DESTDIR=$WORK/root cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/log" 2>&1 ||
  { cat "$WORK/log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }

installed=$(cd "$WORK/root" && find . -type f | sort)
expected=$(printf '%s\n' ".$PREFIX/bin/zquad" ".$PREFIX/share/doc/zquad/README.md" ".$PREFIX/share/man/man1/zquad.1")
[ "$installed" = "$expected" ] || fail "installed files: $(echo $installed), expected $(echo $expected)"

top=$WORK/root$PREFIX
[ -x "$top/bin/zquad" ] || fail "bin/zquad is not executable"
cmp -s "$top/share/man/man1/zquad.1" "$ROOT/man/zquad.1" || fail "the installed manual page differs from man/zquad.1"
cmp -s "$top/share/doc/zquad/README.md" "$ROOT/README.md" || fail "the installed README differs from README.md"
version=$("$top/bin/zquad" --version 2>&1)
[ "$version" = "zquad $VERSION" ] || fail "installed zquad --version says: $version"
solved=$(printf '1\n-3\n2\n' | "$top/bin/zquad" 2>&1)
[[ $solved == *"z1 = 1, z2 = 2"* ]] || fail "installed zquad does not solve 1, -3, 2: $solved"

[ "$FAILURES" -gt 0 ] || echo "install: three files under $PREFIX, zquad $VERSION runs"
finish_checks "install"
