/*
 * Measures each test font's design extent twice, once from a face opened by path and once from a
 * face whose bytes arrive through a read callback, and expects equal results. Both faces come from
 * one FreeType library. Each extent is copied out before its face is released, so the comparison
 * needs neither face.
 */
#include "platform/gdi/freetype/glyph_bounds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace rf::gdi {
namespace {

// A stream that FreeType can only read through calls, so that nothing of the face lies in
// memory for the extent to be read in place.
struct ReadOnlyStream {
  std::FILE* file = nullptr;
  FT_StreamRec stream{};

  static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    // FreeType also calls with a count of 0 purely to seek, and then takes a nonzero result as
    // failure. With a count above 0 the result is the number of bytes read, so a failed seek gives
    // 1 in the first case and 0 in the second.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;
    return count == 0 ? 0 : std::fread(buffer, 1, count, file);
  }
  // Releasing the face calls this; the FILE stays open for the test to close.
  static void Close(FT_Stream) {}
};

TEST(DesignExtent, ReadInPlaceIsWhatIsReadThroughTheFontsStream) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> owned(library, FT_Done_FreeType);
  struct Case {
    const char* file;
    int face;
    bool outlines;  // TrueType outlines, which have boxes to read
  };
  const Case cases[] = {{"gothic.ttf", 0, true},  {"batang.ttf", 0, true},   {"pair.ttc", 0, true},   {"pair.ttc", 1, true},
                        {"gothic.woff", 0, true}, {"gothic.woff2", 0, true}, {"gothic.otf", 0, false}};
  for (const Case& c : cases) {
    const std::string path = std::string(RUNEFACE_TEST_FONTS) + "/" + c.file;
    SCOPED_TRACE(path + " face " + std::to_string(c.face));
    FT_Face mapped = nullptr;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), c.face, &mapped), 0);
    const DesignExtent inPlace = FindDesignExtent(mapped);
    FT_Done_Face(mapped);

    ReadOnlyStream input;
    input.file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(input.file, nullptr);
    std::fseek(input.file, 0, SEEK_END);
    input.stream.size = static_cast<unsigned long>(std::ftell(input.file));
    input.stream.descriptor.pointer = input.file;
    input.stream.read = ReadOnlyStream::Read;
    input.stream.close = ReadOnlyStream::Close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &input.stream;
    FT_Face streamed = nullptr;
    ASSERT_EQ(FT_Open_Face(library, &args, c.face, &streamed), 0);
    const DesignExtent throughCalls = FindDesignExtent(streamed);
    FT_Done_Face(streamed);
    std::fclose(input.file);

    EXPECT_EQ(inPlace.top, throughCalls.top);
    EXPECT_EQ(inPlace.bottom, throughCalls.bottom);
    // Equality alone would also hold if both extents were empty, so the sign of the top is checked
    // too: above 0 for gothic.ttf, not above 0 for gothic.otf.
    EXPECT_EQ(inPlace.top > 0, c.outlines);
  }
}

}  // namespace
}  // namespace rf::gdi
