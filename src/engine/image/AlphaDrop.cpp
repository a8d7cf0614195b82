#include "engine/image/AlphaDrop.h"

namespace larime {

namespace {

bool everyPixelOpaque(const QImage& image) {
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb all = 0xFF000000u;
    for (int x = 0; x < width; ++x) all &= row[x];
    if ((all & 0xFF000000u) != 0xFF000000u) return false;
  }
  return true;
}

}  // namespace

QImage withAlphaDropped(QImage image) {
  if (image.isNull() || image.format() == QImage::Format_RGB32) return image;
  // Every conversion below works on the image's own pixels (convertTo and reinterpretAsFormat
  // detach only when the caller still shares them): a page is 35 MB, a copy of it costs more
  // than the whole JPEG encode.
  if (!image.hasAlphaChannel()) {
    image.convertTo(QImage::Format_RGB32);
    return image;
  }
  const bool straightOrPremultiplied =
      image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
  // An opaque pixel is the same in the straight and the premultiplied form, so a page that is
  // opaque everywhere (the usual case: a background under everything) is only relabelled.
  if (straightOrPremultiplied && everyPixelOpaque(image)) {
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
  }
  // Premultiplied and other alpha formats become plain ARGB32 first, so the colours are the
  // unpremultiplied ones.
  image.convertTo(QImage::Format_ARGB32);
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) row[x] |= 0xFF000000u;
  }
  image.reinterpretAsFormat(QImage::Format_RGB32);
  return image;
}

QImage bandWithAlphaDropped(const QImage& image, int first, int count) {
  const QImage band(image.constScanLine(first), image.width(), count, image.bytesPerLine(), image.format());
  if (!band.hasAlphaChannel() || everyPixelOpaque(band)) return band;
  // The conversion withAlphaDropped makes of the whole page, on this band's copy alone.
  return withAlphaDropped(band.copy());
}

}  // namespace larime
