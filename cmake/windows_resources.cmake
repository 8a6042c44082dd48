# What every Windows program of Runeface carries besides its own resources: the program's icon
# (cmake/app_icon.cmake) as icon 128, the first, which the system shows for the file, and its
# version, with `description` as the file's description.
function(rf_add_program_resources target description)
  set(RF_PROGRAM_NAME ${target})
  set(RF_FILE_DESCRIPTION ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_info.rc.in ${rc} @ONLY)
  set(icon_rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_icon.rc)
  file(WRITE ${icon_rc}.in "// The program's icon, first among its icons.\n128 ICON \"@RF_APP_ICON_ICO@\"\n")
  configure_file(${icon_rc}.in ${icon_rc} @ONLY)
  set_source_files_properties(${icon_rc} PROPERTIES OBJECT_DEPENDS ${RF_APP_ICON_ICO})
  target_sources(${target} PRIVATE ${rc} ${icon_rc})
  add_dependencies(${target} rf_app_icon)
endfunction()
