#pragma once
// Unsharp mask: each channel moves away from the mean of its neighbourhood window (the window of
// half-size neighbourhood div 2 around the pixel, without the pixel's own row and column) by
// intensity / 10. The cost does not depend on the window size. Alpha is kept, so a shaped photo's
// transparent outside stays transparent.
#include <QImage>

namespace larime::content {

void applySharpen(QImage& image, int intensity, int neighbourhood);

}  // namespace larime::content
