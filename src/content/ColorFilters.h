#pragma once
// Colour filters on ARGB32 pictures (not premultiplied), in place; alpha is kept. Integer
// arithmetic through lookup tables wherever the result depends on one channel value.
#include <QImage>

namespace larime::content {

// Brightness, contrast and saturation, each -100 … 100 (0 leaves the picture alone). The contrast
// curve pivots at 170; a contrast of exactly 100 is used as 99.
void applyBrightnessContrastSaturation(QImage& image, int brightness, int contrast, int saturation);
// Each channel moves towards white (lightness) or black (darkness) by amount / 255.
void applyLightness(QImage& image, int amount);
void applyDarkness(QImage& image, int amount);
// Luma grey: round(0.3 R + 0.59 G + 0.11 B).
void applyGrayScale(QImage& image);
// Quadratic-fall-off blur of all four channels. The radius in pixels is round(radiusFactor × f)
// with f = (width + height) × 2 / 100, limited to 1 … 248; radii 0 and 1 leave the picture alone.
void applyGaussianBlur(QImage& image, double radiusFactor);
// The pixel radius applyGaussianBlur uses for a picture of that size.
int gaussianBlurRadius(QSize size, double radiusFactor);
// The same blur at a radius in pixels (a window of a larger picture blurs at the whole's radius).
void applyGaussianBlurPixels(QImage& image, int radius);

}  // namespace larime::content
