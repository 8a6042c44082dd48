# Neutral code (every folder of the program but the Windows back ends, the folders named win32/)
# includes no header of the Windows system, nor a header of a Windows back end that would bring
# one: the names it shares with the system come from platform/windows_names.h on both targets.
# Included at configure time, and run as a test with -DRF_SOURCE_DIR=... -P, so that an include
# added after configuring fails the tests too.

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

function(rf_check_no_windows_includes source_dir)
  set(patterns "")
  foreach(folder app bench catalogue cli font fuzz imaging look platform res session style subset tools ui)
    list(APPEND patterns "${source_dir}/${folder}/*.h" "${source_dir}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE sources LIST_DIRECTORIES false ${patterns})
  set(offenders "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH shown "${source_dir}" "${source}")
    if(shown MATCHES "(^|/)win32/")
      continue()
    endif()
    rf_includes_of("${source}" headers)
    foreach(header IN LISTS headers)
      string(TOLOWER "${header}" lower)
      if(lower MATCHES "^(windows|windef|winbase|wingdi|winuser|winreg|winnt|winerror|winnls|wincon|commctrl|commdlg|shellapi|shlobj|shlwapi|knownfolders|objbase|ole2|oleauto|wincodec|t2embapi|usp10|dwmapi|uxtheme)\\.h$"
         OR header MATCHES "(^|/)win32/")
        list(APPEND offenders "${shown}: ${header}")
      endif()
    endforeach()
  endforeach()
  rf_fail_on_offenders("neutral code must include no Windows header (use platform/windows_names.h)" ${offenders})
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_no_windows_includes("${RF_SOURCE_DIR}")
endif()
