#include "engine/image/MissingFiles.h"

#include <QDebug>
#include <QMutex>

namespace larime::engine {

namespace {
QMutex g_mutex;
}

bool MissingFiles::add(const QString& file) {
  QMutexLocker lock(&g_mutex);
  if (files_.contains(file)) return false;
  files_ << file;
  changed_ = true;
  qDebug().noquote() << "Bitmap not found:" << file;
  return true;
}

QStringList MissingFiles::list() const {
  QMutexLocker lock(&g_mutex);
  return files_;
}

void MissingFiles::remove(const QString& file) {
  QMutexLocker lock(&g_mutex);
  files_.removeAll(file);
}

bool MissingFiles::takeChanged() {
  QMutexLocker lock(&g_mutex);
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

void MissingFiles::clear() {
  QMutexLocker lock(&g_mutex);
  files_.clear();
  changed_ = false;
}

MissingFiles& MissingFiles::instance() {
  static MissingFiles list;
  return list;
}

}  // namespace larime::engine
