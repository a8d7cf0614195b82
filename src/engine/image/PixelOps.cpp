/*
 * Pixel operations on ARGB32 pictures: masks that lower alpha or blend toward a back colour, crops
 * given as fractions and stretched to a size, a coloured border, and shadow geometry and alpha
 * blur. Mask functions convert the target to ARGB32 first and work only over the area both
 * pictures share. Crops go through shiftedCrop and are painted with QPainter in Source mode, so
 * transparent pixels replace rather than blend. drawShadow leaves layout and painting to
 * shadowLayout and drawShadowWindow.
 */
#include "engine/image/PixelOps.h"

#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/image/ShadowWindow.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace larime::engine {

namespace {

constexpr double kMaxShadowFactor = 2.5;  // the panel's limit for length and smooth
constexpr double kMaxBlurRadius = 512;

int rnd(double v) { return int(roundHalfEven(v)); }

void ensureArgb(QImage& image) {
  if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
}

QImage stretched(const QImage& source, const QRectF& sourceRect, QSize size, const QRectF& target) {
  QImage out(size, QImage::Format_ARGB32);
  if (out.isNull()) return out;
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(target, source, sourceRect);
  return out;
}

}  // namespace

// The weights sum to 256, so white maps to 255 and black to 0, with green counting most.
int maskIntensity(QRgb pixel) { return (61 * qRed(pixel) + 174 * qGreen(pixel) + 21 * qBlue(pixel)) / 256; }

void drawMask(QImage& target, const QImage& mask, bool inverse) {
  ensureArgb(target);
  const int w = std::min(target.width(), mask.width());
  const int h = std::min(target.height(), mask.height());
  const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    const auto* mrow = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      int i = maskIntensity(mrow[x]);
      if (inverse) i = 255 - i;
      // Alpha is only lowered to the mask's intensity, never raised, and the colour channels stay
      // as they are.
      if (i < qAlpha(row[x])) row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(i) << 24);
    }
  }
}

void drawAlphaMask(QImage& target, const QImage& mask) {
  ensureArgb(target);
  const int w = std::min(target.width(), mask.width());
  const int h = std::min(target.height(), mask.height());
  const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    const auto* mrow = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const int a = qAlpha(mrow[x]);
      if (a < qAlpha(row[x])) row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(a) << 24);
    }
  }
}

void drawMaskOver(QImage& target, const QImage& mask, QRgb backColor, bool inverse) {
  ensureArgb(target);
  const int w = std::min(target.width(), mask.width());
  const int h = std::min(target.height(), mask.height());
  const QImage m = mask.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    const auto* mrow = reinterpret_cast<const QRgb*>(m.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      int i = maskIntensity(mrow[x]);
      if (inverse) i = 255 - i;
      const int back = 255 - i;
      // Blends with rounding: a channel of 200 over back colour 0 at i = 128 gives (25600 + 127) /
      // 255 = 100. Alpha is kept.
      auto mix = [&](int c, int b) { return (c * i + b * back + 127) / 255; };
      row[x] = qRgba(mix(qRed(row[x]), qRed(backColor)), mix(qGreen(row[x]), qGreen(backColor)),
                     mix(qBlue(row[x]), qBlue(backColor)), qAlpha(row[x]));
    }
  }
}

QImage drawCrop(const QImage& image, const QRectF& crop) {
  if (image.isNull()) return {};
  const int w = image.width(), h = image.height();
  // Fractions map to pixels with the right and bottom edges exclusive: 1000 px wide with crop 0.1
  // to 0.5 gives columns 100 to 499.
  QRect source(QPoint(rnd(crop.left() * w), rnd(crop.top() * h)), QPoint(rnd(crop.right() * w) - 1, rnd(crop.bottom() * h) - 1));
  source = source.normalized().intersected(image.rect());
  if (source.isEmpty()) return stretched(image, QRectF(), image.size(), QRectF());
  // The cropped area is stretched back to the picture's full size.
  return stretched(image, source, image.size(), QRectF(0, 0, w, h));
}

QRectF shiftedCrop(const QRectF& crop, double offsetX, double offsetY) {
  // Moves the crop against the offset, then pushes it back inside 0 to 1 without resizing. For
  // example, a crop of 0.6 to 0.9 with offset -0.2 becomes 0.8 to 1.1, then 0.7 to 1.0.
  QRectF r = crop.normalized().translated(-offsetX, -offsetY);
  if (r.left() < 0) r.moveLeft(0);
  if (r.top() < 0) r.moveTop(0);
  if (r.right() > 1) r.moveRight(1);
  if (r.bottom() > 1) r.moveBottom(1);
  return r;
}

QImage drawCrop(const QImage& image, const QRectF& crop, double offsetX, double offsetY, QSize size) {
  if (image.isNull() || size.isEmpty()) return {};
  const QRectF r = shiftedCrop(crop, offsetX, offsetY);
  const QRectF source(r.left() * image.width(), r.top() * image.height(), r.width() * image.width(), r.height() * image.height());
  return stretched(image, source, size, QRectF(QPointF(0, 0), QSizeF(size)));
}

