#include "catalogue/catalogue_changes.h"

#include "catalogue/catalogue_reader.h"
#include "catalogue/operation_messages.h"
#include "platform/entry_status.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

class CatalogueRefusalCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "catalogue refusal"; }
  std::string message(int value) const override {
    switch (static_cast<CatalogueRefusal>(value)) {
      case CatalogueRefusal::KeptChanging:
        return "the catalogue kept changing while it was rewritten";
      case CatalogueRefusal::ItemsChanged:
        return "the catalogue's items changed while they were taken out";
      case CatalogueRefusal::LockLost:
        return "the folder's lock file was removed or replaced meanwhile";
      case CatalogueRefusal::Unreadable:
        return "the catalogue could not be read";
      case CatalogueRefusal::ItemsNotCarried:
        return "some items of the catalogue could not be carried over";
    }
    return "catalogue refusal";
  }
};

const CatalogueRefusalCategory& RefusalCategory() {
  // Error categories compare by address, so every refusal code must refer to this one object.
  static const CatalogueRefusalCategory category;
  return category;
}

constexpr std::u16string_view kNothingChanged = u"\n기존 목록과 이모티콘은 바뀌지 않았습니다.";

}  // namespace

CatalogueStamp StampOf(const fs::path& file) {
  CatalogueStamp stamp;
  std::error_code ec;
  stamp.type = EntryStatus(file, ec).type();
  if (ec || stamp.type != fs::file_type::regular) return stamp;
  stamp.size = EntrySize(file, ec);
  if (ec) stamp.size = 0;
  stamp.changed = EntryWriteTime(file, ec);
  if (ec) stamp.changed = {};
  return stamp;
}

std::error_code MakeErrorCode(CatalogueRefusal refusal) { return {static_cast<int>(refusal), RefusalCategory()}; }

std::u16string CatalogueNotWrittenMessage(std::error_code error, const CatalogueRefusalDetails& details) {
  if (error.category() != RefusalCategory()) return CatalogueWriteFailedMessage(error);
  switch (static_cast<CatalogueRefusal>(error.value())) {
    case CatalogueRefusal::KeptChanging:
      return u"이모티콘 목록 파일(emoticons_u.sm)을 다른 프로그램(네이트온)이 계속 바꾸고 있어 저장하지 않았습니다.\n"
             u"네이트온을 종료한 뒤 다시 시도하세요." +
             std::u16string(kNothingChanged);
    case CatalogueRefusal::Unreadable:
      return u"이모티콘 목록 파일(emoticons_u.sm)을 읽을 수 없어 저장하지 않았습니다.\n" + FileErrorCause(details.readError) +
             u"\n목록 파일을 확인하거나, 같은 폴더의 백업(emoticons_u.sm.bak)을 목록 파일(emoticons_u.sm)에 덮어 복사해 되살린 뒤 "
             u"다시 시도하세요." +
             std::u16string(kNothingChanged);
    case CatalogueRefusal::ItemsNotCarried:
      return u"이모티콘 목록 파일(emoticons_u.sm)의 항목 " + Utf8ToUtf16(std::to_string(details.itemsNotCarried)) +
             u"개를 새 목록에 옮겨 적을 수 없어 저장하지 않았습니다.\n항목이 너무 길거나 쓸 수 없는 문자가 들어 있습니다.\n"
             u"목록 파일에서 그 항목을 고친 뒤 다시 시도하세요." +
             std::u16string(kNothingChanged);
    case CatalogueRefusal::LockLost:
      return u"작업하는 동안 다른 프로그램이 이모티콘 폴더의 잠금 파일(emoticons_u.sm.lock)을 지우거나 바꾸어, 다른 작업과 "
             u"섞이지 않도록 목록을 저장하지 않았습니다.\n다시 시도하세요." +
             std::u16string(kNothingChanged);
    case CatalogueRefusal::ItemsChanged:
      break;
  }
  return CatalogueWriteFailedMessage(error);
}

}  // namespace rf
