#include "catalogue/apply.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <set>

#include "catalogue/catalogue_file.h"
#include "catalogue/crc32_mpeg2.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/generated_files.h"
#include "catalogue/existing_emoticons.h"
#include "catalogue/folder_operation.h"
#include "catalogue/picture_names.h"
#include "catalogue/picture_pipeline.h"
#include "imaging/bitmap_writer.h"
#include "imaging/glyph_rasteriser.h"
#include "look/glyph_effects.h"
#include "font/font_settings.h"
#include "platform/codepage.h"
#include "platform/folder_lock.h"
#include "platform/text.h"
#include "support/bitmap_reader.h"
#include "support/files.h"
#include "support/font_engine.h"
#include "support/font_state_fixture.h"
#include "support/temp_dir.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

TEST(GeneratedNames, AreTheCrcOfSeedCountAndTime) {
  EXPECT_EQ(Crc32Mpeg2("123456789"), 0x0376E6E7u);  // the check value of CRC-32/MPEG-2
  EXPECT_EQ(Crc32Mpeg2(""), 0xFFFFFFFFu);           // no bytes leave the initial value

  // "_QV!" and the CRC-32/MPEG-2, in eight upper-case hexadecimal digits, of the seed's bytes
  // followed by the count and the time in decimal. The names were worked out apart from this
  // program, with a bit-by-bit CRC loop in Python.
  struct Case {
    std::string_view seed;
    int count;
    std::int32_t time;
    std::u16string_view name;
  };
  const Case cases[] = {
      {"\xB1\xBC\xB8\xB2", 7, -5, u"_QV!158391BC"},                          // "굴림" in code page 949, "7-5"
      {"\xB3\xAA\xB4\xAE\xB0\xED\xB5\xF1", 0, 1765800001, u"_QV!DA82C332"},  // "나눔고딕" in code page 949
      {"Arial", 2905, INT32_MAX, u"_QV!2A88E273"},
      {"x", 0, INT32_MIN, u"_QV!B2E828FD"},
      {"a", 0, 1765800417, u"_QV!00058A4B"},  // leading zeros kept
      {"a", 1, 23, u"_QV!4EA51D0C"},          // nothing between the numbers: "a123" ...
      {"a", 12, 3, u"_QV!4EA51D0C"},          // ... whichever way it splits
  };
  for (const auto& c : cases) EXPECT_EQ(GeneratedFileName(c.seed, c.count, c.time), c.name) << c.seed << c.count << " " << c.time;
  const std::pair<char16_t, std::u16string_view> names[] = {{u'"', u"&quot;"}, {u'&', u"&amp;"}, {u'\'', u"&apos;"},
                                                            {u'<', u"&lt;"},   {u'>', u"&gt;"},  {u'가', u"가"}};
  for (const auto& [c, name] : names) EXPECT_EQ(ItemName(c), name);
}

class RecordingProgress final : public ApplyProgress {
 public:
  void SetStateText(std::u16string_view text) override { states.emplace_back(text); }
  void SetPosition(int position) override { positions.push_back(position); }
  void Step() override { ++steps; }
  std::vector<std::u16string> states;
  std::vector<int> positions;
  int steps = 0;
};

class ApplyTest : public test::FontStateFixture {
 protected:
  void SetUp() override {
    test::FontStateFixture::SetUp();
    folder = dir.path() / "Emoticons";
    fs::create_directories(folder);
    set = std::make_unique<EmoticonSet>(colours, slash, random, CatalogueContext{folder, messages, calls});
  }
  ApplyResult Run() {
    return set->Apply(ApplyInputs{{*state, colours, slash}, progress, [this] { return ++time; }});
  }
  // The folder's entries but the lock file and the catalogue's backups with their record.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      if (name != kFolderLockFileName && !name.starts_with("emoticons_u.sm.bak")) names.insert(std::move(name));
    }
    return names;
  }
  std::u16string Catalogue() const { return test::ReadUtf16Le(CataloguePath(folder)); }
  void WriteOldCatalogue(const std::u16string& items) {
    test::WriteBytes(CataloguePath(folder),
                     test::Utf16Le(std::u16string(kCatalogueHeader) + items + std::u16string(kCatalogueFooter)));
  }

  test::TempDir dir;
  fs::path folder;
  GlyphColours colours;
  SlashOption slash;
  RandomGenerator random;
  FileCalls calls = FileCalls::System();
  RecordingProgress progress;
  std::int32_t time = 1765800000;
  std::unique_ptr<EmoticonSet> set;
};

