/*
 * Paints small 24-bit pictures in memory, has WriteBitmapFile save them into a temporary folder,
 * and reads the files back to check their bytes. The fixture supplies a white 24 x 24 canvas, and
 * a test describes the part to save in a copy of its header, setting width, height and image size
 * together. The path goes in without an extension and, after a successful write, comes back as the
 * name of the file made. Failures are checked through the returned result and through what is left
 * in the folder.
 */
#include "imaging/bitmap_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "imaging/glyph_rasteriser.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

class BitmapWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header = GlyphSquareHeader(24);
    bitmap = gdi::CreateDIBSection(header);
    dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
    gdi::FillRect(*dc, gdi::RECT{0, 0, 24, 24});
  }
  test::TempDir dir;
  gdi::BITMAPINFOHEADER header;
  // Declared before the device context, so it is destroyed after it: the bitmap outlives the
  // context it is selected into.
  gdi::BitmapHandle bitmap;
  gdi::DcHandle dc;
  std::vector<std::uint8_t> pixels;
};

TEST_F(BitmapWriterTest, WritesTheImageByteForByte) {
  // A black top-left pixel and a black pixel at (12, 15): the corners of the 13 x 16 image.
  gdi::BITMAPINFOHEADER image = header;
  image.biWidth = 13;
  image.biHeight = 16;
  // A row of 13 pixels takes 39 bytes, padded to 40, so 16 rows make 640; with 54 bytes of headers
  // the file has 694.
  image.biSizeImage = gdi::Stride24(13) * 16;
  const gdi::DcHandle painter = gdi::CreateCompatibleDC();
  // Draw the two pixels by copying from a black bitmap.
  gdi::BITMAPINFOHEADER one = GlyphSquareHeader(1);
  const gdi::BitmapHandle black = gdi::CreateDIBSection(one);  // a new bitmap is black
  gdi::SelectObject(*painter, black.get());
  gdi::BitBlt(*dc, 0, 0, 1, 1, *painter, 0, 0, SRCCOPY);
  gdi::BitBlt(*dc, 12, 15, 1, 1, *painter, 0, 0, SRCCOPY);

  fs::path path = dir.path() / "_QV!0A1B2C3D";
  ASSERT_TRUE(WriteBitmapFile(pixels, path, *bitmap, *dc, image));
  EXPECT_EQ(path, dir.path() / "_QV!0A1B2C3D.bmp");
  const std::string bytes = test::ReadBytes(path);
  ASSERT_EQ(bytes.size(), 694u);
  // The length is given because the text holds zero bytes, at the first of which a plain C string
  // would end. B6 02 is the file size 694, low byte first.
  const std::string start("\x42\x4D\xB6\x02\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00", 18);
  EXPECT_EQ(bytes.substr(0, 18), start);
  const std::string info("\x0D\x00\x00\x00\x10\x00\x00\x00\x01\x00\x18\x00\x00\x00\x00\x00\x80\x02\x00\x00", 20);
  EXPECT_EQ(bytes.substr(18, 20), info);
  EXPECT_EQ(bytes.substr(38, 16), std::string(16, '\0'));
  // Bottom row first: (12, 15) is the last pixel of the first row, (0, 0) the first of the last.
  auto pixel = [&](int x, int rowFromBottom) { return bytes.substr(54 + rowFromBottom * 40 + x * 3, 3); };
  EXPECT_EQ(pixel(12, 0), std::string(3, '\0'));
  EXPECT_EQ(pixel(11, 0), std::string(3, '\xFF'));
  EXPECT_EQ(pixel(0, 15), std::string(3, '\0'));
  EXPECT_EQ(pixel(1, 15), std::string(3, '\xFF'));
  EXPECT_EQ(bytes.substr(54 + 39, 1), std::string(1, '\0'));  // row padding
}

