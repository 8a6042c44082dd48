#include "catalogue/folder_operation.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"
#include "platform/entry_status.h"
#include "platform/file_names.h"
#include "platform/text.h"

namespace rf {

namespace fs = std::filesystem;

namespace {

// An account that never stored an emoticon may have no folder yet.
const fs::path& MadeFolder(const fs::path& folder) {
  EnsureRealFolder(folder);
  return folder;
}

}  // namespace

fs::path FolderLockPath(const fs::path& emoticonFolder) {
  return EntryPathIgnoringCase(emoticonFolder, Utf8ToUtf16(kFolderLockFileName));
}

fs::path PictureBackupFolder(const fs::path& emoticonFolder) {
  return EntryPathIgnoringCase(emoticonFolder, kPictureBackupFolderName);
}

FolderOperation::FolderOperation(const CatalogueContext& context, CatalogueUse use)
    : context_(context), lockFile_(FolderLockPath(MadeFolder(context.emoticonFolder))) {
  lock_.emplace(context.emoticonFolder, Utf16ToUtf8(PathToUtf16(lockFile_.filename())), context.lockTimeout);
  if (!lock_->held()) {
    Refuse(FolderLockFailedMessage(lock_->error(), lockFile_));
    return;
  }
  if (const std::error_code handles = CheckSpareFileHandles(kFilesAnOperationOpens)) {
    Refuse(OperationRefusedMessage(handles));
    return;
  }
  // The one look through the folder: what the operation needs to know of its names later, it
  // is told by what it made and removed there since.
  std::error_code ec;
  std::vector<fs::path> names;
  for (FolderEntryName& entry : ListFolderNames(context.emoticonFolder, ec)) {
    names.push_back(entry.name);
    entries_.push_back({std::move(entry.name), entry.type});
  }
  names_.emplace(context.emoticonFolder, names);
  const fs::path catalogue = CataloguePath(*names_);
  // A rewrite of a held catalogue that a run was stopped in the middle of is completed first: the
  // catalogue may hold the start of its new text and the end of its old one.
  const fs::path journal = RewriteJournalPath(catalogue);
  const bool interrupted = names_->Find(PathToUtf16(journal.filename())).has_value();
  if (const Result completed = CompleteInterruptedRewrite(catalogue, context.fileCalls); !completed) {
    Refuse(CatalogueUnusableMessage(catalogue, completed.error));
    return;
  }
  if (interrupted) {
    names_->Gone(journal);
    names_->Made(catalogue);
    std::erase_if(entries_, [&](const ListedEntry& entry) { return entry.name == journal.filename(); });
  }
  std::error_code problem = CheckReplaceableFile(catalogue);
  // Read-only does not keep the check from reading; it is told when a rewrite would follow.
  if (use == CatalogueUse::kReadFirst && problem == FileProblem::kReadOnly) problem.clear();
  if (problem) {
    Refuse(CatalogueUnusableMessage(catalogue, problem));
    return;
  }
  RemoveInterruptedWrites(context.emoticonFolder, entries_, context.fileCalls, &*names_);
  ready_ = true;
}

void FolderOperation::Refuse(std::u16string_view message) {
  lock_.reset();
  context_.messages.Show(message, MB_ICONERROR | MB_OK);
}

// Gives bare names, not paths, as they stood when the operation began; pictures written since are
// not among them.
std::vector<fs::path> FolderOperation::GeneratedEntries() const {
  std::vector<fs::path> generated;
  for (const ListedEntry& entry : entries_) {
    if (IsGeneratedEntry(entry.name, entry.type)) generated.push_back(entry.name);
  }
  return generated;
}

void RemoveInterruptedWrites(const fs::path& folder, std::vector<ListedEntry>& entries, const FileCalls& calls,
                             FolderNames* names) {
  // Without regard to case, like the names they were made beside.
  const std::u16string catalogue(kCatalogueFileName);
  const std::array<std::u16string, 3> prefixes = {FoldCase(TemporaryNamePrefix(Utf16ToPath(catalogue))),
                                                  FoldCase(TemporaryNamePrefix(Utf16ToPath(catalogue + u".bak"))),
                                                  FoldCase(TemporaryNamePrefix(Utf16ToPath(kCatalogueBackupRecordName)))};
  std::erase_if(entries, [&](const ListedEntry& entry) {
    if (entry.type == fs::file_type::directory) return false;
    // Most names are told apart by their first unit, folded as ASCII folds: only the others are
    // looked at whole.
    const auto& native = entry.name.native();
    if (!native.empty() && static_cast<std::uint32_t>(native.front()) < 0x80 &&
        AsciiLower(static_cast<char16_t>(native.front())) != prefixes[0].front()) {
      return false;
    }
    const std::u16string name = FoldCase(PathToUtf16(entry.name));
    bool temporary = false;
    for (const auto& prefix : prefixes) temporary = temporary || std::u16string_view(name).starts_with(prefix);
    if (!temporary || !RemoveEntry(folder / entry.name, calls)) return false;
    if (names != nullptr) names->Gone(entry.name);
    return true;
  });
}

}  // namespace rf
