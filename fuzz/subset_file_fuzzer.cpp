// Subset files: any text file that the user loads in the subset editor or names with --subset.
#include <cstddef>
#include <cstdint>

#include "catalogue/emoticon_set.h"
#include "fuzz_input.h"
#include "subset/subset_file.h"
#include "support/scripted_message_box.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rf;
  const auto file = fuzz::WriteInput(data, size, "subset.txt");
  const auto text = ReadSubsetFile(file, [] { return true; });
  if (!text) return 0;
  // A file of blanks only gives an empty text, which the editor shows as such.
  if (!text->empty() && text->back() <= u' ') fuzz::Broken("a subset text ends in a blank");

  static GlyphColours colours;
  static SlashOption slash;
  static RandomGenerator random;
  static test::ScriptedMessageBox messages;
  static EmoticonSet set(colours, slash, random, CatalogueContext{fuzz::InputFolder(), messages});
  set.BuildSubset(*text);
  for (const auto& [c, colour] : set.Colours()) {
    if (c <= u' ') fuzz::Broken("a blank or control character became a picture");
    if (text->find(c) == std::u16string::npos) fuzz::Broken("a character not in the text became a picture");
  }
  return 0;
}
