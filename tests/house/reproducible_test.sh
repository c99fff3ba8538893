#!/usr/bin/env bash
# The same sources give the same package: `make package` in two copies of
# the tree, in folders of different names and depths, with different file
# times and umasks, gives bit-identical packages. SOURCE_DATE_EPOCH is the
# time of the last commit, as the build tree's own cpack reads it.
set -u
ROOT=$1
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

first=$WORK/a
second=$WORK/a-second-folder/deeper
copy_tree "$first"
copy_tree "$second"
# Files that the package takes as they are, with other times than the first's.
find "$second" -type f -exec touch -d '2001-02-03 04:05:06' {} +

package "$first" 022 &
first_job=$!
package "$second" 027
second_status=$?
wait "$first_job"
first_status=$?
[ "$first_status" -eq 0 ] || { cat "$first.log" >&2; echo "FAIL: the first build failed" >&2; exit 1; }
[ "$second_status" -eq 0 ] || { cat "$second.log" >&2; echo "FAIL: the second build failed" >&2; exit 1; }

debs=("$first"/build/default/zquad_*.deb "$second"/build/default/zquad_*.deb)
[ ${#debs[@]} -eq 2 ] && [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ] || fail "not one package in each: ${debs[*]}"
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
  # What differs, to start from.
  for deb in "${debs[@]}"; do
    mkdir -p "$deb.x"
    dpkg-deb -R "$deb" "$deb.x"
  done
  fail "the packages differ: $(diff -r "${debs[0]}.x" "${debs[1]}.x" 2>&1 | head -n 5)"
fi

[ "$FAILURES" -gt 0 ] || echo "reproducible: $(basename "${debs[0]}") the same from two folders ($(stat -c %s "${debs[0]}") bytes)"
finish_checks "reproducible"
