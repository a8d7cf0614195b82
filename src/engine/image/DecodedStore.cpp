/*
 * Caches decoded pictures keyed by path, modification time, size and decode scale, and drops the
 * least recently used ones once the byte budget is exceeded. Files that decodeScaleFor gives no
 * scale for skip the store. The bookkeeping runs under one mutex, while the decode itself runs
 * unlocked. After any expect call, only announced files are kept, each until its last counted
 * load, and clear ends this mode.
 */
#include "engine/image/DecodedStore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

namespace larime::engine {

namespace {

// Newlines separate the fields. A changed modification time or size gives a new key, and the stale
// entry leaves only by eviction.
QString keyFor(const QFileInfo& info, int scale) {
  return QStringLiteral("%1\n%2\n%3\n%4")
      .arg(info.absoluteFilePath())
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(info.size())
      .arg(scale);
}

}  // namespace

int decodeScaleFor(const QString& path, QSize atLeast) {
  if (forcedFormatFor(path) == ForcedFormat::Metafile) return 0;
  QImageReader reader(path);
  if (forcedFormatFor(path) == ForcedFormat::Jpeg) {
    reader.setFormat("jpeg");
    reader.setAutoDetectImageFormat(false);
  }
  const QByteArray format = reader.format();
  if (format.isEmpty()) return 0;
  if (format != "jpeg" && format != "jpg") return 1;
  QSize stored = reader.size();
  QSize need = atLeast;
  // The stored size is before orientation, so a quarter-turned photo needs its sides swapped. For
  // a 6000×4000 file, atLeast 1000×1400 becomes 1400×1000, and 1/4 (1500×1000) is the largest
  // reduction that still covers it.
  if (need.isValid() && (reader.transformation() & QImageIOHandler::TransformationRotate90)) need.transpose();
  return jpegReductionFor(stored, need);
}

TDecodedStore::TDecodedStore(qint64 budgetBytes) : budget_(budgetBytes) {}

void TDecodedStore::expect(const QString& path, int uses) {
  if (path.isEmpty() || uses <= 0) return;
  QMutexLocker lock(&mutex_);
  announced_ = true;
  usesLeft_[QFileInfo(path).absoluteFilePath()] += uses;
}

// Before any expect, every file is kept. After one, an unannounced file is not kept, and the load
// that brings its count to zero removes the count and every entry of that file.
bool TDecodedStore::useLocked(const QString& file) {
  if (!announced_) return true;
  auto it = usesLeft_.find(file);
  if (it == usesLeft_.end()) return false;
  if (--*it > 0) return true;
  usesLeft_.erase(it);
  dropFileLocked(file);
  return false;
}

void TDecodedStore::dropFileLocked(const QString& file) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->file == file) {
      bytes_ -= it->bytes;
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

DecodedImage TDecodedStore::decode(const QString& path, QSize atLeast) {
  const QFileInfo info(path);
  const int scale = info.isFile() ? decodeScaleFor(path, atLeast) : 0;
  // Scale 0 means there is no file or no readable format, so the file is decoded directly and
  // never stored.
  if (scale <= 0) {
    QMutexLocker lock(&mutex_);
    ++decodes_;
    lock.unlock();
    return decodeImage(path, atLeast);
  }
  const QString file = info.absoluteFilePath();
  const QString key = keyFor(info, scale);
  bool keep = false;
  {
    QMutexLocker lock(&mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      ++hits_;
      DecodedImage picture = it->picture;
      it->lastUse = ++clock_;
      useLocked(file);  // the last announced load drops it
      return picture;
    }
    ++decodes_;
    keep = useLocked(file);
  }
  // The decode runs without the lock, so two threads may decode the same key at once; the contains
  // check below keeps only the first result.
  DecodedImage picture = decodeImage(path, atLeast);
  if (!picture.ok() || !keep) return picture;
  const qint64 size = picture.image.sizeInBytes();
  QMutexLocker lock(&mutex_);
  if (size > budget_ || entries_.contains(key)) return picture;
  if (announced_ && !usesLeft_.contains(file)) return picture;  // its last load came meanwhile
  trimLocked(budget_ - size);
  entries_.insert(key, Entry{file, picture, size, ++clock_});
  bytes_ += size;
  return picture;
}

void TDecodedStore::trimLocked(qint64 budget) {
  while (bytes_ > budget && !entries_.isEmpty()) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->lastUse < oldest->lastUse) oldest = it;
    bytes_ -= oldest->bytes;
    entries_.erase(oldest);
  }
}

void TDecodedStore::setBudget(qint64 bytes) {
  QMutexLocker lock(&mutex_);
  budget_ = bytes;
  trimLocked(budget_);
}

void TDecodedStore::clear() {
  QMutexLocker lock(&mutex_);
  entries_.clear();
  usesLeft_.clear();
  announced_ = false;
  bytes_ = 0;
}

qint64 TDecodedStore::bytes() const {
  QMutexLocker lock(&mutex_);
  return bytes_;
}

int TDecodedStore::count() const {
  QMutexLocker lock(&mutex_);
  return int(entries_.size());
}

int TDecodedStore::decodes() const {
  QMutexLocker lock(&mutex_);
  return decodes_;
}

int TDecodedStore::hits() const {
  QMutexLocker lock(&mutex_);
  return hits_;
}

TDecodedStore& decodedStore() {
  static TDecodedStore store(qint64(384) << 20);
  return store;
}

}  // namespace larime::engine
