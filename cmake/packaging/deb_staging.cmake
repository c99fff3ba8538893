# Runs inside cpack on the staged tree, before the package is made: Debian
# wants its manual pages compressed and a copyright file beside the docs, while
# a plain `cmake --install` keeps the page as it is and needs no such file.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")

file(GLOB pages "${staged}/share/man/man*/*.[1-9]")
foreach(page IN LISTS pages)
  # -n keeps the name and time out of the header, so the bytes depend only on
  # the page.
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()

# file(COPY), not file(INSTALL): cpack stages through DESTDIR, which
# file(INSTALL) would put in front of the staged path a second time.
file(COPY "${CPACK_ZQUAD_COPYRIGHT_FILE}" DESTINATION "${staged}/share/doc/${CPACK_PACKAGE_NAME}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
