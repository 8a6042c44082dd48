#include "platform/dialog/win32/keyboard_controls.h"

namespace rf::win32 {

namespace {

constexpr UINT_PTR kKeysSubclassId = 2;

// What the control tells its dialog, as a click of the mouse would.
void Click(HWND control) {
  ::SendMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), STN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

void Step(HWND control, int delta) {
  NMUPDOWN change{};
  change.hdr.hwndFrom = control;
  change.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
  change.hdr.code = UDN_DELTAPOS;
  change.iPos = static_cast<int>(::SendMessageW(control, UDM_GETPOS32, 0, 0));
  change.iDelta = delta;
  ::SendMessageW(::GetParent(control), WM_NOTIFY, change.hdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

void PaintFocus(HWND control) {
  RECT rect{};
  ::GetClientRect(control, &rect);
  ::InflateRect(&rect, -1, -1);
  if (const HDC dc = ::GetDC(control)) {
    ::DrawFocusRect(dc, &rect);
    ::ReleaseDC(control, dc);
  }
}

LRESULT CALLBACK KeysProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR upDown) {
  switch (message) {
    case WM_GETDLGCODE: {
      const LRESULT code = ::DefSubclassProc(control, message, wParam, lParam);
      if (upDown) return code | DLGC_WANTARROWS;
      // Enter clicks the static instead of pressing the dialog's default button.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      const bool enter = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
      return enter ? code | DLGC_WANTMESSAGE : code;
    }
    case WM_KEYDOWN: {
      const bool repeated = (lParam & (1 << 30)) != 0;
      if (upDown) {
        // The right (up) arrow proposes -1 and the left (down) arrow +1, as the control's own arrows.
        if (wParam == VK_RIGHT || wParam == VK_UP) return Step(control, -1), 0;
        if (wParam == VK_LEFT || wParam == VK_DOWN) return Step(control, +1), 0;
      } else if (wParam == VK_SPACE || wParam == VK_RETURN) {
        if (!repeated) Click(control);
        return 0;
      }
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      ::InvalidateRect(control, nullptr, TRUE);
      break;
    case WM_PAINT: {
      const LRESULT painted = ::DefSubclassProc(control, message, wParam, lParam);
      if (::GetFocus() == control) PaintFocus(control);
      return painted;
    }
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(control, &KeysProc, kKeysSubclassId);
      break;
    default:
      break;
  }
  return ::DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void GiveKeys(HWND control, dlg::ControlKind kind) {
  ::SetWindowSubclass(control, &KeysProc, kKeysSubclassId, kind == dlg::ControlKind::UpDown ? 1 : 0);
}

}  // namespace rf::win32
