#pragma once
// JPEG through libjpeg-turbo, with the options the export offers: quality, smoothing, optimised
// Huffman tables, and the resolution stored in the JFIF header as dots per inch.
#include "output/writers/ImageEnSaveProp.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace larime {

// Encodes image (alpha dropped, see AlphaDrop.h) into device. dpi > 0 is stored as the density in
// dots per inch; otherwise no unit is stored. Returns false with a message on failure.
bool writeJpeg(QImage image, int dpi, const JpegOptions& options, QIODevice& device, QString* error);

// The same encoding into memory, as the quality preview needs it; empty on failure.
QByteArray encodeJpeg(QImage image, int dpi, const JpegOptions& options, QString* error = nullptr);

// The same encoding into the file at path, atomically (see AtomicFile.h).
bool saveJpegFile(QImage image, int dpi, const JpegOptions& options, const QString& path, QString* error);

}  // namespace larime
