#include "catalogue/catalogue_changes.h"

#include "catalogue/operation_messages.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

class CatalogueChangeCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "catalogue change"; }
  std::string message(int) const override { return "the catalogue kept changing while it was rewritten"; }
};

}  // namespace

CatalogueStamp StampOf(const fs::path& file) {
  CatalogueStamp stamp;
  std::error_code ec;
  stamp.type = fs::symlink_status(file, ec).type();
  if (ec || stamp.type != fs::file_type::regular) return stamp;
  stamp.size = fs::file_size(file, ec);
  if (ec) stamp.size = 0;
  stamp.changed = fs::last_write_time(file, ec);
  if (ec) stamp.changed = {};
  return stamp;
}

std::error_code CatalogueKeptChangingError() {
  static const CatalogueChangeCategory category;
  return {1, category};
}

std::u16string CatalogueKeptChangingMessage() {
  return u"이모티콘 목록 파일(emoticons_u.sm)을 다른 프로그램(네이트온)이 계속 바꾸고 있어 저장하지 않았습니다.\n"
         u"네이트온을 종료한 뒤 다시 시도하세요.\n기존 목록과 이모티콘은 바뀌지 않았습니다.";
}

std::u16string CatalogueNotWrittenMessage(std::error_code error) {
  return error == CatalogueKeptChangingError() ? CatalogueKeptChangingMessage() : CatalogueWriteFailedMessage(error);
}

}  // namespace rf
