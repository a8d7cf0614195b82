#pragma once
// PNG, BMP and TIFF through Qt's own image writers, 24-bit with the resolution stored.
#include <QIODevice>
#include <QImage>
#include <QString>

namespace larime {

enum class QtImageFormat { Png, Bmp, Tiff };

// Writes image (alpha dropped, see AlphaDrop.h) into device; dpi > 0 is stored as the image's
// resolution (PNG and BMP keep it in pixels per metre, TIFF in pixels per inch). TIFF is LZW
// compressed, which every TIFF reader understands and which is lossless; PNG uses a middle zlib
// level, chosen for speed on page-sized pictures.
bool writeQtImage(QImage image, int dpi, QtImageFormat format, QIODevice& device, QString* error);

// The same into the file at path, atomically (see AtomicFile.h).
bool saveQtImageFile(QImage image, int dpi, QtImageFormat format, const QString& path, QString* error);

}  // namespace larime
