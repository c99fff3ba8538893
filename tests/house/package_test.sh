#!/usr/bin/env bash
# The Debian package that CPack builds from the build tree: its name, its
# contents and their modes, the compressed manual page, the copyright file and
# the changelog, archive members in order and stamped with the last commit's
# time, dependencies that name the packages of the libraries the binary needs,
# and a zquad that runs from the package unpacked into a scratch root.
set -u
BUILD=$1
ROOT=$2
VERSION=$3
DEB_VERSION=$4
. "$(dirname "$0")/../checks.sh"


cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out" >"$WORK/log" 2>&1 ||
  { cat "$WORK/log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
deb=$WORK/out/zquad_${DEB_VERSION}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$WORK/out")" >&2; exit 1; }

# mode owner path, for every entry of the package
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' >"$WORK/contents"
files=$(awk '$1 !~ /^d/ { print $3 }' "$WORK/contents" | sort)
expected=$(printf '%s\n' ./usr/bin/zquad ./usr/share/bash-completion/completions/zquad ./usr/share/doc/zquad/README.md \
  ./usr/share/doc/zquad/changelog.Debian.gz ./usr/share/doc/zquad/changelog.gz ./usr/share/doc/zquad/copyright \
  ./usr/share/man/man1/zquad.1.gz)
