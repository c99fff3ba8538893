#!/usr/bin/env bash
# The Debian package that CPack builds from the build tree: its name, its
# contents and their modes, the compressed manual page, the copyright file,
# dependencies that name the packages of the libraries the binary needs, and a
# zquad that runs from the package unpacked into a scratch root.
set -u
BUILD=$1
ROOT=$2
VERSION=$3
. "$(dirname "$0")/../checks.sh"


cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/log" 2>&1 ||
  { cat "$WORK/log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
deb=$WORK/out/zquad_${VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$WORK/out")" >&2; exit 1; }

# mode owner path, for every entry of the package
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$WORK/contents"
files=$(awk '$1 !~ /^d/ { print $3 }' "$WORK/contents" | sort)
expected=$(printf '%s\n' ./usr/bin/zquad ./usr/share/doc/zquad/README.md ./usr/share/doc/zquad/copyright \
  ./usr/share/man/man1/zquad.1.gz)
[ "$files" = "$expected" ] || fail "package files: $(echo $files), expected $(echo $expected)"
awk '$2 != "root/root"' "$WORK/contents" | grep -q . && fail "entries not owned by root: $(awk '$2 != "root/root"' "$WORK/contents")"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$WORK/contents" | grep -q . && fail "folders not 0755: $(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$WORK/contents")"
grep -q '^-rwxr-xr-x root/root ./usr/bin/zquad$' "$WORK/contents" || fail "usr/bin/zquad is not 0755"
for file in ./usr/share/doc/zquad/README.md ./usr/share/doc/zquad/copyright ./usr/share/man/man1/zquad.1.gz; do
  grep -q "^-rw-r--r-- root/root $file\$" "$WORK/contents" || fail "$file is not 0644"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zquad ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

dpkg -x "$deb" "$WORK/root" || fail "dpkg -x failed"
binary=$WORK/root/usr/bin/zquad
version=$("$binary" --version 2>&1)
[ "$version" = "zquad $VERSION" ] || fail "unpacked zquad --version says: $version"
readelf -S "$binary" | grep -q '\.debug_info' && fail "usr/bin/zquad is not stripped"

# Debian compresses manual pages with gzip -9n: no name or time in the header.
page=$WORK/root/usr/share/man/man1/zquad.1.gz
gzip -dc "$page" | cmp -s - "$ROOT/man/zquad.1" || fail "zquad.1.gz is not man/zquad.1"
[ "$(od -An -tx1 -j4 -N4 "$page" | tr -d ' ')" = 00000000 ] || fail "zquad.1.gz holds a time stamp"
[ $(($(od -An -tu1 -j3 -N1 "$page") & 8)) -eq 0 ] || fail "zquad.1.gz holds a file name"
cmp -s "$WORK/root/usr/share/doc/zquad/copyright" "$ROOT/cmake/packaging/copyright" ||
  fail "usr/share/doc/zquad/copyright is not cmake/packaging/copyright"

# The package that holds a library, tried under each name of its path (merged
# /usr gives two, and the loader may name a link).
owner_of() {
  local path=$1 name
  for name in "$path" "$(realpath "$path")" "/usr$path" "${path#/usr}"; do
    dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
}

# Each shared library the binary is linked with comes from a package that
# Depends names (libc6 for libc and libm, libstdc++6, libgcc-s1, ...).
depends=$(field Depends)
[ -n "$depends" ] || fail "no Depends"
libraries=$(ldd "$binary" | awk '$2 == "=>" && $3 ~ /^\// { print $3 }')
[ -n "$libraries" ] || fail "ldd finds no shared library in usr/bin/zquad"
for library in $libraries; do
  owner=$(owner_of "$library")
  [ -n "$owner" ] || { fail "no package holds $library"; continue; }
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
    fail "Depends ($depends) does not name $owner, which holds $library"
done

[ "$FAILURES" -gt 0 ] || echo "package: $(basename "$deb"), Depends: $depends"
finish_checks "package"
