/*
 * Draws the manipulators' lines and handle pictures on a QPainter in control pixels. Each drawing
 * function wraps its changes to the painter in a save/restore guard, so pens, render hints and
 * transforms never leak back to the caller. PainterScope gives callers the same guard around a
 * whole manipulator's drawing. Stippled lines step through the pattern one pixel at a time and
 * merge runs of equal colour into single drawLine calls.
 */
#include "engine/manip/ManipPaint.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "engine/Geometry.h"

namespace larime {

namespace {

// Lines are painted without anti-aliasing: a dash pattern must keep its colours exact.
struct PainterState {
  QPainter& p;
  // save in the constructor is paired with restore in the destructor, so the early returns in the
  // drawing functions still restore the painter.
  explicit PainterState(QPainter& painter) : p(painter) { p.save(); }
  ~PainterState() { p.restore(); }
};

}  // namespace

PainterScope::PainterScope(QPainter& Painter) : FPainter(Painter) { FPainter.save(); }
PainterScope::~PainterScope() { FPainter.restore(); }

void DrawStippledLine(QPainter& Painter, TFloatPoint From, TFloatPoint To, const StipplePattern& Pattern,
                      float AlphaScale) {
  const double length = std::hypot(double(To.X) - From.X, double(To.Y) - From.Y);
  // Non-finite endpoints give an infinite or NaN length, and the pixel count below could not be
  // formed from it, so such a line is skipped.
  if (!std::isfinite(length)) return;
  PainterState state(Painter);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  if (Pattern.colors.isEmpty()) {
    Painter.setPen(QPen(QColor(0, 0, 0, int(255 * AlphaScale)), 1));
    Painter.drawLine(QPointF(From.X, From.Y), QPointF(To.X, To.Y));
    return;
  }
  // Runs of one colour are drawn as one segment, so long lines cost a few calls, not one per pixel.
  const int steps = int(std::ceil(length));
  const int count = int(Pattern.colors.size());
  const auto colourAt = [&](int i) {
    const double position = double(Pattern.counter) + double(Pattern.step) * i;
    // C++ % keeps the sign of the dividend, so a negative index is moved into 0..count-1: counter
    // -1, step 1, count 4, i 0 gives floor -1, -1 % 4 = -1, then 3.
    long index = long(std::floor(position)) % count;
    if (index < 0) index += count;
    return Pattern.colors[int(index)];
  };
  const auto pointAt = [&](int i) {
    // A zero-length line has steps 0; t stays 0 instead of dividing by zero, so both ends of the
    // run are From.
    const double t = steps ? double(i) / steps : 0;
    return QPointF(From.X + (To.X - From.X) * t, From.Y + (To.Y - From.Y) * t);
  };
  // Draws pixels First..Last of the line in one colour.
  const auto run = [&](int first, int last, std::uint32_t argb) {
    const QColor c = QColor::fromRgba(argb);
    // Fully transparent pattern colours are the gaps of the dash and draw nothing.
    if (c.alpha() == 0) return;
    // Only the alpha is scaled: an alpha of 200 with AlphaScale 0.25 is drawn at 50.
    Painter.setPen(QPen(QColor(c.red(), c.green(), c.blue(), int(c.alpha() * AlphaScale)), 1));
    Painter.drawLine(pointAt(first), pointAt(last));
  };
  int first = 0;
  std::uint32_t colour = colourAt(0);
  for (int i = 1; i <= steps; ++i) {
    const std::uint32_t c = colourAt(i);
    if (c == colour) continue;
    // A colour change closes the previous run at the pixel before it; the last run is closed after
    // the loop at pixel steps.
    run(first, i - 1, colour);
    first = i;
    colour = c;
  }
  run(first, steps, colour);
}

void DrawSolidLine(QPainter& Painter, TFloatPoint From, TFloatPoint To, TColor32 Color) {
  PainterState state(Painter);
  Painter.setRenderHint(QPainter::Antialiasing, false);
  Painter.setPen(QPen(QColor::fromRgba(Color), 1));
  Painter.drawLine(QPointF(From.X, From.Y), QPointF(To.X, To.Y));
}

void DrawSolidQuad(QPainter& Painter, const TFloatPoint (&Points)[4], TColor32 Color) {
  // (i + 1) % 4 joins corner 3 back to corner 0, closing the outline.
  for (int i = 0; i < 4; ++i) DrawSolidLine(Painter, Points[i], Points[(i + 1) % 4], Color);
}

void DrawMarker(QPainter& Painter, const QImage& Picture, TFloatPoint At, bool FlipX, bool FlipY, float Angle) {
  if (Picture.isNull()) return;
  PainterState state(Painter);
  // QTransform products apply left to right: the picture's centre is moved to the origin, mirrored
  // and turned about it, then placed on At.
  const QTransform t = QTransform::fromTranslate(-Picture.width() / 2.0, -Picture.height() / 2.0) *
                       QTransform::fromScale(FlipX ? -1 : 1, FlipY ? -1 : 1) * RotationTransform(Angle) *
                       QTransform::fromTranslate(At.X, At.Y);
  Painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Combining keeps any transform the painter already carries underneath the marker's own.
  Painter.setTransform(t, true);
  Painter.drawImage(QPointF(0, 0), Picture);
}

}  // namespace larime
