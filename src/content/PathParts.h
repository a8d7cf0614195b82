#pragma once
// Filling a large antialiased path in parts. Qt's rasteriser walks the whole outline once for
// every band of rows its cell pool holds, so a long line of outlined text costs its outline length
// times its bands. The parts here share no pixel: every pixel's coverage then comes from the same
// edges whether the path is filled at once or part by part, and the picture is the same.
#include <QList>
#include <QPainterPath>

class QBrush;
class QPainter;

namespace larime::content {

// The subpaths of Path grouped so that no two groups touch a common pixel (by their control
// points' boxes, a pixel of margin around each); in the order their first subpaths come in Path.
QList<QPainterPath> pixelDisjointParts(const QPainterPath& Path);

// Painter.fillPath(Path, Brush), one part at a time.
void fillInParts(QPainter& Painter, const QPainterPath& Path, const QBrush& Brush);

}  // namespace larime::content
