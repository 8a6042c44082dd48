#include "style/sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

// The digests of FIPS 180-2's examples, and of lengths on each side of the block's last 8 bytes
// (worked out with Python's hashlib).
TEST(Sha256, GivesTheStandardsDigests) {
  struct Case {
    std::string bytes;
    std::string digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
      {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha256Hex(c.bytes), c.digest) << c.bytes.size() << " bytes";
}

// A million "a" given in uneven pieces, as a file is read, and read from a file.
TEST(Sha256, GivesTheSameDigestInPiecesAndFromAFile) {
  const std::string million(1000000, 'a');
  const std::string expected = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";
  Sha256 digest;
  for (std::size_t at = 0, piece = 1; at < million.size(); at += piece, piece = piece * 3 % 1000 + 1) {
    digest.Update(std::string_view(million).substr(at, piece));
  }
  EXPECT_EQ(digest.HexDigest(), expected);

  const test::TempDir dir;
  test::WriteBytes(dir.path() / "a.ttf", million);
  const auto fromFile = FileSha256Hex(dir.path() / "a.ttf");
  ASSERT_TRUE(fromFile) << fromFile.error().message();
  EXPECT_EQ(*fromFile, expected);
  EXPECT_EQ(FileSha256Hex(dir.path() / "missing.ttf").error(), std::errc::no_such_file_or_directory);
  EXPECT_EQ(FileSha256Hex(dir.path()).error(), std::errc::is_a_directory);
}

}  // namespace
}  // namespace rf
