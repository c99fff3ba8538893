#!/usr/bin/env bash
# The same sources give the same package: `make package` in a copy of the
# tree, in a folder of another name and depth, with other file times and
# umask, gives the very bytes of the package that this build tree's cpack
# makes. SOURCE_DATE_EPOCH is the time of the last commit, as the build
# tree's own cpack reads it. (.ci/run compares the packages of two clones.)
set -u
ROOT=$1
BUILD=$2
. "$(dirname "$0")/../checks.sh"
# A make above the suite hands its own variables and job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null)}
[ -n "$epoch" ] || { echo "FAIL: no commit and no SOURCE_DATE_EPOCH to date the packages by" >&2; exit 1; }

# The tree as it stands, tracked and new files alike, without its builds.
copy_tree() {
  mkdir -p "$1"
  if git -C "$ROOT" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$ROOT" && git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$1" 2>/dev/null)
  else
    (cd "$ROOT" && tar --exclude=./build --exclude=./.git -cf - .) | (cd "$1" && tar -xf -)
  fi
}

# package FOLDER UMASK: `make package` in FOLDER, its log in FOLDER.log.
package() {
  (umask "$2" && SOURCE_DATE_EPOCH=$epoch make -C "$1" package) >"$1.log" 2>&1
}

copy=$WORK/a-second-folder/deeper
copy_tree "$copy"
# Files that the package takes as they are, with other times than the tree's.
find "$copy" -type f -exec touch -d '2001-02-03 04:05:06' {} +
package "$copy" 027 || { cat "$copy.log" >&2; echo "FAIL: make package in the copy failed" >&2; exit 1; }
(umask 022 && SOURCE_DATE_EPOCH=$epoch cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/here") >"$WORK/here.log" 2>&1 ||
  { cat "$WORK/here.log" >&2; echo "FAIL: cpack in the build tree failed" >&2; exit 1; }

debs=("$WORK"/here/zquad_*.deb "$copy"/build/default/zquad_*.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] || fail "not one package in each: ${debs[*]}"
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  # What differs, to start from.
  for deb in "${debs[@]}"; do
    mkdir -p "$deb.x"
    dpkg-deb -R "$deb" "$deb.x"
  done
  fail "the packages differ: $(diff -r "${debs[0]}.x" "${debs[1]}.x" 2>&1 | head -n 5)"
fi

[ "$FAILURES" -gt 0 ] || echo "reproducible: $(basename "${debs[0]}") the same from the copy and this tree ($(stat -c %s "${debs[0]}") bytes)"
finish_checks "reproducible"