TEST_F(ApplyTest, WritesAPictureAndAnItemForEveryCharacterButTheSlash) {
  WriteOldCatalogue(FormatItemLine(u"hi", u"false", u"abc"));
  ASSERT_TRUE(set->BuildSubset(u"가A/&\"'<>"));
  const ApplyResult result = Run();
  EXPECT_TRUE(result.catalogueWritten);
  EXPECT_EQ(result.applied, 7);
  EXPECT_TRUE(result.notApplied.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"7개가 적용되었습니다.");
  EXPECT_EQ(messages.shown[0].flags, MB_ICONINFORMATION | MB_OK);

  // Items in ascending order of the character, each naming its own picture.
  const std::u16string catalogue = Catalogue();
  std::vector<std::u16string> names;
  for (std::size_t at = catalogue.find(u"\t\t<item"); at != std::u16string::npos; at = catalogue.find(u"\t\t<item", at + 1)) {
    const auto item = ParseItemLine(catalogue.substr(at, catalogue.find(u"\r\n", at) - at));
    ASSERT_TRUE(item);
    names.push_back(item->name);
    if (item->name != u"/hi") {
      EXPECT_EQ(item->reference, u"false");
      EXPECT_TRUE(fs::exists(folder / Utf16ToPath(item->file + u".bmp"))) << Utf16ToUtf8(item->file);
    }
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"/hi", u"&quot;", u"&amp;", u"&apos;", u"&lt;", u"&gt;", u"A", u"가"}));
  EXPECT_EQ(Files().size(), 8u);  // seven pictures and the catalogue
  EXPECT_EQ(progress.states, (std::vector<std::u16string>{u"진행중", u"준비"}));
}

TEST_F(ApplyTest, ASecondRunReplacesTheFirst) {
  WriteOldCatalogue(FormatItemLine(u"hi", u"false", u"abc") + FormatItemLine(u"가", u"false", u"_QV!DEADBEEF"));
  test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "old");
  test::WriteBytes(folder / "_QV!stray.gif", "old");
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  Run();
  const auto first = Files();
  EXPECT_FALSE(first.contains("_QV!DEADBEEF.bmp"));
  EXPECT_FALSE(first.contains("_QV!stray.gif"));
  Run();
  const auto second = Files();
  EXPECT_EQ(second.size(), 3u);
  for (const auto& name : second) EXPECT_TRUE(name == "emoticons_u.sm" || !first.contains(name)) << name;
  const std::u16string catalogue = Catalogue();
  EXPECT_NE(catalogue.find(u"name=\"/hi\""), std::u16string::npos);
  EXPECT_EQ(catalogue.find(u"name=\"//hi\""), std::u16string::npos);
  EXPECT_EQ(catalogue.find(u"DEADBEEF"), std::u16string::npos);
}

TEST_F(ApplyTest, CharactersWithoutInkAreListedAtTheEnd) {
  const std::u16string inkless(test::kInklessCharacters);
  ASSERT_EQ(inkless.size(), 2u);
  const std::u16string listed = u"\n\n-적용되지 않은 문자-\n" + std::u16string(test::kInklessCharactersShown);
  struct Case {
    std::u16string subset;
    int applied;
    std::u16string message;
  };
  // Before the character drawn, after it (the last of the run), and with none drawn at all.
  const Case cases[] = {
      {u"가" + inkless + u"/", 1, u"4개중 1개가 적용되었습니다." + listed},
      {u"A" + inkless, 1, u"3개중 1개가 적용되었습니다." + listed},
      {inkless, 0, u"2개중 0개가 적용되었습니다." + listed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.subset));
    messages.shown.clear();
    ASSERT_TRUE(set->BuildSubset(c.subset));
    const ApplyResult result = Run();
    EXPECT_EQ(result.applied, c.applied);
    EXPECT_EQ(result.notApplied, inkless);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, c.message);
    EXPECT_EQ(Files().size(), static_cast<std::size_t>(c.applied) + 1);
  }
}

TEST_F(ApplyTest, AnEmptySubsetWritesHeaderForeignItemsAndFooter) {
  WriteOldCatalogue(FormatItemLine(u"hi", u"false", u"abc"));
  EXPECT_FALSE(set->BuildSubset(u"   "));
  Run();
  EXPECT_EQ(Catalogue(),
            u"<images>\r\n\t<version>0000021</version>\r\n\t<tab name=\"my emoticon\">\r\n"
            u"\t\t<item name=\"/hi\" reference=\"false\">abc</item>\r\n"
            u"\t</tab>\r\n</images>\r\n");
  EXPECT_EQ(messages.shown.at(0).text, u"0개가 적용되었습니다.");
}

TEST_F(ApplyTest, TheDefaultSubsetAdvancesTheIndicatorEightTimes) {
  set->BuildSubset();
  ASSERT_EQ(set->Colours().size(), 2906u);
  const ApplyResult result = Run();
  EXPECT_EQ(progress.steps, 8);  // a step of 323
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 100, 0}));
  EXPECT_EQ(result.applied + static_cast<int>(result.notApplied.size()), 2905);
  EXPECT_EQ(messages.shown.at(0).text, test::kDefaultSubsetApplied);
}

// The slash gets no picture, but it is a character of the subset the indicator runs over.
TEST_F(ApplyTest, TheSlashCountsTowardsTheIndicator) {
  ASSERT_TRUE(set->BuildSubset(u"/abcdefghi"));
  Run();
  EXPECT_EQ(progress.steps, 5);  // a step of 2
}

