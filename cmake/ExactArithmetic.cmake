# Every printed digit depends on each floating-point operation being one
# rounding to double, in the order written: no contraction into fused
# multiply-adds, no fast-math, no extended intermediate precision.
include(CheckCXXSourceCompiles)

foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_CXX_FLAGS_DEBUG)
  if("${${flags}}" MATCHES "fast-math|-Ofast|fp-contract=fast|fp-contract=on")
    message(FATAL_ERROR "${flags} asks for inexact floating point: ${${flags}}")
  endif()
endforeach()
add_compile_options(-ffp-contract=off -fno-fast-math)
# GCC 12's SLP vectoriser turns the two halves of a complex product into one
# vfmaddsub even under -ffp-contract=off once FMA instructions are available
# (-march=native): the fused products change the bits of the results.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-tree-slp-vectorize)
endif()

# The flags of this build's configuration take part in the checks below as
# they do in every compile.
if(CMAKE_BUILD_TYPE)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  set(CMAKE_REQUIRED_FLAGS "${CMAKE_CXX_FLAGS_${build_type}}")
endif()
set(CMAKE_REQUIRED_QUIET ON)

# The x87 unit rounds to 64 bits in 80-bit registers with a wider exponent
# range: products come out rounded twice and overflows go unnoticed. 32-bit
# x86 computes with SSE2 instead. The flags go in front of the build's own, so
# a build that asks for no SSE2 (-mno-sse2, -mfpmath=387) keeps its word and
# is refused below rather than quietly overruled.
unset(ZQUAD_X86_32 CACHE)
check_cxx_source_compiles("
#ifndef __i386__
#error not 32-bit x86
#endif
int main() {}" ZQUAD_X86_32)
if(ZQUAD_X86_32)
  string(PREPEND CMAKE_CXX_FLAGS "-msse2 -mfpmath=sse ")
endif()

# FLT_EVAL_METHOD 0: every double operation is evaluated in double.
unset(ZQUAD_DOUBLE_ROUNDS_ONCE CACHE)
check_cxx_source_compiles("
#include <cfloat>
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error double operations are evaluated in a wider format
#endif
#if defined(__i386__) && !defined(__SSE2_MATH__)
#error double operations use the x87 unit
#endif
int main() {}" ZQUAD_DOUBLE_ROUNDS_ONCE)
if(NOT ZQUAD_DOUBLE_ROUNDS_ONCE)
  message(FATAL_ERROR
    "This target's double arithmetic cannot round once per operation: it keeps "
    "intermediate results in a wider format (x86 without SSE2 arithmetic, for "
    "instance -mno-sse2 or -mfpmath=387), so results would differ from other "
    "builds. Build for a target with SSE2 or another double-precision unit. "
    "Flags: ${CMAKE_CXX_FLAGS} ${CMAKE_REQUIRED_FLAGS}")
endif()
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_QUIET)

# MinGW's start-up code leaves the x87 unit at 64-bit precision, and its
# library square root computes there: wherever the compiler calls it rather
# than inlining sqrtsd, 749 of 2,000,000 roots came out one unit off.
# CRT_fp8.o sets double precision at start-up instead.
if(MINGW)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=CRT_fp8.o
    OUTPUT_VARIABLE crt_fp8 OUTPUT_STRIP_TRAILING_WHITESPACE)
  # Given an unknown file, the compiler prints the bare name back.
  if(NOT IS_ABSOLUTE "${crt_fp8}" OR NOT EXISTS "${crt_fp8}")
    message(FATAL_ERROR "MinGW's CRT_fp8.o, which sets double precision at start-up, is missing")
  endif()
  add_link_options("${crt_fp8}")
endif()
