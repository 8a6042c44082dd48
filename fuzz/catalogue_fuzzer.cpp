// Catalogue files, which the messenger, other programs and people write: read by Apply and
// Remove for the account's own items and by the one-character check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_damage.h"
#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_reader.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/catalogue_rewrite.h"
#include "fuzz_input.h"
#include "support/scripted_message_box.h"

namespace rf::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path& EmoticonFolder() {
  static const fs::path folder = [] {
    fs::create_directories(InputFolder() / "Emoticons");
    return InputFolder() / "Emoticons";
  }();
  return folder;
}

std::u16string LineOf(const CatalogueEntry& entry) {
  if (const auto* item = std::get_if<CatalogueItem>(&entry)) return FormatItemLine(item->name, item->reference, item->file);
  return FormatVerbatimLine(std::get<VerbatimItem>(entry));
}

// Every entry read from a text reads back as the same entry from the line written for it.
void CheckLines(const std::vector<CatalogueEntry>& entries) {
  for (const CatalogueEntry& entry : entries) {
    if (const auto* item = std::get_if<CatalogueItem>(&entry)) {
      const bool prefixed = !item->name.empty() && item->name.front() == kForeignNamePrefix;
      if (item->name.size() > kMaxItemName + (prefixed ? 1 : 0) || item->reference.size() > kMaxItemReference ||
          item->file.size() > kMaxItemFile) {
        Broken("an item past the field limits was taken to be rebuilt");
      }
    } else if (const auto& verbatim = std::get<VerbatimItem>(entry); verbatim.reason == VerbatimReason::Markup) {
      const std::u16string_view text = verbatim.text;
      if (verbatim.file || !(text.starts_with(u"<!--") || text.starts_with(u"<?") || text.starts_with(u"<![CDATA["))) {
        Broken("markup carried as it stood is no comment, processing instruction or CDATA section");
      }
      if (text.starts_with(u"<?") && text.size() >= 5 && (text.substr(2, 3) == u"xml" || text.substr(2, 3) == u"XML") &&
          (text.size() == 5 || std::u16string_view(u" \t\r\n?").find(text[5]) != std::u16string_view::npos)) {
        Broken("the XML declaration was taken to be carried");
      }
    } else if (!verbatim.text.starts_with(u"<item")) {
      Broken("an item carried as it stood does not begin as an item");
    }
    const std::vector<CatalogueEntry> again =
        ParseCatalogueText(std::u16string(kCatalogueHeader) + LineOf(entry) + std::u16string(kCatalogueFooter));
    if (again.size() != 1 || again.front() != entry) Broken("an item does not read back from the line written for it");
  }
}

// A rewrite writes back every foreign item it read, in file order, the rebuilt ones named with
// the prefix, and no generated one: read from the new catalogue's bytes they are the same items,
// byte for byte. When they are not, the rewrite refuses to put the new catalogue in place.
void CheckRewrite(const CatalogueRead& read) {
  const Folder folder(EmoticonFolder());
  CatalogueRewrite rewrite(folder, ForeignForm::kPrefixed, FileCalls::System());
  rewrite.Read();
  const CatalogueRead written = ParseCatalogueBytes(rewrite.NewBytes());

  std::vector<CatalogueEntry> expected;
  for (const CatalogueEntry& entry : read.entries) {
    if (IsGenerated(entry)) continue;
    CatalogueEntry kept = entry;
    if (auto* item = std::get_if<CatalogueItem>(&kept); item != nullptr && !item->name.starts_with(kForeignNamePrefix)) {
      item->name.insert(item->name.begin(), kForeignNamePrefix);
    }
    expected.push_back(std::move(kept));
  }
  if (!written.error && written.entries == expected) return;
  // Not carried as read (or not readable at all): the commit must refuse, and the catalogue stays
  // as it was.
  if (rewrite.Commit()) Broken("a rewrite that lost or changed a foreign item was put in place");
}

}  // namespace
}  // namespace rf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::EmoticonFolder();  // made before the first input is written into it
  const auto catalogue = fuzz::WriteInput(data, size, "Emoticons/emoticons_u.sm");

  // The parser on the input as a text of UTF-16 units, whatever it holds.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  fuzz::CheckLines(ParseCatalogueText(units));

  const CatalogueRead read = ReadCatalogue(fuzz::EmoticonFolder());
  // A file that is no text or no catalogue that can be read whole is refused, with its bytes.
  const bool refused = read.error == std::errc::illegal_byte_sequence || read.error.category() == CatalogueDamageCategory();
  if ((read.error && !refused) || read.bytes != input) fuzz::Broken("the catalogue read is not the file");
  if (refused && !read.entries.empty()) fuzz::Broken("a refused catalogue gave entries");
  if (read.entries != ParseCatalogueBytes(std::string(input)).entries) fuzz::Broken("the file and its bytes read differently");
  fuzz::CheckLines(read.entries);
  fuzz::CheckRewrite(read);

  test::ScriptedMessageBox messages;  // answers No: the check reads, asks and changes nothing
  CheckExistingEmoticons(CatalogueContext{fuzz::EmoticonFolder(), messages});
  if (messages.shown.size() > 1) fuzz::Broken("the check said more than its question");
  if (test::ReadBytes(catalogue) != input) fuzz::Broken("the catalogue changed although the user said no");
  return 0;
}
