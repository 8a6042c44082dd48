// Catalogue files, which the messenger, other programs and people write: read by Apply and
// Remove for the account's own items (with the item parser) and by the one-character check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_file.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/existing_emoticons.h"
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

// An item that the parser read formats to a line that reads back as the same item.
void CheckRoundTrip(const CatalogueItem& item) {
  const auto again = ParseItemLine(FormatItemLine(item.name, item.reference, item.file));
  if (!again || again->name != item.name || again->reference != item.reference || again->file != item.file) {
    Broken("an item read from a line does not read back from the line written for it");
  }
}

// Every item that a rewrite keeps is the account's own, shown only with the prefix, and reads
// back the same from the rewritten catalogue.
void ReadForeignItems() {
  // One set for every input: making one builds the default subset, which would cost most of a run.
  static GlyphColours colours;
  static SlashOption slash;
  static RandomGenerator random;
  static test::ScriptedMessageBox messages;
  static EmoticonSet set(colours, slash, random, CatalogueContext{EmoticonFolder(), messages});
  set.BeginCatalogue();
  set.ReadForeignItems();
  const auto& lines = set.Lines();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == nullptr) Broken("a kept item's line was not stored");
    const auto item = ParseItemLine(lines[i]);
    if (!item) Broken("a kept item's line does not read back");
    if (IsGeneratedItem(*item)) Broken("a generated item was kept as the account's own");
    if (item->name.empty() || item->name.front() != kForeignNamePrefix) Broken("a kept item's name lacks the prefix");
    CheckRoundTrip(*item);
  }
}

}  // namespace
}  // namespace rf::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const auto catalogue = fuzz::WriteInput(data, size, "Emoticons/emoticons_u.sm");

  // The parser on the input as one line of UTF-16 units.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  if (const auto item = ParseItemLine(units)) fuzz::CheckRoundTrip(*item);

  fuzz::ReadForeignItems();
  test::ScriptedMessageBox messages;  // answers No: the check reads, asks and changes nothing
  CheckExistingEmoticons(CatalogueContext{fuzz::EmoticonFolder(), messages});
  if (messages.shown.size() > 1) fuzz::Broken("the check said more than its question");
  if (test::ReadBytes(catalogue) != std::string_view(reinterpret_cast<const char*>(data), size)) {
    fuzz::Broken("the catalogue changed although the user said no");
  }
  return 0;
}
