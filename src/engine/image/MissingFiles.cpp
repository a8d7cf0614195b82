/*
 * Keeps the files that failed to load, each with an optional reason, plus a flag that a new entry
 * appeared. Every list operation takes one file-wide mutex, so loader workers and the main window
 * can share the single instance.
 */
#include "engine/image/MissingFiles.h"

#include <QDebug>
#include <QMutex>

namespace larime::engine {

namespace {
QMutex g_mutex;
}

bool MissingFiles::add(const QString& file, const QString& reason) {
  QMutexLocker lock(&g_mutex);
  // Duplicates are refused, so a file is logged and raises the changed flag only once.
  if (files_.contains(file)) return false;
  files_ << file;
  if (!reason.isEmpty()) reasons_.insert(file, reason);
  changed_ = true;
  qDebug().noquote() << "Bitmap not found:" << file;
  return true;
}

QStringList MissingFiles::list() const {
  QMutexLocker lock(&g_mutex);
  return files_;
}

QString MissingFiles::reason(const QString& file) const {
  QMutexLocker lock(&g_mutex);
  return reasons_.value(file);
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
  reasons_.clear();
  changed_ = false;
}

MissingFiles& MissingFiles::instance() {
  static MissingFiles list;
  return list;
}

}  // namespace larime::engine
