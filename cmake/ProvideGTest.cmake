# GoogleTest for the suite. A native build uses the host's libgtest; a cross
# build cannot link it and builds GoogleTest with its own compiler from
# Debian's sources (package googletest) instead; those also enable C, so each
# toolchain file names its C compiler too. Nothing is downloaded.
if(CMAKE_CROSSCOMPILING)
  include(FetchContent)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  FetchContent_Declare(GTest SOURCE_DIR /usr/src/googletest OVERRIDE_FIND_PACKAGE)
  FetchContent_MakeAvailable(GTest)
  # Its code is not ours to keep warning-free.
  foreach(target IN ITEMS gtest gtest_main)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
    target_compile_options(${target} PRIVATE -w)
  endforeach()
endif()
find_package(GTest REQUIRED)
