# What `cmake --install` puts under the prefix, and the packages that CPack
# builds from the same rules (`cpack` in the build tree): a Debian package on
# Linux, a zip on Windows.
include(GNUInstallDirs)

include(cmake/packaging/manual_page.cmake)

if(WIN32)
  # One folder with the program beside its two texts: a Windows user unpacks
  # it and starts zquad.exe.
  install(TARGETS zquad RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
else()
  # The same files as the Makefile's `make install`, which the suite compares.
  install(TARGETS zquad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${ZQUAD_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/zquad DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/NEWS ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME zquad)
set(CPACK_PACKAGE_CONTACT "${ZQUAD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZQUAD_HOME_PAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve quadratic equations with complex coefficients")
set(CPACK_PACKAGE_DESCRIPTION
    "zquad solves a*z^2 + b*z + c = 0 for complex coefficients typed in a
compact notation (3-2i, -i, 4.5, 1,5) at a text console, or read from a
file or pipe. It shows the discriminant and the one or two roots with at
most seven decimals; every digit comes from a fixed order of IEEE-754
operations, so the results are the same on every build.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Debian ships stripped binaries; with its debug info the default build's
# binary is eighteen times the size.
set(CPACK_STRIP_FILES ON)
# The same modes whatever the packager's umask, as Debian expects; the
# staged tree's modes go into the package as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/staged_modes.cmake)
# Stamps every archive member with the time of the last commit, read when
# cpack runs, in UTC, so that the same sources give the same bytes in any
# time zone.
set(CPACK_ZQUAD_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/source_date.cmake)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # A Debian revision: lintian wants the changelog of a native package (one
  # without it) as changelog.gz, of any other as changelog.Debian.gz.
  set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps reads the libraries the binary is linked with.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_ZQUAD_NEWS_CHANGELOG ${PROJECT_SOURCE_DIR}/cmake/packaging/news_changelog.cmake)
  set(CPACK_ZQUAD_COPYRIGHT_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/copyright)
  set(CPACK_ZQUAD_STRIP ${CMAKE_STRIP})
  list(PREPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/deb_staging.cmake)
elseif(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "zquad-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}")
endif()

include(CPack)
