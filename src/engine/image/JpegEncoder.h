#pragma once
// JPEG through libjpeg-turbo, with the options pictures are saved with: quality, smoothing,
// optimised Huffman tables, and the resolution stored in the JFIF header as dots per inch. Used by
// the engine's own picture saving and by the export writers.
#include "engine/ImageEnSaveProp.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace larime {

// Encodes image (alpha dropped, see AlphaDrop.h; a Format_Grayscale8 image as a grey JPEG) into
// device. dpi > 0 is stored as the density in dots per inch; otherwise no unit is stored.
// Returns false with a message on failure.
bool writeJpeg(QImage image, int dpi, const JpegOptions& options, QIODevice& device, QString* error);

// Rows handed to an encoding as it takes them, in order, a band at a time: sets rows[0] to
// rows[count - 1] to rows first to first + count - 1 (4 bytes a pixel, the fourth skipped), valid
// until the next call; false abandons the encoding.
using JpegRowSource = std::function<bool(int first, int count, const uchar** rows)>;

// The encoding of writeJpeg for a picture of size whose rows come from rows, so that a page can
// be encoded while it is still painted. Abandoned, it returns false with kJpegRowsAbandoned.
bool writeJpegRows(QSize size, const JpegRowSource& rows, int dpi, const JpegOptions& options, QIODevice& device,
                   QString* error);
extern const char* const kJpegRowsAbandoned;

// The same encoding into memory, as the quality preview needs it; empty on failure.
QByteArray encodeJpeg(QImage image, int dpi, const JpegOptions& options, QString* error = nullptr);

}  // namespace larime
