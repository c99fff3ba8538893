# The installed manual page: man/zquad.1 with the version in its title line
# and its REPORTING BUGS address replaced by the package's contact.
# ZQUAD_MANUAL_PAGE names the result.

# Text as roff shows it literally: backslashes doubled, hyphens as minus signs
# so that an address copied from the page still works.
function(zquad_roff_literal text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(source_page ${PROJECT_SOURCE_DIR}/man/zquad.1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source_page})
file(READ ${source_page} page)
zquad_roff_literal("${zquad_placeholder_contact}" placeholder)
zquad_roff_literal("${ZQUAD_PACKAGE_CONTACT}" contact)
# \& keeps a contact that starts with a dot from reading as a request.
string(FIND "${page}" "\n\\&${placeholder}." at)
if(at EQUAL -1)
  message(FATAL_ERROR "man/zquad.1 does not send bug reports to ${zquad_placeholder_contact}")
endif()
string(REPLACE "\n\\&${placeholder}." "\n\\&${contact}." page "${page}")
# The version is set in CMakeLists.txt alone.
if(NOT page MATCHES "^\\.TH [^\n]*\"zquad @PROJECT_VERSION@\"")
  message(FATAL_ERROR "man/zquad.1's .TH line does not name \"zquad @PROJECT_VERSION@\"")
endif()
string(REPLACE "\"zquad @PROJECT_VERSION@\"" "\"zquad ${PROJECT_VERSION}\"" page "${page}")
set(ZQUAD_MANUAL_PAGE ${PROJECT_BINARY_DIR}/man/zquad.1)
# Written only when it changes, so that a new configure reinstalls nothing.
file(WRITE ${PROJECT_BINARY_DIR}/man/zquad.1.new "${page}")
configure_file(${PROJECT_BINARY_DIR}/man/zquad.1.new ${ZQUAD_MANUAL_PAGE} COPYONLY)
