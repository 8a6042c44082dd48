# Neutral code (every folder of the program but the Windows back ends, the folders named win32/)
# includes no header of the Windows system, nor a header of a Windows back end that would bring
# one: the names it shares with the system come from platform/windows_names.h on both targets.
# Included at configure time, and run as a test with -DRF_SOURCE_DIR=... -P, so that an include
# added after configuring fails the tests too.

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)

function(rf_check_no_windows_includes source_dir)
  rf_check_headers_kept_out("${source_dir}"
    "app;bench;catalogue;cli;font;fuzz;imaging;look;platform;res;session;style;subset;tools;ui"
    "(^|/)win32/"
    "^(windows|windef|winbase|wingdi|winuser|winreg|winnt|winerror|winnls|wincon|commctrl|commdlg|shellapi|shlobj|shlwapi|knownfolders|objbase|ole2|oleauto|oleacc|wincodec|t2embapi|usp10|dwmapi|uxtheme)\\.h$|(^|/)win32/"
    "neutral code must include no Windows header (use platform/windows_names.h)")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  rf_check_no_windows_includes("${RF_SOURCE_DIR}")
endif()
