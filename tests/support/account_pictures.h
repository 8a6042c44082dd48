#pragma once
// The pictures of an emoticon folder by the names its catalogue gives them, so that two runs can
// be compared picture for picture whatever file names each run gave them.
#include <filesystem>
#include <map>
#include <string>

#include "catalogue/catalogue_file.h"
#include "platform/text.h"
#include "support/files.h"

namespace rf::test {

// Each item's name (as the catalogue writes it) and the bytes of the bitmap it names.
inline std::map<std::u16string, std::string> PicturesByName(const std::filesystem::path& emoticonFolder) {
  std::map<std::u16string, std::string> pictures;
  const std::u16string catalogue = ReadUtf16Le(CataloguePath(emoticonFolder));
  constexpr std::u16string_view kName = u"<item name=\"";
  for (std::size_t at = catalogue.find(kName); at != std::u16string::npos; at = catalogue.find(kName, at + 1)) {
    const std::size_t nameStart = at + kName.size();
    const std::size_t nameEnd = catalogue.find(u'"', nameStart);
    const std::size_t fileStart = catalogue.find(u'>', nameEnd) + 1;
    const std::size_t fileEnd = catalogue.find(u'<', fileStart);
    const std::u16string file = catalogue.substr(fileStart, fileEnd - fileStart);
    const std::filesystem::path bitmap = emoticonFolder / Utf16ToPath(file + u".bmp");
    pictures[catalogue.substr(nameStart, nameEnd - nameStart)] = std::filesystem::exists(bitmap) ? ReadBytes(bitmap)
                                                                                                 : std::string();
  }
  return pictures;
}

}  // namespace rf::test
