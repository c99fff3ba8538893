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
endif()
find_package(GTest REQUIRED)
