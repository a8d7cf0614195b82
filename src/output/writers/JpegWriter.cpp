#include "output/writers/JpegWriter.h"

#include "engine/image/AlphaDrop.h"
#include "output/PageStream.h"
#include "output/writers/AtomicFile.h"

namespace larime {

namespace {

// Pages the band encoding takes as they are: 4 bytes a pixel, alpha dropped band by band.
bool bandable(QImage::Format format) {
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool saveJpegFile(QImage image, int dpi, const JpegOptions& options, const QString& path, QString* error) {
  return writeFileAtomically(
      path,
      [&](QIODevice& device, QString* reason) { return writeJpeg(std::move(image), dpi, options, device, reason); },
      error);
}

bool saveJpegStream(PageStream& page, int dpi, const JpegOptions& options, const QString& path, QString* error,
                    bool* abandoned) {
  *abandoned = false;
  int finalRows = 0;
  QImage picture = page.waitForRows(1, &finalRows);
  if (picture.isNull()) {
    *abandoned = true;
    return false;
  }
  if (!bandable(picture.format())) {
    picture = QImage();  // the whole page, unshared, is converted in place
    QImage whole = page.whole();
    *abandoned = whole.isNull();
    return !*abandoned && saveJpegFile(std::move(whole), dpi, options, path, error);
  }
  QImage band;  // the current band, a converted copy where the page is not opaque
  bool gaveUp = false;
  const JpegRowSource rows = [&](int first, int count, const uchar** out) {
    picture = page.waitForRows(first + count, &finalRows);
    if (picture.isNull() || finalRows < first + count) {
      gaveUp = true;
      return false;
    }
    band = bandWithAlphaDropped(picture, first, count);
    for (int i = 0; i < count; ++i) out[i] = band.constScanLine(i);
    return true;
  };
  const QSize size = picture.size();
  const bool written = writeFileAtomically(
      path, [&](QIODevice& device, QString* reason) { return writeJpegRows(size, rows, dpi, options, device, reason); },
      error);
  *abandoned = gaveUp;
  return written;
}

}  // namespace larime
