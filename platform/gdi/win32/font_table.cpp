// The private font table: font files added for this process only, with the face names that the
// system gives their faces, or where it gives none, the files' own name tables.
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/gdi/font_file_names.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/win32/font_table.h"
#include "platform/gdi/win32/objects.h"

namespace rf::gdi {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxFaceName = 31;
constexpr DWORD kQueryLogFonts = 2;  // GetFontResourceInfoW: one LOGFONTW a face

struct AddedFile {
  int count = 0;
  std::vector<FaceFamilyNames> faces;
};

class FontTable {
 public:
  static FontTable& Instance() {
    static FontTable table;
    return table;
  }

  int Add(const fs::path& file) {
    const int added = ::AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
    if (added == 0) return 0;
    const std::lock_guard lock(mutex_);
    AddedFile& entry = files_[Key(file)];
    if (entry.count++ == 0) entry.faces = FacesOf(file);
    return added;
  }

  bool Remove(const fs::path& file) {
    const std::lock_guard lock(mutex_);
    const auto it = files_.find(Key(file));
    if (it == files_.end()) return false;
    ::RemoveFontResourceExW(file.c_str(), FR_PRIVATE, nullptr);
    if (--it->second.count == 0) files_.erase(it);
    return true;
  }

  // The faces of an added file, nothing when it is not added.
  std::optional<std::vector<FaceFamilyNames>> Faces(const fs::path& file) const {
    const std::lock_guard lock(mutex_);
    const auto it = files_.find(Key(file));
    if (it == files_.end()) return std::nullopt;
    return it->second.faces;
  }

  bool AnyFaceAnswersTo(std::u16string_view name) const {
    const std::lock_guard lock(mutex_);
    for (const auto& [key, added] : files_) {
      if (std::any_of(added.faces.begin(), added.faces.end(), [&](const auto& face) { return AnswersTo(face, name); })) {
        return true;
      }
    }
    return false;
  }

 private:
  FontTable() = default;

  // One file under every spelling of its path: the system compares names without case.
  static std::wstring Key(const fs::path& file) {
    std::error_code ec;
    std::wstring key = fs::weakly_canonical(file, ec).wstring();
    if (!key.empty()) ::CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    return key;
  }

  // The faces as the file's name table names them, with the names the system gives them first.
  static std::vector<FaceFamilyNames> FacesOf(const fs::path& file) {
    std::vector<FaceFamilyNames> faces = FamilyNamesOfFontFile(file);
    const std::vector<std::u16string> system = SystemFaceNames(file);
    if (faces.empty()) {
      for (const auto& name : system) faces.push_back({{name}, name, name});
      return faces;
    }
    for (std::size_t i = 0; i < faces.size() && i < system.size(); ++i) {
      if (system[i].empty()) continue;
      faces[i].preferred = system[i];
      faces[i].families.insert(faces[i].families.begin(), system[i]);
    }
    return faces;
  }

  // The face names that the system's font loader gives an added file's faces. The query is
  // undocumented, so it is looked up at run time and may be missing or refuse (Wine does).
  static std::vector<std::u16string> SystemFaceNames(const fs::path& file) {
    using Query = BOOL(WINAPI*)(LPCWSTR, LPDWORD, LPVOID, DWORD);
    const HMODULE gdi = ::GetModuleHandleW(L"gdi32.dll");
    const auto query = gdi != nullptr
                           ? reinterpret_cast<Query>(reinterpret_cast<void*>(::GetProcAddress(gdi, "GetFontResourceInfoW")))
                           : nullptr;
    if (query == nullptr) return {};
    std::vector<::LOGFONTW> fonts(16);
    ::DWORD size = static_cast<::DWORD>(fonts.size() * sizeof(::LOGFONTW));
    if (!query(file.c_str(), &size, fonts.data(), kQueryLogFonts)) return {};
    fonts.resize(std::min<std::size_t>(fonts.size(), size / sizeof(::LOGFONTW)));
    std::vector<std::u16string> names;
    for (const auto& font : fonts) {
      std::u16string name = FromWide(font.lfFaceName);
      // Vertical faces ("@name") are the system's extra views of the same face.
      if (name.empty() || name.front() == u'@') continue;
      if (name.size() > kMaxFaceName) name.resize(kMaxFaceName);
      names.push_back(std::move(name));
    }
    return names;
  }

  mutable std::mutex mutex_;
  std::map<std::wstring, AddedFile> files_;
};

}  // namespace

bool AnAddedFileAnswersTo(std::u16string_view name) { return FontTable::Instance().AnyFaceAnswersTo(name); }

int AddFontResourceW(const fs::path& file) { return FontTable::Instance().Add(file); }

bool RemoveFontResourceW(const fs::path& file) { return FontTable::Instance().Remove(file); }

std::optional<std::u16string> GetFontResourceFaceName(const fs::path& file) {
  const auto faces = FontTable::Instance().Faces(file);
  if (!faces || faces->empty() || faces->front().preferred.empty()) return std::nullopt;
  return faces->front().preferred;
}

std::optional<std::u16string> GetFontResourceFaceName(const fs::path& file, std::u16string_view name) {
  const auto faces = FontTable::Instance().Faces(file);
  if (!faces || name.empty()) return std::nullopt;
  for (const auto& face : *faces) {
    if (AnswersTo(face, name) && !face.preferred.empty()) return face.preferred;
  }
  return std::nullopt;
}

std::vector<std::u16string> GetFontResourceFaceNames(const fs::path& file) {
  std::vector<std::u16string> names;
  const auto faces = FontTable::Instance().Faces(file);
  if (!faces) return names;
  for (const auto& face : *faces) {
    if (!face.preferred.empty() && std::find(names.begin(), names.end(), face.preferred) == names.end()) {
      names.push_back(face.preferred);
    }
  }
  return names;
}

}  // namespace rf::gdi
