#pragma once
// Decoded pictures kept between renders of the editor's view, so that a panel change, a zoom step
// or a window resize rebuilds a layer without decoding its file again. An entry is keyed by the
// file, its modification time and size (an edited file is decoded afresh) and the decode scale
// (the JPEG reduction: a zoom that needs more pixels decodes again, one that needs the same scale
// does not). The store is bounded in bytes and drops the least recently used pictures first; a
// picture larger than the whole budget is not kept. Failed decodes are not kept (the file may
// appear later). Thread-safe: the page render thread and preview workers share it.
//
// An export keeps a store of its own for the pages it writes: told beforehand how often each file
// will be loaded (expect), it keeps a picture only while further loads of its file remain and
// drops it after the last, so a single page keeps nothing and a book of repeated photos decodes
// each once, within the budget.
#include "engine/image/ImageDecoder.h"

#include <QHash>
#include <QMutex>

#include <cstdint>

namespace larime::engine {

class TDecodedStore {
 public:
  explicit TDecodedStore(qint64 budgetBytes);

  // The file decoded as decodeImage(path, atLeast) would, from the store when the same version of
  // the file was decoded at the same scale before.
  DecodedImage decode(const QString& path, QSize atLeast);

  // Announces uses more loads of path (by pages still to paint). Once anything was announced,
  // only announced files are kept, each until its last announced load.
  void expect(const QString& path, int uses);

  void setBudget(qint64 bytes);
  void clear();
  qint64 bytes() const;
  int count() const;
  // Decodes that ran and lookups the store answered (for tests and benchmarks).
  int decodes() const;
  int hits() const;

 private:
  struct Entry {
    QString file;  // absolute path
    DecodedImage picture;
    qint64 bytes = 0;
    std::uint64_t lastUse = 0;
  };
  void trimLocked(qint64 budget);
  // Counts one load of file against its announced uses; whether loads of it remain after this one.
  bool useLocked(const QString& file);
  void dropFileLocked(const QString& file);

  mutable QMutex mutex_;
  QHash<QString, Entry> entries_;
  qint64 budget_ = 0;
  qint64 bytes_ = 0;
  std::uint64_t clock_ = 0;
  bool announced_ = false;
  QHash<QString, int> usesLeft_;  // by absolute path
  int decodes_ = 0;
  int hits_ = 0;
};

// The process-wide store of the editor's view: 384 MiB, room for a few full-size photos or dozens
// of the reduced decodes the view actually uses.
TDecodedStore& decodedStore();

// The DCT reduction decodeImage would use for this file and size: 1 for anything but JPEG. Reads
// the file's header only; 0 when the file cannot be read.
int decodeScaleFor(const QString& path, QSize atLeast);

}  // namespace larime::engine
