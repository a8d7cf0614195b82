/*
 * Keeps one crash-recovery slot per running editor in a shared folder and finds slots left by
 * editors that ended. A RecoverySlot gets a random id and takes its lock file on the first Write.
 * It writes the archive through WriteProjectSnapshot, then the info file, and skips the write when
 * the snapshot's fingerprint matches the one last written. Orphaned derives slot ids from file
 * names and probes each lock, returning whole slots newest first and removing incomplete ones.
 * FMutex serialises Write, Discard and HasCopy on one slot.
 */
#include "persistence/RecoveryStore.h"

#include "base/AppPaths.h"
#include "base/FileOps.h"
#include "base/SonFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>

namespace larime::persistence {

namespace {

const QString kArchiveSuffix = QStringLiteral(".cpf");
const QString kInfoSuffix = QStringLiteral(".son");
const QString kLockSuffix = QStringLiteral(".lock");
const QString kInfoRoot = QStringLiteral("Recovery");

// Lets every path below be built by plain concatenation.
QString withSlash(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

bool writeInfo(const QString& file, const RecoveryInfo& info, QString* error) {
  SonTag root(kInfoRoot);
  root.addChild(QStringLiteral("Path"), info.projectPath);
  root.addChild(QStringLiteral("Caption"), info.caption);
  // Stored in UTC with milliseconds; readInfo turns it back into local time, and a time that fails
  // to parse makes the whole info unreadable.
  root.addChild(QStringLiteral("Time"), info.savedAt.toUTC().toString(Qt::ISODateWithMs));
  return saveSonFile(file, root, error);
}

bool readInfo(const QString& file, RecoveryInfo& info) {
  SonTag root;
  SonLimits limits;
  limits.maxFileBytes = 64 * 1024;  // three short values
  // A file of another root name, or a larger one, is not an info file.
  if (!loadSonFile(file, root, nullptr, limits) || root.name() != kInfoRoot) return false;
  info.projectPath = root.childValue(QStringLiteral("Path"));
  info.caption = root.childValue(QStringLiteral("Caption"));
  info.savedAt = QDateTime::fromString(root.childValue(QStringLiteral("Time")), Qt::ISODateWithMs).toLocalTime();
  return info.savedAt.isValid();
}

// What a copy holds: the tree and, for every file, its name, size and time. Equal fingerprints
// mean the copy on disk is already this snapshot.
QByteArray fingerprint(const ProjectSnapshot& snapshot) {
  // File contents are not read, so fingerprinting stays cheap: a file counts as changed when its
  // path, stored name, size or modification time differs. The QChar(0) separators keep "ab"+"c"
  // apart from "a"+"bc".
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(serializeSon(snapshot.document));
  for (const ArchiveEntry& entry : snapshot.files) {
    const QFileInfo info(entry.sourcePath);
    hash.addData((entry.sourcePath + QChar(0) + entry.storedName + QChar(0) + QString::number(info.size()) +
                  QChar(0) + QString::number(info.lastModified().toMSecsSinceEpoch()))
                     .toUtf8());
  }
  return hash.result();
}

}  // namespace

QString RecoverySlot::DefaultFolder() { return userDataFolder() + QStringLiteral("Recovery/"); }

RecoverySlot::RecoverySlot(QString Folder)
    : FFolder(withSlash(Folder.isEmpty() ? DefaultFolder() : Folder)),
      FId(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

RecoverySlot::~RecoverySlot() = default;

QString RecoverySlot::ArchivePath() const { return FFolder + FId + kArchiveSuffix; }

bool RecoverySlot::ensureLocked(QString* Error) {
  if (FLock) return true;
  if (!QDir().mkpath(FFolder)) {
    if (Error) *Error = QStringLiteral("%1 cannot be created").arg(FFolder);
    return false;
  }
  // The folder is restricted to its owner because the copies hold the user's work.
  QFile::setPermissions(FFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  auto lock = std::make_unique<QLockFile>(FFolder + FId + kLockSuffix);
  lock->setStaleLockTime(0);  // stale only when its process is gone
  // Zero timeout: fails at once when another process holds this slot's lock.
  if (!lock->tryLock(0)) {
    if (Error) *Error = QStringLiteral("%1 cannot be locked").arg(FFolder + FId + kLockSuffix);
    return false;
  }
  FLock = std::move(lock);
  return true;
}

bool RecoverySlot::Write(const ProjectSnapshot& Snapshot, const RecoveryInfo& Info, QString* Error) {
  std::lock_guard guard(FMutex);
  if (!ensureLocked(Error)) return false;
  const QByteArray print = fingerprint(Snapshot);
  // The skip needs both files still on disk; if either was removed, the same snapshot is written
  // again.
  if (print == FWritten && QFileInfo::exists(ArchivePath()) && QFileInfo::exists(FFolder + FId + kInfoSuffix))
    return true;
  // The scratch folder lives beside the slots and is deleted when scratch leaves scope, after the
  // archive is written.
  QTemporaryDir scratch(FFolder + QStringLiteral("scratch-XXXXXX"));
  if (!scratch.isValid()) {
    if (Error) *Error = scratch.errorString();
    return false;
  }
  // Cleared first so that a failure partway leaves no fingerprint claiming the disk already holds
  // this snapshot.
  FWritten.clear();
  if (!WriteProjectSnapshot(Snapshot, ArchivePath(), withSlash(scratch.path()), Error)) return false;
  if (!writeInfo(FFolder + FId + kInfoSuffix, Info, Error)) return false;
  FWritten = print;
  return true;
}

void RecoverySlot::Discard() {
  std::lock_guard guard(FMutex);
  // The info goes first: without it the slot no longer counts as a copy.
  QFile::remove(FFolder + FId + kInfoSuffix);
  QFile::remove(ArchivePath());
  FWritten.clear();
}

bool RecoverySlot::HasCopy() const {
  std::lock_guard guard(FMutex);
  return QFileInfo::exists(FFolder + FId + kInfoSuffix) && QFileInfo::exists(ArchivePath());
}

QList<RecoveryEntry> RecoverySlot::Orphaned(const QString& Folder) {
  const QString folder = withSlash(Folder.isEmpty() ? DefaultFolder() : Folder);
  QList<RecoveryEntry> entries;
  const QDir dir(folder);
  if (!dir.exists()) return entries;
  QStringList ids;
  // Example: "a1.cpf", "a1.son" and "a1.lock" give the single id "a1"; a lone "b2.lock" still
  // gives "b2", which is then swept as incomplete.
  for (const QString& name : dir.entryList(QDir::Files))
    for (const QString& suffix : {kArchiveSuffix, kInfoSuffix, kLockSuffix})
      if (name.endsWith(suffix) && !ids.contains(name.chopped(suffix.size()))) ids << name.chopped(suffix.size());
  for (const QString& id : ids) {
    RecoveryEntry entry{folder + id + kArchiveSuffix, folder + id + kInfoSuffix, folder + id + kLockSuffix, {}};
    // A running editor holds its slot's lock: its copy is its own business.
    QLockFile probe(entry.lockFile);
    probe.setStaleLockTime(0);
    // A held lock means a running editor: its slot is neither listed nor removed.
    if (!probe.tryLock(0)) continue;
    // Whole means the archive is a regular file and the info reads with a valid time.
    const bool whole = QFileInfo(entry.archive).isFile() && readInfo(entry.infoFile, entry.info);
    // Released before Remove, which also deletes the lock file.
    probe.unlock();
    if (whole)
      entries.append(entry);
    else
      Remove(entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.info.savedAt > b.info.savedAt; });
  return entries;
}

void RecoverySlot::Remove(const RecoveryEntry& Entry) {
  // The info goes first, as in Discard, so a partly removed slot no longer counts as a copy.
  QFile::remove(Entry.infoFile);
  QFile::remove(Entry.archive);
  QFile::remove(Entry.lockFile);
}

}  // namespace larime::persistence
