#include "catalogue/catalogue_rewrite.h"

#include <algorithm>
#include <future>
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

CatalogueRewrite::CatalogueRewrite(const Folder& folder, FolderNames& names, ForeignForm form, const FileCalls& calls,
                                   const FolderLock* lock)
    : folder_(folder), names_(names), form_(form), lock_(lock), calls_(calls), path_(CataloguePath(names)) {}

CatalogueRewrite::CatalogueRewrite(const Folder& folder, ForeignForm form, const FileCalls& calls)
    : folder_(folder),
      ownNames_(FolderNames::Listed(folder.path())),
      names_(*ownNames_),
      form_(form),
      lock_(nullptr),
      calls_(calls),
      path_(CataloguePath(names_)) {}

bool CatalogueRewrite::Read() {
  // Stamped before it is read, so that a change while it is read shows too.
  stamp_ = StampOf(path_);
  // The generated items are left out as they are read: a rewrite writes none of them back, and
  // they are thousands. Nor are the bytes kept, but whether there were any.
  read_ = ReadCatalogueFile(path_, EntriesKept::kForeign);
  readBytes_ = !read_.bytes.empty();
  read_.bytes = std::string();
  readError_ = read_.error == std::errc::no_such_file_or_directory ? std::error_code() : read_.error;
  foreignFiles_.clear();
  for (const CatalogueEntry& entry : read_.entries) {
    if (!Kept(entry)) continue;
    if (const std::u16string* file = FileOf(entry)) foreignFiles_.insert(FoldCase(*file));
  }
  return !read_.error && readBytes_;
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

void CatalogueRewrite::ClearOwnLines() {
  ownText_.clear();
  ownLines_ = 0;
}

void CatalogueRewrite::PrepareFiles() {
  backup_.emplace(CatalogueBackupPath(names_), path_, calls_, Durability::kBatched);
  replacement_.emplace(path_, calls_, Durability::kBatched);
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
  // Made at its size at once: a catalogue of thousands of items is hundreds of kilobytes.
  std::vector<std::u16string> lines;
  lines.reserve(foreign.size());
  std::size_t units = kCatalogueHeader.size() + ownText_.size() + kCatalogueFooter.size();
  for (const CatalogueEntry& entry : foreign) units += lines.emplace_back(LineOf(entry)).size();
  CatalogueBytes bytes;
  bytes.Reserve(units);
  bytes.Append(kCatalogueHeader);
  for (const std::u16string& line : lines) bytes.Append(line);
  bytes.Append(ownText_);
  bytes.Append(kCatalogueFooter);
  return std::move(bytes).Take();
}

std::optional<RewriteResult> CatalogueRewrite::CheckCarried(std::string_view bytes,
                                                            const std::vector<CatalogueEntry>& expected) const {
  // Read back as any later run will read it: every foreign entry exactly as it stood, in order,
  // and the own items after them.
  // The own items are only counted: they are thousands, and their entries of no further use.
  const CatalogueRead written = ParseCatalogueBytes(std::string(bytes), EntriesKept::kForeign);
  const std::vector<CatalogueEntry>& foreign = written.entries;
  if (!written.error && foreign == expected && written.generatedLeftOut == ownLines_) return std::nullopt;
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
  // Whether a large catalogue reads back as it must is worked out while it is written and put on
  // the disk: nothing of it is put in place before the answer.
  constexpr std::size_t kCheckedAside = 64 * 1024;
  std::future<std::optional<RewriteResult>> checked;
  if (bytes.size() >= kCheckedAside) {
    try {
      checked = std::async(std::launch::async, [&] { return CheckCarried(bytes, expected); });
    } catch (const std::system_error&) {
      // No thread to be had: checked first, here.
    }
  }
  if (!checked.valid()) {
    if (auto refused = CheckCarried(bytes, expected)) return *refused;
  }
  std::optional<RewriteResult> refused;

  // One sync of each folder puts what the new catalogue names, the catalogue itself and its
  // backup on the disk together, before any of them is put in place.
  const auto syncWritten = [&]() -> std::error_code {
    bool catalogueFolder = false;
    for (const Folder* folder : madeIn) {
      if (const std::error_code error = calls_.syncFolder(*folder)) return error;
      catalogueFolder = catalogueFolder || folder == &folder_ || OnOneFileSystem(*folder, folder_);
    }
    if (!catalogueFolder) {
      if (const std::error_code error = calls_.syncFolder(folder_)) return error;
    }
    if (checked.valid()) refused = checked.get();
    return refused ? refused->error : std::error_code();
  };
  // None made ahead, or one an earlier commit used up (Remove tries again once it has made room).
  if (!replacement_ || replacementUsed_) replacement_.emplace(path_, calls_, Durability::kBatched);
  replacementUsed_ = true;
  RewriteResult result;
  static_cast<CatalogueWriteResult&>(result) =
      WriteCatalogueFile(names_, bytes, calls_, backup_ ? &*backup_ : nullptr, &*replacement_, syncWritten);
  if (refused) return *refused;
  // Then the names that put them in place.
  if (result) result.unsettled = calls_.syncEntries(folder_);
  return result;
}

}  // namespace rf
