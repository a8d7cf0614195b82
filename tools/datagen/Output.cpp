/*
 * Encodes images and SON trees to bytes, creates the target folder, then passes the bytes to
 * writeIfChanged. writeIfChanged compares them with the file on disk and writes through QSaveFile
 * only when they differ. Every failure prints a message prefixed "datagen:" to stderr and returns
 * false.
 */
#include "Output.h"

#include "base/SonFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace datagen {

namespace {
bool makeFolderOf(const QString& path) {
  if (QDir().mkpath(QFileInfo(path).absolutePath())) return true;
  std::fprintf(stderr, "datagen: cannot create the folder of %s\n", qUtf8Printable(path));
  return false;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // A failed encode yields an empty array, which every caller treats as a failure.
  if (!image.save(&buffer, format, quality)) return {};
  return bytes;
}
}  // namespace

bool writeIfChanged(const QString& path, const QByteArray& bytes) {
  QFile existing(path);
  // The size check skips reading a file of a different length. A missing file simply fails to open
  // and falls through to the write.
  if (existing.open(QIODevice::ReadOnly) && existing.size() == bytes.size() && existing.readAll() == bytes)
    return true;
  existing.close();
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file in place.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    std::fprintf(stderr, "datagen: cannot write %s: %s\n", qUtf8Printable(path), qUtf8Printable(file.errorString()));
    return false;
  }
  return true;
}

bool writePng(const QString& path, const QImage& image) {
  const QByteArray bytes = encode(image, "PNG", -1);
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "datagen: cannot encode %s\n", qUtf8Printable(path));
    return false;
  }
  return makeFolderOf(path) && writeIfChanged(path, bytes);
}

bool writeJpeg(const QString& path, const QImage& image, int quality) {
  // JPEG has no alpha channel, so the image is converted to RGB32 first. In writePng, the quality
  // -1 selects the encoder's default.
  const QByteArray bytes = encode(image.convertToFormat(QImage::Format_RGB32), "JPG", quality);
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "datagen: cannot encode %s\n", qUtf8Printable(path));
    return false;
  }
  return makeFolderOf(path) && writeIfChanged(path, bytes);
}

bool writeSon(const QString& path, const larime::SonTag& root) {
  QString error;
  const QByteArray bytes = larime::serializeSon(root, &error);
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "datagen: %s: %s\n", qUtf8Printable(path), qUtf8Printable(error));
    return false;
  }
  return makeFolderOf(path) && writeIfChanged(path, bytes);
}

}  // namespace datagen
