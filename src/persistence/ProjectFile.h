#pragma once
// Project (".cpf") and template (".ctf") files of one project: saving and loading the archive
// that holds "Project.son", "dublicates.txt" and the user's pictures, and the lock on the opened
// file. Headless: the main window, the command-line tool and tests use it alike.
#include "engine/Project.h"
#include "base/SonTree.h"
#include "persistence/ProjectLock.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QTemporaryDir;

namespace larime::persistence {

// A project or template file unpacked into a private folder of its own, its duplicates restored
// and its tag tree read, before any project is touched. The folder is removed with this object.
struct TUnpackedProjectFile {
  TUnpackedProjectFile();
  ~TUnpackedProjectFile();
  TUnpackedProjectFile(const TUnpackedProjectFile&) = delete;
  TUnpackedProjectFile& operator=(const TUnpackedProjectFile&) = delete;

  QString fileName;
  QString folder;     // ends in "/"
  QStringList names;  // every file in the folder: unpacked and restored
  SonTag root;
  std::unique_ptr<QTemporaryDir> staging;
};

// The first half of opening FileName: touches no engine object, so it runs on any thread while
// the window stays alive. Null with *Error set when the file fails a check (not an archive, limits,
// too little free space, not a document of class DocumentClass); *Stopped tells a stop asked for
// through Stop apart from a failure. With DeferPictures, pictures stored uncompressed stay in the
// archive (base/DeferredFiles.h): their files exist empty, the decoder reads their bytes from the
// archive, CRC checked, when it first needs them, and saving writes them out first. A command
// that only reads the pictures (an export) thus starts decoding at once; its result must be
// refused when DeferredFiles names broken entries.
std::unique_ptr<TUnpackedProjectFile> UnpackProjectFile(const QString& FileName, const QString& DocumentClass,
                                                        QString* Error, const std::atomic<bool>* Stop = nullptr,
                                                        bool* Stopped = nullptr, bool DeferPictures = false);

class TGR32_ProjectFile {
 public:
  explicit TGR32_ProjectFile(TGR32_CoreProject& Project);

  // Writes the project (pstNormal: every page that is not deleted; pstTemplate: the page
  // OnlyPageIndex, or the active page for -1) into FileName. The archive is written to a sibling
  // temporary file, synced and renamed over FileName, so a failed save keeps the old file, and
  // the project stays as it was (modified). On success with NewPath (a project save) the project
  // takes FileName as its path, becomes saved and unmodified, and the file is locked. Without
  // NewPath (a template) the project keeps its own path, saved state and lock.
  // Pictures that are missing, or are not regular files, are left out of the archive; their
  // references stay in the document.
  bool Save(const QString& FileName, TGR32_ProjectSaveType SaveType, int OnlyPageIndex, bool NewPath);

  // Reads FileName. Everything is checked before the open project is touched: the archive is
  // unpacked into a folder of its own, the duplicates restored and the tree read into a scratch
  // project. A file that fails any step leaves the open project exactly as it was and returns
  // false with LastError() saying why. On success the project holds the file's pages, its path is
  // FileName (NewPath: a project) or the default project name (a template opened as a new
  // project), and it is saved and unmodified; a project file is then locked.
  bool Load(const QString& FileName, bool NewPath);
  // Reads a recovery copy (an archive like a project file) as the project that was being edited:
  // its path becomes OriginalPath (empty: the default project name, a project never saved), it is
  // unsaved and modified, so the user decides where it goes, and an existing OriginalPath is
  // locked as on opening.
  bool LoadRecovered(const QString& Archive, const QString& OriginalPath);
  // The second half of Load, on the project's thread, for a file unpacked by UnpackProjectFile
  // (whose folder it empties).
  bool Load(TUnpackedProjectFile& Unpacked, bool NewPath);

  // Load(FileName, ...) leaves stored pictures in the archive until read (see UnpackProjectFile).
  void SetDeferPictures(bool Defer) { FDeferPictures = Defer; }

  const QString& LastError() const { return FLastError; }
  // After a successful load or save of a project file: another program holds its lock.
  bool LockHeldElsewhere() const { return FLock.HeldElsewhere(); }
  const QString& LockedPath() const { return FLock.Path(); }
  void Unlock() { FLock.Release(); }

 private:
  bool fail(const QString& Message);

  TGR32_CoreProject& FProject;
  TProjectFileLock FLock;
  QString FLastError;
  bool FDeferPictures = false;
};

// Reads the first page of the template FileName into Page, inside one history change. The page is
// taken only when its class is the page's own; with SourcePageFormat the page keeps that format.
// The template's pictures are unpacked into a folder of their own below the project's working
// folder, so they never replace the project's files and travel with its next save. A template
// that fails any check changes nothing and returns false.
bool LoadFromTemplate(TGR32_CorePage& Page, const QString& FileName, const TGR32_PageFormat* SourcePageFormat,
                      QString* Error = nullptr);

}  // namespace larime::persistence
