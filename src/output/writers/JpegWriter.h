#pragma once
// JPEG files of the export: the encoder (quality, smoothing, optimised Huffman tables, stored DPI)
// is the engine's, shared with its own picture saving; here it is written to a file atomically.
#include "engine/image/JpegEncoder.h"
#include "output/writers/ImageEnSaveProp.h"

#include <QString>

namespace larime {

// The encoding of writeJpeg into the file at path, atomically (see AtomicFile.h).
bool saveJpegFile(QImage image, int dpi, const JpegOptions& options, const QString& path, QString* error);

}  // namespace larime
