/*
 * Counts announced uses per path and hands out one shared decode per path, under a mutex. A second
 * caller waits on the condition while a decode is running. An entry is dropped once its announced
 * uses have all been taken.
 */
#include "engine/image/DecodeCache.h"

#include "engine/image/DecodedStore.h"

namespace larime::engine {

void TDecodeCache::expect(const QString& path, int uses) {
  if (path.isEmpty() || uses <= 0) return;
  QMutexLocker lock(&mutex_);
  // Announcements for the same path add up. For example, expect(p, 2) and then expect(p, 1) leave
  // remaining at 3.
  entries_[path].remaining += uses;
}

bool TDecodeCache::covers(const Entry& entry, QSize atLeast) {
  if (!entry.stored) return false;
  // A cached failure covers every request.
  if (!entry.picture.ok()) return true;          // a file that failed once fails again
  if (!entry.decodedFor.isValid()) return true;  // full size
  return atLeast.isValid() && entry.picture.image.width() >= atLeast.width() &&
         entry.picture.image.height() >= atLeast.height();
}

DecodedImage TDecodeCache::decodeFile(const QString& path, QSize atLeast) const {
  return store_ ? store_->decode(path, atLeast) : decodeImage(path, atLeast);
}

DecodedImage TDecodeCache::decode(const QString& path, QSize atLeast) {
  QMutexLocker lock(&mutex_);
  auto it = entries_.find(path);
  if (it == entries_.end()) {
    ++decodes_;
    // An unannounced path is decoded outside the lock and never stored.
    lock.unlock();
    return decodeFile(path, atLeast);
  }
  while (it->busy) {
    done_.wait(&mutex_);
    // After a wait the entry may have been erased by its last use, so it is looked up again.
    it = entries_.find(path);
    if (it == entries_.end()) {
      ++decodes_;
      lock.unlock();
      return decodeFile(path, atLeast);
    }
  }
  DecodedImage result;
  if (covers(*it, atLeast)) {
    result = it->picture;
  } else {
    // The busy flag holds other callers back while the lock is released for the slow decode.
    it->busy = true;
    ++decodes_;
    lock.unlock();
    result = decodeFile(path, atLeast);
    lock.relock();
    // The lookup is repeated because the hash may have changed while the lock was released.
    it = entries_.find(path);
    it->busy = false;
    it->stored = true;
    it->decodedFor = atLeast;
    it->picture = result;
    done_.wakeAll();
  }
  // With expect(p, 2), the first call decodes and stores, and the second reuses the picture and
  // erases the entry.
  if (--it->remaining <= 0) entries_.erase(it);
  return result;
}

int TDecodeCache::decodeCount() const {
  QMutexLocker lock(&mutex_);
  return decodes_;
}

}  // namespace larime::engine
