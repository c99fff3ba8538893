#!/usr/bin/env bash
# The Makefile as GNU's standards and debhelper expect it: `make` and
# `make all` build and start nothing, the standard targets are there,
# `make dist` writes the same tarball of the last commit in any time zone,
# umask and folder, `make release` tags only a released, committed version;
# and the Debian packages that a goal needs are installed
# by one apt-get however many jobs make has, or, without root and sudo,
# named in one line with status 1 and nothing run. The package tools are
# stand-ins on a PATH of their own, so nothing is really installed or built.
set -u
ROOT=$1
VERSION=$2
. "$(dirname "$0")/../checks.sh"
# A make above the suite hands its own variables and job server down.
unset MAKEFLAGS MFLAGS MAKELEVEL

# make -n's commands for the goals; nothing is installed on a dry run.
dry_run() { make -n -s -C "$ROOT" BUILD="$WORK/unconfigured" "$@" 2>&1; }
# Whether a command line runs the built program itself.
runs_program() { grep -qE "(^|[ /])zquad( |$)" <<<"$(grep -vE '^(cmake|ctest|scripts/|rm |git |cd |lintian|make)' <<<"$1")"; }

for goal in "" all; do
  CASE="make ${goal:-with no goal}"
  commands=$(dry_run $goal)
  grep -qE '^cmake --build .* --target zquad$' <<<"$commands" || fail "does not build zquad: $commands"
  runs_program "$commands" && fail "starts zquad: $commands"
done
CASE="make run"
runs_program "$(dry_run run)" || fail "does not start zquad: $(dry_run run)"

CASE="the standard targets"
for target in all install install-strip installdirs uninstall clean check dist; do
  dry_run "$target" >/dev/null || fail "no rule for $target: $(dry_run "$target" | tail -n 1)"
done
grep -qE '^install .*/zquad ' <<<"$(dry_run install)" || fail "install does not copy the program with install"
grep -q -- ' -s ' <<<"$(dry_run install | grep '/bin/zquad')" && fail "install strips: $(dry_run install)"
grep -qE "INSTALL_PROGRAM='install -s'" <<<"$(dry_run install-strip)" || fail "install-strip does not strip"

CASE="make dist"
if git -C "$ROOT" rev-parse --verify -q HEAD >/dev/null; then
  git clone -q "$ROOT" "$WORK/a" && git clone -q "$ROOT" "$WORK/elsewhere/b" || fail "cannot clone the tree"
  (umask 077 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 make -s -C "$WORK/a" dist) >"$WORK/log" 2>&1 || fail "make dist: $(cat "$WORK/log")"
  (umask 022 && TZ=America/Adak make -s -C "$WORK/elsewhere/b" dist) >"$WORK/log" 2>&1 || fail "make dist: $(cat "$WORK/log")"
  tarball=$WORK/a/zquad-$VERSION.tar.gz
  [ -f "$tarball" ] || { echo "FAIL: no $(basename "$tarball"): $(ls "$WORK/a")" >&2; exit 1; }
  cmp -s "$tarball" "$WORK/elsewhere/b/zquad-$VERSION.tar.gz" || fail "two make dist give other bytes"
  members=$(tar -tzf "$tarball" | grep -v '/$' | sort)
  [ "$members" = "$(git -C "$WORK/a" ls-files | sed "s|^|zquad-$VERSION/|" | sort)" ] ||
    fail "the tarball's files are not the commit's: $(diff <(echo "$members") <(git -C "$WORK/a" ls-files | sed "s|^|zquad-$VERSION/|" | sort) | head -n 4)"
  owners=$(tar -tvzf "$tarball" | awk '{ print $2 }' | sort -u)
  [ "$owners" = root/root ] || fail "members owned by $owners"

  # make release tags a version only once NEWS gives its day, and only once.
  CASE="make release"
  clone=$WORK/elsewhere/b
  git -C "$clone" config user.name tester && git -C "$clone" config user.email tester@example.org
  rm -f "$clone/zquad-$VERSION.tar.gz"
  sed -i "0,/^Version .*/s//Version $VERSION (unreleased)/" "$clone/NEWS"
  git -C "$clone" commit -q -a -m "NEWS not released" --allow-empty
  make -s -C "$clone" release >"$WORK/out" 2>&1 && fail "tagged an unreleased version: $(cat "$WORK/out")"
  grep -q "gives $VERSION no release day" "$WORK/out" || fail "says: $(cat "$WORK/out")"
  sed -i "0,/^Version .*/s//Version $VERSION (2027-01-02)/" "$clone/NEWS"
  make -s -C "$clone" release >"$WORK/out" 2>&1 && fail "tagged a tree with changes: $(cat "$WORK/out")"
  git -C "$clone" commit -q -a -m "Release"
  make -s -C "$clone" release >"$WORK/out" 2>&1 || fail "make release failed: $(cat "$WORK/out")"
  [ "$(git -C "$clone" rev-parse "v$VERSION^{commit}" 2>/dev/null)" = "$(git -C "$clone" rev-parse HEAD)" ] ||
    fail "no tag v$VERSION on the last commit"
  make -s -C "$clone" release >"$WORK/out" 2>&1 && fail "tagged v$VERSION twice"
