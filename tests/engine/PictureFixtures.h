#pragma once
// Small hand-made pictures for the tests: two-coloured JPEGs, with an EXIF orientation if asked.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

namespace larime::test {

// One colour all over, straight ARGB32.
inline QImage solid(QSize size, QRgb color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// Left half red, right half blue.
inline QImage halves(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(0, 0, w / 2, h, Qt::red);
  p.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
  return image;
}

inline QByteArray encode(const QImage& image, const char* format, int quality = 95) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

// A JPEG with an APP1 EXIF segment holding only the orientation tag.
inline QByteArray jpegWithOrientation(const QImage& image, quint16 orientation) {
  QByteArray tiff("MM\0*\0\0\0\x08", 8);
  auto be16 = [](quint16 v) { QByteArray b(2, 0); qToBigEndian(v, b.data()); return b; };
  auto be32 = [](quint32 v) { QByteArray b(4, 0); qToBigEndian(v, b.data()); return b; };
  tiff += be16(1) + be16(0x0112) + be16(3) + be32(1) + be16(orientation) + be16(0) + be32(0);
  const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
  const QByteArray app1 = QByteArray("\xFF\xE1", 2) + be16(quint16(payload.size() + 2)) + payload;
  const QByteArray jpeg = encode(image, "jpeg");
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

}  // namespace larime::test