// The pictures are written by threads of their own while the next are drawn; written in turn on
// the calling thread instead, the same run gives the same files byte for byte under the same
// names, the same catalogue, result, messages and progress: the whole default subset in each
// smoothing, and with pictures that cannot be written (so that the count in the names shifts),
// by one writer and by several.
TEST_F(ApplyTest, TheWritersWriteWhatTheSequentialPathWrites) {
  struct Case {
    const char* name;
    gdi::BYTE quality;
    std::uint32_t failEvery;  // the pictures whose bytes' checksum is a multiple of it cannot be written; 0: none
  };
  const Case cases[] = {
      {"no smoothing", NONANTIALIASED_QUALITY, 0},
      {"standard smoothing", ANTIALIASED_QUALITY, 0},
      {"ClearType", CLEARTYPE_QUALITY, 0},
      {"some pictures fail", ANTIALIASED_QUALITY, 300},
  };
  struct Outcome {
    ApplyResult result;
    std::map<std::string, std::string> files;  // the folder's files but the lock and the backup
    std::vector<std::u16string> messages;
    RecordingProgress progress;
  };
  // The same character fails however its file is named and whichever thread writes it.
  struct Pictures {
    std::mutex mutex;
    std::set<NativeFile> open;
  };
  for (const Case& c : cases) {
    state->SetQuality(c.quality);
    const auto applyInto = [&](const std::string& folderName, int writers) {
      const fs::path into = dir.path() / c.name / folderName;
      fs::create_directories(into);
      auto pictures = std::make_shared<Pictures>();
      FileCalls failing = FileCalls::System();
      failing.open = [pictures](const FolderEntry& entry, NativeFile& file) {
        const auto error = FileCalls::System().open(entry, file);
        if (!error && entry.name().string().starts_with("_QV!")) {
          const std::lock_guard lock(pictures->mutex);
          pictures->open.insert(file);
        }
        return error;
      };
      failing.write = [pictures, every = c.failEvery](NativeFile file, const void* data, std::size_t size, std::size_t& written) {
        bool picture = false;
        {
          const std::lock_guard lock(pictures->mutex);
          picture = pictures->open.erase(file) > 0;
        }
        const std::string_view bytes(static_cast<const char*>(data), size);
        if (picture && every > 0 && Crc32Mpeg2(bytes) % every == 0) return std::make_error_code(std::errc::io_error);
        return FileCalls::System().write(file, data, size, written);
      };
      test::ScriptedMessageBox shown;
      EmoticonSet emoticons(colours, slash, random, CatalogueContext{into, shown, failing});
      emoticons.BuildSubset();
      Outcome outcome;
      std::int32_t clock = 1765800000;
      outcome.result =
          emoticons.Apply(ApplyInputs{{*state, colours, slash}, outcome.progress, [&clock] { return ++clock; }, writers});
      for (const auto& entry : fs::directory_iterator(into))
        outcome.files[entry.path().filename().string()] = test::ReadBytes(entry.path());
      outcome.files.erase(kFolderLockFileName);
      for (const auto& message : shown.shown) outcome.messages.push_back(message.text);
      return outcome;
    };
    const Outcome sequential = applyInto("sequential", 0);
    EXPECT_TRUE(sequential.result.catalogueWritten) << c.name;
    EXPECT_EQ(sequential.files.size(), static_cast<std::size_t>(sequential.result.applied) + 1) << c.name;  // and the catalogue
    EXPECT_EQ(static_cast<bool>(sequential.result.pictureError), c.failEvery > 0) << c.name;
    for (const int writers : {1, 4}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(writers) + " writers");
      const Outcome pipelined = applyInto(std::to_string(writers) + " writers", writers);
      EXPECT_TRUE(pipelined.result.catalogueWritten);
      EXPECT_EQ(pipelined.result.applied, sequential.result.applied);
      EXPECT_EQ(pipelined.result.notApplied, sequential.result.notApplied);
      EXPECT_EQ(pipelined.result.pictureError, sequential.result.pictureError);
      EXPECT_EQ(pipelined.messages, sequential.messages);
      EXPECT_EQ(pipelined.progress.steps, sequential.progress.steps);
      EXPECT_EQ(pipelined.progress.positions, sequential.progress.positions);
      EXPECT_EQ(pipelined.progress.states, sequential.progress.states);
      EXPECT_TRUE(pipelined.files == sequential.files);  // names and bytes
    }
    // The catalogue, whose lines were made while the pictures were drawn, names every one.
    const std::u16string text = Utf16FromLeBytes(std::string_view(sequential.files.at(std::string("emoticons_u.sm"))).substr(2));
    std::size_t items = 0;
    for (std::size_t at = text.find(u"<item "); at != std::u16string::npos; at = text.find(u"<item ", at + 1)) ++items;
    EXPECT_EQ(items, static_cast<std::size_t>(sequential.result.applied)) << c.name;
  }
}

TEST_F(ApplyTest, ACatalogueThatCannotBeWrittenLeavesTheAccountAsItWas) {
  WriteOldCatalogue(FormatItemLine(u"가", u"false", u"_QV!DEADBEEF"));
  test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "old");
  const std::string before = test::ReadBytes(CataloguePath(folder));
  calls.rename = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::permission_denied); };
  set = std::make_unique<EmoticonSet>(colours, slash, random, CatalogueContext{folder, messages, calls});
  set->BuildSubset(u"가나");
  const ApplyResult result = Run();
  EXPECT_FALSE(result.catalogueWritten);
  EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm", "_QV!DEADBEEF.bmp"}));
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(
      messages.shown[0].text,
      u"이모티콘 목록 파일(emoticons_u.sm)을 저장할 수 없습니다.\n파일에 쓸 권한이 없습니다.\n기존 목록은 바뀌지 않았습니다.");
}

