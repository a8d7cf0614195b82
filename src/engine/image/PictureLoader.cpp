/*
 * Loads one requested picture. It decodes through the cache when one is given, records a failure
 * in MissingFiles and falls back once to the placeholder file. It stretches the result when an
 * exact size is asked for.
 */
#include "engine/image/PictureLoader.h"

#include "base/ManagerFolder.h"
#include "base/TraceLog.h"
#include "engine/image/DecodeLimits.h"
#include "engine/image/MissingFiles.h"

#include <QFileInfo>

namespace larime::engine {

namespace {

DecodedImage decodeWith(TDecodeCache* cache, const QString& path, QSize atLeast) {
  return cache ? cache->decode(path, atLeast) : decodeImage(path, atLeast);
}

QImage stretched(const QImage& image, QSize size, bool smooth) {
  // A picture already of the right size is returned as decoded, without conversion.
  if (image.size() == size) return image;
  return image.scaled(size, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation)
      .convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

PictureLoad loadPicture(const PictureRequest& request, TDecodeCache* cache) {
  PictureLoad result;
  // With only an exact size given, the decode targets that size so a JPEG can still be reduced. An
  // explicit atLeast always wins.
  const QSize decodeFor = request.exactSize.isValid() && !request.exactSize.isEmpty() && !request.atLeast.isValid()
                              ? request.exactSize
                              : request.atLeast;
  DecodedImage decoded;
  if (!request.path.isEmpty()) decoded = decodeWith(cache, request.path, decodeFor);
  if (decoded.stopped) return result;  // the paint was called off: nothing to say about the file
  if (decoded.ok()) {
    result.fromFile = true;
    MissingFiles::instance().remove(request.path);  // a file that came back
  } else {
    // Once per file, with the reason, for whoever reads the trace log.
    if (!request.path.isEmpty() && MissingFiles::instance().add(request.path, oversizeReason(request.path)))
      traceLog(QStringLiteral("Bitmap not found: %1 (%2)").arg(request.path, decoded.error));
    // Once: the placeholder's own failure leaves the picture empty.
    if (request.placeholder.isEmpty() || request.placeholder == request.path) return result;
    decoded = decodeWith(cache, request.placeholder, decodeFor);
    if (!decoded.ok()) return result;
    result.placeholder = true;
  }
  result.hasAlpha = decoded.hasAlpha;
  result.image = decoded.image;
  if (request.exactSize.isValid() && !request.exactSize.isEmpty())
    result.image = stretched(result.image, request.exactSize, request.smooth);
  return result;
}

QString baseResourcePath(const QString& relative) {
  // Roots are tried in order and joined to the relative name by plain concatenation. The first
  // existing regular file wins.
  for (const QString& root : managerFolder().FBase) {
    const QString candidate = root + relative;
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

QString placeholderPicturePath() { return baseResourcePath(QStringLiteral("Image/ImageNotFound.png")); }

}  // namespace larime::engine
