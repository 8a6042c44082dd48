/*
 * Turns a subset file into text, or into a reason for refusing it and the words for the user.
 * ReadSubsetFile reads, decodes, asks about a large size, trims the end and then looks for zero
 * characters; its refusals go through one lambda that records the reason.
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

}  // namespace

std::optional<std::u16string> ReadSubsetFile(const std::filesystem::path& path, const std::function<bool()>& continueLarge,
                                             SubsetFileProblem* problem) {
  const auto refuse = [problem](SubsetFileProblem why) -> std::optional<std::u16string> {
    if (problem != nullptr) *problem = why;
    return std::nullopt;
  };
  // Reset first, so a variable reused from an earlier call holds None after a success.
  if (problem != nullptr) *problem = SubsetFileProblem::None;
  std::string bytes;
  if (ReadRegularFile(path, LastLink::Follow, kMaxSubsetFileBytes, bytes)) return refuse(SubsetFileProblem::Unreadable);
  if (bytes.empty()) return refuse(SubsetFileProblem::NoText);
  std::optional<DecodedText> decoded = DecodeText(bytes);
  if (!decoded) return refuse(SubsetFileProblem::NotText);

  // The size asked about: units of UTF-16 and UTF-8 text, bytes in the code page.
  const std::size_t n = decoded->encoding == TextEncoding::Ansi ? bytes.size() : decoded->text.size();
  if (n == 0) return refuse(SubsetFileProblem::NoText);
  // Exactly 8,192 passes unasked. An empty continueLarge counts as a no, and is tested before the
  // call because calling it would throw.
  if (n > kLargeSubsetFile && !(continueLarge && continueLarge())) return refuse(SubsetFileProblem::Declined);

  std::u16string text = std::move(decoded->text);
  if (text.empty()) return refuse(SubsetFileProblem::NoText);
  while (!text.empty() && text.back() <= u' ') text.pop_back();
  // Trimming has already cut zeros at the end, so "AB" followed by a zero passes as "AB", while a
  // zero between A and B refuses the file.
  if (text.find(u'\0') != std::u16string::npos) return refuse(SubsetFileProblem::NotText);
  // A file of nothing but blanks arrives here as an empty string, not as a refusal.
  return text;
}

std::optional<std::u16string> SubsetFileMessage(const std::filesystem::path& path, SubsetFileProblem problem) {
  const std::u16string unreadable = u"서브셋 파일을 읽을 수 없습니다.\n" + PathToUtf16(path);
  switch (problem) {
    case SubsetFileProblem::Unreadable:
      return unreadable;
    case SubsetFileProblem::NotText:
      return unreadable + u"\n텍스트 파일이 아니거나 지원하지 않는 인코딩입니다.";
    case SubsetFileProblem::None:
    case SubsetFileProblem::NoText:
    case SubsetFileProblem::Declined:
      break;
  }
  return std::nullopt;
}

}  // namespace rf
