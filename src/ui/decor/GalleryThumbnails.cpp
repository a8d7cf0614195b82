#include "ui/decor/GalleryThumbnails.h"

#include "base/WorkerPool.h"
#include "engine/image/ImageDecoder.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace larime::ui {

// One run's work list, shared by its workers. Each worker takes the next index in list order and
// hands its thumbnail over the moment it is made: the first screen's pictures come first and show
// one by one (a mapped future hands results over in blocks, so a list of 300 showed nothing until
// nearly all were done).
struct GalleryThumbnails::Run {
  QStringList files;
  QSize size;
  std::atomic<int> next{0};
  std::atomic<int> delivered{0};
  std::atomic<bool> cancelled{false};
};

GalleryThumbnails::GalleryThumbnails(QObject* Parent) : QObject(Parent) {}

GalleryThumbnails::~GalleryThumbnails() {
  Cancel();
}

QImage GalleryThumbnails::Make(const QString& File, QSize Size) {
  const engine::DecodedImage decoded = engine::decodeImage(File, Size);
  if (!decoded.ok()) return {};
  return decoded.image.scaled(Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void GalleryThumbnails::Start(const QStringList& Files, QSize Size) {
  Cancel();
  auto run = std::make_shared<Run>();
  run->files = Files;
  run->size = Size;
  FRun = run;
  if (Files.isEmpty()) {
    QMetaObject::invokeMethod(this, [this, run] { if (FRun == run) Q_EMIT Finished(); }, Qt::QueuedConnection);
    return;
  }
  const int workers = std::clamp(QThread::idealThreadCount(), 1, int(Files.size()));
  for (int w = 0; w < workers; ++w)
    FWorkers << QtConcurrent::run(workerPool(), [this, run] {
      for (int i = run->next++; i < run->files.size() && !run->cancelled; i = run->next++) {
        const QImage thumbnail = Make(run->files[i], run->size);
        // The owner outlives its workers (Cancel waits for them), so posting to it is safe.
        QMetaObject::invokeMethod(this, [this, run, i, thumbnail] { deliver(run, i, thumbnail); },
                                  Qt::QueuedConnection);
      }
    });
}

void GalleryThumbnails::deliver(const std::shared_ptr<Run>& From, int Index, const QImage& Thumbnail) {
  if (From != FRun || From->cancelled) return;  // a late result of a cancelled or replaced run
  Q_EMIT Ready(Index, Thumbnail);
  if (++From->delivered == From->files.size()) {
    FWorkers.clear();
    Q_EMIT Finished();
  }
}

void GalleryThumbnails::Cancel() {
  if (FRun) FRun->cancelled = true;
  for (QFuture<void>& worker : FWorkers) worker.waitForFinished();
  FWorkers.clear();
  FRun.reset();
}

bool GalleryThumbnails::Running() const {
  return FRun && !FRun->cancelled && FRun->delivered < FRun->files.size();
}

}  // namespace larime::ui
