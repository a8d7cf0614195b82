#pragma once
// JPEG files of the export: the encoder (quality, smoothing, optimised Huffman tables, stored DPI)
// is the engine's, shared with its own picture saving; here it is written to a file atomically.
#include "engine/image/JpegEncoder.h"
#include "output/writers/ImageEnSaveProp.h"

#include <QString>

namespace larime {

class PageStream;

// The encoding of writeJpeg into the file at path, atomically (see AtomicFile.h).
bool saveJpegFile(QImage image, int dpi, const JpegOptions& options, const QString& path, QString* error);

// The same file from a page being painted: its bands are encoded as the paint makes them final,
// giving the same bytes as saveJpegFile of the finished page. A page the paint abandons writes
// nothing (an older file stays) and returns false with *abandoned set.
bool saveJpegStream(PageStream& page, int dpi, const JpegOptions& options, const QString& path, QString* error,
                    bool* abandoned);

}  // namespace larime
