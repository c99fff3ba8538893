# Debian's hardening for the optimised builds, the packaged one among them:
# stack protector, fortified library calls, a position-independent program
# and a read-only relocation table bound at start-up. None of it touches a
# floating-point operation, so the digits stay those of every other build.
option(ZQUAD_HARDENING "Build the optimised configurations with Debian's hardening flags" ON)
# The suite checks the hardening of a build that has it.
set(ZQUAD_HARDENED OFF)
if(NOT ZQUAD_HARDENING OR NOT ZQUAD_OPTIMISED)
  return()
endif()
set(ZQUAD_HARDENED ON)

include(CheckPIESupported)

# What `hardening=+all` adds to dpkg-buildflags' words for KIND over
# `hardening=-all`: the hardening alone, without the optimisation, debug and
# path flags that come with it, for the builder's own architecture.
function(zquad_dpkg_hardening kind out)
  foreach(setting IN ITEMS on off)
    if(setting STREQUAL "on")
      set(features hardening=+all)
    else()
      set(features hardening=-all)
    endif()
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${features} ${ZQUAD_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE words OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(words_${setting} UNIX_COMMAND "${words}")
  endforeach()
  if(words_off)
    list(REMOVE_ITEM words_on ${words_off})
  endif()
  set(${out} "${words_on}" PARENT_SCOPE)
endfunction()

find_program(ZQUAD_DPKG_BUILDFLAGS dpkg-buildflags)
if(ZQUAD_DPKG_BUILDFLAGS AND NOT CMAKE_CROSSCOMPILING)
  zquad_dpkg_hardening(CPPFLAGS preprocessor)
  zquad_dpkg_hardening(CXXFLAGS compiler)
  zquad_dpkg_hardening(LDFLAGS linker)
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
