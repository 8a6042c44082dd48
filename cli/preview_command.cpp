#include "cli/preview_command.h"

#include "cli/glyph_setup.h"
#include "cli/png_file.h"
#include "imaging/preview_strip.h"
#include "platform/text.h"

namespace rf::cli {

int RunPreview(const CliOptions& options, const std::filesystem::path& programFolder, Streams streams) {
  GlyphSetup setup(options, {}, programFolder, streams);
  if (!setup.Prepare()) return kExitFailure;

  // The control as the main window draws it: white, the strip inside its one-pixel edge, which
  // the window's black frame covers.
  const int width = options.previewWidth;
  const int height = options.previewHeight;
  const gdi::DcHandle target = gdi::CreateCompatibleDC();
  const gdi::BitmapHandle image = gdi::CreateCompatibleBitmap(*target, width, height);
  gdi::SelectObject(*target, image.get());
  gdi::FillRect(*target, gdi::RECT{0, 0, width, height});
  DrawPreviewStrip(setup.set.get(), *target, gdi::RECT{1, 1, width - 1, height - 1}, Utf8ToUtf16(*options.text),
                   GlyphSources{*setup.font, setup.colours, setup.slash});

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      const gdi::COLORREF pixel = edge ? 0 : gdi::GetPixel(*target, x, y);
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
      out[0] = gdi::GetRValue(pixel);
      out[1] = gdi::GetGValue(pixel);
      out[2] = gdi::GetBValue(pixel);
    }
  }
  std::string error;
  if (!WritePng(*options.out, width, height, rgb, error)) {
    Error(streams, error);
    return kExitFailure;
  }
  std::fprintf(streams.out, "preview: %s\n", options.out->c_str());
  return kExitDone;
}

}  // namespace rf::cli
