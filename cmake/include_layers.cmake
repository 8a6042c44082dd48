# Includes between the program's folders run one way: each folder includes only the folders
# below it, as listed here (a folder always includes its own files). Included at configure time,
# and run as a test with -DRF_SOURCE_DIR=... -P, so that an include added after configuring
# fails the tests too.
#
#   app -> ui -> session -> catalogue -> imaging -> font -> platform
#          ui -> res -> platform        cli -> session     imaging -> look -> platform
#                session -> style -> font, look          catalogue -> subset -> platform

set(RF_LAYER_platform "")
set(RF_LAYER_res platform)
set(RF_LAYER_look platform)
set(RF_LAYER_subset platform)
set(RF_LAYER_font platform)
set(RF_LAYER_style font look subset platform)
set(RF_LAYER_imaging font look platform)
set(RF_LAYER_catalogue imaging font look subset platform)
set(RF_LAYER_session style catalogue imaging font look subset platform)
set(RF_LAYER_ui session style res catalogue imaging font look subset platform)
set(RF_LAYER_cli session style catalogue imaging font look subset platform)
set(RF_LAYER_app ui session style res catalogue imaging font look subset platform)
set(RF_LAYER_tools platform)

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...) in script mode too

function(rf_check_include_layers source_dir)
  set(offenders "")
  foreach(folder platform res look subset font style imaging catalogue session ui cli app tools)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
    set(allowed ${folder} ${RF_LAYER_${folder}})
    foreach(source IN LISTS sources)
      rf_includes_of("${source}" headers)
      foreach(header IN LISTS headers)
        if(NOT header MATCHES "^([a-z_]+)/")
          continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        if(IS_DIRECTORY "${source_dir}/${included}" AND NOT included IN_LIST allowed)
          file(RELATIVE_PATH shown "${source_dir}" "${source}")
          list(APPEND offenders "${shown} includes ${included}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  rf_fail_on_offenders("a folder includes one that stands above it (cmake/include_layers.cmake)" ${offenders})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_include_layers("${RF_SOURCE_DIR}")
endif()
