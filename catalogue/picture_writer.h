#pragma once
// Names and writes Apply's pictures, one after another: each under the generated name of the
// face, the count applied so far and the time, passing over names in use. It is the work that
// the writing of thousands of small files waits for, so it makes as little work as it can
// besides the system's own: names in ASCII, compared as fixed-size keys.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/folder_files.h"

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
  // Makes room for `count` names, so that taking them never has to make more.
  void Reserve(std::size_t count);

 private:
  void Rehash(std::size_t size);  // a power of two

  std::vector<std::uint64_t> slots_;  // 0 is a free slot; a number is kept with bit 32 set
  int shift_ = 64;                    // 64 less the bits of a slot's index
  std::size_t used_ = 0;
};

class PictureWriter {
 public:
  // `clock` gives the time of each name (seconds since 1970, low 32 bits).
  // The names' seed is the face name in the ANSI code page, converted when the first picture is
  // named: on the thread that writes, so that the converter's first loading does not hold up the
  // drawing.
  PictureWriter(const Folder& folder, TakenPictureNames taken, std::u16string faceName, std::function<std::int32_t()> clock,
                const FileCalls& calls);

  // Writes one picture file, `bytes`, under the generated name of this count and the time; a
  // name in use (an old picture, a file or link of someone else's) is passed over for the name of
  // the next second. The name written (ASCII), without its extension; nothing when the picture
  // was not written, the first such cause kept. Nothing to write (a picture that could not be
  // encoded) takes no name and is no failure of the files.
  std::optional<std::string> Write(std::optional<std::string_view> bytes);

  // Why the first picture that could not be written was not; empty when every one was.
  std::error_code FirstError() const { return firstError_; }

 private:
  const Folder& folder_;
  TakenPictureNames taken_;
  std::u16string faceName_;
  std::optional<std::string> nameSeed_;
  std::function<std::int32_t()> clock_;
  const FileCalls& calls_;
  int written_ = 0;
  std::error_code firstError_;
};

}  // namespace rf
