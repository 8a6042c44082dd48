#include "catalogue/catalogue_rewrite.h"

#include <algorithm>
#include <map>
#include <utility>

#include "catalogue/catalogue_backups.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

std::u16string LineOf(const CatalogueEntry& entry) {
  if (const auto* item = std::get_if<CatalogueItem>(&entry)) return FormatItemLine(item->name, item->reference, item->file);
  return FormatVerbatimLine(std::get<VerbatimItem>(entry));
}

RewriteResult Refused(CatalogueRefusal refusal, CatalogueRefusalDetails details = {}) {
  RewriteResult result;
  result.error = MakeErrorCode(refusal);
  result.refusal = details;
  return result;
}

}  // namespace

CatalogueRewrite::CatalogueRewrite(const Folder& folder, ForeignForm form, const FileCalls& calls, const FolderLock* lock)
    : folder_(folder), form_(form), lock_(lock), calls_(calls), path_(CataloguePath(folder.path())) {}

bool CatalogueRewrite::Read() {
  // Stamped before it is read, so that a change while it is read shows too.
  stamp_ = StampOf(path_);
  read_ = ReadCatalogueFile(path_);
  readError_ = read_.error == std::errc::no_such_file_or_directory ? std::error_code() : read_.error;
  foreignFiles_.clear();
  for (const CatalogueEntry& entry : read_.entries) {
    if (!Kept(entry)) continue;
    if (const std::u16string* file = FileOf(entry)) foreignFiles_.insert(FoldCase(*file));
  }
  return !read_.error && !read_.bytes.empty();
}

bool CatalogueRewrite::Kept(const CatalogueEntry& entry) const {
  return !IsGenerated(entry) && !(form_ == ForeignForm::kAsRead && takeOut_ && takeOut_(entry));
}

void CatalogueRewrite::KeepForeignPictures(std::vector<fs::path>& names) const {
  std::erase_if(names, [this](const fs::path& name) { return foreignFiles_.contains(FoldCase(PathToUtf16(name.stem()))); });
}

void CatalogueRewrite::ReserveOwnLines(std::size_t count, std::size_t longest) {
  ownText_.reserve(ownText_.size() + count * longest);
}

void CatalogueRewrite::AddOwnLine(std::u16string_view line) {
  ownText_ += line;
  ++ownLines_;
}

void CatalogueRewrite::PrepareFiles() {
  backup_.emplace(CatalogueBackupPath(folder_.path()), path_, calls_);
  replacement_.emplace(path_, calls_);
}

std::vector<CatalogueEntry> CatalogueRewrite::ExpectedForeignEntries() const {
  std::vector<CatalogueEntry> expected;
  for (const CatalogueEntry& entry : read_.entries) {
    if (!Kept(entry)) continue;
    const auto* item = std::get_if<CatalogueItem>(&entry);
    // Foreign items only show when typed with the prefix, so the bare characters are ours.
    if (item != nullptr && form_ == ForeignForm::kPrefixed && !item->name.starts_with(kForeignNamePrefix)) {
      expected.emplace_back(CatalogueItem{kForeignNamePrefix + item->name, item->reference, item->file});
    } else {
      expected.push_back(entry);
    }
  }
  return expected;
}

std::string CatalogueRewrite::NewBytes() const { return BytesOf(ExpectedForeignEntries()); }

std::string CatalogueRewrite::BytesOf(const std::vector<CatalogueEntry>& foreign) const {
  CatalogueBytes bytes;
  bytes.Reserve(kCatalogueHeader.size() + ownText_.size() + kCatalogueFooter.size() + read_.bytes.size());
  bytes.Append(kCatalogueHeader);
  for (const CatalogueEntry& entry : foreign) bytes.Append(LineOf(entry));
  bytes.Append(ownText_);
  bytes.Append(kCatalogueFooter);
  return std::string(bytes.bytes());
}

std::optional<RewriteResult> CatalogueRewrite::CheckCarried(std::string_view bytes,
                                                            const std::vector<CatalogueEntry>& expected) const {
  // Read back as any later run will read it: every foreign entry exactly as it stood, in order,
  // and the own items after them.
  const CatalogueRead written = ParseCatalogueBytes(std::string(bytes));
  std::vector<CatalogueEntry> foreign;
  std::size_t generated = 0;
  for (const CatalogueEntry& entry : written.entries) {
    if (IsGenerated(entry)) {
      ++generated;
    } else {
      foreign.push_back(entry);
    }
  }
  if (!written.error && foreign == expected && generated == ownLines_) return std::nullopt;
  // How many foreign entries read are not among those written.
  std::map<std::u16string, std::size_t> found;
  for (const CatalogueEntry& entry : foreign) ++found[LineOf(entry)];
  std::size_t missing = 0;
  for (const CatalogueEntry& entry : expected) {
    auto at = found.find(LineOf(entry));
    if (at == found.end() || at->second == 0) {
      ++missing;
    } else {
      --at->second;
    }
  }
  return Refused(CatalogueRefusal::ItemsNotCarried, {readError_, std::max<std::size_t>(missing, 1)});
}

RewriteResult CatalogueRewrite::Commit(std::initializer_list<const Folder*> madeIn,
                                       const std::function<bool(const CatalogueRead&)>& stillAsRead) {
  for (int attempt = 0; StampOf(path_) != stamp_; ++attempt) {
    if (attempt == kCatalogueMergeAttempts) return Refused(CatalogueRefusal::KeptChanging);
    Read();
    if (stillAsRead && !stillAsRead(read_)) return Refused(CatalogueRefusal::ItemsChanged);
  }
  if (lock_ != nullptr && !lock_->StillNamed()) return Refused(CatalogueRefusal::LockLost);
  // A catalogue that is there but cannot be read is never replaced by one without its items.
  if (readError_) return Refused(CatalogueRefusal::Unreadable, {readError_, 0});
  const std::vector<CatalogueEntry> expected = ExpectedForeignEntries();
  const std::string bytes = BytesOf(expected);
  if (auto refused = CheckCarried(bytes, expected)) return *refused;

  // What the new catalogue names is on the disk before the catalogue is.
  for (const Folder* folder : madeIn) {
    if (const std::error_code error = calls_.syncFolder(*folder)) {
      RewriteResult result;
      result.error = error;
      return result;
    }
  }
  // None made ahead, or one an earlier commit used up (Remove tries again once it has made room).
  if (!replacement_ || replacementUsed_) replacement_.emplace(path_, calls_);
  replacementUsed_ = true;
  RewriteResult result;
  static_cast<CatalogueWriteResult&>(result) =
      WriteCatalogueFile(folder_.path(), bytes, calls_, backup_ ? &*backup_ : nullptr, &*replacement_);
  if (result) result.unsettled = calls_.syncFolder(folder_);
  return result;
}

}  // namespace rf
