/*
 * Loads a file whole, decodes it to UTF-16 and trims its end, asking the caller before accepting a
 * large one. Each refusal travels as a std::error_code, either the read's own or one from the
 * category here. That code later decides between a message and silence.
 */
#include "subset/subset_file.h"

#include <string>
#include <system_error>

#include "platform/read_file.h"
#include "platform/text.h"
#include "platform/text_encoding.h"

namespace rf {

namespace {

// Far beyond any subset: the whole of UTF-16 fits many times over.
constexpr std::size_t kMaxSubsetFileBytes = std::size_t{64} << 20;

class SubsetFileProblemCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "subset file"; }
  // For logs only: the user is told SubsetFileMessage.
  std::string message(int value) const override {
    // An error_code can carry any int, so values outside the enum fall through to the general
    // text.
    switch (static_cast<SubsetFileProblem>(value)) {
      case SubsetFileProblem::NotText:
        return "not a text file";
      case SubsetFileProblem::NoText:
        return "the file holds no text";
      case SubsetFileProblem::Declined:
        return "a large file was declined";
    }
    return "subset file problem";
  }
};

}  // namespace

ResultOr<std::u16string> ReadSubsetFile(const std::filesystem::path& path, const std::function<bool()>& continueLarge) {
  std::string bytes;
  if (const std::error_code error = ReadRegularFile(path, LastLink::Follow, kMaxSubsetFileBytes, bytes)) return error;
  if (bytes.empty()) return SubsetFileProblem::NoText;
  std::optional<DecodedText> decoded = DecodeText(bytes);
  if (!decoded) return SubsetFileProblem::NotText;

  // The size asked about: units of UTF-16 and UTF-8 text, bytes in the code page.
  const std::size_t n = decoded->encoding == TextEncoding::Ansi ? bytes.size() : decoded->text.size();
  if (n == 0) return SubsetFileProblem::NoText;
  // Exactly 8,192 passes unasked, and an empty `continueLarge` counts as no. Trailing blanks still
  // count here: 5,000 two-byte code page characters are 10,000 and ask, but as UTF-16 they are
  // 5,000 and do not.
  if (n > kLargeSubsetFile && !(continueLarge && continueLarge())) return SubsetFileProblem::Declined;

  std::u16string text = std::move(decoded->text);
  if (text.empty()) return SubsetFileProblem::NoText;
  while (!text.empty() && text.back() <= u' ') text.pop_back();
  // Checked after trimming, which also cuts zeros: "ab\0\0" gives "ab", while "a\0b" is refused. A
  // file of blanks alone succeeds with an empty string.
  if (text.find(u'\0') != std::u16string::npos) return SubsetFileProblem::NotText;
  return text;
}

std::optional<std::u16string> SubsetFileMessage(const std::filesystem::path& path, std::error_code cause) {
  if (!cause || cause == SubsetFileProblem::NoText || cause == SubsetFileProblem::Declined) return std::nullopt;
  const std::u16string unreadable = u"서브셋 파일을 읽을 수 없습니다.\n" + PathToUtf16(path);
  if (cause == SubsetFileProblem::NotText) return unreadable + u"\n텍스트 파일이 아니거나 지원하지 않는 인코딩입니다.";
  return unreadable;
}

const std::error_category& SubsetFileProblemCategory() {
  // Categories compare by address, so the comparisons with SubsetFileProblem values need this
  // single instance.
  static const SubsetFileProblemCategoryImpl category;
  return category;
}

}  // namespace rf
