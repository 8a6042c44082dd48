// The desktop program's windowing system: the system's own, with its common controls.
#include "platform/win32/windows_headers.h"
#include <objbase.h>

#include "platform/dialog/desktop_application.h"
#include "platform/dialog/win32/message_box.h"
#include "platform/dialog/win32/shell.h"

namespace rf {

namespace {

// The shell may hand addresses to COM components, which need the thread's apartment.
class ComApartment {
 public:
  ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (initialised_) ::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

bool RegisterCommonControls() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS;
  return ::InitCommonControlsEx(&controls) != FALSE;
}

}  // namespace

struct DesktopApplication::Impl {
  ComApartment apartment;
  const bool controlsRegistered = RegisterCommonControls();
  win32::SystemMessageBoxService messages;
  win32::SystemShell shell;
};

// The system's windows need nothing from the command line.
DesktopApplication::DesktopApplication(int& /*argc*/, char** /*argv*/) : impl_(std::make_unique<Impl>()) {}

DesktopApplication::~DesktopApplication() = default;

MessageBoxService& DesktopApplication::Messages() { return impl_->messages; }

Shell& DesktopApplication::DesktopShell() { return impl_->shell; }

}  // namespace rf
