/*
 * Turns a palette file into the random palette of a GlyphColours. LoadPaletteFile takes the first
 * line as the name, then tries the later lines as hexadecimal and, where that yields no colour, as
 * three decimal numbers. A line that fits neither form is passed over without failing the load.
 * The colours gather in a local list and reach the settings in the last step.
 */
#include "look/palette_file.h"

#include <optional>
#include <vector>

#include "platform/text.h"
#include "platform/text_line_reader.h"

namespace rf {

namespace {

constexpr std::size_t kNameCapacity = 63;
constexpr std::size_t kColourCapacity = 128;

// A decimal integer as the C library reads one: leading white space, a sign, digits up to the
// first other character; no digits is 0; nothing when it does not fit in 32 bits.
std::optional<std::int64_t> ParseDecimal(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // 2147483648 passes here because a minus sign may still turn it into the valid -2147483648.
    // Stopping just above it also keeps a long run of digits from overflowing the 64-bit value.
    if (value > 0x80000000LL) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value > 0x7FFFFFFFLL || value < -0x80000000LL) return std::nullopt;
  return value;
}

// Splits at the first two spaces: "255 40 138" gives 0x008A28FF. The third part runs to the end of
// the line, and ParseDecimal stops at the first non-digit, so text after the blue number is
// ignored.
std::optional<COLORREF> ParseDecimalColour(std::u16string_view line) {
  const auto firstSpace = line.find(u' ');
  if (firstSpace == std::u16string_view::npos) return std::nullopt;
  const std::u16string_view rest = line.substr(firstSpace + 1);
  const auto secondSpace = rest.find(u' ');
  if (secondSpace == std::u16string_view::npos) return std::nullopt;
  const auto red = ParseDecimal(line.substr(0, firstSpace));
  const auto green = ParseDecimal(rest.substr(0, secondSpace));
  const auto blue = ParseDecimal(rest.substr(secondSpace + 1));
  const auto inRange = [](const std::optional<std::int64_t>& v) { return v && *v >= 0 && *v <= 255; };
  if (!inRange(red) || !inRange(green) || !inRange(blue)) return std::nullopt;
  return RGB(static_cast<unsigned>(*red), static_cast<unsigned>(*green), static_cast<unsigned>(*blue));
}

}  // namespace

std::int64_t ParseHexColour(std::u16string_view text) {
  if (text.size() < 6) return -1;
  std::int64_t bytes[3] = {};
  for (int pair = 0; pair < 3; ++pair) {
    const int high = HexDigitValue(text[static_cast<std::size_t>(pair * 2)]);
    const int low = HexDigitValue(text[static_cast<std::size_t>(pair * 2 + 1)]);
    if (high < 0 || low < 0) return -1;
    bytes[pair] = high * 16 + low;
  }
  // Red goes in the lowest byte, as in a COLORREF: "FF288A" gives 255 + 256 x 40 + 65536 x 138 =
  // 0x8A28FF.
  return bytes[0] + 256 * bytes[1] + 65536 * bytes[2];
}

bool LoadPaletteFile(const std::filesystem::path& path, GlyphColours& colours) {
  TextLineReader reader;
  if (!reader.Open(path)) return false;
  const auto name = reader.ReadLine(kNameCapacity);
  if (!name) return false;

  std::vector<COLORREF> palette;
  while (const auto line = reader.ReadLine(kColourCapacity)) {
    if (line->size() < 6) continue;
    if (line->size() == 6) {
      // Six units can also be a decimal line such as "1 2 30"; its spaces are no hexadecimal
      // digits, so it falls through to the decimal form.
      if (const std::int64_t hex = ParseHexColour(*line); hex > 0) {
        palette.push_back(static_cast<COLORREF>(hex));
        continue;
      }
    }
    if (const auto colour = ParseDecimalColour(*line)) palette.push_back(*colour);
  }
  return colours.UsePalette(*name, std::move(palette));
}

std::u16string PaletteUnreadableMessage(const std::filesystem::path& path) {
  return std::u16string(kPaletteUnreadable) + u"\n" + PathToUtf16(path);
}

}  // namespace rf
