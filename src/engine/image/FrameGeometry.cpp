/*
 * Lays out and paints two kinds of frame around a layer's content, either whole or as one window
 * of a result far larger than the page. For the extensible frame, the layout sizes the corner and
 * edge pieces, extensibleInner shrinks the content to sit inside them, and the pieces are painted
 * over it with mitred corners. For the full frame, a band of the content is mapped into the frame
 * picture's window, masks lower alpha, and the frame is drawn on top. The ContentWindow functions
 * tell callers which part of the content a window reads, so only that part has to be produced.
 */
#include "engine/image/FrameGeometry.h"

#include "base/Numbers.h"
#include "engine/image/PixelOps.h"
#include "engine/image/ResampleMargin.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace larime::engine {

namespace {

// Caps the pieces per side, so a thin frame around a huge layer stays bounded.
constexpr int kMaxPieces = 4096;

int rnd(double v) { return int(roundHalfEven(v)); }

QImage transparentImage(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  if (!image.isNull()) image.fill(Qt::transparent);
  return image;
}

QImage scaledTo(const QImage& image, QSize size) {
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

// Turned clockwise on screen by a multiple of 90 degrees.
QImage turned(const QImage& image, int degrees) { return image.transformed(QTransform().rotate(degrees)); }

// Pieces needed along one side and the step between them.
void piecesAlong(double side, double t, int* count, double* step) {
  // b counts thicknesses between the two corners. Without the cap, count is ceil(b) and step is
  // (side − 2t)/count, so the pieces fill the span exactly: side 1010 with t 40 gives b 23.25, 24
  // pieces and step 38.75, and 24 × 38.75 = 930. When the cap applies, step stays t.
  const double b = (side - 2 * t) / t;
  if (!(b > 0)) {
    *count = 0;
    *step = t;
    return;
  }
  *count = std::min(int(std::ceil(b)), kMaxPieces);
  *step = t / std::max(*count / b, 1.0);
}

}  // namespace

ExtensibleFrameLayout extensibleFrameLayout(QSize content, double sizePercent) {
  ExtensibleFrameLayout layout;
  if (content.isEmpty() || !(sizePercent > 0) || !std::isfinite(sizePercent)) return layout;
  // A 1010×600 content at 5 percent has mean side 805, giving t 40.25. The corner is t rounded,
  // but never more than the shorter side.
  const double t = (content.width() + content.height()) / 2.0 / 100.0 * sizePercent;
  if (!(t > 0)) return layout;
  layout.thickness = t;
  layout.corner = std::min(rnd(t), std::min(content.width(), content.height()));
  if (layout.corner <= 0) return layout;
  piecesAlong(content.width(), t, &layout.across, &layout.stepX);
  piecesAlong(content.height(), t, &layout.down, &layout.stepY);
  return layout;
}

namespace {

// The rectangle an extensible frame shrinks the content into.
QRectF extensibleInner(const ExtensibleFrameLayout& l, QSize whole) {
  // The content is inset by the step on each axis rather than by the thickness. With step 38.75
  // along a 1010-wide side, it spans x 39 to 971.
  return QRectF(QPointF(rnd(l.stepX), rnd(l.stepY)), QPointF(rnd(whole.width() - l.stepX), rnd(whole.height() - l.stepY)));
}

// The window of the content (of size `whole`) that drawing it into `into` reads for `window` of
// the result: the content under the window, widened by what smooth resampling reads.
QRect contentUnder(const QRectF& source, const QRectF& into, QSize whole, const QRect& window) {
  const QRectF seen = into.intersected(QRectF(window));
  if (seen.isEmpty() || into.isEmpty()) return {};
  const double kx = source.width() / into.width(), ky = source.height() / into.height();
  // Maps the visible part of into back through the into-to-source scale, rounds outward and widens
  // by kResampleMargin on each side. The −1 turns the exclusive far edge into QRect's inclusive
  // corner.
  const QRect under(QPoint(int(std::floor(source.left() + (seen.left() - into.left()) * kx)) - kResampleMargin,
                           int(std::floor(source.top() + (seen.top() - into.top()) * ky)) - kResampleMargin),
                    QPoint(int(std::ceil(source.left() + (seen.right() - into.left()) * kx)) + kResampleMargin - 1,
                           int(std::ceil(source.top() + (seen.bottom() - into.top()) * ky)) + kResampleMargin - 1));
  return under.intersected(QRect(QPoint(0, 0), whole));
}

// Draws the `source` band of a content (of size `whole`, made for the window at contentAt) into
// `into` (result pixels), as seen through `window` of the result.
void drawContentWindow(QPainter& p, const QImage& content, QPoint contentAt, const QRectF& source, const QRectF& into,
                       const QRect& window) {
  // content holds only part of the whole, placed at contentAt. have is the part of source it can
  // supply, and nothing else is drawn.
  const QRectF have = source.intersected(QRectF(QPointF(contentAt), QSizeF(content.size())));
  if (content.isNull() || have.isEmpty() || source.isEmpty()) return;
  const double kx = into.width() / source.width(), ky = into.height() / source.height();
  // have is mapped into into with the same scale, then shifted into result coordinates by the
  // window's top-left. The image's source rectangle is have in content's own coordinates.
  const QRectF target(into.left() + (have.left() - source.left()) * kx - window.left(),
                      into.top() + (have.top() - source.top()) * ky - window.top(), have.width() * kx, have.height() * ky);
  p.drawImage(target, content, have.translated(-QPointF(contentAt)));
}

}  // namespace

QRect extensibleFrameContentWindow(QSize whole, double sizePercent, const QRect& window) {
  const ExtensibleFrameLayout l = extensibleFrameLayout(whole, sizePercent);
  // With no frame to draw, the content shows unchanged, so the result's window is also the
  // content's window.
  if (!l.drawable()) return window.intersected(QRect(QPoint(0, 0), whole));
  return contentUnder(QRectF(QPointF(0, 0), QSizeF(whole)), extensibleInner(l, whole), whole, window);
}

QImage drawExtensibleFrame(const QImage& content, const QImage& tile, double sizePercent) {
  if (tile.isNull() || !extensibleFrameLayout(content.size(), sizePercent).drawable()) return content;
  const QImage result = drawExtensibleFrameWindow(content, {0, 0}, content.size(), tile, sizePercent, content.rect());
  return result.isNull() ? content : result;
}

QImage drawExtensibleFrameWindow(const QImage& content, QPoint contentAt, QSize whole, const QImage& tile,
                                 double sizePercent, const QRect& window) {
  const ExtensibleFrameLayout l = extensibleFrameLayout(whole, sizePercent);
  if (tile.isNull() || !l.drawable()) return {};
  const int w = whole.width(), h = whole.height();
  QImage result = transparentImage(window.size());
  if (result.isNull()) return result;
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF inner = extensibleInner(l, whole);
  // The content is drawn first so that the edge pieces and corners cover its border.
  if (inner.isValid()) drawContentWindow(p, content, contentAt, QRectF(QPointF(0, 0), QSizeF(whole)), inner, window);

  const int c = l.corner;
  const QImage corner = scaledTo(tile, QSize(c, c));
  // Edge pieces are the corner tile stretched one pixel past the step, so rounded positions leave
  // no gaps between neighbours. Vertical pieces are scaled and then turned a quarter so their long
  // side runs down.
  const QImage horizontal = scaledTo(corner, QSize(rnd(l.stepX) + 1, c));
  const QImage vertical = turned(scaledTo(corner, QSize(rnd(l.stepY) + 1, c)), 270);
  const QImage bottom = horizontal.mirrored(false, true);
  const QImage right = vertical.mirrored(true, false);
  // Only the pieces that reach into the window are drawn: a frame around a huge layer has many.
  const auto place = [&](int x, int y, const QImage& piece) {
    const QRect at(QPoint(x, y), piece.size());
    if (at.intersects(window)) p.drawImage(at.topLeft() - window.topLeft(), piece);
  };
  for (int i = 0; i < l.across; ++i) {
    // Piece i starts i steps past the corner: with c 40 and step 38.75, piece 23 starts at 931 and
    // ends at 971.
    const int x = rnd(l.stepX * i) + c;
    place(x, 0, horizontal);
    place(x, h - c, bottom);
  }
  for (int i = 0; i < l.down; ++i) {
    const int y = rnd(l.stepY * i) + c;
    place(0, y, vertical);
    place(w - c, y, right);
  }

  // Mitred corner: the left edge's piece below the diagonal, the top edge's above it.
  QImage mitred = turned(corner, 270);
  // Above the diagonal (x > y), pixels of the unturned top piece replace the turned left piece;
  // the diagonal itself stays from the left piece.
  for (int y = 0; y < c; ++y) {
    auto* out = reinterpret_cast<QRgb*>(mitred.scanLine(y));
    const auto* top = reinterpret_cast<const QRgb*>(corner.constScanLine(y));
    for (int x = y + 1; x < c; ++x) out[x] = top[x];
  }
  // Source mode makes the corners replace the edge pieces' ends beneath them, transparent pixels
  // included, instead of blending with them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QPoint places[4] = {{0, 0}, {w - c, 0}, {w - c, h - c}, {0, h - c}};
  for (const QPoint& at : places) {
    place(at.x(), at.y(), mitred);
    // Each clockwise quarter turn gives the next corner in the order of places.
    mitred = turned(mitred, 90);
  }
  return result;
}

QRectF frameWindowSource(QSize content, const QRectF& window) {
  // Proportions come from the window's fractions, and a negative extent counts by its size. A zero
  // extent takes the whole content.
  const double ww = std::abs(window.width()), wh = std::abs(window.height());
  if (!(ww > 0) || !(wh > 0)) return QRectF(QPointF(0, 0), QSizeF(content));
  const double c = ww / wh;
  // A 1200×800 content with a window 0.6 by 0.3 gives c 2: the full width and a centred band 400
  // high at y 200. A window 0.3 by 0.6 gives c 0.5: a band 600 wide at x 300.
  if (c >= 1) {
    const double band = content.height() / c;
    return QRectF(0, (content.height() - band) / 2, content.width(), band);
  }
  const double band = content.width() * c;
  return QRectF((content.width() - band) / 2, 0, band, content.height());
}

namespace {

QRectF frameWindowTarget(QSize frameSize, const QRectF& window) {
  // Fractions are multiplied by the frame's pixel size, and normalized keeps a window with
  // negative extent drawable.
  return QRectF(window.left() * frameSize.width(), window.top() * frameSize.height(), window.width() * frameSize.width(),
                window.height() * frameSize.height())
      .normalized();
}

}  // namespace

QImage fitIntoFrameWindow(const QImage& content, QSize frameSize, const QRectF& window) {
  QImage result = transparentImage(frameSize);
  if (result.isNull() || content.isNull()) return result;
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  drawContentWindow(p, content, {0, 0}, frameWindowSource(content.size(), window), frameWindowTarget(frameSize, window),
                    result.rect());
  return result;
}

QRect fullFrameContentWindow(QSize whole, const QRectF& frameWindow, const QRect& window) {
  // An empty frame window leaves the content unfitted, so the window maps to itself, clipped to
  // the content.
  if (frameWindow.isEmpty()) return window.intersected(QRect(QPoint(0, 0), whole));
  return contentUnder(frameWindowSource(whole, frameWindow), frameWindowTarget(whole, frameWindow), whole, window);
}

QImage drawFullFrame(const QImage& content, QImage frame, const FrameMask& maskA, const FrameMask& maskB, const QRectF& window) {
  if (frame.isNull() || (maskA.image.isNull() && maskB.image.isNull())) return content;
  const QSize whole = frame.size();
  const QImage result =
      drawFullFrameWindow(content, {0, 0}, whole, std::move(frame), maskA, maskB, window, QRect(QPoint(0, 0), content.size()));
  return result.isNull() ? content : result;
}

QImage drawFullFrameWindow(const QImage& content, QPoint contentAt, QSize whole, QImage frame, const FrameMask& maskA,
                           const FrameMask& maskB, const QRectF& frameWindow, const QRect& window) {
  QImage result;
  if (frameWindow.isEmpty()) {
    // Without a frame window, the content's window is copied as it is, not fitted.
    result = content.copy(window.translated(-contentAt)).convertToFormat(QImage::Format_ARGB32);
  } else {
    result = transparentImage(window.size());
    if (result.isNull()) return result;
    QPainter p(&result);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawContentWindow(p, content, contentAt, frameWindowSource(whole, frameWindow), frameWindowTarget(whole, frameWindow),
                      window);
  }
  if (result.isNull()) return result;
  frame = frame.convertToFormat(QImage::Format_ARGB32);
  auto apply = [](QImage& target, const FrameMask& mask) {
    if (mask.image.isNull()) return;
    if (mask.alphaIsMask)
      drawAlphaMask(target, mask.image);
    else
      drawMask(target, mask.image, false);
  };
  // The masks go on before compositing, so a lowered frame alpha lets more content show through,
  // and maskB on the result also thins the content itself.
  apply(frame, maskA);
  apply(frame, maskB);
  apply(result, maskB);
  QPainter p(&result);
  // The frame, given already cut to this window, is stretched over the whole result.
  p.drawImage(QRectF(result.rect()), frame);
  return result;
}

}  // namespace larime::engine
