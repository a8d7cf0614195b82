/*
 * Builds shape outlines as point lists in builder coordinates (0 … w, 0 … h), places them into a
 * possibly reversed target rectangle with turning, and derives contour polygons from them. The
 * builders and fitOutline round each point onto the 1/65536 grid. Solid and double contours offset
 * the closed outline with growLine; dashed ones cut it with dashLine and widen each piece with
 * thickenLines, which uses the same mitre rule.
 */
#include "content/ShapeGeometry.h"

#include "base/Numbers.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larime::content {

namespace {

constexpr double kPi = std::numbers::pi;

// Rounds to the nearest multiple of 1/65536, through roundHalfEven of the value in 65536ths.
double fixed(double v) { return double(roundHalfEven(v * 65536.0)) / 65536.0; }
QPointF fixedPoint(double x, double y) { return {fixed(x), fixed(y)}; }

QPointF normalOf(QPointF a, QPointF b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double len = std::hypot(dx, dy);
  if (len == 0) return {0, 0};
  // The edge direction turned a quarter: for an edge going right (1, 0) it is (0, -1), up on a
  // y-down screen, i.e. left of travel. A zero-length edge gives (0, 0).
  return {dy / len, -dx / len};
}

double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }

}  // namespace

double builderWidth(const ShapeRect& rect) { return std::max(0.0, std::abs(rect.width()) - 1); }
double builderHeight(const ShapeRect& rect) { return std::max(0.0, std::abs(rect.height()) - 1); }

QPolygonF rectangleOutline(double w, double h, bool rounded, double radius) {
  QPolygonF line;
  if (!rounded) {
    line << fixedPoint(0, 0) << fixedPoint(0, h) << fixedPoint(w, h) << fixedPoint(w, 0);
    return line;
  }
  const double r = (w + h) / 200.0 * radius;
  auto arc = [&](double cx, double cy, double start) {
    if (!(r > 0)) return;
    // The 24 points step 3.6° from the arc's start and cover 86.4°; the arc's exact ends are the
    // straight edges' end points, so where an edge is left out, two arcs join directly.
    for (int j = 1; j <= 24; ++j) {
      const double phi = start - j * 2 * kPi / 100.0;
      line << fixedPoint(cx + r * std::sin(phi), cy - r * std::cos(phi));
    }
  };
  // An edge is added only when it is longer than zero (here h > 2r); the outline runs down the
  // left, along the bottom, up the right and back along the top.
  if (r < h - r) line << fixedPoint(0, r) << fixedPoint(0, h - r);
  arc(r, h - r, -kPi / 2);
  if (w - r > r) line << fixedPoint(r, h) << fixedPoint(w - r, h);
  arc(w - r, h - r, -kPi);
  if (h - r > r) line << fixedPoint(w, h - r) << fixedPoint(w, r);
  arc(w - r, r, -3 * kPi / 2);
  if (w - r > r) line << fixedPoint(w - r, 0) << fixedPoint(r, 0);
  arc(r, r, 0);
  return line;
}

QPolygonF ovalOutline(double w, double h) {
  QPolygonF line;
  const double r = std::min(w / 2, h / 2);
  for (int k = 0; k < 100; ++k) {
    const double theta = 2 * kPi * k / 100.0;
    line << fixedPoint(w / 2 + std::sin(theta) * r, h / 2 + std::cos(theta) * r);
  }
  return line;
}

QPolygonF starOutline(double w, double h, int beams, double centreSize) {
  QPolygonF line;
  if (beams <= 0) return line;
  const double rx = w / 2, ry = h / 2, irx = rx * centreSize / 100, iry = ry * centreSize / 100;
  // Half a beam's angle, e.g. 36° for 5 beams; inner and outer points alternate at this step.
  const double step = 2 * kPi / beams / 2;
  for (int k = 1; k <= 2 * beams; ++k) {
    const double theta = (k - 1) * step;
    const bool inner = k % 2 == 1;
    line << fixedPoint(rx + std::sin(theta) * (inner ? irx : rx), ry + std::cos(theta) * (inner ? iry : ry));
  }
  return line;
}

QPolygonF triangleOutline(double w, double h, bool rectangular) {
  QPolygonF line;
  if (rectangular)
    line << fixedPoint(0, 0) << fixedPoint(0, h) << fixedPoint(w, h);
  else
    line << fixedPoint(0, h) << fixedPoint(w, h) << fixedPoint(w / 2, 0);
  return line;
}

QPolygonF chamferedOutline(double w, double h, double chamfer) {
  const double a = chamfer / 100, cx = a * w / 2, cy = a * h / 2;
  QPolygonF line;
  line << fixedPoint(0, cy) << fixedPoint(0, h - cy) << fixedPoint(cx, h) << fixedPoint(w - cx, h)
       << fixedPoint(w, h - cy) << fixedPoint(w, cy) << fixedPoint(w - cx, 0) << fixedPoint(cx, 0);
  return line;
}

