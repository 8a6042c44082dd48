// The process environment on Windows: the variables are UTF-16; the program reads them as UTF-8.
#include "platform/win32/windows_headers.h"

#include "platform/environment.h"
#include "platform/text.h"

namespace rf {

std::optional<std::string> ProcessEnvironment::Get(std::string_view name) const {
  const std::u16string name16 = Utf8ToUtf16(name);
  const std::wstring wideName(name16.begin(), name16.end());
  std::wstring value(64, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();  // set, but empty
    }
    // Too small a buffer: the length it needs, terminator included.
    if (length >= value.size()) {
      value.resize(length);
      continue;
    }
    value.resize(length);
    return Utf16ToUtf8(std::u16string(value.begin(), value.end()));
  }
}

}  // namespace rf
