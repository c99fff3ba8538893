#!/usr/bin/env bash
# The hardened program, as lintian and hardening-check (devscripts) see it:
# position-independent, its relocations read-only and bound at start-up,
# with the stack protector and fortified library calls, compiled with
# stack-clash probes and control-flow marks; and hardening-check's report
# on the program of the package that the build tree's cpack makes.
# Usage: hardening_test.sh BINARY BUILD CXX
set -u
BINARY=$1
BUILD=$2
CXX=$3
. "$(dirname "$0")/../checks.sh"

readelf -hW "$BINARY" | grep -qE 'Type: +DYN' || fail "not position-independent (PIE)"
readelf -dW "$BINARY" | grep -qE 'FLAGS_1\).*PIE' || fail "not marked as a PIE program"
readelf -dW "$BINARY" | grep -qE '\(FLAGS(_1)?\).* NOW' || fail "not bound at start-up (-z now)"
readelf -lW "$BINARY" | grep -q GNU_RELRO || fail "no read-only relocations (-z relro)"
readelf --dyn-syms -W "$BINARY" | grep -q ' __stack_chk_fail' || fail "no stack protector"
fortified=$(readelf --dyn-syms -W "$BINARY" | grep -oE ' __[a-z_]+_chk(@|$)' | tr -d ' @' | sort -u)
[ -n "$fortified" ] || fail "no fortified library call"
# The compiler's options as the debug information records them, for every
# unit that it compiled from a source file of the program.
# A build without debug information (-O3 -march=native) records no options;
# the builds with it (the default, the package) are checked.
if readelf -SW "$BINARY" | grep -q '\.debug_info'; then
  readelf --debug-dump=info "$BINARY" 2>/dev/null | grep -E 'DW_AT_producer.*GNU C\+\+' | sort -u >"$WORK/producers"
  [ -s "$WORK/producers" ] || fail "no compilation unit in the debug information"
  for flag in -fstack-clash-protection -fcf-protection=full; do
    grep -qv -- " $flag" "$WORK/producers" && fail "units compiled without $flag: $(grep -cv -- " $flag" "$WORK/producers")"
  done
fi

CASE="hardening-check on the package"
(umask 022 && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/out") >"$WORK/log" 2>&1 ||
  { cat "$WORK/log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
dpkg -x "$WORK"/out/zquad_*.deb "$WORK/root" || fail "dpkg -x failed"
hardening-check "$WORK/root/usr/bin/zquad" >"$WORK/report" 2>&1
sed 1d "$WORK/report" | sed 's/^ *//' >"$WORK/lines"
[ "$(wc -l <"$WORK/lines")" -ge 7 ] || fail "hardening-check says: $(cat "$WORK/report")"
# Two lines cannot say yes for every program. Stack-clash probes are made
# only where a frame is larger than a page or of variable size, which none of
# zquad's is. The control-flow marks go on a program only when every object
# it is linked from carries them, and the C library's start files of Debian 12
# do not (its own programs, tmux or cmake, get a "no" as well); where the
# start files have them, the program must too.
start_files_marked=no
readelf -n "$("$CXX" -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' && start_files_marked=yes
while IFS= read -r line; do
  case $line in
    *": yes"*) ;;
    "Stack clash protection: unknown, no -fstack-clash-protection instructions found") ;;
    "Control flow integrity: no, not found!") [ "$start_files_marked" = no ] || fail "$line" ;;
    *) fail "$line" ;;
  esac
done <"$WORK/lines"

CASE=
[ "$FAILURES" -gt 0 ] ||
  echo "hardening: PIE, relro, now, stack protector, fortified $(echo $fortified); hardening-check: $(grep -c ': yes' "$WORK/lines") lines yes"
finish_checks "hardening"
