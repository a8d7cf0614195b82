#include "output/writers/QtFormatWriter.h"

#include "output/writers/AlphaDrop.h"
#include "output/writers/AtomicFile.h"

#include <QImageWriter>

#include <cmath>

namespace larime {

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kTiffLzw = 1;  // QImageWriter's compression value for LZW in the TIFF plugin
// PNG is lossless at any level; Qt maps quality 50 to zlib level 4, which writes an A4 page of
// photos about three times as fast as the default level for a file 1 % larger.
constexpr int kPngQuality = 50;

QByteArray formatName(QtImageFormat format) {
  switch (format) {
    case QtImageFormat::Png:
      return "png";
    case QtImageFormat::Bmp:
      return "bmp";
    case QtImageFormat::Tiff:
      return "tiff";
  }
  return {};
}

}  // namespace

bool writeQtImage(QImage image, int dpi, QtImageFormat format, QIODevice& device, QString* error) {
  if (image.isNull()) return reportFailure(error, QStringLiteral("no picture to write"));
  image = withAlphaDropped(std::move(image));
  if (dpi > 0) {
    const int dotsPerMetre = int(std::lround(dpi / kMetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
  }
  QImageWriter writer(&device, formatName(format));
  if (format == QtImageFormat::Tiff) writer.setCompression(kTiffLzw);
  if (format == QtImageFormat::Png) writer.setQuality(kPngQuality);
  if (!writer.write(image)) return reportFailure(error, writer.errorString());
  return true;
}

bool saveQtImageFile(QImage image, int dpi, QtImageFormat format, const QString& path, QString* error) {
  return writeFileAtomically(
      path,
      [&](QIODevice& device, QString* reason) { return writeQtImage(std::move(image), dpi, format, device, reason); },
      error);
}

}  // namespace larime