QPolygonF hexagonOutline(double w, double h) {
  QPolygonF line;
  line << fixedPoint(0, h / 2) << fixedPoint(w / 4, h) << fixedPoint(3 * w / 4, h) << fixedPoint(w, h / 2)
       << fixedPoint(3 * w / 4, 0) << fixedPoint(w / 4, 0);
  return line;
}

QPolygonF arrowOutline(double w, double h, double headPercent, double insetPercent) {
  // Example: w = 100, h = 40, head 30 %, inset 25 % puts the head from x 70 and the shaft from y
  // 10 to 30; the clamps keep the head within the width and the shaft from going below zero
  // height.
  const double head = std::min(headPercent * w / 100, w);
  const double inset = std::min(insetPercent * h / 100, h / 2);
  QPolygonF line;
  line << fixedPoint(w - head, 0) << fixedPoint(w - head, inset) << fixedPoint(0, inset)
       << fixedPoint(0, h - inset) << fixedPoint(w - head, h - inset) << fixedPoint(w - head, h)
       << fixedPoint(w, h / 2);
  return line;
}

QPolygonF withoutDuplicates(const QPolygonF& line, bool closed) {
  QPolygonF kept;
  kept.reserve(line.size());
  for (const QPointF& p : line)
    if (kept.isEmpty() || kept.back() != p) kept << p;
  while (closed && kept.size() > 1 && kept.back() == kept.front()) kept.removeLast();
  return kept;
}

QPolygonF fitOutline(const QPolygonF& outline, const ShapeRect& rect, double angle) {
  QPolygonF drawed = outline;
  if (drawed.isEmpty()) return drawed;
  const QRectF bb = drawed.boundingRect();
  if (bb.width() > 0 && bb.height() > 0) {
    // Dividing by the box and multiplying by the signed rect size scales and, for a reversed side,
    // flips: x then runs from 0 to the negative width, which the shift below brings back to start
    // at 0.
    for (QPointF& p : drawed)
      p = fixedPoint((p.x() - bb.left()) * rect.width() / bb.width(), (p.y() - bb.top()) * rect.height() / bb.height());
  }
  const bool mirrorX = rect.right < rect.left, mirrorY = rect.bottom < rect.top;
  if (mirrorX || mirrorY) {
    const QRectF box = drawed.boundingRect();
    for (QPointF& p : drawed) {
      if (mirrorX) p.rx() -= box.left();
      if (mirrorY) p.ry() -= box.top();
    }
    // A single mirror reverses the turning direction; put it back (point 0 stays first).
    if (mirrorX != mirrorY) std::reverse(drawed.begin() + 1, drawed.end());
  }
  const QRectF box = drawed.boundingRect();
  const double bw = box.width(), bh = box.height();
  const double a = angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
  // Applied in written order: the box centre goes to the origin, is turned (at 90°, (1, 0) becomes
  // (0, -1), upwards on screen), then is moved so the unturned box would start at the rectangle's
  // smaller corner.
  const QTransform place =
      QTransform::fromTranslate(-bw / 2, -bh / 2) * QTransform(c, -s, s, c, 0, 0) *
      QTransform::fromTranslate(std::min(rect.left, rect.right) + bw / 2, std::min(rect.top, rect.bottom) + bh / 2);
  for (QPointF& p : drawed) {
    const QPointF q = place.map(p);
    p = fixedPoint(q.x(), q.y());
  }
  return drawed;
}

QPolygonF growLine(const QPolygonF& input, bool closed, double distance, bool sharp, double sharpness) {
  if (distance == 0 || input.size() < 2) return input;
  const QPolygonF line = withoutDuplicates(input, closed);
  if (line.size() < 2) return line;
  sharpness = std::clamp(sharpness, 0.0, 0.99);
  // Example: distance 10 gives a limit of 10 with sharpness 0, and round(0.1) = 0 with sharpness
  // 0.99.
  const double bevelLimit = double(roundHalfEven((1 - sharpness) * distance));
  const int n = int(line.size());
  QPolygonF grown;
  for (int i = 0; i < n; ++i) {
    const bool first = i == 0, last = i == n - 1;
    const QPointF v = line[i];
    // n0 is the scaled normal of the edge into v and n1 that of the edge out of it; an open line's
    // ends have only one.
    const QPointF n1 = (last && !closed) ? QPointF() : normalOf(v, line[(i + 1) % n]) * distance;
    const QPointF n0 = (first && !closed) ? QPointF() : normalOf(line[(i - 1 + n) % n], v) * distance;
    if (!closed && first) {
      grown << v + n1;
      continue;
    }
    if (!closed && last) {
      grown << v + n0;
      continue;
    }
    const QPointF s = n0 + n1;
    // With θ the turn between the edges, r = d (1 + cos θ): 2d on a straight run, d at a right
    // angle, 0 at a fold, and v + s × d / r lies at distance d from both offset edges. Example: d
    // = 10 at a right angle gives r = 10 and the mitre v + n0 + n1; with limit 10 and not sharp,
    // it is bevelled instead.
    const double r = dot(n0, s) / distance;
    // A fold back on itself has no mitre (it would reach far away): bevel it instead.
    const bool canMitre = std::abs(r) > 0.01 * std::abs(distance);
    if (canMitre && (r > bevelLimit || sharp))
      grown << v + s * (distance / r);
    else
      grown << v + n0 << v + n1;
  }
  return grown;
}