TEST_F(ApplyTest, AMissingEmoticonFolderIsMade) {
  fs::remove_all(folder);
  set->BuildSubset(u"가");
  EXPECT_EQ(Run().applied, 1);
  EXPECT_TRUE(fs::exists(CataloguePath(folder)));
}

// The names a run of two characters gives its pictures when they are free: CRC-32/MPEG-2 of the
// face name "나눔고딕" in code page 949, the count applied before and the clock, which starts at
// 1765800001 here ("01765800001", then "11765800002"). Worked out apart from this program.
constexpr std::u16string_view kFirstPicture = u"_QV!DA82C332.bmp";
constexpr std::u16string_view kSecondPicture = u"_QV!2E6D6205.bmp";

TEST_F(ApplyTest, NamesEachPictureForTheFaceTheCountAndTheTime) {
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  ASSERT_EQ(Run().applied, 2);
  EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm", Utf16ToUtf8(kFirstPicture), Utf16ToUtf8(kSecondPicture)}));
}

// A writer fails on a picture while another has already written the picture after it under the
// name it would have had after a written one: that file goes again, and the later picture is
// named as the pictures written one after another name it.
TEST_F(ApplyTest, AFailureOnOneWriterRenamesWhatTheOthersWroteAfterIt) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable closed;
    std::set<NativeFile> pictures;
    bool laterWritten = false;
  };
  const auto run = [&](const fs::path& into, int writers) {
    fs::create_directories(into);
    auto shared = std::make_shared<Shared>();
    FileCalls failing = FileCalls::System();
    failing.open = [shared, writers](const FolderEntry& entry, NativeFile& file) {
      if (entry.name() == Utf16ToPath(kFirstPicture)) {
        // Fails only once a later picture is whole on the disk, when there is another writer.
        std::unique_lock lock(shared->mutex);
        if (writers > 1) shared->closed.wait_for(lock, std::chrono::seconds(120), [&] { return shared->laterWritten; });
        return std::make_error_code(std::errc::io_error);
      }
      const auto error = FileCalls::System().open(entry, file);
      if (!error && entry.name().string().starts_with("_QV!")) {
        const std::lock_guard lock(shared->mutex);
        shared->pictures.insert(file);
      }
      return error;
    };
    failing.close = [shared](NativeFile file) {
      // Let go of the descriptor before closing it: another writer may open a file under its
      // number at once.
      bool picture = false;
      {
        const std::lock_guard lock(shared->mutex);
        picture = shared->pictures.erase(file) > 0;
      }
      const auto error = FileCalls::System().close(file);
      if (picture) {
        const std::lock_guard lock(shared->mutex);
        shared->laterWritten = true;
        shared->closed.notify_all();
      }
      return error;
    };
    test::ScriptedMessageBox shown;
    EmoticonSet emoticons(colours, slash, random, CatalogueContext{into, shown, failing});
    EXPECT_TRUE(emoticons.BuildSubset(u"가나다라"));
    RecordingProgress steps;
    std::int32_t clock = 1765800000;
    const ApplyResult result =
        emoticons.Apply(ApplyInputs{{*state, colours, slash}, steps, [&clock] { return ++clock; }, writers});
    EXPECT_EQ(shared->laterWritten, true);
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(into))
      files[entry.path().filename().string()] = test::ReadBytes(entry.path());
    files.erase(kFolderLockFileName);
    return std::make_pair(result, files);
  };
  const auto [sequential, sequentialFiles] = run(dir.path() / "sequential", 0);
  EXPECT_EQ(sequential.applied, 3);
  EXPECT_EQ(sequential.notApplied, u"가");
  EXPECT_EQ(sequential.pictureError, std::errc::io_error);
  // 나, the first picture written, has the name of count 0 at its own time, not kSecondPicture
  // (count 1): "01765800002", worked out apart from this program.
  EXPECT_TRUE(sequentialFiles.contains("_QV!D7C1E5EB.bmp"));
  EXPECT_FALSE(sequentialFiles.contains(Utf16ToUtf8(kSecondPicture)));
  for (const int writers : {2, 3}) {
    SCOPED_TRACE(std::to_string(writers) + " writers");
    const auto [pipelined, pipelinedFiles] = run(dir.path() / std::to_string(writers), writers);
    EXPECT_EQ(pipelined.applied, sequential.applied);
    EXPECT_EQ(pipelined.notApplied, sequential.notApplied);
    EXPECT_EQ(pipelined.pictureError, sequential.pictureError);
    EXPECT_TRUE(pipelinedFiles == sequentialFiles);  // the picture first written under count 1 is gone
  }
}

