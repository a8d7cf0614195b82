#pragma once
// One page on its way from the painter to the writer. While the page is painted, the paint tells
// how many of its top rows are final (TGR32_CoreProject::OutputRowsFinal), so a writer that takes
// rows in order (JPEG) encodes the top of the page while the rest is painted; the whole page
// follows when the paint returns. Thread-safe: one painting and one writing thread.
//
// A picture being painted on cannot be shared (Qt copies it whole rather than let a copy see the
// painting), so the stream only looks at its memory until the paint has ended; the painter then
// hands it a reference (hold) before anything may release the page, and the rows stay readable
// for as long as the writer has the stream.
#include <QImage>
#include <QMutex>
#include <QWaitCondition>

namespace larime {

class PageStream {
 public:
  // Painting side. Rows of page above rows will not change any more; page's memory must stay
  // where it is until hold or finish.
  void rowsFinal(const QImage& page, int rows);
  // The paint has ended (also by an exception): keeps page's memory for the writer.
  void hold(const QImage& page);
  // The page whole, or a null image when it was not made (a failure, a cancel). Only the first call
  // counts.
  void finish(QImage page);

  // Writing side. The whole page once painted (the stream's references are handed over with it);
  // null when it was not made.
  QImage whole();
  // Waits until at least rows rows are final, the page is whole or it was abandoned. Returns a
  // read-only picture over the page's memory (valid while the stream lives) with the count of
  // final rows in *finalRows; a null picture when abandoned.
  QImage waitForRows(int rows, int* finalRows);

 private:
  QMutex mutex_;
  QWaitCondition changed_;
  const uchar* bits_ = nullptr;  // the page being painted, seen but not shared
  qsizetype bytesPerLine_ = 0;
  QSize size_;
  QImage::Format format_ = QImage::Format_Invalid;
  QImage held_;
  QImage page_;
  int rows_ = 0;
  bool finished_ = false;
};

}  // namespace larime
