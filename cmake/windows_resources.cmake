# The version that every Windows program of Runeface carries, with `description` as the file's
# description. The programs' icon (cmake/app_icon.cmake) is icon 128 of each program's own .rc,
# first among its icons: the resource compiler numbers the images of one file's icons, so icons
# in two files would take the same numbers and show each other's images.
function(rf_add_version_resource target description)
  set(RF_PROGRAM_NAME ${target})
  set(RF_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} rf_app_icon)
endfunction()
