#!/usr/bin/env bash
# A 32-bit x86 configure: the core is compiled with SSE2 arithmetic and holds
# no x87 arithmetic instruction, and a configure that asks for x87 arithmetic
# (-mno-sse2, -mfpmath=387) is refused with its reason.
# Arguments: cmake, source folder, C++ compiler, toolchain file (may be
# empty), the build's own C++ flags.
set -u
CMAKE=$1 SOURCE=$2 COMPILER=$3 TOOLCHAIN=$4 FLAGS=$5
. "$(dirname "$0")/../checks.sh"


# Configures the core alone in $WORK/$1 with the build's flags and $2.
configure() {
  local toolchain=()
  [ -n "$TOOLCHAIN" ] && toolchain=(--toolchain "$TOOLCHAIN")
  "$CMAKE" -S "$SOURCE" -B "$WORK/$1" -G Ninja "${toolchain[@]}" \
    -DCMAKE_CXX_COMPILER="$COMPILER" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$FLAGS $2" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DZQUAD_TESTS=OFF -DZQUAD_BENCH=OFF >"$WORK/$1.log" 2>&1
}

CASE="the build's own flags"
if configure plain ""; then
  grep '"command"' "$WORK/plain/compile_commands.json" | grep 'complex/complex.cpp' \
    | grep -q -- '-msse2 -mfpmath=sse' || fail "complex.cpp is not compiled with -msse2 -mfpmath=sse"
  if "$CMAKE" --build "$WORK/plain" --target zquad_numtext >"$WORK/build.log" 2>&1; then
    objdump=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$WORK/plain/CMakeCache.txt")
    x87=$("$objdump" -d "$WORK"/plain/complex/*.a "$WORK"/plain/numtext/*.a \
      | grep -E '\sf(i?add|i?sub|i?subr|i?mul|i?div|i?divr|sqrt)[a-z]*\s' | head -n 3)
    [ -z "$x87" ] || fail "x87 arithmetic in the core: $x87"
  else
    fail "the core does not build: $(tail -n 20 "$WORK/build.log")"
  fi
else
  fail "refused: $(tail -n 20 "$WORK/plain.log")"
fi

for extra in -mno-sse2 -mfpmath=387; do
  CASE="a configure with $extra"
  if configure refused "$extra"; then
    fail "accepted"
  else
    grep -q "cannot round once per operation" "$WORK/refused.log" \
      || fail "refused without the reason: $(tail -n 20 "$WORK/refused.log")"
  fi
  rm -rf "$WORK/refused"
done

finish_checks "x86 arithmetic"
