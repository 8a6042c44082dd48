// Style files: saved by the window or by --save-style, and changed, shared and hand-written by
// people before "스타일 불러오기..." or --style reads them.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "style/style_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const auto file = fuzz::WriteInput(data, size, "look.rfstyle");
  const StyleReading read = ReadStyleFile(file);
  if (!read.style) {
    if (!read.unknownKeys.empty()) fuzz::Broken("a refused style warned of its keys");
    if (StyleFileErrorMessage(file, read.error).empty()) fuzz::Broken("a refused style has no message");
    return 0;
  }
  // Whatever was read is written so that it reads back the same.
  const StyleReading again = ParseStyleText(StyleFileText(*read.style));
  if (!again.style || !(*again.style == *read.style)) fuzz::Broken("a style read does not read back as it is written");
  if (!again.unknownKeys.empty()) fuzz::Broken("a style as written has keys its reader does not know");
  return 0;
}
