/*
 * Paints a gradient in four steps. The stops become a 256-entry colour table, and the style picks
 * a small work picture whose pixels index that table by position or distance. That picture is
 * turned by the gradient's angle and finally stretched over the target rectangle. Work pictures
 * are at most 362 pixels a side, so the table's 256 steps, not the rectangle, set how fine the
 * gradient is.
 */
#include "content/GradientPaint.h"

#include "base/Numbers.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larime::content {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

QImage workImage(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  // Zero is transparent black; fill and the turned picture write every pixel anyway.
  image.fill(0);
  return image;
}

// Distance from the work picture's centre line: the centre lies between pixels 180 and 181.
int centred(int v) { return v <= 180 ? 180 - v : v - 181; }

template <class F>
QImage fill(int w, int h, F value) {
  QImage image = workImage(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = value(x, y);
  }
  return image;
}

// Bilinear sample at (x, y) with wrap-around, on non-premultiplied pixels.
QRgb sampleWrapped(const QImage& image, double x, double y) {
  const int w = image.width(), h = image.height();
  // Pixel centres lie at .5, so subtracting 0.5 makes x0 the pixel left of the point and ax its
  // weight towards the next one.
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  const double ax = fx - x0, ay = fy - y0;
  auto at = [&](int px, int py) {
    // The double modulo also wraps negatives: px = -1 with w = 256 gives 255, so samples past an
    // edge read the opposite side.
    px = ((px % w) + w) % w;
    py = ((py % h) + h) % h;
    return reinterpret_cast<const QRgb*>(image.constScanLine(py))[px];
  };
  const QRgb c00 = at(x0, y0), c10 = at(x0 + 1, y0), c01 = at(x0, y0 + 1), c11 = at(x0 + 1, y0 + 1);
  auto mix = [&](int shift) {
    const double top = ((c00 >> shift) & 0xFF) * (1 - ax) + ((c10 >> shift) & 0xFF) * ax;
    const double bottom = ((c01 >> shift) & 0xFF) * (1 - ax) + ((c11 >> shift) & 0xFF) * ax;
    return quint32(std::clamp(rnd(top * (1 - ay) + bottom * ay), 0, 255)) << shift;
  };
  return mix(24) | mix(16) | mix(8) | mix(0);
}

}  // namespace

quint32 rampColor(const QVector<quint32>& stops, float x) {
  const int n = int(stops.size());
  if (n == 0) return 0;
  if (x <= 0 || n == 1) return stops.first();
  if (x >= 1) return stops.last();
  // E.g. three stops and x = 0.75 give s = 1.5, k = 1 and f = 0.5, halfway between the second and
  // third stop. Capping k at n − 2 keeps a next stop for s near n − 1. Channels are truncated, so
  // 0 and 255 mix to 127.
  const float s = x * float(n - 1);
  const int k = std::min(int(s), n - 2);
  const float f = s - float(k);
  quint32 result = 0;
  for (int shift : {24, 16, 8, 0}) {
    const float a = float((stops[k] >> shift) & 0xFF), b = float((stops[k + 1] >> shift) & 0xFF);
    result |= quint32(std::clamp(int((1 - f) * a + f * b), 0, 255)) << shift;
  }
  return result;
}

std::array<quint32, 256> rampTable(const GradientData& gradient) {
  QVector<quint32> stops = gradient.colors;
  if (gradient.reverse) std::reverse(stops.begin(), stops.end());
  std::array<quint32, 256> table{};
  // x runs from 0 to shift × 255/256. With shift 1 the last stop is only approached; with shift 2,
  // every entry from 128 on is the last stop.
  for (int i = 0; i < 256; ++i) table[size_t(i)] = rampColor(stops, gradient.shift * float(i) / 256.0f);
  return table;
}

