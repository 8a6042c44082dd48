#pragma once
// The system's error numbers as the portable causes that the program tells the user about.
#include "platform/win32/windows_headers.h"

#include <system_error>

namespace rf::win32 {

// The cause of `error` (a GetLastError value); io_error for one the program has no words for.
std::error_code PortableError(DWORD error);

// The same for the calling thread's last error.
inline std::error_code LastError() { return PortableError(GetLastError()); }

}  // namespace rf::win32
