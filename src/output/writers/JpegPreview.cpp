/*
 * Encodes the source with the chosen options, then decodes those bytes again so the preview shows
 * the saved result.
 */
#include "output/writers/JpegPreview.h"

#include "output/writers/JpegWriter.h"

namespace larime {

JpegPreview makeJpegPreview(const QImage& source, const JpegOptions& options) {
  JpegPreview preview;
  const QByteArray jpeg = encodeJpeg(source, 0, options, &preview.error);
  // An empty result means encoding failed; encodeJpeg has already set preview.error.
  if (jpeg.isEmpty()) return preview;
  preview.encodedBytes = jpeg.size();
  preview.decoded = QImage::fromData(jpeg, "JPEG");
  if (preview.decoded.isNull()) preview.error = QStringLiteral("the encoded picture cannot be read back");
  return preview;
}

}  // namespace larime