QImage gradientWorkImage(const GradientData& gradient) {
  const std::array<quint32, 256> L = rampTable(gradient);
  // The clamp keeps every index below inside the table.
  auto at = [&L](int i) { return L[size_t(std::clamp(i, 0, 255))]; };
  // Squared distances up to 256 (the largest radial offset is 180 on each axis).
  auto radial = [&](int dx, int dy) { return at(std::min(rnd(std::sqrt(double(dx * dx + dy * dy))), 255)); };
  switch (gradient.style) {
    case glRadialC:
      // centred gives the two middle rows and columns of the 362-pixel side distance 0, so the
      // picture is symmetric. A corner lies about 254.6 from the centre, which rounds to index
      // 255.
      return fill(362, 362, [&](int x, int y) { return radial(centred(x), centred(y)); });
    case glRadialT:
      return fill(362, 181, [&](int x, int y) { return radial(centred(x), y); });
    case glRadialB:
      return fill(362, 181, [&](int x, int y) { return radial(centred(x), 180 - y); });
    case glRadialL:
      return fill(181, 362, [&](int x, int y) { return radial(x, centred(y)); });
    case glRadialR:
      return fill(181, 362, [&](int x, int y) { return radial(180 - x, centred(y)); });
    case glRadialTL:
      return fill(181, 181, [&](int x, int y) { return radial(x, y); });
    case glRadialTR:
      return fill(181, 181, [&](int x, int y) { return radial(180 - x, y); });
    case glRadialBL:
      return fill(181, 181, [&](int x, int y) { return radial(x, 180 - y); });
    case glRadialBR:
      return fill(181, 181, [&](int x, int y) { return radial(180 - x, 180 - y); });
    case glLinearH:
      return fill(256, 1, [&](int x, int) { return at(x); });
    case glLinearV:
      return fill(1, 256, [&](int, int y) { return at(y); });
    case glReflectedH:
      return fill(1, 512, [&](int, int y) { return y <= 255 ? at(255 - y) : at(y - 256); });
    case glReflectedV:
      // Two copies of the ramp meet at the middle: x = 0 and 511 read index 255, and x = 255 and
      // 256 read index 0.
      return fill(512, 1, [&](int x, int) { return x <= 255 ? at(255 - x) : at(x - 256); });
    case glDiagonalLF:
      return fill(128, 129, [&](int x, int y) { return at(x + y); });
    case glDiagonalLB:
      return fill(128, 129, [&](int x, int y) { return at(y - x + 127); });
    case glDiagonalRF:
      return fill(256, 256, [&](int x, int y) { return at(std::abs(x + y - 255)); });
    case glDiagonalRB:
      return fill(256, 256, [&](int x, int y) { return at(std::abs(x - y)); });
    case glArrowL:
      return fill(129, 256, [&](int x, int y) { return y <= 127 ? at(255 - x - y) : at(y - x); });
    case glArrowR:
      return fill(129, 256, [&](int x, int y) { return y <= 127 ? at(x - y + 127) : at(x + y - 128); });
    case glArrowU:
      return fill(256, 129, [&](int x, int y) { return x <= 127 ? at(255 - x - y) : at(x - y); });
    case glArrowD:
      return fill(256, 129, [&](int x, int y) { return x <= 127 ? at(y - x + 127) : at(x + y - 128); });
    case glDiamond:
      return fill(256, 256, [&](int x, int y) {
        // The index falls from 255 at the four corners to 1 at the four middle pixels; e.g. (0, 0)
        // gives 255 and (127, 127) gives 1.
        if (y <= 127) return x <= 127 ? at(255 - x - y) : at(x - y);
        return x <= 127 ? at(y - x) : at(x + y - 255);
      });
    case glButterfly:
      return fill(256, 256, [&](int x, int y) {
        if (y <= 127) return x <= 127 ? at(x - y + 128) : at(383 - x - y);
        return x <= 127 ? at(x + y - 128) : at(y - x + 128);
      });
    default:
      // Any other style is drawn as glLinearV.
      return fill(1, 256, [&](int, int y) { return at(y); });
  }
}

QImage turnedGradientImage(const GradientData& gradient) {
  QImage work = gradientWorkImage(gradient);
  if (gradient.angle == 0 || !std::isfinite(gradient.angle)) return work;
  const double a = double(gradient.angle) * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  const double cx = work.width() / 2.0, cy = work.height() / 2.0;
  // (x, y) -> (c x + s y, -s x + c y) about the centre: counter-clockwise on screen.
  const QTransform turn =
      QTransform::fromTranslate(-cx, -cy) * QTransform(c, -s, s, c, 0, 0) * QTransform::fromTranslate(cx, cy);
  // The turned picture covers the bounding box of the turned rectangle, at least one pixel each
  // way; e.g. a 256 × 1 strip at 90° becomes 1 × 256.
  const QRectF bounds = turn.mapRect(QRectF(work.rect()));
  const int w = std::max(1, rnd(bounds.width())), h = std::max(1, rnd(bounds.height()));
  // back maps each target pixel centre to its source point, shifted so the box starts at 0. The
  // box corners outside the turned source get the pattern repeated by the wrap in sampleWrapped.
  const QTransform back = (turn * QTransform::fromTranslate(-bounds.left(), -bounds.top())).inverted();
  QImage turned = workImage(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(turned.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const QPointF source = back.map(QPointF(x + 0.5, y + 0.5));
      row[x] = sampleWrapped(work, source.x(), source.y());
    }
  }
  return turned;
}

void drawGradient(QImage& dest, const QRect& rect, const GradientData& gradient) {
  // A stored gradient may come without stops: there is no colour to paint.
  if (rect.isEmpty() || dest.isNull() || gradient.colors.isEmpty()) return;
  const QImage picture = turnedGradientImage(gradient);
  QPainter p(&dest);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is stretched to rect whatever its aspect, smoothed, and drawn with the painter's
  // default source-over blending, so stops with alpha below 255 let dest show through.
  p.drawImage(QRectF(rect), picture);
}

}  // namespace larime::content