[ "$files" = "$expected" ] || fail "package files: $(echo $files), expected $(echo $expected)"
awk '$2 != "root/root"' "$WORK/contents" | grep -q . && fail "entries not owned by root: $(awk '$2 != "root/root"' "$WORK/contents")"
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$WORK/contents" | grep -q . && fail "folders not 0755: $(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$WORK/contents")"
grep -q '^-rwxr-xr-x root/root ./usr/bin/zquad$' "$WORK/contents" || fail "usr/bin/zquad is not 0755"
for file in $(grep -v '^\./usr/bin/' <<<"$files"); do
  grep -q "^-rw-r--r-- root/root $file\$" "$WORK/contents" || fail "$file is not 0644"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zquad ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$DEB_VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

dpkg -x "$deb" "$WORK/root" || fail "dpkg -x failed"
binary=$WORK/root/usr/bin/zquad
version=$("$binary" --version 2>&1 | head -n 1)
[ "$version" = "zquad $VERSION" ] || fail "unpacked zquad --version says: $version"
readelf -S "$binary" | grep -q '\.debug_info' && fail "usr/bin/zquad is not stripped"

readelf -S "$binary" | grep -q '\.comment' && fail "usr/bin/zquad keeps the compilers' .comment"

# Debian compresses manual pages and changelogs with gzip -9n: no name or time
# in the header.
gzipped() {
  [ "$(od -An -tx1 -j4 -N4 "$1" | tr -d ' ')" = 00000000 ] || fail "$(basename "$1") holds a time stamp"
  [ $(($(od -An -tu1 -j3 -N1 "$1") & 8)) -eq 0 ] || fail "$(basename "$1") holds a file name"
}
page=$WORK/root/usr/share/man/man1/zquad.1.gz
gzip -dc "$page" | cmp -s - "$BUILD/man/zquad.1" || fail "zquad.1.gz is not the build's man/zquad.1"
gzipped "$page"
gzip -dc "$page" | grep -qxF "\\&$(field Maintainer | sed 's/-/\\-/g')." || fail "the manual page does not send bug reports to the Maintainer"
cmp -s "$WORK/root/usr/share/doc/zquad/copyright" "$ROOT/cmake/packaging/copyright" ||
  fail "usr/share/doc/zquad/copyright is not cmake/packaging/copyright"

# Every member, of the .deb and of its two archives, carries the time of the
# last commit (or the builder's SOURCE_DATE_EPOCH), and the files go in the
# order of their names, whatever the build's clock and file system say.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null)}
if [ -n "$epoch" ]; then
  python3 "$(dirname "$0")/archive_members.py" "$deb" >"$WORK/members"
  stamped=$(awk -v epoch="$epoch" '$1 != epoch' "$WORK/members")
  [ -z "$stamped" ] || fail "members not stamped $epoch: $(echo $stamped)"
  listed=$(awk '$2 ~ /^data\.tar/ { print $2 }' "$WORK/members")
  [ -n "$listed" ] || fail "no data archive"
  [ "$listed" = "$(LC_ALL=C sort <<<"$listed")" ] || fail "data members out of order: $(echo $listed)"
else
  fail "no commit and no SOURCE_DATE_EPOCH to date the package by"
fi

# NEWS is the upstream changelog, and the Debian changelog holds an entry
# for each of its versions, newest first, with its items, by the Maintainer,
# dated by the day NEWS gives or, not released yet, by the last commit.
gzip -dc "$WORK/root/usr/share/doc/zquad/changelog.gz" | cmp -s - "$ROOT/NEWS" || fail "changelog.gz is not NEWS"
gzipped "$WORK/root/usr/share/doc/zquad/changelog.gz"
gzip -dc "$WORK/root/usr/share/doc/zquad/changelog.Debian.gz" >"$WORK/changelog"
gzipped "$WORK/root/usr/share/doc/zquad/changelog.Debian.gz"
[ "$(head -n 1 "$WORK/changelog")" = "zquad ($DEB_VERSION) unstable; urgency=medium" ] ||
  fail "changelog entry: $(head -n 1 "$WORK/changelog")"
entry() { dpkg-parsechangelog -l "$WORK/changelog" --all --format rfc822 2>"$WORK/parse-errors" | sed -n "s/^$1: //p"; }
[ "$(entry Version)" = "$(sed -n 's/^Version \([0-9.]*\) (.*)$/\1-1/p' "$ROOT/NEWS")" ] ||
  fail "changelog versions: $(echo $(entry Version)), NEWS: $(grep '^Version ' "$ROOT/NEWS")"
[ -s "$WORK/parse-errors" ] && fail "dpkg-parsechangelog: $(cat "$WORK/parse-errors")"
[ "$(entry Maintainer | sort -u)" = "$(field Maintainer)" ] || fail "changelog maintainers: $(entry Maintainer | sort -u)"
[ "$(grep -c '^  \* ' "$WORK/changelog")" -eq "$(grep -c '^\* ' "$ROOT/NEWS")" ] ||
  fail "the changelog's items are not NEWS's: $(grep -c '^  \* ' "$WORK/changelog") of $(grep -c '^\* ' "$ROOT/NEWS")"
released=$(sed -n '0,/^Version /s/^Version [0-9.]* (\(.*\))$/\1/p' "$ROOT/NEWS")
if [ "$released" = unreleased ]; then
  newest_date=$(LC_ALL=C date -u -R -d "@${epoch:-0}")
else
  newest_date=$(LC_ALL=C date -u -R -d "$released 00:00:00 UTC")
fi
[ "$(dpkg-parsechangelog -l "$WORK/changelog" -S Date)" = "$newest_date" ] ||
  fail "the newest entry is dated $(dpkg-parsechangelog -l "$WORK/changelog" -S Date), not $newest_date"
[ "$(tail -n 1 "$WORK/changelog")" = " -- $(field Maintainer)  Fri, 25 Dec 2026 00:00:00 +0000" ] ||
  fail "the first version's trailer: $(tail -n 1 "$WORK/changelog")"

cmp -s "$WORK/root/usr/share/bash-completion/completions/zquad" "$ROOT/completion/zquad" ||
  fail "the bash completion is not completion/zquad"
[ "$(field Homepage)" = "$(sed -n 's/^zquad home page: <\(.*\)>$/\1/p' <("$binary" --help))" ] ||
  fail "Homepage: $(field Homepage), not the home page of --help"

# The package that holds a library, tried under each name of its path (merged
# /usr gives two, and the loader may name a link).
owner_of() {
  local path=$1 name
  for name in "$path" "$(realpath "$path")" "/usr$path" "${path#/usr}"; do
    dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
}

# Each shared library the binary names itself comes from a package that
# Depends names (libc6 for libc and libm; the C++ and GCC runtimes are linked
# in); what those libraries need in turn is their own packages' concern.
depends=$(field Depends)
[ -n "$depends" ] || fail "no Depends"
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
libraries=$(ldd "$binary" | awk -v needed=" $(echo $needed) " '$2 == "=>" && $3 ~ /^\// && index(needed, " " $1 " ") { print $3 }')
[ -n "$libraries" ] || fail "ldd finds no shared library in usr/bin/zquad"
for runtime in libstdc++ libgcc_s; do
  [[ " $needed " != *" $runtime"* ]] || fail "usr/bin/zquad needs $runtime, which it should hold itself"
done
for library in $libraries; do
  owner=$(owner_of "$library")
  [ -n "$owner" ] || { fail "no package holds $library"; continue; }
  [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
    fail "Depends ($depends) does not name $owner, which holds $library"
done

[ "$FAILURES" -gt 0 ] || echo "package: $(basename "$deb"), Depends: $depends"
finish_checks "package"
