#pragma once
// The names of Apply's pictures: each the generated name of the face, the count applied before it
// and the time it was drawn, passing over names in use. It is the work that the writing of
// thousands of small files waits for, so it makes as little work as it can besides the system's
// own: names in ASCII, compared as fixed-size keys.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace rf {

// The folder's names that a generated picture's name could meet, compared as the messenger's
// system compares names: without regard to case. A generated name is "_QV!", eight hexadecimal
// digits and ".bmp", so only a name of that form can meet one, and such a name is known by the
// number its digits spell: the numbers are kept in a table of their own, looked up by open
// addressing, one or two slots of eight bytes per look-up.
class TakenPictureNames {
 public:
  void Add(const std::filesystem::path& name);
  // Takes the generated name that spells `number`; false when it was taken already.
  bool Take(std::uint32_t number);
  // Gives back a name that Take took, as if it had never been taken.
  void GiveBack(std::uint32_t number);
  // Makes room for `count` names, so that taking them never has to make more.
  void Reserve(std::size_t count);

 private:
  std::size_t Home(std::uint32_t number) const;
  void Rehash(std::size_t size);  // a power of two

  std::vector<std::uint64_t> slots_;  // 0 is a free slot; a number is kept with bit 32 set
  int shift_ = 64;                    // 64 less the bits of a slot's index
  std::size_t used_ = 0;
};

// How many names in a row a picture tries, a second apart, before it gives up.
inline constexpr int kPictureNameAttempts = 64;

// Chooses the names of a run's pictures. Not shared between threads, but for PrepareSeed.
class PictureNamer {
 public:
  // `clock` gives the time of each picture (seconds since 1970, low 32 bits).
  PictureNamer(TakenPictureNames taken, std::u16string faceName, std::function<std::int32_t()> clock);

  // The time of a picture, read anew for each.
  std::int32_t Now() const { return clock_(); }

  // The first name free among attempts `attempt` to kPictureNameAttempts - 1 of the picture of
  // `count` drawn at `time` (attempt n is the name of the n-th second after it), taken from here
  // on whatever becomes of it; and which attempt it is. Nothing when they are all taken.
  struct Choice {
    std::uint32_t number;
    int attempt;
  };
  std::optional<Choice> Choose(int count, std::int32_t time, int attempt);
  // Gives back a name Choose took for a picture that is to be named again.
  void GiveBack(std::uint32_t number) { taken_.GiveBack(number); }

  // Converts the face name to the ANSI code page, which the names are made of; on any thread, so
  // that the converter's first loading need not hold up the drawing. Choose does it otherwise.
  void PrepareSeed();

 private:
  TakenPictureNames taken_;
  std::u16string faceName_;
  std::once_flag seedMade_;
  std::string seed_;
  std::function<std::int32_t()> clock_;
};

}  // namespace rf
