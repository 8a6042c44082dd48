// The embedded-font module that the program loads at start-up as "_t2embed.dll" or
// "t2embed.dll". It reads an Embedded OpenType font through the caller's read callback,
// decodes it with libeot and registers the font privately in the drawing layer under a face
// name of its own.
// The library's headers do not declare C linkage themselves.
extern "C" {
#include <libeot/libeot.h>
}

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/t2embed_api.h"
#include "platform/posix/limited_child.h"

#define RF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using rf::t2::Result;

constexpr std::size_t kMaxFontBytes = 64u << 20;  // larger files and decoded fonts are refused
constexpr std::size_t kMaxFaceName = 31;
constexpr std::size_t kMinimumHeader = 82;  // the fixed fields of the smallest header
constexpr std::uint16_t kMagicNumber = 0x504C;

// The face names of the fonts this module loaded, by reference.
std::map<std::uintptr_t, std::u16string>& LoadedNames() {
  static std::map<std::uintptr_t, std::u16string> names;
  return names;
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) | (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(data[offset + 2]) << 16) | (static_cast<std::uint32_t>(data[offset + 3]) << 24);
}

// The decoder trusts the sizes in the header; they are checked against the data first.
bool HeaderIsSane(const std::vector<std::uint8_t>& data) {
  if (data.size() < kMinimumHeader) return false;
  const std::uint32_t eotSize = ReadU32(data, 0);
  const std::uint32_t fontDataSize = ReadU32(data, 4);
  const std::uint32_t version = ReadU32(data, 8);
  const std::uint16_t magic = static_cast<std::uint16_t>(data[34] | (data[35] << 8));
  if (magic != kMagicNumber) return false;
  if (version != 0x00010000 && version != 0x00020001 && version != 0x00020002) return false;
  if (eotSize > data.size() || eotSize < kMinimumHeader) return false;
  return fontDataSize > 0 && fontDataSize <= eotSize - kMinimumHeader;
}

std::vector<std::uint8_t> ReadAll(T2ReadStreamProc read, void* stream, bool& tooLarge) {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> chunk(64 * 1024);
  tooLarge = false;
  for (;;) {
    const unsigned long got = read(stream, chunk.data(), chunk.size());
    if (got == 0) break;
    if (got > chunk.size() || data.size() + got > kMaxFontBytes) {
      tooLarge = true;
      break;
    }
    data.insert(data.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return data;
}

std::vector<std::uint8_t> DecodeHere(const std::vector<std::uint8_t>& eot) {
  std::uint8_t* font = nullptr;
  unsigned fontSize = 0;
  EOTMetadata metadata;
  std::memset(&metadata, 0, sizeof metadata);
  const EOTError error = EOT2ttf_buffer(eot.data(), static_cast<unsigned>(eot.size()), &metadata, &font, &fontSize);
  std::vector<std::uint8_t> decoded;
  if ((error == EOT_SUCCESS || error >= EOT_WARN) && font != nullptr && fontSize > 0 && fontSize <= kMaxFontBytes) {
    decoded.assign(font, font + fontSize);
  }
  if (font != nullptr) EOTfreeBuffer(font);
  EOTfreeMetadata(&metadata);
  return decoded;
}

// The decoder of compressed fonts does not survive every hostile file, so it runs in a child
// process under limits: a file that crashes it, or makes it loop or grow without end, only fails
// to load. Real fonts decode in well under a second; the time limit leaves room for a busy machine
// and a sanitized build, the memory allowance for a decoded font of the largest size taken
// beside its input and the decoder's own buffers.
constexpr rf::ChildLimits kDecoderLimits{.seconds = 20, .memory = std::size_t{1} << 30, .maxAnswer = kMaxFontBytes};

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& eot) {
  std::optional<std::vector<std::uint8_t>> font = rf::RunInLimitedChild([&eot] { return DecodeHere(eot); }, kDecoderLimits);
  return font ? std::move(*font) : std::vector<std::uint8_t>{};
}

// The family name, made unique among the fonts loaded privately and cut to 31 units.
std::u16string UniqueFaceName(std::u16string family) {
  if (family.size() > kMaxFaceName) family.resize(kMaxFaceName);
  if (!rf::gdi::IsPrivateFaceName(family)) return family;
  for (int n = 2; n < 10000; ++n) {
    std::u16string suffix = u" #";
    for (const char c : std::to_string(n)) suffix.push_back(static_cast<char16_t>(c));
    std::u16string candidate = family.substr(0, kMaxFaceName - suffix.size()) + suffix;
    if (!rf::gdi::IsPrivateFaceName(candidate)) return candidate;
  }
  return {};
}

}  // namespace

