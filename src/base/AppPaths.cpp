/*
 * Works out where the editor finds its shipped data and where it keeps per-user and per-run files,
 * creating folders as they are asked for. Every returned folder goes through withSlash, so it uses
 * "/" and ends with "/". RunTempFolder::create first sweeps run folders whose owners are gone. It
 * then claims a fresh folder under the private temporary root, holds a lock file inside it for the
 * whole run, and publishes the path in a mutex-guarded global that systemTempFolder reads. remove
 * undoes all three steps.
 */
#include "base/AppPaths.h"

#include "base/AppInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace larime {

namespace {

// fromNativeSeparators changes separators only on Windows, where "C:\Users\a" becomes
// "C:/Users/a/"; the trailing slash lets callers append names directly.
QString withSlash(QString path) {
  path = QDir::fromNativeSeparators(path);
  if (!path.endsWith('/')) path += '/';
  return path;
}

// Leaves only the owner with read, write and enter rights on the folder; other users get none.
void makePrivate(const QString& folder) {
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

const QString kRunPrefix = QStringLiteral("run-");
const QString kOwnerLock = QStringLiteral(".owner.lock");

QMutex g_runFolderMutex;
// Empty until create succeeds; remove clears it only while it still names that instance's folder.
QString g_runFolder;

}  // namespace

QString userDataFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  const QString folder = withSlash(base) + app::kCompanyFolder + '/' + app::kProgramFolder + '/';
  QDir().mkpath(folder);
  return folder;
}

QString programFolder() {
  const QString dataOverride = qEnvironmentVariable("LARIME_DATA_DIR");
  if (!dataOverride.isEmpty()) {
    QDir data(dataOverride);
    // LARIME_DATA_DIR names the Data folder itself, so the program folder is its parent:
    // "/opt/x/Data" gives "/opt/x/".
    return withSlash(QFileInfo(data.absolutePath()).absolutePath());
  }
  const QString exeDir = QCoreApplication::applicationDirPath();
  // Tried in order: the build tree's bin/.., an installed share/larime, then the executable's own
  // folder; the first that holds Data/ wins.
  for (const QString& candidate : {exeDir + "/..", exeDir + "/../share/larime", exeDir}) {
    if (QFileInfo(candidate + "/Data").isDir()) return withSlash(QDir(candidate).absolutePath());
  }
  // When no candidate holds Data/, it falls back to the same folder as the first candidate.
  return withSlash(QDir(exeDir + "/..").absolutePath());
}

QString dataFolder() {
  const QString dataOverride = qEnvironmentVariable("LARIME_DATA_DIR");
  // The override is used as is, while programFolder takes its parent, so Lang/ is looked up beside
  // it.
  if (!dataOverride.isEmpty()) return withSlash(QDir(dataOverride).absolutePath());
  return programFolder() + "Data/";
}

QString langFolder() { return programFolder() + "Lang/"; }

QString privateTempRoot() {
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  const QString root = withSlash(cache) + app::kCompanyFolder + '/' + app::kProgramFolder + "/Temp/";
  QDir().mkpath(root);
  // Restricted again on every call, so a root made earlier with wider rights is narrowed too.
  makePrivate(root);
  return root;
}

QString systemTempFolder() {
  // Returns a copy taken under the mutex, so a reader never sees the string while create or remove
  // is changing it.
  QMutexLocker lock(&g_runFolderMutex);
  return g_runFolder;
}

struct RunTempFolder::Impl {
  QString path;
  std::unique_ptr<QLockFile> lock;
};

RunTempFolder::RunTempFolder() : impl_(std::make_unique<Impl>()) {}

RunTempFolder::~RunTempFolder() { remove(); }

bool RunTempFolder::create() {
  sweepStale();
  QTemporaryDir dir(privateTempRoot() + kRunPrefix + "XXXXXX");  // created with mode 0700
  if (!dir.isValid()) return false;
  // Kept past this scope; remove() or a later sweep deletes it.
  dir.setAutoRemove(false);
  impl_->path = withSlash(dir.path());
  impl_->lock = std::make_unique<QLockFile>(impl_->path + kOwnerLock);
  impl_->lock->setStaleLockTime(0);  // the lock never ages out while its copy runs
  // tryLock(0) returns at once; on failure the folder just made is deleted, so no unlocked run
  // folder is left for others to sweep.
  if (!impl_->lock->tryLock(0)) {
    QDir(impl_->path).removeRecursively();
    impl_->path.clear();
    return false;
  }
  // Published only after the lock is held, so systemTempFolder never names a folder that
  // sweepStale may delete.
  QMutexLocker lock(&g_runFolderMutex);
  g_runFolder = impl_->path;
  return true;
}

void RunTempFolder::remove() {
  if (impl_->path.isEmpty()) return;
  // The lock is released and destroyed first, so its file is deleted along with the folder.
  if (impl_->lock) impl_->lock->unlock();
  impl_->lock.reset();
  QDir(impl_->path).removeRecursively();
  {
    QMutexLocker lock(&g_runFolderMutex);
    if (g_runFolder == impl_->path) g_runFolder.clear();
  }
  // Cleared so that a second call, such as the destructor after an explicit remove(), returns at
  // once.
  impl_->path.clear();
}

QString RunTempFolder::path() const { return impl_->path; }

int RunTempFolder::sweepStale() {
  const QDir root(privateTempRoot());
  int removed = 0;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (const QFileInfo& info : root.entryInfoList({kRunPrefix + '*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    // Links are skipped, so removal never reaches a folder outside the root.
    if (info.isSymLink()) continue;
    const QString lockPath = info.absoluteFilePath() + '/' + kOwnerLock;
    // A folder without its lock may belong to a copy that is starting this very moment.
    if (!QFileInfo::exists(lockPath) && info.lastModified().toUTC().secsTo(now) < 60) continue;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);  // stale only when the owning process is gone
    // Taking the lock here means its owner is gone; it is released before the folder and its lock
    // file are deleted.
    if (!lock.tryLock(0)) continue;  // its owner is alive
    lock.unlock();
    // Only folders that were fully removed are counted.
    if (QDir(info.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace larime
