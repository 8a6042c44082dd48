// Remove: the catalogue rewritten without generated items, then every generated picture deleted.
#include <filesystem>
#include <system_error>
#include <vector>

#include "catalogue/catalogue_rewrite.h"
#include "catalogue/emoticon_set.h"
#include "catalogue/folder_operation.h"
#include "catalogue/generated_files.h"
#include "catalogue/operation_messages.h"

namespace rf {

namespace fs = std::filesystem;

bool EmoticonSet::RemoveGenerated() {
  RewriteResult written;
  std::error_code removal;
  {
    FolderOperation operation(m_context);
    if (!operation) return false;
    const Folder folder(m_context.emoticonFolder);
    CatalogueRewrite rewrite(folder, operation.Names(), ForeignForm::kPrefixed, m_context.fileCalls, &operation.Lock());
    rewrite.Read();
    std::vector<fs::path> generated = operation.GeneratedEntries();
    rewrite.KeepForeignPictures(generated);
    // The catalogue is rewritten before the pictures go, so that a catalogue that cannot be
    // written keeps both its items and their pictures; only a full disk makes the pictures go
    // first, since they are what frees the room.
    written = rewrite.Commit();
    if (!written && IsDiskFull(written.error)) {
      RemoveEntries(folder, generated, m_context.fileCalls);
      written = rewrite.Commit();
    }
    if (written) {
      rewrite.KeepForeignPictures(generated);  // the items of a merged change too
      // Until the new catalogue is known to be on the disk, the old one may come back with a
      // power cut, and its pictures with it.
      removal = written.unsettled ? written.unsettled : RemoveEntries(folder, generated, m_context.fileCalls);
    }
  }
  // The folder's lock is given back before any message waits for the user.
  if (!written) {
    m_context.messages.Show(CatalogueNotWrittenMessage(written.error, written.refusal), MB_ICONERROR | MB_OK);
    return false;
  }
  m_context.messages.Show(u"삭제 완료", MB_ICONINFORMATION | MB_OK);
  if (written.backupFailure) m_context.messages.Show(BackupNotMadeMessage(*written.backupFailure), MB_ICONWARNING | MB_OK);
  if (removal) {
    m_context.messages.Show(OldPicturesNotDeletedMessage(removal), MB_ICONWARNING | MB_OK);
    return false;
  }
  return true;
}

}  // namespace rf
