# What `cmake --install` puts under the prefix, and the Debian package that
# CPack builds from the same rules (`cpack -G DEB` in the build tree).
include(GNUInstallDirs)

install(TARGETS zquad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/man/zquad.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(ZQUAD_PACKAGE_CONTACT "zquad maintainers <zquad-maintainers@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME zquad)
set(CPACK_PACKAGE_CONTACT "${ZQUAD_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "solve second-degree equations with complex coefficients")
set(CPACK_PACKAGE_DESCRIPTION
    "zquad solves a*z^2 + b*z + c = 0 for complex coefficients typed in a
compact notation (3-2i, -i, 4.5, 1,5) at a text console, or read from a
file or pipe. It shows the discriminant and the one or two roots with at
most seven decimals; every digit comes from a fixed order of IEEE-754
operations, so the results are the same on every build.")
# Debian ships stripped binaries; with its debug info the default build's
# binary is eighteen times the size.
set(CPACK_STRIP_FILES ON)
# Folders 0755 whatever the packager's umask, as Debian expects.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # dpkg-shlibdeps reads the libraries the binary is linked with.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_ZQUAD_COPYRIGHT_FILE ${PROJECT_SOURCE_DIR}/cmake/packaging/copyright)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/packaging/deb_staging.cmake)
endif()

include(CPack)
