/*
 * Keeps the process-wide list of picture allocations that failed, each described once and capped
 * in length, with a flag raised by every report; one mutex guards both. allocatePicture is the
 * path that reports into it.
 */
#include "engine/image/UnallocatedPictures.h"

#include "base/TraceLog.h"
#include "engine/image/PictureMemory.h"

#include <QMutex>
#include <utility>

namespace larime::engine {

namespace {
QMutex g_mutex;
// A run that keeps failing (a huge layer in every repaint) lists each kind of failure once; the
// list itself stays short.
constexpr int kMaxItems = 50;
}  // namespace

void UnallocatedPictures::add(const QString& what, QSize size) {
  const QString item = QStringLiteral("%1 %2 × %3").arg(what).arg(size.width()).arg(size.height());
  {
    QMutexLocker lock(&g_mutex);
    // The flag is raised even for a repeated item or a full list, so every failure is still
    // signalled.
    changed_ = true;
    if (items_.contains(item) || items_.size() >= kMaxItems) return;
    items_ << item;
  }
  // Logged outside the lock, and only for an item newly added.
  traceLog(QStringLiteral("Picture not allocated: %1").arg(item));
}

QStringList UnallocatedPictures::list() const {
  QMutexLocker lock(&g_mutex);
  return items_;
}

bool UnallocatedPictures::takeChanged() {
  QMutexLocker lock(&g_mutex);
  // Reads and clears the flag in one locked step, so a report arriving between the two is not
  // lost.
  return std::exchange(changed_, false);
}

void UnallocatedPictures::clear() {
  QMutexLocker lock(&g_mutex);
  items_.clear();
  changed_ = false;
}

UnallocatedPictures& UnallocatedPictures::instance() {
  static UnallocatedPictures list;
  return list;
}

QImage allocatePicture(QSize size, QImage::Format format, UiText what) {
  // An empty size gives a null picture without being recorded as a failure.
  if (size.isEmpty()) return {};
  QImage image = newPicture(size, format);
  if (image.isNull()) UnallocatedPictures::instance().add(windowText(what), size);
  return image;
}

}  // namespace larime::engine
