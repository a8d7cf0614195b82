/*
 * Gives the checks one temporary folder per process and writes, reads and empties files below it;
 * writeScratchFile builds on scratchFolder, whose folder is created on its first call.
 */
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace larime::checks {

QString scratchFolder() {
  static const std::unique_ptr<QTemporaryDir> folder = [] {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base = QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return std::make_unique<QTemporaryDir>(base + QStringLiteral("/larime-check-XXXXXX"));
  }();
  // An invalid folder gives an empty path, which writeScratchFile passes on as failure.
  return folder->isValid() ? folder->path() + QLatin1Char('/') : QString();
}

QString writeScratchFile(const QString& Relative, const QByteArray& Bytes) {
  const QString root = scratchFolder();
  if (root.isEmpty()) return {};
  const QString path = root + Relative;
  // The checks write the same few files for every input: their folders are made once.
  static QSet<QString> made;
  const QString folder = QFileInfo(path).absolutePath();
  // mkpath runs only on a folder's first use; later calls trust the set.
  if (!made.contains(folder)) {
    if (!QDir().mkpath(folder)) return {};
    made.insert(folder);
  }
  QFile file(path);
  // A short write gives an empty path, so the caller never uses a partly written file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      file.write(Bytes) != Bytes.size())
    return {};
  return path;
}

QByteArray readScratchFile(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

void emptyScratchFolder(const QString& Folder) {
  QDir folder(Folder);
  // A link to a folder is removed as a link, not followed.
  for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (entry.isDir() && !entry.isSymLink())
      QDir(entry.filePath()).removeRecursively();
    else
      folder.remove(entry.fileName());
}

}  // namespace larime::checks
