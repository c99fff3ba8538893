# Debian's hardening for the optimised builds, the packaged one among them:
# stack protector, fortified library calls, a position-independent program
# and a read-only relocation table bound at start-up, and where the compiler
# has them stack-clash probes and control-flow protection. None of it
# touches a floating-point operation, so the digits stay those of every
# other build.
option(ZQUAD_HARDENING "Build the optimised configurations with Debian's hardening flags" ON)
# The suite checks the hardening of a build that has it.
set(ZQUAD_HARDENED OFF)
if(NOT ZQUAD_HARDENING OR NOT ZQUAD_OPTIMISED)
  return()
endif()
set(ZQUAD_HARDENED ON)

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

# dpkg-buildflags' words for the builder's own architecture with every
# hardening feature on, read in one run, less those that are not hardening:
# the optimisation and debug levels, which the build type sets, the path
# maps, which cmake/Reproducible.cmake sets for this tree, and the warning
# for time stamps in the sources.
function(zquad_dpkg_hardening)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${ZQUAD_DPKG_BUILDFLAGS} --export=sh
    OUTPUT_VARIABLE exported RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --export=sh failed")
  endif()
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    if(NOT exported MATCHES "(^|\n)export ${kind}=\"([^\"]*)\"")
      message(FATAL_ERROR "dpkg-buildflags gives no ${kind}")
    endif()
    separate_arguments(words UNIX_COMMAND "${CMAKE_MATCH_2}")
    list(FILTER words EXCLUDE REGEX "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*|-Wdate-time)$")
    set(${kind} "${words}" PARENT_SCOPE)
  endforeach()
endfunction()

find_program(ZQUAD_DPKG_BUILDFLAGS dpkg-buildflags)
if(ZQUAD_DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING)
  zquad_dpkg_hardening()
  set(preprocessor ${CPPFLAGS})
  set(compiler ${CXXFLAGS})
  set(linker ${LDFLAGS})
  set(hardening_source "dpkg-buildflags")
else()
  # The same set by hand, for other hosts and the cross builds; relro and
  # immediate binding exist only for ELF programs.
  set(preprocessor -D_FORTIFY_SOURCE=2)
  set(compiler -fstack-protector-strong -Wformat -Werror=format-security)
  if(WIN32)
    # MinGW keeps the protector and the fortified calls in libssp, which its
    # driver links only when the link is told of the protector too.
    set(linker -fstack-protector-strong)
  else()
    set(linker -Wl,-z,relro -Wl,-z,now)
  endif()
  set(hardening_source "the built-in set")
endif()
# What newer dpkg-buildflags give as well (Debian 12's does not), taken
# where this compiler has it for this target: probes of every page of a
# large or variable stack frame, so that a frame cannot jump past the guard
# page, and the x86 marks of indirect-branch targets and return checks. Both
# are for ELF programs: Windows probes its stacks itself, and MinGW's GCC 12
# fails with an internal error on a large frame with the probes.
set(extra_flags -fstack-clash-protection -fcf-protection)
if(WIN32)
  set(extra_flags)
endif()
foreach(flag IN LISTS extra_flags)
  string(MAKE_C_IDENTIFIER "ZQUAD_HAS${flag}" has_flag)
  if(NOT flag IN_LIST compiler)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      list(APPEND compiler ${flag})
    endif()
  endif()
endforeach()
add_compile_options(${preprocessor} ${compiler})
add_link_options(${linker})

# A statically linked program (the cross builds) is not position-independent:
# -static and -pie do not combine.
if(NOT "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_INIT}" MATCHES "(^| )-static( |$)" AND NOT WIN32)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
list(JOIN preprocessor " " preprocessor_words)
list(JOIN compiler " " compiler_words)
list(JOIN linker " " linker_words)
message(STATUS "Hardening from ${hardening_source}: ${preprocessor_words} ${compiler_words} ${linker_words}")
