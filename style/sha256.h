#pragma once
// SHA-256 (FIPS 180-4), which names a font file in a style without holding the font. Written
// here: none of the libraries the programs link offers it on both systems.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace rf {

class Sha256 {
 public:
  Sha256();
  // Goes on over more bytes.
  void Update(std::string_view bytes);
  // The digest of every byte given, as 64 lower-case hexadecimal digits; the object is spent.
  std::string HexDigest();

 private:
  void Compress(const unsigned char* block);

  std::array<std::uint32_t, 8> state_;
  std::array<unsigned char, 64> block_{};
  std::size_t blockSize_ = 0;
  std::uint64_t length_ = 0;  // in bytes
};

// The digest of `bytes` in hexadecimal.
std::string Sha256Hex(std::string_view bytes);
// The digest of the regular file `path`, read a piece at a time; the cause when it cannot be read.
ResultOr<std::string> FileSha256Hex(const std::filesystem::path& path);

}  // namespace rf