QImage drawCropPart(const QImage& image, const QRectF& crop, double offsetX, double offsetY, QSize whole,
                    const QRect& window) {
  if (image.isNull() || whole.isEmpty() || window.isEmpty()) return {};
  const QRectF r = shiftedCrop(crop, offsetX, offsetY);
  const QRectF source(r.left() * image.width(), r.top() * image.height(), r.width() * image.width(), r.height() * image.height());
  // Painting the whole-size crop shifted by the window's top-left leaves exactly that window of it
  // in a picture of the window's size.
  return stretched(image, source, window.size(), QRectF(QPointF(-window.topLeft()), QSizeF(whole)));
}

void drawCropOver(QImage& target, const QImage& image, const QRectF& crop, double offsetX, double offsetY,
                  const QRectF& where) {
  if (image.isNull() || target.isNull() || where.isEmpty()) return;
  const QRectF r = shiftedCrop(crop, offsetX, offsetY);
  const QRectF source(r.left() * image.width(), r.top() * image.height(), r.width() * image.width(), r.height() * image.height());
  QPainter p(&target);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // Source mode replaces the target pixels under where, alpha included.
  p.drawImage(where, image, source);
}

void drawConture(QImage& image, QRgb color, const QRectF& widths) {
  if (image.isNull()) return;
  ensureArgb(image);
  // Border widths are in hundredths of half the perimeter: 800 × 600 gives k = 7, so a width of 2
  // is 14 px. The width and height of widths serve as the right and bottom borders.
  const double k = (image.width() + image.height()) / 200.0;
  const QRect inner(QPoint(rnd(k * widths.left()), rnd(k * widths.top())),
                    QPoint(image.width() - rnd(k * widths.width()) - 1, image.height() - rnd(k * widths.height()) - 1));
  const QImage copy = image.copy();
  // The whole picture is filled with the colour, and the saved copy is drawn shrunk into the inner
  // rectangle. If the borders leave no room, only the colour remains.
  image.fill(QColor::fromRgba(color));
  if (inner.isEmpty()) return;
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(inner), copy);
}

QPoint shadowOffset(QSize size, double angle, double length) {
  length = std::clamp(length, 0.0, kMaxShadowFactor);
  // g is 1 % of the perimeter, so 1000 × 500 gives 30, and length 1 moves the shadow 30 px before
  // the turn. Length is clamped to 0 to 2.5.
  const double g = (2.0 * size.height() + 2.0 * size.width()) / 100.0;
  // (0, g × length) turned by the angle, the engine's way (positive turns counter-clockwise on screen).
  const TFloatPoint offset = RotatePoint(TFloatPoint{0.0f, float(g * length)}, float(angle));
  return QPoint(rnd(offset.X), rnd(offset.Y));
}

double shadowBlurRadius(QSize size, double smooth) {
  smooth = std::clamp(smooth, 0.0, kMaxShadowFactor);
  const double g = (2.0 * size.height() + 2.0 * size.width()) / 100.0;
  // The radius is a tenth of g per unit of smooth: 1000 × 500 with smooth 1 gives 3, capped at
  // 512.
  return std::min(g / 10.0 * smooth, kMaxBlurRadius);
}

// The box radius is half the blur radius, rounded: 5.0 gives 3, a window of 7 pixels.
int blurBoxRadius(double radius) { return std::clamp(int(std::lround(radius / 2.0)), 0, int(kMaxBlurRadius)); }

void blurAlpha(QImage& image, double radius) {
  const int r = blurBoxRadius(radius);
  if (r <= 0 || image.isNull()) return;
  const int w = image.width(), h = image.height();
  std::vector<int> line(std::max(w, h)), out(std::max(w, h));
  auto boxPass = [&](int n, auto get, auto set) {
    // Running sum over a window of 2r+1, edges clamped.
    long sum = 0;
    // Indices past either edge read the edge pixel, so the window always divides by 2r + 1.
    for (int i = -r; i <= r; ++i) sum += get(std::clamp(i, 0, n - 1));
    for (int i = 0; i < n; ++i) {
      set(i, int(sum / (2 * r + 1)));
      sum += get(std::min(i + r + 1, n - 1)) - get(std::max(i - r, 0));
    }
  };
  // Three horizontal-then-vertical box passes approximate a Gaussian on the alpha channel, leaving
  // colours untouched.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) line[x] = qAlpha(row[x]);
      boxPass(w, [&](int i) { return line[i]; }, [&](int i, int v) { out[i] = v; });
      for (int x = 0; x < w; ++x) row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(out[x]) << 24);
    }
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y < h; ++y) line[y] = qAlpha(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
      boxPass(h, [&](int i) { return line[i]; }, [&](int i, int v) { out[i] = v; });
      for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        *px = (*px & 0x00FFFFFFu) | (QRgb(out[y]) << 24);
      }
    }
  }
}

QImage drawShadow(const QImage& image, const ShadowParams& params) {
  if (image.isNull()) return image;
  const ShadowLayout layout = shadowLayout(image.size(), params);
  const QImage result = drawShadowWindow(image, {0, 0}, layout, params, QRect(QPoint(0, 0), layout.resultSize));
  // If the shadow could not be drawn, the picture is returned without it.
  return result.isNull() ? image : result;
}

}  // namespace larime::engine
