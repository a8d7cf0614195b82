/*
 * Holds an advisory lock on the open project file for as long as this object keeps it. On Unix the
 * file is opened read-only and locked with a non-blocking exclusive flock; when another process
 * holds the lock, FHeldElsewhere is set, yet Acquire returns true and keeps the path. Elsewhere
 * the file is simply kept open.
 */
#include "persistence/ProjectLock.h"

#include "base/FileOps.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace larime::persistence {

TProjectFileLock::~TProjectFileLock() { Release(); }

bool TProjectFileLock::Acquire(const QString& Path) {
  // Starting from no lock means a second Acquire never leaks the earlier handle.
  Release();
#ifdef Q_OS_UNIX
  // Only regular files: opening a pipe for reading would block.
  if (!fileExists(Path)) return false;
  // O_CLOEXEC keeps child processes from inheriting the descriptor, and with it the lock.
  const int handle = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (handle < 0) return false;
  FHandle = handle;
  FPath = Path;
  if (::flock(handle, LOCK_EX | LOCK_NB) == 0)
    FLocked = true;
  else
    FHeldElsewhere = (errno == EWOULDBLOCK);
  return true;
#else
  if (!fileExists(Path)) return false;
  FFile = std::make_unique<QFile>(Path);
  if (!FFile->open(QIODevice::ReadOnly)) {
    FFile.reset();
    return false;
  }
  FPath = Path;
  FLocked = true;
  return true;
#endif
}

void TProjectFileLock::Release() {
#ifdef Q_OS_UNIX
  if (FHandle >= 0) ::close(FHandle);  // closing the descriptor drops its lock
#endif
  FFile.reset();
  FHandle = -1;
  FPath.clear();
  FLocked = false;
  FHeldElsewhere = false;
}

}  // namespace larime::persistence
