#pragma once
// The quality preview's work, done off the user-interface thread on a snapshot: the source
// picture encoded with the chosen options and decoded again, as the saved file will look.
#include "output/writers/ImageEnSaveProp.h"

#include <QImage>
#include <QString>

namespace larime {

struct JpegPreview {
  QImage decoded;           // null when encoding failed
  qint64 encodedBytes = 0;  // the size the file will have (without resolution changes)
  QString error;
};

// Touches only its arguments (QImage and plain data), so any thread may run it.
JpegPreview makeJpegPreview(const QImage& source, const JpegOptions& options);

}  // namespace larime