else
  fail "no commit to make a tarball of"
fi

# The stand-ins: dpkg-query finds none of the packages, apt-get holds
# dpkg's lock for a moment and fails as the real one does when it finds it
# held, and cmake and cpack only say they ran.
FAKE=$WORK/bin
mkdir -p "$FAKE"
for tool in make sh bash sed rm mkdir rmdir sleep cat dirname; do
  ln -s "$(command -v "$tool")" "$FAKE/$tool"
done
BASH_PATH=$(command -v bash)
cat >"$FAKE/dpkg-query" <<FAKE
#!$BASH_PATH
exit 1
FAKE
cat >"$FAKE/id" <<FAKE
#!$BASH_PATH
echo "\$FAKE_UID"
FAKE
cat >"$FAKE/apt-get" <<FAKE
#!$BASH_PATH
mkdir "\$LOG.lock" 2>/dev/null || { echo "E: Could not get lock /var/lib/dpkg/lock-frontend" >&2; exit 100; }
echo "apt-get \$*" >>"\$LOG"
sleep 0.3
rmdir "\$LOG.lock"
FAKE
for tool in cmake cpack; do
  printf '#!%s\necho "%s $*" >>"$LOG"\n' "$BASH_PATH" "$tool" >"$FAKE/$tool"
done
chmod +x "$FAKE"/*
# fake_make UID GOAL...: make with the stand-ins; sets STATUS, ERR and CALLS.
fake_make() {
  local uid=$1
  shift
  rm -rf "$WORK/log" "$WORK/log.lock" "$WORK/build"
  mkdir -p "$WORK/build"
  touch "$WORK/log"
  env -i PATH="$FAKE" LOG="$WORK/log" FAKE_UID="$uid" HOME="$WORK" \
    make -C "$ROOT" BUILD="$WORK/build" "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  ERR=$(cat "$WORK/err")
  CALLS=$(cat "$WORK/log")
}

CASE="make -j4 package with packages missing, as root"
fake_make 0 -j4 package
[ "$STATUS" -eq 0 ] || fail "status $STATUS: $ERR"
[ "$(grep -c '^apt-get update' <<<"$CALLS")" -eq 1 ] || fail "not one apt-get update: $CALLS"
installs=$(grep '^apt-get install' <<<"$CALLS")
[ "$(wc -l <<<"$installs")" -eq 1 ] || fail "not one apt-get install: $CALLS"
for package in cmake g++ ninja-build dpkg-dev file; do
  [[ " $installs " == *" $package "* ]] || fail "$package is not installed: $installs"
done
[[ $CALLS == *"apt-get install"*"cpack"* ]] || fail "cpack ran before the packages were there: $CALLS"

CASE="make -n package with packages missing"
fake_make 0 -n package
[ "$STATUS" -eq 0 ] || fail "status $STATUS: $ERR"
[ -z "$CALLS" ] || fail "a dry run ran: $CALLS"

CASE="make with packages missing, without root or sudo"
fake_make 1000 -j4 package
[ "$STATUS" -eq 1 ] || fail "status $STATUS, expected 1: $ERR"
[ "$(wc -l <<<"$ERR")" -eq 1 ] || fail "not one line: $ERR"
[[ $ERR == "zquad needs the Debian packages "*": as root, run apt-get install "*cmake* ]] || fail "says: $ERR"
[ -z "$CALLS" ] || fail "ran: $CALLS"

CASE=
[ "$FAILURES" -gt 0 ] || echo "Makefile: make builds and starts nothing, GNU's targets, the same dist, one apt-get, status 1 without root"
finish_checks "Makefile"