TEST_F(BitmapWriterTest, NeverWritesOverATakenNameOrThroughALink) {
  gdi::BITMAPINFOHEADER image = header;
  image.biWidth = 2;
  image.biHeight = 2;
  image.biSizeImage = gdi::Stride24(2) * 2;
  test::WriteBytes(dir.path() / "outside", "precious");
  // Far longer than the 70-byte picture, so even a partial overwrite or a truncation would show.
  test::WriteBytes(dir.path() / "glyph.bmp", std::string(5000, 'x'));
  // A second name for the same data: writing in place through hard.bmp would change "outside".
  fs::create_hard_link(dir.path() / "outside", dir.path() / "hard.bmp");
  std::vector<const char*> names = {"glyph", "hard"};
  // Windows may refuse symbolic links (Wine cannot make them; Windows needs a privilege).
  std::error_code linkRefused;
  fs::create_symlink(dir.path() / "outside", dir.path() / "soft.bmp", linkRefused);
#if !defined(_WIN32)
  ASSERT_FALSE(linkRefused) << linkRefused.message();
#endif
  if (!linkRefused) {
    // An existence check follows this link and finds nothing, yet opening it for writing could
    // create "nowhere".
    fs::create_symlink(dir.path() / "nowhere", dir.path() / "dangling.bmp");
    names.insert(names.end(), {"soft", "dangling"});
  }
  for (const char* name : names) {
    fs::path path = dir.path() / name;
    EXPECT_EQ(WriteBitmapFile(pixels, path, *bitmap, *dc, image).error, std::errc::file_exists) << name;
  }
  EXPECT_EQ(test::ReadBytes(dir.path() / "glyph.bmp"), std::string(5000, 'x'));
  EXPECT_EQ(test::ReadBytes(dir.path() / "outside"), "precious");
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  fs::path fresh = dir.path() / "fresh";
  ASSERT_TRUE(WriteBitmapFile(pixels, fresh, *bitmap, *dc, image));
  // Two pixels take 6 bytes, padded to 8, and two rows make 16.
  EXPECT_EQ(test::ReadBytes(dir.path() / "fresh.bmp").size(), 54u + 16u);

  // A picture whose close fails may not be whole: it counts as not written and is removed.
  FileCalls closeFails = FileCalls::System();
  closeFails.close = [](NativeFile file) {
    // The file is really closed before the error is reported, so no handle leaks and Windows can
    // delete the file.
    FileCalls::System().close(file);
    return std::make_error_code(std::errc::io_error);
  };
  fs::path unclosed = dir.path() / "unclosed";
  EXPECT_EQ(WriteBitmapFile(pixels, unclosed, *bitmap, *dc, image, closeFails).error, std::errc::io_error);
  EXPECT_FALSE(fs::exists(dir.path() / "unclosed.bmp"));
}

TEST_F(BitmapWriterTest, WritesNothingWithoutAnImage) {
  gdi::BITMAPINFOHEADER image = header;
  image.biHeight = 2;

  for (const int width : {0, -3}) {
    fs::path none = dir.path() / "none";
    image.biWidth = width;
    image.biSizeImage = 0;
    EXPECT_FALSE(WriteBitmapFile(pixels, none, *bitmap, *dc, image));
    // A refused image leaves the caller's path as it was, without the extension.
    EXPECT_EQ(none, dir.path() / "none");
    EXPECT_FALSE(fs::exists(dir.path() / "none.bmp"));
  }
  fs::path unwritable = dir.path() / "missing-folder" / "x";
  image.biWidth = 2;
  EXPECT_FALSE(WriteBitmapFile(pixels, unwritable, *bitmap, *dc, image));
}

TEST_F(BitmapWriterTest, AnImageWiderThanTheSquareIsWhiteBeyondIt) {
  gdi::BITMAPINFOHEADER image = header;
  image.biWidth = 40;  // wider than the 24-pixel square
  image.biHeight = 30;  // and higher
  image.biSizeImage = gdi::Stride24(40) * 30;
  fs::path path = dir.path() / "wide";
  ASSERT_TRUE(WriteBitmapFile(pixels, path, *bitmap, *dc, image));
  const std::string bytes = test::ReadBytes(path);
  ASSERT_EQ(bytes.size(), 54u + image.biSizeImage);
  // The first 120 bytes are the bottom row, y = 29, which lies wholly below the 24-pixel canvas;
  // 40 pixels fill it without padding.
  EXPECT_EQ(bytes.substr(54, 120), std::string(120, '\xFF'));
}

}  // namespace
}  // namespace rf
