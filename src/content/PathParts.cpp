/*
 * Groups a path's subpaths so that no two groups can touch a common pixel, then fills the path
 * group by group. The elements are cut into subpaths at each move, and each subpath gets a widened
 * pixel box. A sweep over the boxes joins every overlapping pair in a union-find, and each
 * resulting set becomes one path with the original fill rule.
 */
#include "content/PathParts.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace larime::content {

namespace {

// The pixels a subpath may touch: its control points' box (which holds its curves) widened to
// whole pixels and one more on every side.
QRect pixelBox(const QPainterPath& Subpath) {
  const QRectF b = Subpath.controlPointRect();
  // Example: a box from 3.2 to 7.5 across gives pixels 2 … 9. QRect corners are inclusive, so
  // boxes sharing a single pixel column still intersect.
  return QRect(QPoint(int(std::floor(b.left())) - 1, int(std::floor(b.top())) - 1),
               QPoint(int(std::ceil(b.right())) + 1, int(std::ceil(b.bottom())) + 1));
}

// The subpaths as they are stored: the same elements, so the rasteriser sees the same edges.
QList<QPainterPath> subpaths(const QPainterPath& Path) {
  QList<QPainterPath> out;
  QPainterPath current;
  const auto flush = [&] {
    if (current.elementCount() > 0) out << current;
    current = QPainterPath();
    current.setFillRule(Path.fillRule());
  };
  flush();
  for (int i = 0; i < Path.elementCount(); ++i) {
    const QPainterPath::Element e = Path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        flush();
        current.moveTo(e.x, e.y);
        break;
      case QPainterPath::LineToElement: current.lineTo(e.x, e.y); break;
      // A curve is this element (first control point) plus the next two (second control point,
      // end); the skip below keeps those two from being read again.
      case QPainterPath::CurveToElement:
        if (i + 2 < Path.elementCount()) {
          const QPainterPath::Element c2 = Path.elementAt(i + 1), end = Path.elementAt(i + 2);
          current.cubicTo(e.x, e.y, c2.x, c2.y, end.x, end.y);
        }
        i += 2;
        break;
      case QPainterPath::CurveToDataElement: break;
    }
  }
  flush();
  return out;
}

}  // namespace

QList<QPainterPath> pixelDisjointParts(const QPainterPath& Path) {
  const QList<QPainterPath> subs = subpaths(Path);
  const int n = int(subs.size());
  if (n <= 1) return subs;
  std::vector<QRect> boxes;
  boxes.reserve(size_t(n));
  for (const QPainterPath& s : subs) boxes.push_back(pixelBox(s));
  std::vector<int> parent(static_cast<size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  const auto root = [&](int x) {
    while (parent[size_t(x)] != x) x = parent[size_t(x)] = parent[size_t(parent[size_t(x)])];
    return x;
  };
  // A sweep from left to right: only boxes that overlap across are compared.
  std::vector<int> byLeft(static_cast<size_t>(n));
  std::iota(byLeft.begin(), byLeft.end(), 0);
  std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) { return boxes[size_t(a)].left() < boxes[size_t(b)].left(); });
  for (size_t i = 0; i < byLeft.size(); ++i) {
    const QRect& a = boxes[size_t(byLeft[i])];
    // The boxes are sorted by left edge, so once one starts right of a's right edge, no later box
    // can overlap a.
    for (size_t j = i + 1; j < byLeft.size() && boxes[size_t(byLeft[j])].left() <= a.right(); ++j)
      if (a.intersects(boxes[size_t(byLeft[j])])) parent[size_t(root(byLeft[i]))] = root(byLeft[j]);
  }
  QList<QPainterPath> parts;
  std::vector<int> partOfRoot(size_t(n), -1);
  for (int i = 0; i < n; ++i) {
    // A part opens when a root is first met; walking the subpaths in index order gives the parts
    // in the order of their first subpaths.
    int& part = partOfRoot[size_t(root(i))];
    if (part < 0) {
      part = int(parts.size());
      parts << QPainterPath();
      parts.back().setFillRule(Path.fillRule());
    }
    parts[part].addPath(subs[i]);
  }
  return parts;
}

void fillInParts(QPainter& Painter, const QPainterPath& Path, const QBrush& Brush) {
  for (const QPainterPath& part : pixelDisjointParts(Path)) Painter.fillPath(part, Brush);
}

}  // namespace larime::content
