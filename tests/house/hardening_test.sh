#!/usr/bin/env bash
# The hardened program, as lintian checks it: position-independent, its
# relocations read-only and bound at start-up, with the stack protector and
# fortified library calls.
set -u
BINARY=$1
. "$(dirname "$0")/../checks.sh"

readelf -hW "$BINARY" | grep -qE 'Type: +DYN' || fail "not position-independent (PIE)"
readelf -dW "$BINARY" | grep -qE 'FLAGS_1\).*PIE' || fail "not marked as a PIE program"
readelf -dW "$BINARY" | grep -qE '\(FLAGS(_1)?\).* NOW' || fail "not bound at start-up (-z now)"
readelf -lW "$BINARY" | grep -q GNU_RELRO || fail "no read-only relocations (-z relro)"
readelf --dyn-syms -W "$BINARY" | grep -q ' __stack_chk_fail' || fail "no stack protector"
fortified=$(readelf --dyn-syms -W "$BINARY" | grep -oE ' __[a-z_]+_chk(@|$)' | tr -d ' @' | sort -u)
[ -n "$fortified" ] || fail "no fortified library call"

[ "$FAILURES" -gt 0 ] || echo "hardening: PIE, relro, now, stack protector, fortified $(echo $fortified)"
finish_checks "hardening"
