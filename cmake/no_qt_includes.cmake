# The windows of ui/ and the program of app/ speak only the dialog layer and the drawing layer:
# none of their sources may include a Qt header or a header of the Qt back end (platform/dialog/qt/).
# Included at configure time, and run as a test with -DRF_SOURCE_DIR=... -P, so that an include
# added after configuring fails the tests too.

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

function(rf_check_no_qt_includes source_dir)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false
       "${source_dir}/ui/*.h" "${source_dir}/ui/*.cpp" "${source_dir}/app/*.h" "${source_dir}/app/*.cpp" "${source_dir}/app/*.in")
  set(offenders "")
  foreach(source IN LISTS sources)
    rf_includes_of("${source}" headers)
    foreach(header IN LISTS headers)
      # Qt's class headers (QWidget), module folders (QtWidgets/...), lower-case headers
      # (qdrawutil.h) and the back end's own headers.
      if(header MATCHES "^Q[A-Za-z]" OR header MATCHES "^q[a-z]+\\.h$" OR header MATCHES "^platform/dialog/qt/")
        file(RELATIVE_PATH shown "${source_dir}" "${source}")
        list(APPEND offenders "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
  rf_fail_on_offenders("ui/ and app/ must include no Qt header (use platform/dialog/ and platform/gdi/)" ${offenders})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_no_qt_includes("${RF_SOURCE_DIR}")
endif()