// The characters are drawn in the font's own square straight away; when one turns out to need
// more room (here the effects at the smallest size), what was drawn goes and every character is
// drawn again in the square that holds them all: the same pictures as drawn in it from the start,
// nothing left of the first pictures, and the indicator steps once for each step of the run.
TEST_F(ApplyTest, WhenACharacterNeedsMoreRoomEveryPictureIsDrawnInTheSquareThatHoldsThemAll) {
  UseFont(test::kNanumGothic, -kSmallestPixelSize);
  GlyphEffects effects = NoEffects();
  effects.outline = kLargestEffect;
  effects.shadow = kLargestEffect;
  const std::u16string subset = u"abcdefghij가";
  ASSERT_TRUE(set->BuildSubset(subset));
  const GlyphSources sources{*state, colours, slash, &effects};
  const GlyphSquare own(FontSquareSide(*state));
  const GlyphSquare holding = GlyphSquareFor(sources, subset);
  ASSERT_NE(holding, own);  // the case at hand

  // Each picture as drawn in the square that holds them all.
  std::multiset<std::string> expected;
  {
    gdi::BITMAPINFOHEADER header = GlyphSquareHeader(holding);
    const gdi::BitmapHandle square = gdi::CreateDIBSection(header);
    const gdi::DcHandle dc = gdi::CreateCompatibleDC();
    ASSERT_TRUE(square && dc);
    gdi::SelectObject(*dc, square.get());
    for (const char16_t c : subset) {
      std::vector<std::uint8_t> file;
      ASSERT_TRUE(RenderGlyph(set.get(), holding, header, c, *dc, sources) && EncodeBitmapFile(file, *square, *dc, header));
      expected.emplace(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(BitmapFileSize(header)));
    }
  }
  for (const int writers : {0, 2}) {
    SCOPED_TRACE(std::to_string(writers) + " writers");
    fs::remove_all(folder);
    fs::create_directories(folder);
    progress = RecordingProgress();
    const ApplyResult result = set->Apply(ApplyInputs{sources, progress, [this] { return ++time; }, writers});
    EXPECT_EQ(result.applied, static_cast<int>(subset.size()));
    EXPECT_TRUE(result.notApplied.empty());
    EXPECT_EQ(progress.steps, 5);  // a step of 2 over 11 characters
    std::multiset<std::string> pictures;
    for (const std::string& name : Files()) {
      if (name != "emoticons_u.sm") pictures.insert(test::ReadBytes(folder / name));
    }
    EXPECT_TRUE(pictures == expected);
    std::size_t items = 0;
    const std::u16string catalogue = Catalogue();
    for (std::size_t at = catalogue.find(u"<item "); at != std::u16string::npos; at = catalogue.find(u"<item ", at + 1)) ++items;
    EXPECT_EQ(items, subset.size());
  }
}

// A character too narrow to have a picture (wide letter spacing) is a character not applied,
// never a file error, and takes no name from those after it.
TEST_F(ApplyTest, CharactersTooNarrowForAPictureAreNotAppliedAndTakeNoName) {
  state->SetLetterSpacing(6);
  ASSERT_TRUE(set->BuildSubset(u"!'.가"));
  const ApplyResult result = Run();
  EXPECT_EQ(result.applied, 1);
  EXPECT_EQ(result.notApplied, u"!'.");
  EXPECT_FALSE(result.pictureError);
  ASSERT_EQ(messages.shown.size(), 1u);  // no warning about the files
  EXPECT_EQ(messages.shown[0].text, u"4개중 1개가 적용되었습니다.\n\n-적용되지 않은 문자-\n!'.");
  // 가 is the first picture written: count 0, at the first time read.
  EXPECT_TRUE(Files().contains(Utf16ToUtf8(kFirstPicture)));
}

// A name that appears between the folder's listing and the picture's creation (another program's
// file) is passed over like one listed.
TEST_F(ApplyTest, ANameTakenWhileThePictureIsCreatedIsPassedOver) {
  bool raced = false;
  calls.open = [&raced](const FolderEntry& entry, NativeFile& file) {
    if (entry.Path().filename() == Utf16ToPath(kFirstPicture) && !raced) {
      raced = true;
      return std::make_error_code(std::errc::file_exists);
    }
    return FileCalls::System().open(entry, file);
  };
  set = std::make_unique<EmoticonSet>(colours, slash, random, CatalogueContext{folder, messages, calls});
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  const ApplyResult result = Run();
  ASSERT_TRUE(raced);
  EXPECT_EQ(result.applied, 2);
  EXPECT_FALSE(result.pictureError);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"2개가 적용되었습니다.");
  EXPECT_EQ(Files().size(), 3u);
}

// An old picture that is gone by the time it is removed (the user or another program removed
// it) is no failure.
TEST_F(ApplyTest, AnOldPictureAlreadyGoneIsNoFailure) {
  WriteOldCatalogue(FormatItemLine(u"가", u"false", u"_QV!DEADBEEF"));
  test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "old");
  calls.unlink = [](const FolderEntry& entry) {
    const std::error_code removed = FileCalls::System().unlink(entry);
    if (removed || entry.Path().filename() != "_QV!DEADBEEF.bmp") return removed;
    return std::make_error_code(std::errc::no_such_file_or_directory);
  };
  set = std::make_unique<EmoticonSet>(colours, slash, random, CatalogueContext{folder, messages, calls});
  ASSERT_TRUE(set->BuildSubset(u"가"));
  const ApplyResult result = Run();
  EXPECT_FALSE(result.oldPictureError);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, u"1개가 적용되었습니다.");
  EXPECT_FALSE(fs::exists(folder / "_QV!DEADBEEF.bmp"));
}