RF_EXPORT long RF_T2EMBED_API TTLoadEmbeddedFont(void** fontReference, unsigned long /*flags*/, unsigned long* privilegeStatus,
                                                 unsigned long /*privileges*/, unsigned long* status, T2ReadStreamProc read,
                                                 void* stream, char16_t* /*winFamilyName*/, char* /*macFamilyName*/,
                                                 void* /*loadInfo*/) {
  if (fontReference == nullptr) return rf::t2::E_FONTREFERENCEINVALID;
  if (read == nullptr) return rf::t2::E_STREAMINVALID;
  *fontReference = nullptr;
  if (privilegeStatus != nullptr) *privilegeStatus = 0;
  if (status != nullptr) *status = 0;

  bool tooLarge = false;
  const std::vector<std::uint8_t> eot = ReadAll(read, stream, tooLarge);
  if (tooLarge) return rf::t2::E_READFROMSTREAMFAILED;
  if (!HeaderIsSane(eot)) return rf::t2::E_FONTDATAINVALID;
  std::vector<std::uint8_t> font = Decode(eot);
  if (font.empty()) return rf::t2::E_FONTDATAINVALID;

  const std::u16string name = UniqueFaceName(rf::gdi::FamilyNameOfFontData(font));
  if (name.empty()) return rf::t2::E_FONTDATAINVALID;
  const std::uintptr_t reference = rf::gdi::AddPrivateMemoryFont(std::move(font), name);
  if (reference == 0) return rf::t2::E_ADDFONTFAILED;
  LoadedNames()[reference] = name;
  *fontReference = reinterpret_cast<void*>(reference);
  return rf::t2::E_NONE;
}

RF_EXPORT long RF_T2EMBED_API TTGetNewFontName(void** fontReference, char16_t* winFamilyName, long winCapacity,
                                               char* /*macFamilyName*/, long /*macCapacity*/) {
  if (fontReference == nullptr) return rf::t2::E_FONTREFERENCEINVALID;
  if (winFamilyName == nullptr || winCapacity <= 0) return rf::t2::E_FACENAMEINVALID;
  winFamilyName[0] = u'\0';
  const auto it = LoadedNames().find(reinterpret_cast<std::uintptr_t>(*fontReference));
  if (it == LoadedNames().end()) return rf::t2::E_FONTREFERENCEINVALID;
  if (static_cast<long>(it->second.size()) >= winCapacity) return rf::t2::E_FACENAMEINVALID;
  std::copy(it->second.begin(), it->second.end(), winFamilyName);
  winFamilyName[it->second.size()] = u'\0';
  return rf::t2::E_NONE;
}

RF_EXPORT long RF_T2EMBED_API TTDeleteEmbeddedFont(void* fontReference, unsigned long /*flags*/, unsigned long* status) {
  if (status != nullptr) *status = 0;
  const auto reference = reinterpret_cast<std::uintptr_t>(fontReference);
  if (LoadedNames().erase(reference) == 0) return rf::t2::E_FONTREFERENCEINVALID;
  rf::gdi::RemovePrivateMemoryFont(reference);
  return rf::t2::E_NONE;
}
