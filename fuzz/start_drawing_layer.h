#pragma once
// Fontconfig keeps a little of what it reads from its configuration for good. A leak check
// during an input reports every leak of the process, so the drawing layer starts before the
// first input, with what it keeps then not counted as leaked.
#include <sanitizer/lsan_interface.h>

#include "platform/gdi/gdi.h"

namespace rf::fuzz {

inline void StartDrawingLayer() {
  __lsan_disable();
  gdi::FamilyNameOfFontData({});
  __lsan_enable();
}

}  // namespace rf::fuzz