// Written in turn and by writers alike.
TEST(PicturePipelineTest, NothingToWriteTakesNoName) {
  for (const int writers : {0, 2}) {
    SCOPED_TRACE(std::to_string(writers) + " writers");
    test::TempDir dir;
    const Folder folder(dir.path());
    PictureNamer namer(TakenPictureNames(), u"Face", [] { return 1765800000; });
    PicturePipeline pipeline(folder, namer, FileCalls::System(), writers);
    // More than the names of one count that are tried in a row.
    for (int i = 0; i < 100; ++i) pipeline.Put(std::nullopt, 0);
    pipeline.Put(std::vector<std::uint8_t>{'B', 'M'}, 2);
    const auto names = pipeline.Finish();
    ASSERT_EQ(names.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(names[i]);
    ASSERT_TRUE(names[100]);
    EXPECT_EQ(*names[100], GeneratedFileNameAscii(GeneratedNameNumber("Face", 0, 1765800000)));
    EXPECT_EQ(test::ReadBytes(dir.path() / (*names[100] + ".bmp")), "BM");
    EXPECT_FALSE(pipeline.FirstError());
  }
}

TEST(PicturePipelineTest, NamesThatAllTurnOutTakenGiveUpWithTheCause) {
  for (const int writers : {0, 2}) {
    SCOPED_TRACE(std::to_string(writers) + " writers");
    test::TempDir dir;
    const Folder folder(dir.path());
    FileCalls calls = FileCalls::System();
    calls.open = [](const FolderEntry&, NativeFile&) { return std::make_error_code(std::errc::file_exists); };
    PictureNamer namer(TakenPictureNames(), u"Face", [] { return 1765800000; });
    PicturePipeline pipeline(folder, namer, calls, writers);
    pipeline.Put(std::vector<std::uint8_t>{'B', 'M'}, 2);
    pipeline.Put(std::vector<std::uint8_t>{'B', 'M'}, 2);
    const auto names = pipeline.Finish();
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(pipeline.FirstError(), std::errc::file_exists);
  }
}

// A name given back is free again, and every other name stays as it was: the table against a plain
// set, over numbers that crowd into few slots.
TEST(TakenPictureNamesTest, NamesGivenBackAreFreeAndTheOthersStayTaken) {
  TakenPictureNames taken;
  std::set<std::uint32_t> model;
  std::uint32_t seed = 7;
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int step = 0; step < 20000; ++step) {
    const std::uint32_t number = next() % 300;
    if (next() % 3 == 0 && model.contains(number)) {
      taken.GiveBack(number);
      model.erase(number);
    } else {
      ASSERT_EQ(taken.Take(number), model.insert(number).second) << "step " << step << ", number " << number;
    }
  }
  for (std::uint32_t number = 0; number < 300; ++number) EXPECT_EQ(taken.Take(number), !model.contains(number)) << number;
}

// The messenger's system compares names without regard to case: a name taken in another case is
// taken (as an old picture it goes once the new catalogue is in place).
TEST_F(ApplyTest, ANameTakenInAnotherCaseIsPassedOver) {
  test::WriteBytes(folder / "_qv!Da82c332.BMP", "someone's");
  ASSERT_TRUE(set->BuildSubset(u"가"));
  ASSERT_EQ(Run().applied, 1);
  // Count 0 at the next second: "나눔고딕" in code page 949, "0" and "1765800002".
  const std::u16string next = GeneratedFileName("\xB3\xAA\xB4\xAE\xB0\xED\xB5\xF1", 0, 1765800002) + u".bmp";
  EXPECT_NE(next, kFirstPicture);
  EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm", Utf16ToUtf8(next)}));
}

TEST_F(ApplyTest, LinksAtTheNamesItWillGenerateAreNeverWrittenThrough) {
  const fs::path outside = dir.path() / "outside";
  test::WriteBytes(outside, "precious");
  test::WriteBytes(dir.path() / "outside2", "precious too");
  // The first character would be named for count 0 at time + 1, the second for count 1 at time + 2.
  // Windows may refuse symbolic links (Wine cannot make them; Windows needs a privilege).
  std::error_code linkRefused;
  fs::create_symlink(outside, folder / Utf16ToPath(kFirstPicture), linkRefused);
#if !defined(_WIN32)
  ASSERT_FALSE(linkRefused) << linkRefused.message();
#endif
  fs::create_hard_link(dir.path() / "outside2", folder / Utf16ToPath(kSecondPicture));
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  EXPECT_EQ(Run().applied, 2);

  EXPECT_EQ(test::ReadBytes(outside), "precious");
  EXPECT_EQ(test::ReadBytes(dir.path() / "outside2"), "precious too");
  const std::u16string catalogue = Catalogue();
  int pictures = 0;
  for (std::size_t at = catalogue.find(u"\t\t<item"); at != std::u16string::npos; at = catalogue.find(u"\t\t<item", at + 1)) {
    const auto item = ParseItemLine(catalogue.substr(at, catalogue.find(u"\r\n", at) - at));
    ASSERT_TRUE(item);
    const fs::path picture = folder / Utf16ToPath(item->file + u".bmp");
    EXPECT_EQ(fs::symlink_status(picture).type(), fs::file_type::regular) << picture;
    EXPECT_EQ(fs::hard_link_count(picture), 1u) << picture;
    EXPECT_TRUE(test::ReadBitmap(test::ReadBytes(picture))) << picture;  // a whole picture of its own
    ++pictures;
  }
  EXPECT_EQ(pictures, 2);
}

