# Only the Linux back ends (platform/posix/ and the drawing layer's platform/gdi/freetype/) include
# the POSIX system's headers and those of the libraries they stand on (FreeType, fontconfig,
# libeot, iconv); the core, the windows and the interfaces reach them through platform/. Included
# at configure time, and run as a test with -DRF_SOURCE_DIR=... -P, so that an include added after
# configuring fails the tests too.

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

function(rf_check_no_posix_includes source_dir)
  set(patterns "")
  foreach(folder app catalogue font imaging look platform res session style subset ui)
    list(APPEND patterns "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${patterns})
  set(offenders "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${source_dir}" "${source}")
    if(shown MATCHES "^platform/(posix|gdi/freetype)/")
      continue()
    endif()
    rf_includes_of("${source}" headers)
    foreach(header IN LISTS headers)
      if(header MATCHES "^(unistd|fcntl|poll|dlfcn|spawn|pthread|pwd|grp|dirent|termios|iconv|langinfo|libgen|sched|semaphore|syslog|ft2build)\\.h$"
         OR header MATCHES "^(sys|freetype|fontconfig|libeot)/" OR header MATCHES "^platform/(posix|gdi/freetype)/")
        list(APPEND offenders "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
  rf_fail_on_offenders("only platform/posix/ and platform/gdi/freetype/ include POSIX and Linux library headers" ${offenders})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_no_posix_includes("${RF_SOURCE_DIR}")
endif()
