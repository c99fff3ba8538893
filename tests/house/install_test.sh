#!/usr/bin/env bash
# `make install` and `make uninstall` with DESTDIR into a scratch root, and
# with a PREFIX of their own: exactly the stripped program, its manual page,
# the README and LICENSE land under the prefix, the installed program runs,
# and uninstalling removes each of them and zquad's own folder, and nothing
# else.
set -u
BUILD=$1
ROOT=$2
VERSION=$3
. "$(dirname "$0")/../checks.sh"
# A make above the suite hands its own variables and job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL
PREFIX=/opt/zquad-test

# make_in TARGET VARIABLE=VALUE...: the Makefile's target on this build tree.
make_in() {
  make -s -C "$ROOT" "$@" BUILD="$BUILD" >"$WORK/log" 2>&1 ||
    { cat "$WORK/log" >&2; echo "FAIL: make $*" >&2; exit 1; }
}

make_in install PREFIX="$PREFIX" DESTDIR="$WORK/root"
installed=$(cd "$WORK/root" && find . -type f | sort)
expected=$(printf '%s\n' ".$PREFIX/bin/zquad" ".$PREFIX/share/doc/zquad/LICENSE" ".$PREFIX/share/doc/zquad/README.md" \
  ".$PREFIX/share/man/man1/zquad.1")
[ "$installed" = "$expected" ] || fail "installed files: $(echo $installed), expected $(echo $expected)"

top=$WORK/root$PREFIX
[ -x "$top/bin/zquad" ] || fail "bin/zquad is not executable"
readelf -S "$top/bin/zquad" | grep -qE '\.(symtab|debug_info)' && fail "bin/zquad is not stripped"
# The page as the source has it, bar the address for bug reports, which is the
# package's contact.
cmp -s "$top/share/man/man1/zquad.1" "$BUILD/man/zquad.1" || fail "the installed manual page is not the build's"
changed=$(diff "$ROOT/man/zquad.1" "$top/share/man/man1/zquad.1" | grep -c '^[<>]')
[ "$changed" -eq 0 ] || [ "$changed" -eq 2 ] || fail "the installed manual page differs from man/zquad.1 in more than the contact"
cmp -s "$top/share/doc/zquad/README.md" "$ROOT/README.md" || fail "the installed README differs from README.md"
cmp -s "$top/share/doc/zquad/LICENSE" "$ROOT/LICENSE" || fail "the installed LICENSE differs from LICENSE"
version=$("$top/bin/zquad" --version 2>&1 | head -n 1)
[ "$version" = "zquad $VERSION" ] || fail "installed zquad --version says: $version"
solved=$(printf '1\n-3\n2\n' | "$top/bin/zquad" 2>&1)
[[ $solved == *"z1 = 1, z2 = 2"* ]] || fail "installed zquad does not solve 1, -3, 2: $solved"

# What another package put beside it stays.
touch "$top/bin/other" "$top/share/doc/other"
make_in uninstall PREFIX="$PREFIX" DESTDIR="$WORK/root"
left=$(cd "$WORK/root" && find . | sort)
expected=$(printf '%s\n' . ./opt "./opt/zquad-test" ".$PREFIX/bin" ".$PREFIX/bin/other" ".$PREFIX/share" \
  ".$PREFIX/share/doc" ".$PREFIX/share/doc/other" ".$PREFIX/share/man" ".$PREFIX/share/man/man1")
[ "$left" = "$expected" ] || fail "after make uninstall: $(echo $left)"

CASE="PREFIX alone"
make_in install PREFIX="$WORK/prefix"
[ -x "$WORK/prefix/bin/zquad" ] || fail "no bin/zquad under PREFIX"
make_in uninstall PREFIX="$WORK/prefix"
left=$(cd "$WORK/prefix" && find . ! -type d)
[ -z "$left" ] || fail "after make uninstall: $(echo $left)"
[ -d "$WORK/prefix/share/doc/zquad" ] && fail "share/doc/zquad is still there"

CASE=
[ "$FAILURES" -gt 0 ] || echo "install: four files under $PREFIX, zquad $VERSION runs; uninstall removes them"
finish_checks "install"
