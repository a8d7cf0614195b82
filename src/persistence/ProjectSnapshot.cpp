/*
 * Captures a project as plain data and writes that data out as a project archive.
 * TakeProjectSnapshot asks the project for its used files and its tag tree while history recording
 * is suspended, and keeps only the files that packableFiles accepts. WriteProjectSnapshot hands
 * those files to RemoveDuplicates and writes the document and the duplicates list into the scratch
 * folder. It then compresses the document, the files and the duplicates list into FileName. The
 * writer only reads the snapshot and the files it names.
 */
#include "persistence/ProjectSnapshot.h"

#include "base/FileOps.h"
#include "base/SonFile.h"
#include "persistence/Duplicates.h"

#include <QSet>

namespace larime::persistence {

namespace {

const QString kDocument = QString::fromLatin1(kDocumentName);
const QString kDuplicates = QString::fromLatin1(kDuplicatesName);

// Files that may travel: regular files (never devices or pipes) under valid bare names, each
// name once.
QList<ArchiveEntry> packableFiles(const TGR32_UsesFileList& List) {
  QList<ArchiveEntry> result;
  // The document's and the duplicates list's names are reserved from the start, so a used file
  // stored under either name is skipped and cannot replace them; names compare case-folded, so
  // "Photo.JPG" and "photo.jpg" count as one and the first wins.
  QSet<QString> names = {kDocument.toCaseFolded(), kDuplicates.toCaseFolded()};
  for (const TUsedFile& item : List) {
    if (item.Source.isEmpty() || !fileExists(item.Source)) continue;
    if (!isValidStoredName(item.Stored)) continue;
    const QString key = item.Stored.toCaseFolded();
    if (names.contains(key)) continue;
    names.insert(key);
    result.append({item.Source, item.Stored});
  }
  return result;
}

}  // namespace

ProjectSnapshot TakeProjectSnapshot(TGR32_CoreProject& Project, TGR32_ProjectSaveType SaveType, int OnlyPageIndex) {
  TGR32_HistorySuspend suspend(Project.History());
  ProjectSnapshot snapshot;
  TGR32_UsesFileList uses;
  Project.GetUsesFile(uses, SaveType, OnlyPageIndex);
  snapshot.files = packableFiles(uses);
  snapshot.document = SonTag(Project.ClassName());
  Project.SaveSonTags(snapshot.document, SaveType, OnlyPageIndex);
  return snapshot;
}

bool WriteProjectSnapshot(const ProjectSnapshot& Snapshot, const QString& FileName, const QString& ScratchFolder,
                          QString* Error) {
  // ScratchFolder is joined directly to bare names below, so it must end with a slash
  // (RecoverySlot passes it through withSlash).
  if (FileName.isEmpty() || ScratchFolder.isEmpty()) {
    if (Error) *Error = QStringLiteral("no file name");
    return false;
  }
  TGR32_UsesFileList files;
  for (const ArchiveEntry& entry : Snapshot.files) files.append({entry.sourcePath, entry.storedName, nullptr});
  const DuplicatePairs duplicates = RemoveDuplicates(files);

  QString message;
  // The duplicates list is written before the document, and either failure stops here; an empty
  // message becomes a generic text naming the document.
  if (!writeFileAtomically(ScratchFolder + kDuplicates, DuplicatesText(duplicates), &message) ||
      !saveSonFile(ScratchFolder + kDocument, Snapshot.document, &message)) {
    if (Error) *Error = message.isEmpty() ? QStringLiteral("%1 cannot be written").arg(kDocument) : message;
    return false;
  }
  QList<ArchiveEntry> entries;
  // Archive order: the document first, then the files, then the duplicates list.
  entries.append({ScratchFolder + kDocument, kDocument});
  for (const TUsedFile& item : files) entries.append({item.Source, item.Stored});
  entries.append({ScratchFolder + kDuplicates, kDuplicates});
  if (!compressArchive(FileName, entries, &message)) {
    if (Error) *Error = message;
    return false;
  }
  return true;
}

}  // namespace larime::persistence
