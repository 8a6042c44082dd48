#include "platform/dialog/win32/accessible_names.h"

#include <initguid.h>
#include <oleacc.h>

#include <string>

namespace rf::win32 {

namespace {

// The service's interface, released as it goes.
struct PropServices {
  PropServices() {
    void* created = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &created))) {
      services = static_cast<IAccPropServices*>(created);
    }
  }
  ~PropServices() {
    if (services != nullptr) services->Release();
  }
  PropServices(const PropServices&) = delete;
  PropServices& operator=(const PropServices&) = delete;

  IAccPropServices* services = nullptr;
};

}  // namespace

bool AccessibleNames::Name(HWND control, std::u16string_view name) {
  const PropServices props;
  if (props.services == nullptr || control == nullptr) return false;
  const std::wstring text(name.begin(), name.end());
  if (FAILED(props.services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                            text.c_str()))) {
    return false;
  }
  named_.push_back(control);
  return true;
}

AccessibleNames::~AccessibleNames() {
  if (named_.empty()) return;
  const PropServices props;
  if (props.services == nullptr) return;
  MSAAPROPID name = PROPID_ACC_NAME;
  for (const HWND control : named_) {
    props.services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
  }
}

}  // namespace rf::win32