QVector<QPolygonF> dashLine(const QPolygonF& line, bool closed, double length) {
  QVector<QPolygonF> dashes;
  const double dash = std::abs(length) / 2;
  if (line.size() < 2 || !(dash >= 0.5) || !std::isfinite(dash)) return dashes;
  const int edges = int(line.size()) - (closed ? 0 : 1);
  bool on = true;
  // left is what remains of the current dash or gap; it carries over from edge to edge.
  double left = dash;
  QPolygonF current{line[0]};
  constexpr int kMaxDashes = 100000;
  for (int e = 0; e < edges && dashes.size() < kMaxDashes; ++e) {
    QPointF a = line[e];
    const QPointF b = line[(e + 1) % line.size()];
    double edge = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Example: an open line from (0, 0) to (10, 0) with length 4 cuts at 2, 4, 6, 8 and 10, giving
    // dashes 0 … 2, 4 … 6 and 8 … 10. The edge > 0 test keeps a zero-length edge from looping.
    while (edge >= left && edge > 0) {
      const QPointF cut = a + (b - a) * (left / edge);
      if (on) {
        current << cut;
        dashes << current;
        current.clear();
      } else {
        current = QPolygonF{cut};
      }
      on = !on;
      edge -= left;
      a = cut;
      left = dash;
      if (dashes.size() >= kMaxDashes) break;
    }
    left -= edge;
    if (on) current << b;
  }
  if (on && current.size() >= 2) dashes << current;
  return dashes;
}

QVector<QPolygonF> thickenLines(const QVector<QPolygonF>& lines, double width) {
  QVector<QPolygonF> bands;
  for (const QPolygonF& dashed : lines) {
    const QPolygonF line = withoutDuplicates(dashed, false);
    const int n = int(line.size());
    if (n < 2) continue;
    // The band is the line followed by its offset copy walked backwards, so it closes on itself;
    // the ends take their single segment's normal, and inner points use growLine's mitre without a
    // bevel limit.
    QPolygonF band = line;
    auto segNormal = [&](int i) { return normalOf(line[i], line[i + 1]); };
    for (int i = n - 1; i >= 0; --i) {
      if (i == n - 1) {
        band << line[i] + segNormal(n - 2) * width;
      } else if (i == 0) {
        band << line[i] + segNormal(0) * width;
      } else {
        const QPointF before = segNormal(i - 1) * width, after = segNormal(i) * width;
        const QPointF s = before + after;
        const double m = dot(before, s) / width;
        // Widths may be negative (a band on the other side): the test is on magnitudes.
        if (std::abs(m) > 0.01 * std::abs(width))
          band << line[i] + s * (width / m);
        else
          band << line[i] + after << line[i] + before;
      }
    }
    bands << band;
  }
  return bands;
}

double shapeSizeUnit(const ShapeRect& rect) { return (std::abs(rect.width()) + 2 * std::abs(rect.height())) / 100.0; }

QVector<QPolygonF> contourLines(const QPolygonF& drawed, ContourKind kind, double d, bool sharp) {
  // A sharp contour mitres every corner anyway; otherwise sharpness 0.99 makes the bevel limit
  // about 0.01 d, so only corners that fold nearly back are bevelled.
  const double sharpness = sharp ? 0 : 0.99;
  switch (kind) {
    case ckSolid:
      return {growLine(drawed, true, d, sharp, sharpness), drawed};
    case ckDouble:
      return {growLine(drawed, true, d, sharp, sharpness), growLine(drawed, true, d / 3, sharp, sharpness),
              growLine(drawed, true, 2 * d / 3, sharp, sharpness), drawed};
    case ckDashed:
      // A dash length of 2d gives dashes and gaps of d, each widened to a band of width d.
      return thickenLines(dashLine(drawed, true, 2 * d), d);
  }
  return {};
}

}  // namespace larime::content
