#pragma once
// The desktop shell: running a program with a parameter, opening an address with the user's
// default handler.
#include <string_view>

namespace rf {

class Shell {
 public:
  virtual ~Shell() = default;
  // False when the program cannot be run (not there, not allowed).
  virtual bool Run(std::u16string_view program, std::u16string_view parameter) = 0;
  // False when nothing on the desktop takes the address.
  virtual bool Open(std::u16string_view address) = 0;
};

}  // namespace rf
