#pragma once
// Small painting helpers shared by the shape, clipart and gradient recipes.
#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace datagen {

// A small landscape (sky, sun, hills, a lake) that stands in for a photo; seed varies the colours.
QImage paintLandscape(QSize size, int seed);
// Draws picture into the middle of image.
void drawCentred(QImage& image, const QImage& picture);
// A transparent picture of size with path (in a 0..1 box) filled by a vertical two-colour ramp and
// a darker outline, with a soft drop shadow: the look of the shipped cliparts.
QImage paintClipart(QSize size, const QPainterPath& path, QColor top, QColor bottom, double outline = 0.012);

}  // namespace datagen
