#pragma once
// What a program wrote into a stream of the test's.
#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/text.h"

namespace rf::test {

// The stream's bytes from its start.
inline std::string StreamBytes(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// Its text, as UTF-8: on Windows a file gets the text in the system's code page (949 in the
// tests' prefix), as its tools read it.
inline std::string StreamText(std::FILE* file) {
#if defined(_WIN32)
  return Utf16ToUtf8(AnsiToUtf16(StreamBytes(file)));
#else
  return StreamBytes(file);
#endif
}

}  // namespace rf::test
