#pragma once
// Reads pictures from files for the engine: bounded (the header is checked before any pixels are
// decoded), EXIF orientation applied, and JPEG decoded at the smallest DCT reduction (1/2, 1/4,
// 1/8) that still covers the size needed, so a 17-megapixel photo shown at 1200 px wide never
// costs a full decode. Safe to call from worker threads.
#include <QImage>
#include <QSize>
#include <QString>

namespace larime::engine {

struct ImageLimits {
  qint64 maxPixels = 250'000'000;  // width × height of the stored picture
  int maxSide = 65'535;
  qint64 maxFileBytes = 1'000'000'000;
};

struct DecodedImage {
  QImage image;           // ARGB32, not premultiplied; null on failure
  bool hasAlpha = false;  // the file carries an alpha channel
  QString error;          // why it failed, for the developer log
  bool stopped = false;   // called off (DecodeStop.h): says nothing about the file
  bool ok() const { return !image.isNull(); }
};

enum class ForcedFormat { None, Jpeg, Metafile };

// The format a file is read as: ".mask", ".frame" and ".texture" (any case) are JPEG whatever
// their content; ".wmf" and ".emf" are Windows metafiles, which no reader here can render: they
// are refused before any byte is read (and so shown as missing files, the reason in the trace log);
// everything else is detected from the content.
ForcedFormat forcedFormatFor(const QString& path);

// The picture's size as shown (width and height exchanged for EXIF orientations 5 to 8), from its
// header only. Invalid when the file cannot be read or breaks the limits.
QSize readImageSize(const QString& path, const ImageLimits& limits = {});

// Decodes a file. With atLeast valid, a JPEG is decoded at the smallest reduction whose result is
// still at least that size in both directions (in display orientation); other formats at full size.
// A truncated or undecodable file fails.
DecodedImage decodeImage(const QString& path, QSize atLeast = {}, const ImageLimits& limits = {});

// The DCT reduction (1, 2, 4 or 8) libjpeg would need for a stored size to still cover atLeast.
int jpegReductionFor(QSize stored, QSize atLeast);

}  // namespace larime::engine
