#!/usr/bin/env bash
# `make install` and `make uninstall` as GNU's standards have them: with
# DESTDIR into a scratch root and the GNU directory variables, exactly the
# program (unstripped; install-strip strips it), its manual page, the bash
# completion, README, NEWS and LICENSE land where the variables say, the
# same files as the package's install rules; the installed program runs;
# INSTALL_PROGRAM and INSTALL_DATA are used; and uninstalling removes each
# file and the folders install made, and nothing else.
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
# The files under a folder, as ./path, sorted.
files_under() { (cd "$1" && find . ! -type d | sort); }
# The folders and files under a folder, as ./path, sorted.
everything_under() { (cd "$1" && find . | sort); }

CASE="make install DESTDIR=... prefix=$PREFIX"
make_in install prefix="$PREFIX" DESTDIR="$WORK/root"
expected=$(printf '%s\n' "./bin/zquad" "./share/bash-completion/completions/zquad" "./share/doc/zquad/LICENSE" \
  "./share/doc/zquad/NEWS" "./share/doc/zquad/README.md" "./share/man/man1/zquad.1")
top=$WORK/root$PREFIX
[ "$(files_under "$WORK/root")" = "$(sed "s|^\.|.$PREFIX|" <<<"$expected")" ] ||
  fail "installed files: $(echo $(files_under "$WORK/root"))"
# The package is made from CMake's install rules: the same files.
DESTDIR="$WORK/cmake-root" cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null || fail "cmake --install failed"
[ "$(files_under "$WORK/cmake-root$PREFIX")" = "$expected" ] ||
  fail "CMake installs other files: $(echo $(files_under "$WORK/cmake-root$PREFIX"))"

[ -x "$top/bin/zquad" ] || fail "bin/zquad is not executable"
readelf -S "$top/bin/zquad" | grep -q '\.symtab' || fail "make install stripped bin/zquad"
cmp -s "$top/bin/zquad" "$BUILD/zquad" || fail "bin/zquad is not the build's program"
for data in share/man/man1/zquad.1 share/doc/zquad/README.md share/bash-completion/completions/zquad; do
  [ "$(stat -c %a "$top/$data")" = 644 ] || fail "$data has mode $(stat -c %a "$top/$data")"
done
# The page as the source has it, bar the version and the address for bug
# reports, which the build fills in.
cmp -s "$top/share/man/man1/zquad.1" "$BUILD/man/zquad.1" || fail "the installed manual page is not the build's"
changed=$(diff "$ROOT/man/zquad.1" "$top/share/man/man1/zquad.1" | grep -c '^[<>]')
[ "$changed" -le 4 ] || fail "the installed manual page differs from man/zquad.1 in more than the version and contact"
for file in README.md NEWS LICENSE; do
  cmp -s "$top/share/doc/zquad/$file" "$ROOT/$file" || fail "the installed $file differs from the source's"
done
cmp -s "$top/share/bash-completion/completions/zquad" "$ROOT/completion/zquad" || fail "the installed completion is not completion/zquad"
version=$("$top/bin/zquad" --version 2>&1 | head -n 1)
[ "$version" = "zquad $VERSION" ] || fail "installed zquad --version says: $version"
solved=$(printf '1\n-3\n2\n' | "$top/bin/zquad" 2>&1)
[[ $solved == *"z1 = 1, z2 = 2"* ]] || fail "installed zquad does not solve 1, -3, 2: $solved"

CASE="make uninstall with the same variables"
# What another package put beside it stays, and so do the folders that were
# there before install.
touch "$top/bin/other" "$top/share/doc/other"
make_in uninstall prefix="$PREFIX" DESTDIR="$WORK/root"
left=$(everything_under "$WORK/root")
expected_left=$(printf '%s\n' . ./opt "./opt/zquad-test" ".$PREFIX/bin" ".$PREFIX/bin/other" ".$PREFIX/share" \
  ".$PREFIX/share/doc" ".$PREFIX/share/doc/other")
