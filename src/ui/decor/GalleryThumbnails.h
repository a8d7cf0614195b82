#pragma once
// Thumbnails of a gallery made off the user-interface thread, first ones first, so a gallery of
// hundreds of pictures shows its first row at once and never freezes the window. JPEGs are decoded
// at the smallest reduction that still covers the thumbnail. A new start cancels the previous run;
// its late results are dropped. No widgets: results arrive as QImage on the owner's thread.
#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <memory>

namespace larime::ui {

class GalleryThumbnails : public QObject {
  Q_OBJECT
 public:
  explicit GalleryThumbnails(QObject* Parent = nullptr);
  ~GalleryThumbnails() override;

  void Start(const QStringList& Files, QSize Size);
  void Cancel();
  bool Running() const;
  // One thumbnail: the picture scaled to fit Size, keeping its proportions; null when unreadable.
  static QImage Make(const QString& File, QSize Size);

 Q_SIGNALS:
  // Index into the list given to Start. Unreadable pictures arrive as null images.
  void Ready(int Index, const QImage& Thumbnail);
  void Finished();

 private:
  struct Run;
  void deliver(const std::shared_ptr<Run>& From, int Index, const QImage& Thumbnail);

  std::shared_ptr<Run> FRun;
  QList<QFuture<void>> FWorkers;
};

}  // namespace larime::ui
