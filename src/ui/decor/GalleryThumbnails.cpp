#include "ui/decor/GalleryThumbnails.h"

#include "engine/image/ImageDecoder.h"

#include <QtConcurrent/QtConcurrentMap>

namespace larime::ui {

GalleryThumbnails::GalleryThumbnails(QObject* Parent) : QObject(Parent) {
  connect(&FWatcher, &QFutureWatcher<QImage>::resultReadyAt, this,
          [this](int index) { Q_EMIT Ready(index, FWatcher.resultAt(index)); });
  connect(&FWatcher, &QFutureWatcher<QImage>::finished, this, [this] {
    if (!FWatcher.isCanceled()) Q_EMIT Finished();
  });
}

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
  FFiles = Files;
  FWatcher.setFuture(QtConcurrent::mapped(FFiles, [Size](const QString& file) { return Make(file, Size); }));
}

void GalleryThumbnails::Cancel() {
  if (!FWatcher.isRunning()) return;
  FWatcher.cancel();
  FWatcher.waitForFinished();
}

bool GalleryThumbnails::Running() const { return FWatcher.isRunning(); }

}  // namespace larime::ui
