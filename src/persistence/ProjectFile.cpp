/*
 * Saves a project into an archive and opens one in two stages. UnpackProjectFile extracts the
 * archive into a private temporary folder, restores its duplicates and reads the tag tree without
 * touching any project. Load then tries the tree on a scratch project, and only after that clears
 * the open project and moves the staged files into its working folder. Deferred pictures are
 * registered with DeferredFiles and follow the files, and Save writes them out before archiving.
 * The file lock follows each successful project save or load, and LoadFromTemplate reuses the same
 * unpacking for one page.
 */
#include "persistence/ProjectFile.h"

#include "base/Archive.h"
#include "base/DeferredFiles.h"
#include "base/Errors.h"
#include "base/FileOps.h"
#include "base/ProjectDocumentLimits.h"
#include "base/SonFile.h"
#include "engine/EngineTexts.h"
#include "engine/ProjectTempFolder.h"
#include "engine/StoredNames.h"
#include "engine/image/RunStamp.h"
#include "persistence/Duplicates.h"
#include "persistence/ProjectSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace larime::persistence {

namespace {

const QString kDocument = QString::fromLatin1(kDocumentName);

bool setError(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// Pictures this large, stored uncompressed, may stay in the archive until read (DeferPictures).
constexpr qint64 kDeferredPictureBytes = 64 * 1024;

// Lists the pictures left in the archive, each under its own name and those of its duplicates.
void registerDeferred(const QString& FileName, const QString& Folder, const std::vector<ArchiveDeferredEntry>& Entries,
                      const DuplicatePairs& Duplicates) {
  // Made absolute so the registered entries do not depend on the current folder.
  const QString archive = QFileInfo(FileName).absoluteFilePath();
  QHash<QString, const ArchiveDeferredEntry*> byName;
  for (const ArchiveDeferredEntry& entry : Entries) {
    DeferredFiles::instance().add(Folder + entry.name, archive, entry);
    byName.insert(entry.name, &entry);
  }
  // A duplicate of a deferred picture is registered against the kept picture's archive entry; kept
  // names that were extracted normally are not in byName and are skipped.
  for (const auto& [kept, duplicate] : Duplicates)
    if (const ArchiveDeferredEntry* entry = byName.value(kept))
      DeferredFiles::instance().add(Folder + duplicate, archive, *entry);
}

bool unpackDocument(const QString& FileName, const QString& Folder, QStringList& Names, SonTag& Root, QString* Error,
                    const std::atomic<bool>* Stop = nullptr, bool DeferPictures = false) {
  QString message;
  QStringList extracted;
  std::vector<ArchiveDeferredEntry> deferred;
  DeferredUnpack deferral;
  if (DeferPictures) {
    deferral.entries = &deferred;
    // The document and the duplicates list are never deferred, because both are read right after
    // unpacking; a 65536-byte picture qualifies, one of 65535 bytes does not.
    deferral.defer = [](const QString& name, qint64 size) {
      return size >= kDeferredPictureBytes && name != kDocument && name != QLatin1String(kDuplicatesName);
    };
  }
  if (!decompressArchive(FileName, Folder, &message, {}, &extracted, Stop, deferral)) return setError(Error, message);
  // Checked before restoring duplicates, so an archive without the document fails before any link
  // or copy is made.
  if (!extracted.contains(kDocument)) return setError(Error, QStringLiteral("the archive holds no %1").arg(kDocument));
  DuplicatePairs duplicates;
  // Restoring needs the extracted names, and registering the deferred pictures needs the restored
  // pairs, so the order is fixed.
  if (!RestoreDuplicates(Folder, extracted, &message, {}, &duplicates)) return setError(Error, message);
  registerDeferred(FileName, Folder, deferred, duplicates);
  if (!loadSonFile(Folder + kDocument, Root, &message, projectDocumentLimits())) return setError(Error, message);
  // Listed from the folder after the restore, so the names include the restored duplicates.
  Names = folderFiles(Folder);
  return true;
}

// A private folder below this copy's temporary folder for one unpacking, removed with its
// contents when it goes out of scope.
std::unique_ptr<QTemporaryDir> makeStagingFolder(QString* Error) {
  const QString root = ProjectTempRoot();
  if (root.isEmpty()) {
    setError(Error, QStringLiteral("no temporary folder"));
    return nullptr;
  }
  // QTemporaryDir replaces "XXXXXX" with a unique suffix, so concurrent unpackings never share a
  // folder.
  auto folder = std::make_unique<QTemporaryDir>(root + QStringLiteral("unpack-XXXXXX"));
  if (!folder->isValid()) {
    setError(Error, QStringLiteral("the temporary folder cannot be made: %1").arg(folder->errorString()));
    return nullptr;
  }
  return folder;
}

QString withSlash(const QString& path) {
  const QString p = QDir::fromNativeSeparators(path);
  return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

// Reads the tree into a scratch project of the same class: every conversion error, bad value
// and limit of the document shows here, before the open project is touched.
bool tryDocument(const TGR32_CoreProject& Project, const SonTag& Root, const QString& Folder, QString* Error) {
  TGR32_CoreProject scratch;
  scratch.SetRenderedEnable(false);
  scratch.SetDocumentClassName(Project.ClassName());
  try {
    // The scope lives only for the scratch read, which runs with the staging folder.
    TGR32_UnpackFolderScope names(Folder);
    scratch.LoadSonTags(Root);
  } catch (const std::exception& e) {
    return setError(Error, exceptionMessage(e));
  }
  return true;
}

}  // namespace

TGR32_ProjectFile::TGR32_ProjectFile(TGR32_CoreProject& Project) : FProject(Project) {}

bool TGR32_ProjectFile::fail(const QString& Message) {
  FLastError = Message;
  return false;
}

bool TGR32_ProjectFile::Save(const QString& FileName, TGR32_ProjectSaveType SaveType, int OnlyPageIndex, bool NewPath) {
  FLastError.clear();
  if (FileName.isEmpty()) return fail(QStringLiteral("no file name"));
  const QString temp = FProject.TempFolder();
  if (temp.isEmpty()) return fail(QStringLiteral("the project has no working folder"));
  QString message;
  // The archive takes the pictures from their files.
  if (!DeferredFiles::instance().writeOut(temp, &message)) return fail(message);
  const bool written = WriteProjectSnapshot(TakeProjectSnapshot(FProject, SaveType, OnlyPageIndex), FileName, temp,
                                            &message);
  // On failure only LastError changes; the save count, path and saved state stay as they were.
  if (!written) FLastError = message;
  if (written) {
    // Counted for template saves as well, since this does not depend on NewPath.
    FProject.SetSaveCount(FProject.SaveCount() + 1);
    if (NewPath) {
      FProject.SetPath(FileName);
      FProject.SetSaved(true);
      FProject.SetModifed(false);
    }
  }
  // The rebuild runs whether or not the save succeeded.
  FProject.RefreshEvent().Rebuild(QStringLiteral("Project.Save"));
  FProject.ProcessMessages();
  // Acquire releases any lock held on the previous path before locking the new one.
  if (written && NewPath) FLock.Acquire(FileName);
  return written;
}

TUnpackedProjectFile::TUnpackedProjectFile() = default;
// The body runs before the members are destroyed, so the registrations are forgotten before the
// staging QTemporaryDir removes the folder.
TUnpackedProjectFile::~TUnpackedProjectFile() {
  // Pictures not moved into a project go with the staging folder.
  if (!folder.isEmpty()) DeferredFiles::instance().forgetFolder(folder);
}

std::unique_ptr<TUnpackedProjectFile> UnpackProjectFile(const QString& FileName, const QString& DocumentClass,
                                                        QString* Error, const std::atomic<bool>* Stop,
                                                        bool* Stopped, bool DeferPictures) {
  // Reset first so every return leaves a defined value.
  if (Stopped) *Stopped = false;
  if (!fileExists(FileName)) {
    setError(Error, QStringLiteral("%1: not a file").arg(FileName));
    return nullptr;
  }
  auto result = std::make_unique<TUnpackedProjectFile>();
  result->fileName = FileName;
  result->staging = makeStagingFolder(Error);
  if (!result->staging) return nullptr;
  result->folder = withSlash(result->staging->path());
  if (!unpackDocument(FileName, result->folder, result->names, result->root, Error, Stop, DeferPictures)) {
    // A failure counts as stopped only when the stop flag is set, telling a cancelled unpack apart
    // from a bad file.
    if (Stopped) *Stopped = Stop && Stop->load();
    return nullptr;
  }
  // A stop requested after unpacking finished is still honoured: the result is dropped and its
  // staging folder removed with it.
  if (Stop && Stop->load()) {
    if (Stopped) *Stopped = true;
    setError(Error, QString::fromLatin1(kArchiveStopped));
    return nullptr;
  }
  // left(64) bounds how much of an unknown root name goes into the message.
  if (result->root.name() != DocumentClass) {
    setError(Error,
             QStringLiteral("%1 is not a document of this program (%2)").arg(FileName, result->root.name().left(64)));
    return nullptr;
  }
  return result;
}

bool TGR32_ProjectFile::Load(const QString& FileName, bool NewPath) {
  FLastError.clear();
  QString message;
  const std::unique_ptr<TUnpackedProjectFile> unpacked =
      UnpackProjectFile(FileName, FProject.ClassName(), &message, nullptr, nullptr, FDeferPictures);
  if (!unpacked) return fail(message);
  return Load(*unpacked, NewPath);
}

bool TGR32_ProjectFile::Load(TUnpackedProjectFile& Unpacked, bool NewPath) {
  FLastError.clear();
  const QString& FileName = Unpacked.fileName;
  const QString& stagingPath = Unpacked.folder;
  // Checked again because an unpacked file may have been read for another document class.
  if (Unpacked.root.name() != FProject.ClassName())
    return fail(QStringLiteral("%1 is not a document of this program (%2)").arg(FileName, Unpacked.root.name().left(64)));
  try {
    // ClearTemp is tried only when there is no working folder; the check after it fails the load
    // if there still is none, before anything is replaced.
    if (FProject.TempFolder().isEmpty()) FProject.ClearTemp();
  } catch (const std::exception& e) {
    return fail(exceptionMessage(e));
  }
  if (FProject.TempFolder().isEmpty()) return fail(QStringLiteral("the project has no working folder"));

  QString message;
  if (!tryDocument(FProject, Unpacked.root, stagingPath, &message)) return fail(message);

  // The file is good: from here on the open project is replaced.
  bool loaded = false;
  {
    // The suspension ends at the close of this block, before the path and flags are set.
    TGR32_HistorySuspend suspend(FProject.History());
    try {
      FProject.Clear(FProject.CanClearTemp);
      const QString temp = FProject.TempFolder();
      // Each staged file is renamed into the working folder, or copied where renaming fails; a
      // file that can be neither aborts the load through the catch below.
      for (const QString& name : Unpacked.names)
        if (!renameReplacing(stagingPath + name, temp + name, &message) &&
            !copyFile(temp + name, stagingPath + name, &message))
          throw EBadInput(message);
      // Deferred pictures were registered under the staging path and are moved to the working path
      // once the files themselves are there.
      DeferredFiles::instance().moveFolder(stagingPath, temp);
      TGR32_UnpackFolderScope names(temp);
      FProject.LoadSonTags(Unpacked.root);
      loaded = true;
    } catch (const std::exception& e) {
      FLastError = exceptionMessage(e);
      try {
        // After a failure mid-load the project is cleared again rather than left half loaded; an
        // exception from this second clear is swallowed so LastError keeps the first message.
        FProject.Clear(FProject.CanClearTemp);
      } catch (const std::exception&) {
      }
    }
  }
  // A failed load clears the path; a file loaded without NewPath takes the default project name.
  FProject.SetPath(loaded ? (NewPath ? FileName : EngineTexts().DefaultProjectName) : QString());
  FProject.SetSaved(true);
  FProject.SetModifed(false);
  // The old lock is dropped on success and failure alike; only a successful project load takes a
  // new one.
  FLock.Release();
  FProject.RefreshEvent().Rebuild(QStringLiteral("Project.Load"));
  FProject.ProcessMessages();
  if (loaded && NewPath) FLock.Acquire(FileName);
  return loaded;
}

bool TGR32_ProjectFile::LoadRecovered(const QString& Archive, const QString& OriginalPath) {
  // NewPath is false so the recovery archive itself is neither taken as the path nor locked.
  if (!Load(Archive, false)) return false;
  FProject.SetPath(OriginalPath.isEmpty() ? EngineTexts().DefaultProjectName : OriginalPath);
  FProject.SetSaved(false);
  FProject.SetModifed(true);
  FProject.RefreshEvent().Rebuild(QStringLiteral("Project.Load"));
  // Only an existing file can be locked, so a never-saved project stays unlocked.
  if (!OriginalPath.isEmpty() && fileExists(OriginalPath)) FLock.Acquire(OriginalPath);
  return true;
}

bool LoadFromTemplate(TGR32_CorePage& Page, const QString& FileName, const TGR32_PageFormat* SourcePageFormat,
                      QString* Error) {
  TGR32_CoreProject* project = Page.Project();
  if (!project || project->TempFolder().isEmpty())
    return setError(Error, QStringLiteral("the page has no working folder"));
  if (!fileExists(FileName)) return setError(Error, QStringLiteral("%1: not a file").arg(FileName));
  // A folder of its own: the template's stored names may equal names of this project's files.
  const QString folder =
      project->TempFolder() + QStringLiteral("template-") + engine::nextRunStamp() + QLatin1Char('/');
  QString message;
  if (!createFolder(folder, &message)) return setError(Error, message);
  // Called on each failure path only; on success the folder stays, because the page now refers to
  // its pictures.
  auto removeFolder = [&] { deleteFolder(folder); };
  QStringList unpackedNames;
  SonTag root;
  if (!unpackDocument(FileName, folder, unpackedNames, root, &message)) {
    removeFolder();
    return setError(Error, message);
  }
  const SonTag* pages = root.find(QStringLiteral("Pages"));
  // Only the first page of the template is considered.
  const SonTag* first = pages && pages->hasChildren() ? &pages->child(0) : nullptr;
  if (!first || first->name() != Page.ClassName()) {
    removeFolder();
    return true;  // nothing to load, as for a template without a page of this class
  }
  // Tried on a scratch page first, so a malformed template leaves the page as it was.
  {
    // A scratch project receives a page of the same class, so a bad template throws here and
    // leaves Page untouched.
    TGR32_CoreProject scratch;
    scratch.SetRenderedEnable(false);
    try {
      TGR32_UnpackFolderScope names(folder);
      TGR32_CorePage* page = scratch.Pages().CreatePageByClassName(Page.ClassName());
      if (page) page->LoadSonTags(*first, SourcePageFormat);
    } catch (const std::exception& e) {
      removeFolder();
      return setError(Error, exceptionMessage(e));
    }
  }
  TProjectUpdateScope update(project);
  TGR32_HistoryChange change(Page.History(), &Page);
  TGR32_UnpackFolderScope names(folder);
  // This load is not inside a try, so an exception from it reaches the caller.
  Page.LoadSonTags(*first, SourcePageFormat);
  return true;
}

}  // namespace larime::persistence
