#pragma once
// "24-bit, alpha dropped", as every writer stores a page: the colour values as they are, alpha
// ignored. A half-transparent pixel keeps its colour; nothing is blended onto black or white.
#include <QImage>

namespace larime {

// Returns the image as Format_RGB32 (alpha byte 0xFF) holding the unpremultiplied colours.
// Pass the image by move when the caller is done with it: an unshared ARGB32 image is then
// rewritten in place instead of copied, which matters for pages of 35 MB.
QImage withAlphaDropped(QImage image);

// Rows first to first + count - 1 of withAlphaDropped(image), for an encoder that takes a page in
// bands while it is painted: the same colours, band by band. A band whose pixels are all opaque
// is the page's own memory (nothing is copied; valid while image is); other bands are converted
// copies. The alpha byte of the result is unspecified (encoders skip it).
QImage bandWithAlphaDropped(const QImage& image, int first, int count);

}  // namespace larime
