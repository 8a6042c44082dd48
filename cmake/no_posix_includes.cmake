# Only the Linux back ends (platform/posix/ and the drawing layer's platform/gdi/freetype/) include
# the POSIX system's headers and those of the libraries they stand on (FreeType, fontconfig,
# libeot, iconv); the core, the windows and the interfaces reach them through platform/. Included
# at configure time, and run as a test with -DRF_SOURCE_DIR=... -P, so that an include added after
# configuring fails the tests too.

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

function(rf_check_no_posix_includes source_dir)
  rf_check_headers_kept_out("${source_dir}"
    "app;catalogue;font;imaging;look;platform;res;session;style;subset;ui"
    "^platform/(posix|gdi/freetype)/"
    "^(unistd|fcntl|poll|dlfcn|spawn|pthread|pwd|grp|dirent|termios|iconv|langinfo|libgen|sched|semaphore|syslog|ft2build)\\.h$|^(sys|freetype|fontconfig|libeot)/|^platform/(posix|gdi/freetype)/"
    "only platform/posix/ and platform/gdi/freetype/ include POSIX and Linux library headers")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_no_posix_includes("${RF_SOURCE_DIR}")
endif()
