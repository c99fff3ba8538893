# The Debian changelog made from NEWS: one entry for each version there,
# newest first, its items as the entry's items and dated by the version's
# release day; a version not released yet is dated as the archive members
# are (string(TIMESTAMP) reads SOURCE_DATE_EPOCH).

# The date of an entry, in the form Debian's changelog wants.
function(zquad_changelog_date released out)
  if(released MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    # SOURCE_DATE_EPOCH outranks the time string(TIMESTAMP) is asked for,
    # so the day is turned into seconds here.
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # Days from 1970-01-01 to the date (Howard Hinnant's days_from_civil).
    if(month LESS_EQUAL 2)
      math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    if(month GREATER 2)
      math(EXPR shifted_month "${month} - 3")
    else()
      math(EXPR shifted_month "${month} + 9")
    endif()
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR seconds "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${seconds}")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  elseif(released STREQUAL "unreleased")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  else()
    message(FATAL_ERROR "NEWS: a version's date is YYYY-MM-DD or unreleased, not ${released}")
  endif()
  set(${out} "${date}" PARENT_SCOPE)
endfunction()

# Writes the changelog of PACKAGE, Debian revision RELEASE, maintained by
# CONTACT, from NEWS to OUT. Items start with "* " and go on in lines
# indented by two blanks.
function(zquad_news_changelog news package release contact out)
  file(STRINGS "${news}" lines)
  set(text "")
  set(version "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Version ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([^)]*)\\)$")
      if(version)
        string(APPEND text "\n -- ${contact}  ${date}\n\n")
      endif()
      set(version "${CMAKE_MATCH_1}")
      zquad_changelog_date("${CMAKE_MATCH_2}" date)
      string(APPEND text "${package} (${version}-${release}) unstable; urgency=medium\n\n")
    elseif(version AND line MATCHES "^\\* (.*)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}\n")
    elseif(version AND line MATCHES "^  (.*)$")
      string(APPEND text "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(NOT version)
    message(FATAL_ERROR "NEWS names no version")
  endif()
  string(APPEND text "\n -- ${contact}  ${date}\n")
  file(WRITE "${out}" "${text}")
endfunction()
