#!/usr/bin/env bash
# The Windows package that `make package PRESET=windows` builds: a zip named
# for the version, holding one folder with the stripped zquad.exe, the
# README, NEWS and LICENSE, every member stamped with the last commit's time
# and the same bytes in any time zone and locale; the zquad.exe unpacked from
# it runs under Wine.
# Usage: zip_test.sh BUILD ROOT VERSION OBJDUMP EMULATOR...
set -u
BUILD=$1
ROOT=$2
VERSION=$3
OBJDUMP=$4
shift 4
. "$(dirname "$0")/../checks.sh"

# A zip stores the local time of day: two time zones a day apart, and two
# locales.
folder=zquad-$VERSION-windows-x86_64
for zone in Pacific/Kiritimati America/Adak; do
  out=$WORK/out-${zone#*/}
  (umask 022 && TZ=$zone LC_ALL=$([ "$zone" = America/Adak ] && echo C || echo C.UTF-8) \
    cpack --config "$BUILD/CPackConfig.cmake" -B "$out") >"$WORK/log" 2>&1 ||
    { cat "$WORK/log" >&2; echo "FAIL: cpack failed in $zone" >&2; exit 1; }
  [ -f "$out/$folder.zip" ] || { echo "FAIL: no $folder.zip; cpack made: $(ls "$out")" >&2; exit 1; }
done
zip=$WORK/out-Kiritimati/$folder.zip
cmp -s "$zip" "$WORK/out-Adak/$folder.zip" || fail "the zips made in two time zones differ"
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null)}
if [ -n "$epoch" ]; then
  # Zip times go by two seconds.
  stamped=$(python3 "$ROOT/tests/house/archive_members.py" "$zip" | awk -v epoch="$epoch" '$1 != epoch - epoch % 2')
  [ -z "$stamped" ] || fail "members not stamped $epoch (UTC): $(echo $stamped)"
fi

# Read with Python's zipfile, not with the library that wrote it.
files=$(python3 -c 'import sys, zipfile; [print(n) for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/")]' "$zip" | sort)
expected=$(printf '%s\n' "$folder/LICENSE" "$folder/NEWS" "$folder/README.md" "$folder/zquad.exe")
[ "$files" = "$expected" ] || fail "zip members: $(echo $files), expected $(echo $expected)"
python3 -m zipfile -e "$zip" "$WORK/unzipped" || fail "python3 -m zipfile cannot unpack it"
top=$WORK/unzipped/$folder
cmp -s "$top/README.md" "$ROOT/README.md" || fail "README.md is not the source's"
cmp -s "$top/LICENSE" "$ROOT/LICENSE" || fail "LICENSE is not the source's"
cmp -s "$top/NEWS" "$ROOT/NEWS" || fail "NEWS is not the source's"
"$OBJDUMP" -h "$top/zquad.exe" | grep -q '\.debug_' && fail "zquad.exe is not stripped"

version=$("$@" "$top/zquad.exe" --version 2>&1 | tr -d '\r')
[ "$(head -n 1 <<<"$version")" = "zquad $VERSION" ] || fail "zquad.exe --version says: $version"
grep -qx 'Copyright (c) 2026 the zquad developers' <<<"$version" || fail "zquad.exe --version has no copyright line: $version"
solved=$(printf '1\n-3\n2\n' | "$@" "$top/zquad.exe" 2>&1)
[[ $solved == *"The equation has two solutions: z1 = 1, z2 = 2"* ]] || fail "zquad.exe does not solve 1, -3, 2: $solved"

[ "$FAILURES" -gt 0 ] || echo "windows zip: $(basename "$zip") ($(stat -c %s "$zip") bytes), its zquad.exe runs"
finish_checks "windows zip"