[ "$left" = "$expected_left" ] || fail "after make uninstall: $(echo $left)"
mkdir -p "$WORK/kept/usr/share/man/man1" "$WORK/kept/usr/bin"
before=$(everything_under "$WORK/kept")
make_in install DESTDIR="$WORK/kept" prefix=/usr
make_in uninstall DESTDIR="$WORK/kept" prefix=/usr
[ "$(everything_under "$WORK/kept")" = "$before" ] ||
  fail "folders there before install: after uninstall $(echo $(everything_under "$WORK/kept"))"

CASE="the GNU directory variables"
make_in install prefix="$WORK/gnu" bindir="$WORK/gnu/programs" mandir="$WORK/gnu/manuals" \
  docdir="$WORK/gnu/texts" datadir="$WORK/gnu/data"
[ "$(files_under "$WORK/gnu")" = "$(printf '%s\n' ./data/bash-completion/completions/zquad ./manuals/man1/zquad.1 \
  ./programs/zquad ./texts/LICENSE ./texts/NEWS ./texts/README.md)" ] || fail "installed: $(echo $(files_under "$WORK/gnu"))"
make_in uninstall prefix="$WORK/gnu" bindir="$WORK/gnu/programs" mandir="$WORK/gnu/manuals" \
  docdir="$WORK/gnu/texts" datadir="$WORK/gnu/data"
[ -e "$WORK/gnu" ] && fail "after make uninstall: $(echo $(everything_under "$WORK/gnu"))"
make_in install exec_prefix="$WORK/exec" prefix="$WORK/rest"
[ -x "$WORK/exec/bin/zquad" ] && [ -f "$WORK/rest/share/man/man1/zquad.1" ] || fail "exec_prefix: $(echo $(files_under "$WORK"/exec))"
make_in uninstall exec_prefix="$WORK/exec" prefix="$WORK/rest"

CASE="PREFIX, the older name of prefix"
make_in install PREFIX="$WORK/prefix"
[ -x "$WORK/prefix/bin/zquad" ] || fail "no bin/zquad under PREFIX"
make_in uninstall PREFIX="$WORK/prefix"
[ -e "$WORK/prefix" ] && fail "after make uninstall: $(echo $(everything_under "$WORK/prefix"))"

CASE="INSTALL_PROGRAM and INSTALL_DATA"
cat >"$WORK/logged-install" <<SCRIPT
#!/usr/bin/env bash
echo "\$(basename "\$0") \$*" >>"$WORK/install.log"
exec install "\$@"
SCRIPT
chmod +x "$WORK/logged-install"
ln -s logged-install "$WORK/program-install"
ln -s logged-install "$WORK/data-install"
make_in install prefix="$WORK/logged" INSTALL_PROGRAM="$WORK/program-install" INSTALL_DATA="$WORK/data-install -m 644"
grep -q "^program-install .*/zquad .*/bin/zquad\$" "$WORK/install.log" || fail "INSTALL_PROGRAM not used: $(cat "$WORK/install.log")"
[ "$(grep -c '^data-install -m 644 ' "$WORK/install.log")" -ge 3 ] || fail "INSTALL_DATA not used: $(cat "$WORK/install.log")"
grep -v '^\(program\|data\)-install ' "$WORK/install.log" && fail "other install commands"
rm -rf "$WORK/logged"

CASE="make install-strip"
make_in install-strip prefix="$WORK/stripped"
readelf -S "$WORK/stripped/bin/zquad" | grep -qE '\.(symtab|debug_info)' && fail "bin/zquad is not stripped"
"$WORK/stripped/bin/zquad" --version >/dev/null || fail "the stripped zquad does not run"
make_in uninstall prefix="$WORK/stripped"

CASE=
[ "$FAILURES" -gt 0 ] || echo "install: six files where the GNU variables say, zquad $VERSION runs; uninstall leaves what it found"
finish_checks "install"
