#include "platform/dialog/win32/dpi.h"

#include "platform/dialog/font_points.h"

namespace rf::win32 {

namespace {

constexpr int kDefaultDpi = 96;

template <typename Fn>
Fn User32Function(const char* name) {
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  return user32 != nullptr ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name))) : nullptr;
}

int SystemDpi() {
  const HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return kDefaultDpi;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDefaultDpi;
}

}  // namespace

int DpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (window != nullptr && getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
  static const auto getSystemMetricsForDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (getSystemMetricsForDpi != nullptr) return getSystemMetricsForDpi(index, static_cast<UINT>(dpi));
  // The system's metrics are at the system's DPI.
  return ::MulDiv(::GetSystemMetrics(index), dpi, SystemDpi());
}

LONG FontHeightForDialog(LONG height, int dpi) {
  if (height == 0 || dpi <= 0) return height;
  const LONG points = dlg::PointsOfPixelSize(static_cast<int>(height < 0 ? -height : height));
  const LONG pixels = ::MulDiv(points, dpi, 72);
  return height < 0 ? -pixels : pixels;
}

LONG FontHeightFromDialog(int tenthsOfPoint) { return -dlg::PixelSizeOfPoints((tenthsOfPoint + 5) / 10); }

LONG FontPixelsForDialog(LONG pixels, int dpi) { return dpi > 0 ? ::MulDiv(pixels, dpi, 96) : pixels; }

LONG FontPixelsFromDialog(LONG pixels, int dpi) { return dpi > 0 ? ::MulDiv(pixels, 96, dpi) : pixels; }

}  // namespace rf::win32
