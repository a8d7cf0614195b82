#pragma once
// Colour operations where each output pixel depends on its input pixel alone. Pictures are
// straight ARGB32 (converted when they are not), changed in place; alpha is kept unless stated.
// "div" in the formulas below truncates toward zero; rounding is to the nearest, halves to even.
#include <QImage>

namespace larime::content {

// Per channel, the span min..max found over the picture (transparent pixels count as white) is
// stretched to 0..255. A picture already spanning 0..255 in all three is left alone; a channel
// with one value throughout keeps it.
void applyAutoContrast(QImage& image);
void applyNegative(QImage& image);
// Hue shift (-180..180 degrees), saturation and lightness change (-255..255 each) in HSL.
void applyHslCorrect(QImage& image, int hue, int saturation, int lightness);
// Gamma curve; the value is limited to 0.01..7.
void applyGamma(QImage& image, double gamma);

// A tint: the pixel's luma (0..99) becomes the value of a colour of that hue (any whole number,
// taken modulo 360) and saturation (0..99).
struct ColorizeParams {
  int hue = 50;
  int saturation = 50;
  double luminosity = 0.5;
};
void applyColorize(QImage& image, const ColorizeParams& params);
// The luma of a paper texture, one byte a pixel, as the ancient-photo filter reads it.
QImage paperLuma(const QImage& texture);
// Colorize, then a paper texture given as its luma (any size: stretched over the picture): with
// drawPaper each channel moves toward the paper colour where the texture is dark; without, the
// texture's luma limits the alpha. A null texture adds nothing.
void applyAncientPhoto(QImage& image, const ColorizeParams& params, bool drawPaper, QRgb paper,
                       const QImage& luma);

// Contrast around 127 (amount 0..255).
void applyContrast(QImage& image, int amount);
// Toward the channel mean: 0 turns grey, 255 leaves the picture alone; "as a byte" beyond that.
void applySaturation(QImage& image, int amount);
// Two colours by luma threshold (luma equal to level takes colourB), laid over the pixel with its
// own alpha as weight.
void applyMonochrome(QImage& image, int level, QRgb colorA, QRgb colorB);

}  // namespace larime::content
