# Who makes zquad and where it lives, as --help, the manual page and the
# package name them. The placeholders stay until the maintainers name
# themselves; example.org is reserved for examples, so no mail to it reaches
# anyone by mistake.
set(zquad_placeholder_contact "zquad maintainers <zquad-maintainers@example.org>")
set(ZQUAD_PACKAGE_CONTACT "${zquad_placeholder_contact}"
    CACHE STRING "The Maintainer field of the Debian package, and where --help and the manual page send bug reports")
# Build trees configured before the placeholder moved off localhost.
if(ZQUAD_PACKAGE_CONTACT STREQUAL "zquad maintainers <zquad-maintainers@localhost>")
  set_property(CACHE ZQUAD_PACKAGE_CONTACT PROPERTY VALUE "${zquad_placeholder_contact}")
endif()

set(ZQUAD_HOME_PAGE "https://zquad.example.org/"
    CACHE STRING "The home page that --help names")
# --help gives the address alone, as GNU programs do.
string(REGEX REPLACE "^.*<(.*)>.*$" "\\1" ZQUAD_BUG_ADDRESS "${ZQUAD_PACKAGE_CONTACT}")
