#pragma once
// The lock on an opened project file. The program keeps the file open while the project is open.
// On Linux an open file cannot be protected against deletion or renaming, so the lock is an
// advisory lock on the open descriptor (flock): it tells a second editor that opens the same file
// that someone else has it open, and the editor warns. On Windows the open file itself (shared for
// reading and writing, not for deletion) keeps it from being deleted or renamed.
#include <QString>

#include <memory>

class QFile;

namespace larime::persistence {

class TProjectFileLock {
 public:
  TProjectFileLock() = default;
  ~TProjectFileLock();
  TProjectFileLock(const TProjectFileLock&) = delete;
  TProjectFileLock& operator=(const TProjectFileLock&) = delete;

  // Releases any previous lock, opens Path for reading and locks it. False when the file cannot
  // be opened (callers ignore it, as before). HeldElsewhere() then tells whether another process
  // holds the lock (the file stays open without it).
  bool Acquire(const QString& Path);
  void Release();
  bool Locked() const { return FLocked; }
  bool HeldElsewhere() const { return FHeldElsewhere; }
  const QString& Path() const { return FPath; }

 private:
  int FHandle = -1;
  std::unique_ptr<QFile> FFile;  // Windows
  QString FPath;
  bool FLocked = false;
  bool FHeldElsewhere = false;
};

}  // namespace larime::persistence
