#pragma once
// JPEG through libjpeg-turbo, with the options pictures are saved with: quality, smoothing,
// optimised Huffman tables, and the resolution stored in the JFIF header as dots per inch. Used by
// the engine's own picture saving and by the export writers.
#include "engine/ImageEnSaveProp.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

namespace larime {

// Encodes image (alpha dropped, see AlphaDrop.h; a Format_Grayscale8 image as a grey JPEG) into
// device. dpi > 0 is stored as the density in dots per inch; otherwise no unit is stored.
// Returns false with a message on failure.
bool writeJpeg(QImage image, int dpi, const JpegOptions& options, QIODevice& device, QString* error);

// The same encoding into memory, as the quality preview needs it; empty on failure.
QByteArray encodeJpeg(QImage image, int dpi, const JpegOptions& options, QString* error = nullptr);

}  // namespace larime
