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
#include "catalogue/line_pool.h"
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

// Whether the rewrite can hold `line` as one of its lines: the line pool takes lines of up to
// a block, and a zero unit would end one.
bool Storable(std::u16string_view line) {
  static LinePool probe;
  probe.Clear();
  return line.find(u'\0') == std::u16string_view::npos && probe.Store(line) != nullptr;
}

// A rewrite writes back every foreign item it read, in file order, the rebuilt ones named with
// the prefix, and no generated one: read from the new catalogue's bytes they are the same items.
// Only an item that no line can hold is missing, and then the count of foreign items shows it,
// so that the writer's count refuses the rewrite.
void CheckRewrite(const CatalogueRead& read) {
  // One set for every input: making one builds the default subset, which would cost most of a run.
  static GlyphColours colours;
  static SlashOption slash;
  static RandomGenerator random;
  static test::ScriptedMessageBox messages;
  static EmoticonSet set(colours, slash, random, CatalogueContext{EmoticonFolder(), messages});
  set.BeginCatalogue();
  set.ReadForeignItems();
  set.AppendLine(kCatalogueFooter);
  const CatalogueRead written = ParseCatalogueBytes(std::string(set.CatalogueFileBytes()));
  if (written.error) Broken("the rewritten catalogue does not read");

  std::vector<CatalogueEntry> expected;
  for (const CatalogueEntry& entry : read.entries) {
    if (IsGenerated(entry)) continue;
    CatalogueEntry kept = entry;
    if (auto* item = std::get_if<CatalogueItem>(&kept); item != nullptr && !item->name.starts_with(kForeignNamePrefix)) {
      item->name.insert(item->name.begin(), kForeignNamePrefix);
    }
    if (Storable(LineOf(kept))) expected.push_back(std::move(kept));
  }
  if (written.entries != expected) Broken("a rewrite lost or changed a foreign item, or wrote one it did not read");
  if (expected.size() < read.ForeignCount() && written.ForeignCount() >= read.ForeignCount()) {
    Broken("an item left out of a rewrite does not show in the count");
  }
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
