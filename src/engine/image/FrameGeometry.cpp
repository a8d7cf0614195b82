#include "engine/image/FrameGeometry.h"

#include "base/Numbers.h"
#include "engine/image/PixelOps.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace larime::engine {

namespace {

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
  const double t = (content.width() + content.height()) / 2.0 / 100.0 * sizePercent;
  if (!(t > 0)) return layout;
  layout.thickness = t;
  layout.corner = std::min(rnd(t), std::min(content.width(), content.height()));
  if (layout.corner <= 0) return layout;
  piecesAlong(content.width(), t, &layout.across, &layout.stepX);
  piecesAlong(content.height(), t, &layout.down, &layout.stepY);
  return layout;
}

QImage drawExtensibleFrame(const QImage& content, const QImage& tile, double sizePercent) {
  const ExtensibleFrameLayout l = extensibleFrameLayout(content.size(), sizePercent);
  if (tile.isNull() || !l.drawable()) return content;
  const int w = content.width(), h = content.height();
  QImage result = transparentImage(content.size());
  if (result.isNull()) return content;
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF inner(QPointF(rnd(l.stepX), rnd(l.stepY)), QPointF(rnd(w - l.stepX), rnd(h - l.stepY)));
  if (inner.isValid()) p.drawImage(inner, content);

  const int c = l.corner;
  const QImage corner = scaledTo(tile, QSize(c, c));
  const QImage horizontal = scaledTo(corner, QSize(rnd(l.stepX) + 1, c));
  const QImage vertical = turned(scaledTo(corner, QSize(rnd(l.stepY) + 1, c)), 270);
  const QImage bottom = horizontal.mirrored(false, true);
  const QImage right = vertical.mirrored(true, false);
  for (int i = 0; i < l.across; ++i) {
    const int x = rnd(l.stepX * i) + c;
    p.drawImage(x, 0, horizontal);
    p.drawImage(x, h - c, bottom);
  }
  for (int i = 0; i < l.down; ++i) {
    const int y = rnd(l.stepY * i) + c;
    p.drawImage(0, y, vertical);
    p.drawImage(w - c, y, right);
  }

  // Mitred corner: the left edge's piece below the diagonal, the top edge's above it.
  QImage mitred = turned(corner, 270);
  for (int y = 0; y < c; ++y) {
    auto* out = reinterpret_cast<QRgb*>(mitred.scanLine(y));
    const auto* top = reinterpret_cast<const QRgb*>(corner.constScanLine(y));
    for (int x = y + 1; x < c; ++x) out[x] = top[x];
  }
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const QPoint places[4] = {{0, 0}, {w - c, 0}, {w - c, h - c}, {0, h - c}};
  for (const QPoint& place : places) {
    p.drawImage(place, mitred);
    mitred = turned(mitred, 90);
  }
  return result;
}

QRectF frameWindowSource(QSize content, const QRectF& window) {
  const double ww = std::abs(window.width()), wh = std::abs(window.height());
  if (!(ww > 0) || !(wh > 0)) return QRectF(QPointF(0, 0), QSizeF(content));
  const double c = ww / wh;
  if (c >= 1) {
    const double band = content.height() / c;
    return QRectF(0, (content.height() - band) / 2, content.width(), band);
  }
  const double band = content.width() * c;
  return QRectF((content.width() - band) / 2, 0, band, content.height());
}

QImage fitIntoFrameWindow(const QImage& content, QSize frameSize, const QRectF& window) {
  QImage result = transparentImage(frameSize);
  if (result.isNull() || content.isNull()) return result;
  const QRectF target(window.left() * frameSize.width(), window.top() * frameSize.height(),
                      window.width() * frameSize.width(), window.height() * frameSize.height());
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target.normalized(), content, frameWindowSource(content.size(), window));
  return result;
}

QImage drawFullFrame(const QImage& content, QImage frame, const FrameMask& maskA, const FrameMask& maskB, const QRectF& window) {
  if (frame.isNull() || (maskA.image.isNull() && maskB.image.isNull())) return content;
  QImage result = window.isEmpty() ? content.convertToFormat(QImage::Format_ARGB32) : fitIntoFrameWindow(content, frame.size(), window);
  frame = frame.convertToFormat(QImage::Format_ARGB32);
  auto apply = [](QImage& target, const FrameMask& mask) {
    if (mask.image.isNull()) return;
    if (mask.alphaIsMask)
      drawAlphaMask(target, mask.image);
    else
      drawMask(target, mask.image, false);
  };
  apply(frame, maskA);
  apply(frame, maskB);
  apply(result, maskB);
  QPainter p(&result);
  p.drawImage(QRectF(result.rect()), frame);
  return result;
}

}  // namespace larime::engine
