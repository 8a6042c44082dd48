#include "imaging/bitmap_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imaging/glyph_rasteriser.h"

namespace rf {
namespace {

class BitmapWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    header = GlyphSquareHeader(24);
    bitmap = gdi::CreateDIBSection(header);
    dc = gdi::CreateCompatibleDC();
    gdi::SelectObject(*dc, bitmap.get());
    gdi::FillRect(*dc, gdi::RECT{0, 0, 24, 24});
  }
  // The bitmap file of `image`, as many bytes as BitmapFileSize says; empty when none was made.
  std::string Encode(const gdi::BITMAPINFOHEADER& image) {
    if (!EncodeBitmapFile(file, *bitmap, *dc, image)) return {};
    EXPECT_GE(file.size(), BitmapFileSize(image));
    return std::string(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(BitmapFileSize(image)));
  }
  gdi::BITMAPINFOHEADER header;
  gdi::BitmapHandle bitmap;
  gdi::DcHandle dc;
  std::vector<std::uint8_t> file;
};

TEST_F(BitmapWriterTest, EncodesTheImageByteForByte) {
  // A black top-left pixel and a black pixel at (12, 15): the corners of the 13 x 16 image.
  gdi::BITMAPINFOHEADER image = header;
  image.biWidth = 13;
  image.biHeight = 16;
  image.biSizeImage = gdi::Stride24(13) * 16;
  const gdi::DcHandle painter = gdi::CreateCompatibleDC();
  // Draw the two pixels by copying from a black bitmap.
  gdi::BITMAPINFOHEADER one = GlyphSquareHeader(1);
  const gdi::BitmapHandle black = gdi::CreateDIBSection(one);  // a new bitmap is black
  gdi::SelectObject(*painter, black.get());
  gdi::BitBlt(*dc, 0, 0, 1, 1, *painter, 0, 0, SRCCOPY);
  gdi::BitBlt(*dc, 12, 15, 1, 1, *painter, 0, 0, SRCCOPY);

  const std::string bytes = Encode(image);
  ASSERT_EQ(bytes.size(), 694u);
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

  // The buffer is reused: a smaller image after it is encoded whole in its first bytes.
  image.biWidth = 2;
  image.biHeight = 2;
  image.biSizeImage = gdi::Stride24(2) * 2;
  const std::string small = Encode(image);
  ASSERT_EQ(small.size(), 54u + 16u);
  EXPECT_EQ(small.substr(2, 4), std::string("\x46\x00\x00\x00", 4));
  EXPECT_EQ(small.substr(54, 3), std::string(3, '\xFF'));  // (0, 1), the bottom row's first pixel
  EXPECT_EQ(small.substr(62, 3), std::string(3, '\0'));    // (0, 0), the top row's
}

TEST_F(BitmapWriterTest, EncodesNothingWithoutAnImage) {
  gdi::BITMAPINFOHEADER image = header;
  for (const auto& [width, height] : {std::pair{0, 2}, std::pair{-3, 2}, std::pair{2, 0}, std::pair{2, -1}}) {
    image.biWidth = width;
    image.biHeight = height;
    image.biSizeImage = 0;
    EXPECT_FALSE(EncodeBitmapFile(file, *bitmap, *dc, image)) << width << " x " << height;
  }
}

TEST_F(BitmapWriterTest, AnImageWiderThanTheSquareIsWhiteBeyondIt) {
  gdi::BITMAPINFOHEADER image = header;
  image.biWidth = 40;   // wider than the 24-pixel square
  image.biHeight = 30;  // and higher
  image.biSizeImage = gdi::Stride24(40) * 30;
  const std::string bytes = Encode(image);
  ASSERT_EQ(bytes.size(), 54u + image.biSizeImage);
  EXPECT_EQ(bytes.substr(54, 120), std::string(120, '\xFF'));
}

}  // namespace
}  // namespace rf
