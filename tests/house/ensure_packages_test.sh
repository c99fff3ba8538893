#!/usr/bin/env bash
# scripts/ensure-packages against a fake system: dpkg-query, id, apt-get and
# sudo are scripts on a PATH of their own, so nothing is really installed. It
# asks for nothing when every package is there, installs only what is missing
# as root or through sudo, and without either names the packages and the
# command in one line, with status 1. The Makefile's `make run` asks only for
# what building and running need, `make test` for the suite's packages too.
set -u
ROOT=$1
ENSURE=$ROOT/scripts/ensure-packages
. "$(dirname "$0")/../checks.sh"
# A make above the suite hands its own variables and job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL

BASH_PATH=$(command -v bash)
FAKE=$WORK/bin
mkdir -p "$FAKE"
# dpkg-query -W -f=FORMAT PACKAGE: "installed" for the packages in $INSTALLED.
cat >"$FAKE/dpkg-query" <<FAKE
#!$BASH_PATH
for p in \$INSTALLED; do [ "\$p" = "\${!#}" ] && { printf installed; exit 0; }; done
echo "dpkg-query: no packages found matching \${!#}" >&2
exit 1
FAKE
cat >"$FAKE/id" <<FAKE
#!$BASH_PATH
[ "\$1" = -u ] && echo "\$FAKE_UID"
FAKE
# Each call on a line of the log, with sudo in front when it came through it.
cat >"$FAKE/apt-get" <<FAKE
#!$BASH_PATH
echo "\${VIA:-}apt-get \$*" >>"\$LOG"
exit "\${APT_STATUS:-0}"
FAKE
cat >"$WORK/sudo" <<FAKE
#!$BASH_PATH
VIA="sudo " exec "\$@"
FAKE
chmod +x "$FAKE"/* "$WORK/sudo"

# ensure UID SUDO(yes|no) INSTALLED PACKAGES...: sets STATUS, OUT, ERR, CALLS.
ensure() {
  local uid=$1 sudo=$2 installed=$3
  shift 3
  rm -f "$FAKE/sudo" "$WORK/log"
  touch "$WORK/log"
  [ "$sudo" = yes ] && cp "$WORK/sudo" "$FAKE/sudo"
  env -i PATH="$FAKE" LOG="$WORK/log" FAKE_UID="$uid" INSTALLED="$installed" APT_STATUS="${APT_STATUS:-0}" \
    "$BASH_PATH" "$ENSURE" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
  CALLS=$(cat "$WORK/log")
}

CASE="every package there"
for who in "0 no" "1000 yes" "1000 no"; do
  # shellcheck disable=SC2086
  ensure $who "cmake g++ tmux" cmake g++ tmux
  [ "$STATUS" -eq 0 ] || fail "uid/sudo $who: status $STATUS"
  [ -z "$OUT$ERR" ] || fail "uid/sudo $who: says: $OUT$ERR"
  [ -z "$CALLS" ] || fail "uid/sudo $who: ran $CALLS"
done

CASE="root installs only what is missing"
ensure 0 yes "g++" cmake g++ tmux
[ "$STATUS" -eq 0 ] || fail "status $STATUS: $ERR"
[ "$CALLS" = "apt-get update -qq
apt-get install -y -qq --no-install-recommends cmake tmux" ] || fail "ran: $CALLS"
[[ $ERR == *"cmake tmux"* ]] || fail "does not say what it installs: $ERR"

CASE="a user with sudo installs through it"
ensure 1000 yes "cmake" cmake g++
[ "$STATUS" -eq 0 ] || fail "status $STATUS: $ERR"
[ "$CALLS" = "sudo apt-get update -qq
sudo apt-get install -y -qq --no-install-recommends g++" ] || fail "ran: $CALLS"

CASE="a user without sudo is told the command"
ensure 1000 no "g++" cmake g++ ninja-build
[ "$STATUS" -eq 1 ] || fail "status $STATUS, expected 1"
[ -z "$CALLS" ] || fail "ran: $CALLS"
[ -z "$OUT" ] || fail "standard output: $OUT"
[ "$(printf '%s\n' "$ERR" | wc -l)" -eq 1 ] || fail "more than one line: $ERR"
[[ $ERR == *"cmake ninja-build"*"apt-get install cmake ninja-build"* ]] || fail "message: $ERR"
[[ $ERR == *g++* ]] && fail "names the installed g++: $ERR"

CASE="a failed apt-get fails"
APT_STATUS=100 ensure 0 no "" cmake
[ "$STATUS" -ne 0 ] || fail "status 0 after apt-get failed"

# The packages that the Makefile hands to the script for the goals given, as
# its database has them (a dry run installs nothing).
asked_for() {
  make -n -p -s -C "$ROOT" "$@" 2>/dev/null | sed -n 's/^NEEDS := //p' | tr ' ' '\n' | sort -u | grep .
}
test_only="libgtest-dev libbenchmark-dev tmux groff-base man-db mandoc jq python3 clang-format clang-tidy dpkg-dev file lintian googletest"
for preset in default windows; do
  CASE="make run PRESET=$preset"
  run=$(asked_for run PRESET=$preset BUILD="$WORK/unconfigured")
  [[ $run == *cmake* && $run == *g++* ]] || fail "does not ask for the compiler and cmake: $(echo $run)"
  for package in $test_only; do
    grep -qx -- "$package" <<<"$run" && fail "asks for $package"
  done
  CASE="make test PRESET=$preset"
  suite=$(asked_for test PRESET=$preset BUILD="$WORK/unconfigured")
  for package in libgtest-dev tmux mandoc; do
    grep -qx -- "$package" <<<"$suite" || fail "does not ask for $package"
  done
done
CASE="make package PRESET=windows"
zip=$(asked_for package PRESET=windows BUILD="$WORK/unconfigured")
grep -qx dpkg-dev <<<"$zip" && fail "asks for dpkg-dev for a zip"
grep -qx g++-mingw-w64-x86-64-posix <<<"$zip" || fail "does not ask for MinGW: $(echo $zip)"
grep -qE '^wine' <<<"$zip" && fail "asks for Wine to build the zip: $(echo $zip)"
grep -qx wine64 <<<"$(asked_for test PRESET=windows BUILD="$WORK/unconfigured")" || fail "the suite does not ask for wine64"
CASE="make package with other goals"
both=$(asked_for program package BUILD="$WORK/unconfigured")
for package in cmake g++ dpkg-dev file; do
  grep -qx "$package" <<<"$both" || fail "does not ask for $package: $(echo $both)"
done

CASE=
[ "$FAILURES" -gt 0 ] || echo "ensure-packages: silent when all is there, only the missing installed, one line without root"
finish_checks "ensure-packages"
