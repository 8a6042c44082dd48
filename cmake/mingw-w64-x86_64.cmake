# Cross-compiles a native 64-bit Windows program with Debian's MinGW-w64. The posix-thread
# compilers give the standard library its threads (GoogleTest needs std::mutex); everything is
# linked statically, so the programs need no DLL beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RF_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RF_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RF_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RF_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RF_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
