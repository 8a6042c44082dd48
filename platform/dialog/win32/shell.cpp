#include "platform/dialog/win32/shell.h"

#include "platform/win32/windows_headers.h"
#include <shellapi.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace rf::win32 {

namespace {

// The shell reports success with a value above 32.
bool Succeeded(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; }

}  // namespace

bool SystemShell::Run(std::u16string_view program, std::u16string_view parameter) {
  const std::wstring file = ToWide(program);
  const std::wstring arguments = ToWide(parameter);
  return Succeeded(::ShellExecuteW(nullptr, L"open", file.c_str(), arguments.c_str(), nullptr, SW_SHOWNORMAL));
}

bool SystemShell::Open(std::u16string_view address) {
  const std::wstring target = ToWide(address);
  return Succeeded(::ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

}  // namespace rf::win32
