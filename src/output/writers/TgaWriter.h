#pragma once
// TGA: uncompressed 24-bit true colour (image type 2), rows stored bottom-up as the format's
// default origin, closed by the TGA 2.0 footer. That is the variant every TGA reader takes,
// Qt's included (it reads type 2 only and wants the footer). TGA has no field for a resolution.
#include <QIODevice>
#include <QImage>
#include <QString>

namespace larime {

// Writes image (alpha dropped, see AlphaDrop.h) into device; false with a message when the image
// is larger than TGA's 65535 pixels a side or the device fails.
bool writeTga(QImage image, QIODevice& device, QString* error);

// The same into the file at path, atomically (see AtomicFile.h).
bool saveTgaFile(QImage image, const QString& path, QString* error);

}  // namespace larime
