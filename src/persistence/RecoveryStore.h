#pragma once
// Recovery copies of a changed project, kept in the user's data folder so that a crash, a kill or
// a logout loses at most a few minutes of work. Each running editor owns one slot: "<id>.cpf"
// (the project archive), "<id>.son" (which project, and when) and "<id>.lock", held while the
// editor runs. A slot whose lock can be taken belongs to a copy that ended without a clean close:
// the next start offers it.
#include "persistence/ProjectSnapshot.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>

class QLockFile;

namespace larime::persistence {

struct RecoveryInfo {
  QString projectPath;  // the project's file, or empty for a project never saved
  QString caption;      // what the user calls it (file name without folder, or the default name)
  QDateTime savedAt;
};

struct RecoveryEntry {
  QString archive;
  QString infoFile;
  QString lockFile;
  RecoveryInfo info;
};

class RecoverySlot {
 public:
  // Folder: where the slots live (default: the user data folder + "Recovery/").
  explicit RecoverySlot(QString Folder = {});
  ~RecoverySlot();
  RecoverySlot(const RecoverySlot&) = delete;
  RecoverySlot& operator=(const RecoverySlot&) = delete;

  static QString DefaultFolder();

  // Writes the snapshot as this slot's copy: archive first, then the info, each atomically, so a
  // slot with an info file always has a whole archive. A snapshot equal to the copy on disk is not
  // written again. Safe to call from a worker thread; calls are serialised.
  bool Write(const ProjectSnapshot& Snapshot, const RecoveryInfo& Info, QString* Error = nullptr);
  // Removes this slot's copy (a clean close, or the project was saved or closed).
  void Discard();
  bool HasCopy() const;
  QString ArchivePath() const;

  // Copies left by editors that are no longer running, newest first. Slots without both an
  // archive and a readable info file are swept.
  static QList<RecoveryEntry> Orphaned(const QString& Folder = {});
  static void Remove(const RecoveryEntry& Entry);

 private:
  bool ensureLocked(QString* Error);

  QString FFolder;
  QString FId;
  std::unique_ptr<QLockFile> FLock;
  QByteArray FWritten;  // fingerprint of the copy on disk
  mutable std::mutex FMutex;
};

}  // namespace larime::persistence
