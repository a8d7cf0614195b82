#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace larime::checks {

QString scratchFolder() {
  static const std::unique_ptr<QTemporaryDir> folder = [] {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/larime-check-XXXXXX"));
  }();
  return folder->isValid() ? folder->path() + QLatin1Char('/') : QString();
}

QString writeScratchFile(const QString& Relative, const QByteArray& Bytes) {
  const QString root = scratchFolder();
  if (root.isEmpty()) return {};
  const QString path = root + Relative;
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return {};
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Bytes) != Bytes.size()) return {};
  return path;
}

QByteArray readScratchFile(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace larime::checks
