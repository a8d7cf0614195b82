#pragma once
// Pixel operations the layers and frames use on engine pictures (ARGB32, not premultiplied).
// Pure functions of images and numbers, so each is testable pixel by pixel.
#include <QImage>
#include <QRectF>
#include <QSize>

namespace larime::engine {

// Mask intensity: (61 × red + 174 × green + 21 × blue) div 256.
int maskIntensity(QRgb pixel);

// Lowers each pixel's alpha to the mask's intensity (or 255 − intensity when inverse): white
// keeps, black removes. Works over the pixels both pictures have.
void drawMask(QImage& target, const QImage& mask, bool inverse);
// Lowers alpha to the mask's own alpha (masks stored with their alpha channel as the mask).
void drawAlphaMask(QImage& target, const QImage& mask);
// Blends backColor over each pixel's colour, weighted by how dark the mask is there (white keeps
// the pixel, black gives backColor); alpha is kept.
void drawMaskOver(QImage& target, const QImage& mask, QRgb backColor, bool inverse);

// The crop rectangle (fractions) of the image, stretched over a picture of the image's size.
QImage drawCrop(const QImage& image, const QRectF& crop);
// The crop shifted by (−offsetX, −offsetY), pushed back inside the unit square keeping its size,
// stretched over a picture of `size`. Null for an empty image.
QImage drawCrop(const QImage& image, const QRectF& crop, double offsetX, double offsetY, QSize size);
// The window of that picture had it been made at `whole`: the same pixels, without the rest.
QImage drawCropPart(const QImage& image, const QRectF& crop, double offsetX, double offsetY, QSize whole,
                    const QRect& window);
// The crop of drawCrop's second form stretched over `where` of target (target pixels), replacing
// what lies there; the rest of target is kept.
void drawCropOver(QImage& target, const QImage& image, const QRectF& crop, double offsetX, double offsetY,
                  const QRectF& where);
// The crop rectangle of drawCrop's second form, after shifting and pushing back.
QRectF shiftedCrop(const QRectF& crop, double offsetX, double offsetY);

// Page border: k = (width + height) / 200; the content shrinks into the rectangle inset by
// round(k × left/top/right/bottom) on a background of `color`; widths holds the four widths as
// (x, y, width, height) = (left, top, right, bottom).
void drawConture(QImage& image, QRgb color, const QRectF& widths);

// Soft shadow. Length and smooth are clamped to the panel's range 0 … 2.5.
struct ShadowParams {
  QRgb color = 0xFF000000;
  bool saveProportions = false;
  double smooth = 0.5;
  double angle = -45;
  double length = 0.5;
};
QPoint shadowOffset(QSize size, double angle, double length);
double shadowBlurRadius(QSize size, double smooth);
QImage drawShadow(const QImage& image, const ShadowParams& params);

// Stack blur of the alpha channel (three box passes), radius capped for safety.
void blurAlpha(QImage& image, double radius);

}  // namespace larime::engine
