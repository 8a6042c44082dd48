// Fonts registered from memory for this process, each under the face name it is given: the
// system knows a font by the names in its name table, so the data is given a name table that
// says that name.
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/gdi/font_file_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/win32/font_table.h"
#include "platform/gdi/win32/objects.h"
#include "platform/text.h"

namespace rf::gdi {

namespace {

struct MemoryFont {
  HANDLE handle = nullptr;
  std::u16string name;
  std::u16string family;  // as the data names itself
};

class MemoryFonts {
 public:
  static MemoryFonts& Instance() {
    static MemoryFonts fonts;
    return fonts;
  }
  // Runs when the process ends normally and takes out whatever was not removed by its reference.
  ~MemoryFonts() {
    for (const auto& [reference, font] : fonts_) ::RemoveFontMemResourceEx(font.handle);
  }
  MemoryFonts(const MemoryFonts&) = delete;
  MemoryFonts& operator=(const MemoryFonts&) = delete;

  std::uintptr_t Add(const std::vector<std::uint8_t>& data, const std::u16string& faceName) {
    std::vector<std::uint8_t> named = WithFamilyName(data, faceName);
    if (named.empty()) return 0;
    ::DWORD faces = 0;
    const HANDLE handle = ::AddFontMemResourceEx(named.data(), static_cast<::DWORD>(named.size()), nullptr, &faces);
    if (handle == nullptr) return 0;
    const std::lock_guard lock(mutex_);
    const std::uintptr_t reference = next_++;
    fonts_[reference] = {handle, faceName, FamilyNameOfFontData(data)};
    return reference;
  }

  bool Remove(std::uintptr_t reference) {
    const std::lock_guard lock(mutex_);
    const auto it = fonts_.find(reference);
    // An unknown or already removed reference is refused here, so a handle is released only once.
    if (it == fonts_.end()) return false;
    ::RemoveFontMemResourceEx(it->second.handle);
    fonts_.erase(it);
    return true;
  }

  std::u16string FamilyOf(std::u16string_view name) const {
    const std::lock_guard lock(mutex_);
    const auto it = std::find_if(fonts_.begin(), fonts_.end(),
                                 [&](const auto& entry) { return EqualsIgnoringCase(entry.second.name, name); });
    return it != fonts_.end() ? it->second.family : std::u16string();
  }

  bool Answers(std::u16string_view name) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(fonts_.begin(), fonts_.end(),
                       [&](const auto& entry) { return EqualsIgnoringCase(entry.second.name, name); });
  }

 private:
  MemoryFonts() = default;

  mutable std::mutex mutex_;
  std::map<std::uintptr_t, MemoryFont> fonts_;
  // Starts at 1 because Add returns 0 for failure; numbers are not handed out again after a
  // removal.
  std::uintptr_t next_ = 1;
};

}  // namespace

std::uintptr_t AddPrivateMemoryFont(std::vector<std::uint8_t> data, const std::u16string& faceName) {
  if (data.empty() || faceName.empty()) return 0;
  std::u16string name = faceName;
  // LF_FACESIZE is 32 with the terminating null, so a name of 40 units is cut to its first 31, the
  // longest that a LOGFONTW can ask for.
  if (name.size() > LF_FACESIZE - 1) name.resize(LF_FACESIZE - 1);
  return MemoryFonts::Instance().Add(data, name);
}

bool RemovePrivateMemoryFont(std::uintptr_t reference) { return MemoryFonts::Instance().Remove(reference); }

bool IsPrivateFaceName(std::u16string_view faceName) {
  // Each table takes its own lock and releases it before the other is asked, so the two are never
  // held together.
  return MemoryFonts::Instance().Answers(faceName) || AnAddedFileAnswersTo(faceName);
}

std::u16string FamilyOfPrivateMemoryFont(std::u16string_view faceName) { return MemoryFonts::Instance().FamilyOf(faceName); }

std::u16string FamilyNameOfFontData(const std::vector<std::uint8_t>& data) {
  // Reads the data without registering it. Only the first face counts when the data holds several,
  // and data without a readable face gives an empty name.
  const std::vector<FaceFamilyNames> faces = FamilyNamesOfFontData(data);
  return faces.empty() ? std::u16string() : faces.front().preferred;
}

}  // namespace rf::gdi
