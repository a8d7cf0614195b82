#pragma once
// Decoded pictures shared by the layers of one paint, so that a file used by several layers is
// decoded once. The painter says beforehand how many loads of each file it expects; a picture is
// kept only until its last expected load took it, so memory does not grow with the page. Thread-
// safe: loader workers and the painting thread may ask for the same file at once, and the second
// waits for the first decode instead of starting its own.
//
// A paint of the editor's view also keeps its decodes in the longer-lived TDecodedStore
// (keepDecodesIn), so the next paint after a panel change or a zoom step finds them there.
#include "engine/image/ImageDecoder.h"

#include <atomic>

#include <QHash>
#include <QMutex>
#include <QWaitCondition>

namespace larime::engine {

class TDecodedStore;

class TDecodeCache {
 public:
  // Every decode of this paint goes through the store (null: decode directly).
  void keepDecodesIn(TDecodedStore* store) { store_ = store; }

  void expect(const QString& path, int uses = 1);
  // The decoded file, at least atLeast in both directions when that is valid (a cached picture
  // that covers it is reused). Files nobody announced are decoded and not kept.
  DecodedImage decode(const QString& path, QSize atLeast);
  // How many decodes actually ran (for tests and benchmarks).
  int decodeCount() const;

 private:
  struct Entry {
    int remaining = 0;
    bool busy = false;
    bool stored = false;
    QSize decodedFor;
    DecodedImage picture;
  };
  static bool covers(const Entry& entry, QSize atLeast);
  DecodedImage decodeFile(const QString& path, QSize atLeast) const;

  mutable QMutex mutex_;
  QWaitCondition done_;
  QHash<QString, Entry> entries_;
  int decodes_ = 0;
  TDecodedStore* store_ = nullptr;
};

}  // namespace larime::engine