TEST_F(ApplyTest, AFailedRunInTheSameSecondLeavesEveryOldPicture) {
  // The old run's picture has exactly the name that this run generates first.
  const std::u16string taken(kFirstPicture);
  WriteOldCatalogue(FormatItemLine(u"가", u"false", taken.substr(0, taken.size() - 4)));
  test::WriteBytes(folder / Utf16ToPath(taken), "old picture");
  const std::string before = test::ReadBytes(CataloguePath(folder));
  calls.rename = [](const fs::path&, const fs::path&) { return std::make_error_code(std::errc::io_error); };
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  EXPECT_FALSE(Run().catalogueWritten);
  EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), before);
  EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm", Utf16ToUtf8(taken)}));
  EXPECT_EQ(test::ReadBytes(folder / Utf16ToPath(taken)), "old picture");

  // Once the catalogue can be written, the new pictures replace the old one under new names.
  calls.rename = FileCalls::System().rename;
  time -= 2;
  EXPECT_TRUE(Run().catalogueWritten);
  EXPECT_FALSE(fs::exists(folder / Utf16ToPath(taken)));
  EXPECT_EQ(Catalogue().find(taken.substr(0, taken.size() - 4)), std::u16string::npos);
  EXPECT_EQ(Files().size(), 3u);
}

TEST_F(ApplyTest, PicturesThatCannotBeClosedWholeAreNotApplied) {
  // Every close of a picture fails, as on a network share that lost the data. The pictures are
  // written by several threads: a descriptor is let go before it is closed, since another thread
  // may open a file under its number at once.
  struct Pictures {
    std::mutex mutex;
    std::set<NativeFile> open;
  };
  auto pictures = std::make_shared<Pictures>();
  calls.open = [pictures](const fs::path& path, NativeFile& file) {
    const auto error = FileCalls::System().open(path, file);
    if (!error && path.filename().string().find("_QV!") != std::string::npos) {
      const std::lock_guard lock(pictures->mutex);
      pictures->open.insert(file);
    }
    return error;
  };
  calls.close = [pictures](NativeFile file) {
    bool picture = false;
    {
      const std::lock_guard lock(pictures->mutex);
      picture = pictures->open.erase(file) > 0;
    }
    const auto error = FileCalls::System().close(file);
    return picture ? std::make_error_code(std::errc::io_error) : error;
  };
  ASSERT_TRUE(set->BuildSubset(u"가나"));
  const ApplyResult result = Run();
  EXPECT_EQ(result.applied, 0);
  EXPECT_EQ(result.notApplied, u"가나");
  EXPECT_EQ(result.pictureError, std::errc::io_error);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, u"2개중 0개가 적용되었습니다.\n\n-적용되지 않은 문자-\n가나");
  EXPECT_EQ(messages.shown[1].text, u"일부 이모티콘 그림 파일을 저장할 수 없습니다.\n디스크 입출력 오류가 발생했습니다.");
  EXPECT_EQ(messages.shown[1].flags, MB_ICONWARNING | MB_OK);
  EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm"}));
}

TEST_F(ApplyTest, AForeignNameOfTwelveCharactersSurvivesEveryRewrite) {
  const std::u16string twelve = u"abcdefghijkl";
  WriteOldCatalogue(FormatItemLine(twelve, u"false", u"mine"));
  test::WriteBytes(folder / "mine.bmp", "picture");
  ASSERT_TRUE(set->BuildSubset(u"가"));
  const std::u16string kept = FormatItemLine(u"/" + twelve, u"false", u"mine");
  for (int run = 0; run < 2; ++run) {
    Run();
    EXPECT_NE(Catalogue().find(kept), std::u16string::npos) << "apply " << run;
  }
  EXPECT_TRUE(set->RemoveGenerated());
  EXPECT_EQ(Catalogue(), std::u16string(kCatalogueHeader) + kept + std::u16string(kCatalogueFooter));
  EXPECT_TRUE(fs::exists(folder / "mine.bmp"));
}

TEST_F(ApplyTest, EveryOperationRefusesAFolderThatStaysBusy) {
  WriteOldCatalogue(FormatItemLine(u"a", u"false", u"f1") + FormatItemLine(u"가", u"false", u"_QV!DEADBEEF"));
  test::WriteBytes(folder / "_QV!DEADBEEF.bmp", "old");
  test::WriteBytes(folder / "f1.bmp", "old");
  const std::string before = test::ReadBytes(CataloguePath(folder));
  const FolderLock other(folder, kFolderLockFileName, std::chrono::milliseconds(0));
  ASSERT_TRUE(other.held());
  set = std::make_unique<EmoticonSet>(colours, slash, random,
                                      CatalogueContext{folder, messages, calls, std::chrono::milliseconds(0)});
  set->BuildSubset(u"가나");
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"apply", [&] { EXPECT_FALSE(Run().catalogueWritten); }},
      {"remove", [&] { EXPECT_FALSE(set->RemoveGenerated()); }},
      {"check",
       [&] {
         EXPECT_FALSE(CheckExistingEmoticons(CatalogueContext{folder, messages, calls, std::chrono::milliseconds(0)}));
       }},
  };
  for (const auto& [name, operation] : operations) {
    messages.shown.clear();
    operation();
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].text, u"다른 프로그램이 이 계정의 이모티콘 폴더를 사용하고 있습니다.\n잠시 후 다시 시도하세요.")
        << name;
    EXPECT_EQ(messages.shown[0].flags, MB_ICONERROR | MB_OK) << name;
    EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), before) << name;
    EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm", "_QV!DEADBEEF.bmp", "f1.bmp"})) << name;
  }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// A catalogue whose start is damaged is read whole when what it holds can be told, and refused
