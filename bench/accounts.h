#pragma once
// The accounts and subsets the benchmark's operations start from.
#include <filesystem>
#include <functional>
#include <string>

#include "bench/comparison.h"

namespace bench {

// A fresh demo messenger prefix with one account, found by the id "demo".
bool MakeDemo(const std::filesystem::path& dir, Account& account);
// The demo account after an Apply of the default subset by the Linux program `cli`.
std::function<bool(const std::filesystem::path&, Account&)> MakeApplied(const std::filesystem::path& cli,
                                                                        const std::filesystem::path& log);
// A large account as the one-character check finds it: 3,000 files in the emoticon folder and a
// catalogue of 1,000 one-character items whose pictures are all missing, plus 1,000 whose
// pictures are there (found only without regard to case) and are moved.
bool MakeCheckedAccount(const std::filesystem::path& dir, Account& account);

// A subset file (UTF-16LE with its mark) of these characters.
std::filesystem::path WriteSubset(const std::filesystem::path& file, std::u16string_view characters);
// The first `count` precomposed Hangul syllables.
std::u16string HangulSyllables(std::size_t count);
// Every character of the Basic Multilingual Plane that the face file maps to a glyph, but the
// controls and the blank, which a subset file cannot hold.
std::u16string CharactersOfFace(const std::filesystem::path& file);

}  // namespace bench
