/*
 * Shares one page between painter and writer under one mutex. rowsFinal records the painted
 * buffer's geometry and a count of final rows that only grows. finish fixes the final image, which
 * is null for an abandoned page. waitForRows returns a view of the buffer once enough rows are
 * final, and whole waits for finish and takes the image. hold keeps the painter's image alive
 * after the paint, so a JPEG writer's view stays valid.
 */
#include "output/PageStream.h"

#include <algorithm>

namespace larime {

void PageStream::rowsFinal(const QImage& page, int rows) {
  QMutexLocker lock(&mutex_);
  // Rows reported after finish, or for a null image, are ignored.
  if (finished_ || page.isNull()) return;
  // Geometry is taken from the first report only, and later reports just raise the row count.
  if (!bits_) {
    bits_ = page.constBits();  // const: neither copies nor detaches the page being painted
    bytesPerLine_ = page.bytesPerLine();
    size_ = page.size();
    format_ = page.format();
  }
  // The count never decreases and never exceeds the page height.
  rows_ = std::max(rows_, std::min(rows, size_.height()));
  changed_.wakeAll();
}

void PageStream::hold(const QImage& page) {
  QMutexLocker lock(&mutex_);
  // Only the image whose buffer is being streamed is kept.
  if (bits_ && page.constBits() == bits_) held_ = page;
}

void PageStream::finish(QImage page) {
  QMutexLocker lock(&mutex_);
  if (finished_) return;
  finished_ = true;
  page_ = std::move(page);
  if (!page_.isNull()) {
    bits_ = page_.constBits();
    bytesPerLine_ = page_.bytesPerLine();
    size_ = page_.size();
    format_ = page_.format();
    // A finished page counts all its rows as final.
    rows_ = size_.height();
  }
  changed_.wakeAll();
}

QImage PageStream::whole() {
  QMutexLocker lock(&mutex_);
  while (!finished_) changed_.wait(&mutex_);
  held_ = QImage();  // unshared, the page is converted where it lies
  bits_ = nullptr;
  // Exchanging leaves page_ null, so a second call returns a null image.
  return std::exchange(page_, QImage());
}

QImage PageStream::waitForRows(int rows, int* finalRows) {
  QMutexLocker lock(&mutex_);
  while (!finished_ && rows_ < rows) changed_.wait(&mutex_);
  // An abandoned page, or one that never reported rows, gives 0 rows and a null image.
  if ((finished_ && page_.isNull()) || !bits_) {
    *finalRows = 0;
    return QImage();
  }
  *finalRows = rows_;
  // This QImage wraps bits_ without copying, so it is valid only while page_, held_ or the painter
  // keeps that buffer.
  return QImage(bits_, size_.width(), size_.height(), bytesPerLine_, format_);
}

}  // namespace larime
