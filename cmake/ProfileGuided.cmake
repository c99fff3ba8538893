# The program's own code is laid out and inlined by where a script's piped
# equations actually go: a first, instrumented build of the program alone
# runs over the equations in cmake/profile/, and its counts guide the
# optimiser in this build: at -O3 a piped equation's transcript takes a fifth
# fewer instructions. Nothing changes in the arithmetic: the profile decides the
# layout, inlining and unrolling, never the floating-point options. What the
# training does not reach (the terminal) is optimised as it would be without
# it.
#
# Only GCC builds that run where they are built take part; the other builds,
# and the suite's and benchmarks' own code, are optimised without a profile.
set(profile_possible OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND ZQUAD_OPTIMISED AND NOT CMAKE_CROSSCOMPILING AND NOT ZQUAD_FUZZ)
  set(profile_possible ON)
endif()
option(ZQUAD_PROFILE_GUIDED "Optimise the program by the profile of a training run (GCC, native builds)" ${profile_possible})
if(ZQUAD_PROFILE_GUIDED AND NOT profile_possible)
  message(STATUS "No profile for this build: only optimised GCC builds that run where they are built take one")
endif()
if(NOT ZQUAD_PROFILE_GUIDED OR NOT profile_possible)
  function(zquad_profile_guided)
  endfunction()
  return()
endif()

include(ExternalProject)
string(TOUPPER "${CMAKE_BUILD_TYPE}" profile_build_type)
set(profile_dir ${PROJECT_BINARY_DIR}/profile)
set(profile_tree ${profile_dir}/training)
set(profile_counts ${profile_dir}/counts)
set(profile_stamp ${profile_dir}/trained.stamp)
set(profile_program ${profile_tree}/zquad${CMAKE_EXECUTABLE_SUFFIX})

# The counts are found by each object's path below its build tree, which is
# the same in both trees.
set(generate_flags "-fprofile-generate=${profile_counts} -fprofile-prefix-path=${profile_tree}")
ExternalProject_Add(zquad_profile_training
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${profile_tree}
  CMAKE_ARGS
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=$CACHE{CMAKE_CXX_FLAGS} ${generate_flags}"
    "-DCMAKE_CXX_FLAGS_${profile_build_type}=$CACHE{CMAKE_CXX_FLAGS_${profile_build_type}}"
    "-DCMAKE_EXE_LINKER_FLAGS=$CACHE{CMAKE_EXE_LINKER_FLAGS} ${generate_flags}"
    -DZQUAD_HARDENING=${ZQUAD_HARDENING}
    -DZQUAD_PROGRAM_ONLY=ON
    -DZQUAD_PROFILE_GUIDED=OFF
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${profile_program})

set(training_inputs ${PROJECT_SOURCE_DIR}/cmake/profile/everyday.txt
                    ${PROJECT_SOURCE_DIR}/cmake/profile/everyday-batch.txt)
add_custom_command(OUTPUT ${profile_stamp}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=${profile_program} -DCOUNTS=${profile_counts}
          -DINPUTS=${PROJECT_SOURCE_DIR}/cmake/profile -DSTAMP=${profile_stamp}
          -P ${PROJECT_SOURCE_DIR}/cmake/profile/train.cmake
  DEPENDS ${profile_program} ${training_inputs} ${PROJECT_SOURCE_DIR}/cmake/profile/train.cmake
  COMMENT "Training the program on everyday equations"
  VERBATIM)
add_custom_target(zquad_profile DEPENDS ${profile_stamp})
add_dependencies(zquad_profile zquad_profile_training)

# Compiles TARGETS' own sources with the counts, once the training has run,
# and again whenever it runs again: after an edit the counts of other files
# change as well. A library's member that the program does not link has no
# counts, and needs none. The options name the build folder, so they stay out
# of the debug information, where they would change the build ID from one
# folder to another. `make lint` strips the profile options that clang does
# not take from the compile commands it hands clang-tidy.
function(zquad_profile_guided)
  foreach(target IN LISTS ARGN)
    add_dependencies(${target} zquad_profile)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${profile_stamp})
    target_compile_options(${target} PRIVATE -fprofile-use=${profile_counts}
      -fprofile-prefix-path=${PROJECT_BINARY_DIR} -fprofile-partial-training -Wno-missing-profile
      -gno-record-gcc-switches)
  endforeach()
endfunction()
