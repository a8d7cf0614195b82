/*
 * Keeps one map from file path to the archive and entry that still hold its bytes, guarded by
 * mutex_. open copies the item out under the lock and reads the archive after releasing it, so
 * slow reads do not block other callers. writeOut holds writing_ for the whole call, unpacks each
 * path in folder, and then drops it together with any hard-linked path to the same entry. The
 * folder methods rewrite or drop keys by string prefix, and broken_ collects distinct messages
 * until cleared.
 */
#include "base/DeferredFiles.h"

#include "base/FileOps.h"

#include <filesystem>
#include <system_error>

namespace larime {

namespace {

// The trailing slash keeps folder "/p/a" from matching "/p/ab/x"; keys are compared as plain
// strings, so paths must be given in the same form.
QString withSlash(const QString& folder) {
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool isInside(const QString& path, const QString& folder) { return path.startsWith(withSlash(folder)); }

}  // namespace

// A function-local static is created on first use, and C++ makes that initialisation thread-safe.
DeferredFiles& DeferredFiles::instance() {
  static DeferredFiles files;
  return files;
}

// Adding a path that is already deferred replaces its item.
void DeferredFiles::add(const QString& path, const QString& archivePath, const ArchiveDeferredEntry& entry) {
  QMutexLocker lock(&mutex_);
  items_.insert(path, {archivePath, entry});
}

bool DeferredFiles::contains(const QString& path) const {
  QMutexLocker lock(&mutex_);
  return items_.contains(path);
}

std::unique_ptr<QIODevice> DeferredFiles::open(const QString& path, QString* error) {
  Item item;
  {
    QMutexLocker lock(&mutex_);
    const auto found = items_.constFind(path);
    if (found == items_.constEnd()) return nullptr;
    item = *found;
  }
  return openArchiveEntry(item.archivePath, item.entry, error);
}

// The key list is taken once, and each key is looked up again later, because earlier iterations
// remove hard-linked keys.
bool DeferredFiles::writeOut(const QString& folder, QString* error) {
  QMutexLocker writing(&writing_);
  QList<QString> paths;
  {
    QMutexLocker lock(&mutex_);
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
      if (isInside(it.key(), folder)) paths << it.key();
  }
  bool ok = true;
  for (const QString& path : paths) {
    Item item;
    {
      QMutexLocker lock(&mutex_);
      const auto found = items_.constFind(path);
      if (found == items_.constEnd()) continue;  // a hard link of one written already
      item = *found;
    }
    QString message;
    // A failed item stays in the map, and only the first failure's message is reported.
    if (!unpackArchiveEntry(item.archivePath, item.entry, path, &message)) {
      if (ok && error) *error = message;
      ok = false;
      continue;
    }
    // Readers now take the file. Its hard links hold the same bytes: writing them again would
    // truncate what a reader of this one may be reading.
    QMutexLocker lock(&mutex_);
    items_.remove(path);
    // Only other paths with the same archive and entry index that std::filesystem reports as the
    // same file are dropped; when that check itself fails it yields false, so such a path stays
    // deferred.
    for (auto it = items_.begin(); it != items_.end();) {
      std::error_code code;
      const bool sameFile = it->archivePath == item.archivePath && it->entry.index == item.entry.index &&
                            std::filesystem::equivalent(nativePath(path), nativePath(it.key()), code);
      it = sameFile ? items_.erase(it) : std::next(it);
    }
  }
  return ok;
}

// Moved items are collected apart and inserted afterwards, so a destination inside from is not
// visited again: "/p/a/x.jpg" moved from "/p/a" to "/p/b" becomes "/p/b/x.jpg".
void DeferredFiles::moveFolder(const QString& from, const QString& to) {
  QMutexLocker lock(&mutex_);
  const QString source = withSlash(from);
  QHash<QString, Item> moved;
  for (auto it = items_.begin(); it != items_.end();) {
    if (it.key().startsWith(source)) {
      moved.insert(withSlash(to) + it.key().mid(source.size()), *it);
      it = items_.erase(it);
    } else {
      ++it;
    }
  }
  items_.insert(moved);
}

void DeferredFiles::forgetFolder(const QString& folder) {
  QMutexLocker lock(&mutex_);
  items_.removeIf([&](const auto& it) { return isInside(it.key(), folder); });
}

void DeferredFiles::noteBroken(const QString& message) {
  QMutexLocker lock(&mutex_);
  // Repeated messages are kept once, in the order first noted.
  if (!broken_.contains(message)) broken_ << message;
}

QStringList DeferredFiles::broken() const {
  QMutexLocker lock(&mutex_);
  return broken_;
}

void DeferredFiles::clearBroken() {
  QMutexLocker lock(&mutex_);
  broken_.clear();
}

}  // namespace larime
