#include "platform/dialog/win32/system_dialog_template.h"

#include "platform/win32/windows_headers.h"

#include <string_view>

namespace rf::win32 {

namespace {

// The system's atoms for its predefined control classes.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kComboBoxAtom = 0x0085;

class TemplateWriter {
 public:
  explicit TemplateWriter(std::vector<WORD>& words) : words_(words) {}

  void Word(WORD value) { words_.push_back(value); }
  void DoubleWord(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  void Short(int value) { Word(static_cast<WORD>(static_cast<short>(value))); }
  // A zero-terminated UTF-16 string.
  void Text(std::u16string_view text) {
    for (const char16_t unit : text) Word(static_cast<WORD>(unit));
    Word(0);
  }
  // A resource or class given by number rather than by name.
  void Ordinal(WORD ordinal) {
    Word(0xFFFF);
    Word(ordinal);
  }
  // Each control's entry starts on a DWORD boundary.
  void AlignToDoubleWord() {
    if (words_.size() % 2 != 0) Word(0);
  }

 private:
  std::vector<WORD>& words_;
};

DWORD DialogStyle(const dlg::DialogTemplate& dialog) {
  if (dialog.style & dlg::kPopup) return WS_POPUP | DS_SETFONT;
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT;
  if (dialog.style & dlg::kMinimiseBox) style |= WS_MINIMIZEBOX;
  // Centred on the screen; a window centred on its owner is moved onto it as it is set up.
  if (dialog.style & (dlg::kCentre | dlg::kCentreOnOwner)) style |= DS_CENTER;
  return style;
}

DWORD StaticStyle(unsigned style) {
  DWORD system = (style & dlg::kCentreHorizontally) ? SS_CENTER : SS_LEFT;
  if (style & dlg::kSunken) system |= SS_SUNKEN;
  if (style & dlg::kEndEllipsis) system |= SS_ENDELLIPSIS;
  if (style & dlg::kCentreVertically) system |= SS_CENTERIMAGE;
  if (style & dlg::kNotify) system |= SS_NOTIFY;
  if (style & dlg::kBorder) system |= WS_BORDER;
  if (style & dlg::kTabStop) system |= WS_TABSTOP;
  return system;
}

DWORD EditStyle(unsigned style) {
  DWORD system = WS_TABSTOP;
  if (style & dlg::kAutoHScroll) system |= ES_AUTOHSCROLL;
  if (style & dlg::kMultiline) system |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (style & dlg::kVScroll) system |= WS_VSCROLL;
  if (style & dlg::kWantReturn) system |= ES_WANTRETURN;
  return system;
}

void WriteClass(TemplateWriter& out, dlg::ControlKind kind) {
  switch (kind) {
    case dlg::ControlKind::GroupBox:
    case dlg::ControlKind::PushButton:
    case dlg::ControlKind::DefPushButton:
    case dlg::ControlKind::PushLikeCheckBox:
      out.Ordinal(kButtonAtom);
      return;
    case dlg::ControlKind::Edit:
      out.Ordinal(kEditAtom);
      return;
    case dlg::ControlKind::DropDownList:
      out.Ordinal(kComboBoxAtom);
      return;
    case dlg::ControlKind::UpDown:
      out.Text(u"msctls_updown32");
      return;
    case dlg::ControlKind::Static:
    case dlg::ControlKind::BlackFrame:
    case dlg::ControlKind::WhiteFrame:
    case dlg::ControlKind::Icon:
      out.Ordinal(kStaticAtom);
      return;
  }
  out.Ordinal(kStaticAtom);
}

}  // namespace

DWORD ControlStyle(dlg::ControlKind kind, unsigned style) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  switch (kind) {
    case dlg::ControlKind::GroupBox:
      return kChild | BS_GROUPBOX;
    case dlg::ControlKind::Static:
      return kChild | StaticStyle(style);
    case dlg::ControlKind::BlackFrame:
      return kChild | SS_BLACKFRAME;
    case dlg::ControlKind::WhiteFrame:
      return kChild | SS_WHITEFRAME;
    case dlg::ControlKind::Icon:
      return kChild | SS_ICON;
    case dlg::ControlKind::Edit:
      return kChild | EditStyle(style);
    case dlg::ControlKind::PushButton:
      return kChild | WS_TABSTOP | BS_PUSHBUTTON;
    case dlg::ControlKind::DefPushButton:
      return kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
    case dlg::ControlKind::PushLikeCheckBox:
      return kChild | WS_TABSTOP | BS_AUTOCHECKBOX | BS_PUSHLIKE | BS_ICON;
    case dlg::ControlKind::DropDownList:
      return kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    case dlg::ControlKind::UpDown:
      return kChild | ((style & dlg::kHorizontal) ? UDS_HORZ : 0) | ((style & dlg::kTabStop) ? WS_TABSTOP : 0);
  }
  return kChild;
}

bool NamedByOwnText(const dlg::ControlTemplate& control) {
  switch (control.kind) {
    case dlg::ControlKind::PushButton:
    case dlg::ControlKind::DefPushButton:
    case dlg::ControlKind::PushLikeCheckBox:
      return true;
    default:
      return false;
  }
}

DWORD ControlExStyle(dlg::ControlKind kind, unsigned style) {
  // An edit's border is the sunken client edge of the system's look.
  return kind == dlg::ControlKind::Edit && (style & dlg::kBorder) ? WS_EX_CLIENTEDGE : 0;
}

SystemDialogTemplate::SystemDialogTemplate(const dlg::DialogTemplate& dialog) {
  TemplateWriter out(words_);
  const DWORD style = DialogStyle(dialog);
  out.Word(1);        // dlgVer
  out.Word(0xFFFF);   // signature of the extended template
  out.DoubleWord(0);  // helpID
  out.DoubleWord((dialog.style & dlg::kAppWindow) ? WS_EX_APPWINDOW : 0);
  out.DoubleWord(style);
  std::size_t items = dialog.controls.size();
  for (const dlg::ControlTemplate& control : dialog.controls) {
    if (!control.name.empty() && !NamedByOwnText(control)) ++items;
  }
  out.Word(static_cast<WORD>(items));
  out.Short(0);
  out.Short(0);
  out.Short(dialog.cx);
  out.Short(dialog.cy);
  out.Word(0);  // the menu is made from its own template once the window exists
  out.Word(0);  // the system's dialog class
  out.Text(dialog.caption);
  out.Word(static_cast<WORD>(dialog.pointSize));
  out.Word(FW_NORMAL);
  out.Word(MAKEWORD(FALSE, DEFAULT_CHARSET));  // italic, character set
  out.Text(dialog.fontFace);

  for (const dlg::ControlTemplate& control : dialog.controls) {
    if (!control.name.empty() && !NamedByOwnText(control)) {
      out.AlignToDoubleWord();
      out.DoubleWord(0);  // helpID
      out.DoubleWord(0);
      out.DoubleWord(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX);
      out.Short(control.x);
      out.Short(control.y);
      out.Short(0);
      out.Short(0);
      out.DoubleWord(static_cast<DWORD>(kNameLabelId));
      out.Ordinal(kStaticAtom);
      out.Text(control.name);
      out.Word(0);
    }
    out.AlignToDoubleWord();
    out.DoubleWord(0);  // helpID
    out.DoubleWord(ControlExStyle(control.kind, control.style));
    out.DoubleWord(ControlStyle(control.kind, control.style));
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.cx);
    out.Short(control.cy);
    out.DoubleWord(static_cast<DWORD>(control.id));
    WriteClass(out, control.kind);
    if (control.kind == dlg::ControlKind::Icon) {
      out.Ordinal(static_cast<WORD>(control.icon));
    } else {
      // A button shows its icon, not the name that it carries for screen readers.
      out.Text(control.text.empty() && NamedByOwnText(control) ? control.name : control.text);
    }
    out.Word(0);  // no creation data
  }
}

}  // namespace rf::win32
