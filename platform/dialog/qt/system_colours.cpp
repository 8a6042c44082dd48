// The system's colours from the application's palette.
#include <QApplication>
#include <QPalette>

#include "platform/dialog/system_colours.h"

namespace rf {

gdi::COLORREF GetSysColor(int index) {
  const QPalette palette = QApplication::palette();
  QPalette::ColorRole role = QPalette::NoRole;
  switch (index) {
    case COLOR_WINDOW:
      role = QPalette::Base;
      break;
    case COLOR_WINDOWTEXT:
      role = QPalette::Text;
      break;
    case COLOR_3DFACE:
      role = QPalette::Button;
      break;
    case COLOR_3DSHADOW:
      role = QPalette::Dark;
      break;
    case COLOR_BTNTEXT:
      role = QPalette::ButtonText;
      break;
    case COLOR_3DHILIGHT:
      role = QPalette::Light;
      break;
    case COLOR_3DDKSHADOW:
      role = QPalette::Shadow;
      break;
    case COLOR_3DLIGHT:
      role = QPalette::Midlight;
      break;
    default:
      return 0;
  }
  const QColor colour = palette.color(role);
  return static_cast<gdi::COLORREF>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace rf
