/*
 * Makes the accounts and subset files that the benchmark's operations start from. Each account
 * maker fills `dir` and sets the Account to that root, the emoticon folder relative to it and a
 * flag, so that a copy elsewhere needs only a new root. MakeApplied wraps MakeDemo and then runs
 * the command-line program on the result. WriteSubset turns text, such as that of HangulSyllables
 * or CharactersOfFace, into a file.
 */
#include "bench/accounts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>

#include "catalogue/catalogue_file.h"
#include "platform/text.h"
#include "tools/demo_prefix.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

const rf::tools::DemoPrefixOptions kDemo;

void WriteWhole(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

bool MakeDemo(const fs::path& dir, Account& account) {
  std::string error;
  if (!rf::tools::MakeDemoPrefix(dir, kDemo, error)) {
    std::fprintf(stderr, "cannot make a demo prefix: %s\n", error.c_str());
    return false;
  }
  const fs::path folder = rf::tools::DemoLocalAppData(dir, kDemo) / "SK Communications" / "NATEON" / kDemo.accountFolder /
                          "Emoticons";
  account = {dir, folder.lexically_relative(dir), true};
  return true;
}

std::function<bool(const fs::path&, Account&)> MakeApplied(const fs::path& cli, const fs::path& log) {
  return [cli, log](const fs::path& dir, Account& account) {
    if (!MakeDemo(dir, account)) return false;
    const ChildRun run = Run({{cli.string(), "apply", "--id", "demo", "--size", "12"}, {{"WINEPREFIX", dir.string()}}}, log);
    if (run.status != 0) std::fprintf(stderr, "the first Apply ended with status %d\n", run.status);
    // Only 0 will do here: status 3, which Comparison accepts from a run, would mean a starting
    // account with characters missing.
    return run.status == 0;
  };
}

bool MakeCheckedAccount(const fs::path& dir, Account& account) {
  const fs::path folder = dir / "Emoticons";
  fs::create_directories(folder);
  std::u16string text(rf::kCatalogueHeader);
  for (int i = 0; i < 2000; ++i) {
    // One UTF-16 unit for each name, all different: U+4E00 for 0 up to U+55CF for 1999.
    const std::u16string name(1, static_cast<char16_t>(0x4E00 + i));
    const std::u16string file = (i < 1000 ? u"missing" : u"pic") + rf::Utf8ToUtf16(std::to_string(i));
    text += rf::FormatItemLine(name, u"false", file);
    // The catalogue says pic1000 and the disk PIC1000.GIF, so an exact lookup misses on a
    // case-sensitive file system.
    if (i >= 1000) WriteWhole(folder / ("PIC" + std::to_string(i) + ".GIF"), "picture " + std::to_string(i));
  }
  for (int i = 0; i < 2000; ++i) WriteWhole(folder / ("other" + std::to_string(i) + ".bmp"), "picture");
  text += rf::kCatalogueFooter;
  std::string bytes = "\xFF\xFE";
  rf::AppendUtf16Le(bytes, text);
  WriteWhole(folder / "emoticons_u.sm", bytes);
  account = {dir, "Emoticons", false};
  return true;
}

fs::path WriteSubset(const fs::path& file, std::u16string_view characters) {
  std::string bytes = "\xFF\xFE";
  rf::AppendUtf16Le(bytes, characters);
  WriteWhole(file, bytes);
  return file;
}

std::u16string HangulSyllables(std::size_t count) {
  std::u16string text;
  // The range holds 11,172 syllables, so a larger count gives just those.
  for (char16_t c = 0xAC00; c <= 0xD7A3 && text.size() < count; ++c) text.push_back(c);
  return text;
}

std::u16string CharactersOfFace(const fs::path& file) {
  std::u16string text;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return text;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    FT_UInt index = 0;
    // FreeType sets the index to 0 when no character is left, which ends the walk.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
      // Codes from 0x10000 do not fit one char16_t, and surrogates are not characters by
      // themselves.
      if (code > 0x20 && code < 0x10000 && (code < 0xD800 || code > 0xDFFF) && code != 0x7F && code != 0xFEFF) {
        text.push_back(static_cast<char16_t>(code));
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return text;
}

}  // namespace bench
