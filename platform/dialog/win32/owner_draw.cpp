#include "platform/dialog/win32/owner_draw.h"

#include "platform/win32/windows_headers.h"

#include "platform/gdi/win32/objects.h"

namespace rf::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 1;

}  // namespace

OwnerDrawing::OwnerDrawing(HWND window, PaintHandler paint, BackgroundColour background, bool subclass)
    : window_(window), paint_(std::move(paint)), background_(std::move(background)) {
  if (subclass) subclassed_ = ::SetWindowSubclass(window_, &SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  ::InvalidateRect(window_, nullptr, TRUE);
}

OwnerDrawing::~OwnerDrawing() {
  if (subclassed_) ::RemoveWindowSubclass(window_, &SubclassProc, kSubclassId);
}

void OwnerDrawing::Draw() {
  RECT client{};
  ::GetClientRect(window_, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A 24-bit picture: a bitmap compatible with a fresh memory context has 1 bit per pixel. Made
  // before its context, so that a failed drawing lets the context go first, with the bitmap out.
  gdi::BITMAPINFOHEADER format;
  format.biWidth = width;
  format.biHeight = height;
  gdi::BitmapHandle bitmap = gdi::CreateDIBSection(format);
  gdi::DcHandle dc = gdi::CreateCompatibleDC();
  if (!bitmap || !dc) return;
  gdi::SelectObject(*dc, bitmap.get());
  // The control's background first, then the context's brush as a fresh context has it.
  gdi::SetDCBrushColor(*dc, background_());
  gdi::FillRect(*dc, gdi::RECT{0, 0, width, height});
  gdi::SetDCBrushColor(*dc, gdi::kWhite);
  if (!paint_(*dc, width, height)) return;
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
}

void OwnerDrawing::Redraw() {
  Draw();
  drawnForThisPaint_ = true;
  ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  drawnForThisPaint_ = false;
}

void OwnerDrawing::PaintOnto(HDC target) {
  if (!drawnForThisPaint_) Draw();
  if (!dc_ || !bitmap_) return;
  ::BitBlt(target, 0, 0, bitmap_->width, bitmap_->height, dc_->handle, 0, 0, SRCCOPY);
}

LRESULT CALLBACK OwnerDrawing::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                            DWORD_PTR self) {
  auto* const drawing = reinterpret_cast<OwnerDrawing*>(self);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the drawing covers the whole control
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = ::BeginPaint(window, &paint);
      if (dc != nullptr) drawing->PaintOnto(dc);
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      drawing->PaintOnto(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_NCDESTROY:
      ::RemoveWindowSubclass(window, &SubclassProc, kSubclassId);
      drawing->subclassed_ = false;
      break;
    default:
      break;
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace rf::win32
