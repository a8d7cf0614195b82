#pragma once
// "24-bit, alpha dropped", as every writer stores a page: the colour values as they are, alpha
// ignored. A half-transparent pixel keeps its colour; nothing is blended onto black or white.
#include <QImage>

namespace larime {

// Returns the image as Format_RGB32 (alpha byte 0xFF) holding the unpremultiplied colours.
// Pass the image by move when the caller is done with it: an unshared ARGB32 image is then
// rewritten in place instead of copied, which matters for pages of 35 MB.
QImage withAlphaDropped(QImage image);

}  // namespace larime
