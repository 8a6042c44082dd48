#include "platform/win32/running_system.h"

#include "platform/win32/windows_headers.h"
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/text.h"
#include "platform/windows_path.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// Frees a string that the shell allocated.
struct ShellStringFree {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

std::optional<fs::path> KnownLocalAppData() {
  wchar_t* raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &raw);
  // Ownership is taken before the result is tested, because the shell's string has to be freed
  // whether or not the call succeeded.
  const std::unique_ptr<wchar_t, ShellStringFree> folder(raw);
  if (FAILED(result) || !folder) return std::nullopt;
  return fs::path(folder.get());
}

}  // namespace

std::optional<fs::path> RunningSystem::ToHostPath(std::u16string_view windowsPath) const {
  if (!IsDrivePath(windowsPath) && !IsRootRelativePath(windowsPath)) return std::nullopt;
  return Utf16ToPath(windowsPath);
}

std::optional<fs::path> RunningSystem::LocalAppData(const Environment& env) const {
  if (const auto value = env.Get("LOCALAPPDATA")) {
    const std::u16string text = Utf8ToUtf16(*value);
    // A variable that is set but unusable ends the search; the shell is asked only when it is
    // absent.
    if (text.empty() || text.size() > kMaxPathUnits) return std::nullopt;
    return Utf16ToPath(text);
  }
  return KnownLocalAppData();
}

int RunningSystem::WindowsMajorVersion() const {
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  constexpr int kDefaultMajor = 10;
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return kDefaultMajor;
  const auto getVersion = reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (getVersion == nullptr) return kDefaultMajor;
  OSVERSIONINFOW info{};
  // The call reads this size to learn which structure it was given, so it must be set first.
  info.dwOSVersionInfoSize = sizeof info;
  if (getVersion(&info) != 0) return kDefaultMajor;
  return static_cast<int>(info.dwMajorVersion);
}

std::unique_ptr<HostSystem> HostSystem::FromEnvironment(const Environment&) { return std::make_unique<RunningSystem>(); }

}  // namespace rf
