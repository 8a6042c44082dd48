# RF_SOURCE_DATE_EPOCH: the time, in seconds since 1970, that the packages give their files (and
# the Windows programs their headers), so that two builds of one commit make the same packages:
# SOURCE_DATE_EPOCH when the caller sets it (as a distribution's build does), else the time of the
# commit the source tree is at, taken when the build is configured; empty outside a git checkout,
# where the packages get the time they are made.
set(RF_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(RF_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE RF_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
