#!/usr/bin/env bash
# zquad as a Debian source package of the simplest kind would build it: a
# debian/ folder made here (compat 13, `dh $@`, the prefix handed to make
# install as dh_auto_install passes make's variables) on a copy of the
# tree, and dpkg-buildpackage -b. The build starts nothing, every file lands
# under /usr, and the binary reaches dh_strip with its symbols: the
# package's program is stripped, and its debug symbols are in the -dbgsym
# package under the program's build ID.
set -u
ROOT=$1
VERSION=$2
. "$(dirname "$0")/../checks.sh"
# A make above the suite hands its own variables and job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL

source=$WORK/zquad-$VERSION
mkdir -p "$source"
if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$source" 2>/dev/null)
else
  (cd "$ROOT" && tar --exclude=./build --exclude=./.git -cf - .) | (cd "$source" && tar -xf -)
fi
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)}

mkdir -p "$source/debian"
cat >"$source/debian/control" <<'CONTROL'
Source: zquad
Section: math
Priority: optional
Maintainer: zquad maintainers <zquad-maintainers@example.org>
Build-Depends: debhelper-compat (= 13), cmake, ninja-build, g++, libncurses-dev
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: zquad
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: solve quadratic equations with complex coefficients
 zquad solves a*z^2 + b*z + c = 0 for complex coefficients.
CONTROL
cat >"$source/debian/changelog" <<CHANGELOG
zquad ($VERSION-1) unstable; urgency=medium

  * Package zquad $VERSION.

 -- zquad maintainers <zquad-maintainers@example.org>  $(LC_ALL=C date -u -R -d "@$epoch")
CHANGELOG
cp "$ROOT/cmake/packaging/copyright" "$source/debian/copyright"
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n\noverride_dh_auto_install:\n\tdh_auto_install -- prefix=/usr\n' \
  >"$source/debian/rules"
chmod +x "$source/debian/rules"

(cd "$source" && DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -b -us -uc </dev/null) \
  >"$WORK/build.log" 2>&1 || { tail -n 40 "$WORK/build.log" >&2; echo "FAIL: dpkg-buildpackage failed" >&2; exit 1; }

# The dialogue's first lines: a build that started zquad would log them.
grep -q 'Second degree complex equations' "$WORK/build.log" && fail "the build started zquad: $(grep -m 3 -B 2 'Second degree' "$WORK/build.log")"
grep -q '^ *dh_auto_build' "$WORK/build.log" || fail "dh_auto_build did not run: $(grep -m 5 dh_ "$WORK/build.log")"

arch=$(dpkg --print-architecture)
deb=$WORK/zquad_${VERSION}-1_$arch.deb
dbgsym=$WORK/zquad-dbgsym_${VERSION}-1_$arch.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"): $(ls "$WORK")" >&2; exit 1; }
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
# dh_compress compresses the larger documents.
for file in ./usr/bin/zquad ./usr/share/man/man1/zquad.1.gz ./usr/share/bash-completion/completions/zquad \
  ./usr/share/doc/zquad/README.md.gz ./usr/share/doc/zquad/NEWS.gz ./usr/share/doc/zquad/copyright; do
  grep -qx -- "$file" <<<"$files" || fail "the package has no $file: $(echo $files)"
done
outside=$(grep -v '^\./usr/' <<<"$files"; grep '^\./usr/local/' <<<"$files")
[ -z "$outside" ] || fail "files outside /usr or in /usr/local: $(echo $outside)"

dpkg -x "$deb" "$WORK/root" || fail "dpkg -x failed"
program=$WORK/root/usr/bin/zquad
readelf -S "$program" | grep -qE '\.(symtab|debug_info)' && fail "usr/bin/zquad is not stripped"
[ "$("$program" --version | head -n 1)" = "zquad $VERSION" ] || fail "usr/bin/zquad --version: $("$program" --version)"
[ -f "$dbgsym" ] || fail "no $(basename "$dbgsym"): dh_strip found no symbols to keep"
if [ -f "$dbgsym" ]; then
  id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
  dpkg -x "$dbgsym" "$WORK/debug" || fail "dpkg -x of the dbgsym package failed"
  debug=$WORK/debug/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
  [ -f "$debug" ] || fail "no debug file for build ID $id: $(cd "$WORK/debug" && find . -type f)"
  [ -f "$debug" ] && { readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info' || fail "the debug file holds no .debug_info"; }
  [ -f "$debug" ] && { readelf -s "$debug" 2>/dev/null | grep -qE ' main$' || fail "the debug file has no symbol main"; }
fi

[ "$FAILURES" -gt 0 ] || echo "debhelper: dh \$@ builds $(basename "$deb") under /usr, starts nothing, symbols in $(basename "$dbgsym")"
finish_checks "debhelper"
