#include "font/font_warm_up.h"

#include <utility>

#include "font/font_state.h"

namespace rf {

FontWarmUp::FontWarmUp(std::vector<std::u16string> faces)
    : thread_([faces = std::move(faces)] {
        // Made and let go: the layer keeps the faces it opened, and their measures, for later fonts.
        for (const std::u16string& face : faces) gdi::CreateFontIndirectW(LogFontForFace(face, -12));
      }) {}

void FontWarmUp::Finish() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace rf
