#pragma once
// The program's own pool for background work (thumbnails, previews, opening RAW files, recovery
// copies). Qt's raster painting splits large fills across QThreadPool::globalInstance() and waits
// for them on the interface thread: long tasks of ours in that pool would hold every repaint of the
// window until they end (a gallery decoding 300 pictures froze its own list for 1.7 s). Run
// background work here, never on the global pool.
class QThreadPool;

namespace larime {

QThreadPool* workerPool();

}  // namespace larime
