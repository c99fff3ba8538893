# Read by cpack before it packages: SOURCE_DATE_EPOCH, which CPack stamps on
# every archive member and deb_staging.cmake puts in the changelog, is the
# time of the last commit unless the builder has set one. A zip stores the
# local time of day, so cpack's local time is UTC.
set(ENV{TZ} UTC0)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(COMMAND git -C "${CPACK_ZQUAD_SOURCE_DIR}" log -1 --format=%ct
  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR NOT epoch MATCHES "^[0-9]+$")
  message(WARNING "No commit to date the package by: its members carry the time of the build. "
    "Set SOURCE_DATE_EPOCH for a package that the same sources reproduce.")
  return()
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