// when not: Apply and Remove then change nothing and say how to restore it from its backup.
// Comments, processing instructions and CDATA sections are carried byte for byte.
TEST_F(ApplyTest, ADamagedCatalogueIsReadWholeOrRefusedAndMarkupIsCarriedAsItStands) {
  std::u16string items;
  std::u16string kept;
  for (int i = 0; i < 50; ++i) {
    const std::u16string n = Utf8ToUtf16(std::to_string(i));
    items += FormatItemLine(u"n" + n, u"false", u"pic" + n);
    kept += FormatItemLine(u"/n" + n, u"false", u"pic" + n);
  }
  const std::u16string header(kCatalogueHeader);
  const std::u16string footer(kCatalogueFooter);
  const std::string good = test::Utf16Le(header + items + footer);
  std::string overwritten = good;
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < 512; ++i) overwritten[i] = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  const std::string png = "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 21) +
                          std::string(300, '\x5A');
  std::string badCodePage = Utf16ToAnsi(header + items + footer);
  badCodePage.insert(badCodePage.find("pic7"), "\xB0\x20");
  ASSERT_TRUE(set->BuildSubset(u"가"));

  const std::pair<const char*, std::string> refused[] = {
      {"the first 512 bytes overwritten", overwritten},
      {"FF FE before UTF-16BE", "\xFF\xFE" + test::Utf16Be(header + items + footer, false)},
      {"a picture written over it", png},
      {"code page bytes that CP949 does not define", badCodePage},
  };
  for (const auto& [what, bytes] : refused) {
    test::WriteBytes(CataloguePath(folder), bytes);
    for (const bool apply : {true, false}) {
      SCOPED_TRACE(std::string(what) + (apply ? ", apply" : ", remove"));
      messages.shown.clear();
      EXPECT_FALSE(apply ? Run().catalogueWritten : set->RemoveGenerated());
      ASSERT_EQ(messages.shown.size(), 1u);
      const std::u16string& message = messages.shown[0].text;
      EXPECT_TRUE(message.starts_with(u"이모티콘 목록 파일(emoticons_u.sm)을 읽을 수 없어 저장하지 않았습니다.\n"))
          << Utf16ToUtf8(message);
      EXPECT_NE(message.find(u"(emoticons_u.sm.bak)"), std::u16string::npos) << Utf16ToUtf8(message);
      EXPECT_TRUE(message.ends_with(u"\n기존 목록과 이모티콘은 바뀌지 않았습니다.")) << Utf16ToUtf8(message);
      EXPECT_EQ(test::ReadBytes(CataloguePath(folder)), bytes);
      EXPECT_EQ(Files(), (std::set<std::string>{"emoticons_u.sm"}));
    }
  }

  const std::pair<const char*, std::string> readWhole[] = {
      {"a stray byte after FF FE", good.substr(0, 2) + "\x7F" + good.substr(2)},
      {"EF BB BF before FF FE", "\xEF\xBB\xBF" + good},
      {"EF BB BF before UTF-16 without its mark", "\xEF\xBB\xBF" + good.substr(2)},
  };
  for (const auto& [what, bytes] : readWhole) {
    test::WriteBytes(CataloguePath(folder), bytes);
    EXPECT_TRUE(set->RemoveGenerated()) << what;
    EXPECT_EQ(Catalogue(), header + kept + footer) << what;
  }

  const std::u16string markup =
      u"\t\t<item name=\"cd\" reference=\"false\"><![CDATA[pic_cd]]></item>\r\n"
      u"\t\t<!-- <item name=\"off\" reference=\"false\">x</item> -->\r\n"
      u"\t\t<item name=\"c\" reference=\"false\">pic_c<!-- a < b --></item>\r\n"
      u"\t\t<?note <item?>\r\n"
      u"\t\t<item name=\"p\" reference=\"false\"><?note x?>pic_p</item>\r\n";
  WriteOldCatalogue(FormatItemLine(u"a", u"false", u"pa") + markup);
  EXPECT_TRUE(set->RemoveGenerated());
  const std::u16string carried = FormatItemLine(u"/a", u"false", u"pa") + markup;
  EXPECT_EQ(Catalogue(), header + carried + footer);
  EXPECT_TRUE(Run().catalogueWritten);
  EXPECT_TRUE(Catalogue().starts_with(header + carried)) << Utf16ToUtf8(Catalogue());
  EXPECT_TRUE(set->RemoveGenerated());
  EXPECT_EQ(Catalogue(), header + carried + footer);
}

}  // namespace
}  // namespace rf
