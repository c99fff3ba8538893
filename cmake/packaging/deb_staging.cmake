# Runs inside cpack on the staged tree, before the package is made: Debian
# wants its manual pages compressed, a copyright file and a changelog beside
# the docs, and no notes of the compiler in the binary, while a plain
# `cmake --install` keeps the page as it is and needs no such files.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docs "${staged}/share/doc/${CPACK_PACKAGE_NAME}")

# -n keeps the name and time out of the gzip header, so the bytes depend only
# on the text.
function(zquad_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endfunction()

file(GLOB pages "${staged}/share/man/man*/*.[1-9]")
foreach(page IN LISTS pages)
  zquad_gzip("${page}")
endforeach()

# What dh_strip takes out besides the symbols: the compilers' .comment
# (lintian's binary-has-unneeded-section) and the old-style .note.
file(GLOB programs "${staged}/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_ZQUAD_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CPACK_ZQUAD_STRIP} could not strip ${program}")
  endif()
endforeach()

# The copyright file holds the licence's text, so LICENSE would be a second
# copy (lintian's extra-license-file).
file(REMOVE "${docs}/LICENSE")
# file(COPY), not file(INSTALL): cpack stages through DESTDIR, which
# file(INSTALL) would put in front of the staged path a second time.
file(COPY "${CPACK_ZQUAD_COPYRIGHT_FILE}" DESTINATION "${docs}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# NEWS is the upstream changelog, which Debian names changelog.gz, and the
# Debian changelog is made from it.
file(RENAME "${docs}/NEWS" "${docs}/changelog")
zquad_gzip("${docs}/changelog")
include("${CPACK_ZQUAD_NEWS_CHANGELOG}")
zquad_news_changelog("${CPACK_ZQUAD_SOURCE_DIR}/NEWS" "${CPACK_PACKAGE_NAME}" "${CPACK_DEBIAN_PACKAGE_RELEASE}"
  "${CPACK_PACKAGE_CONTACT}" "${docs}/changelog.Debian")
file(CHMOD "${docs}/changelog.Debian" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
zquad_gzip("${docs}/changelog.Debian")
