#pragma once
// GIF through giflib: one 8-bit frame with the 256-colour palette of Palette256.h. GIF has no
// field for a resolution.
#include <QIODevice>
#include <QImage>
#include <QString>

namespace larime {

// Writes image (alpha dropped, reduced to 256 colours) into device; false with a message when the
// image is larger than GIF's 65535 pixels a side or quantizing or the device fails.
bool writeGif(QImage image, QIODevice& device, QString* error);

// The same into the file at path, atomically (see AtomicFile.h).
bool saveGifFile(QImage image, const QString& path, QString* error);

}  // namespace larime
