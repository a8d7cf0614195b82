/*
 * Checks the gradient painter and the colour filters pixel by pixel: the ramp table built from a
 * gradient's stops, shift and reverse; each style's work-picture size and centre; and drawing into
 * a rectangle, stretched and turned. The filter cases run each filter in place on a one-pixel
 * ARGB32 image through two helpers, so each expectation is a single colour. The blur is checked
 * against a tap-by-tap reference kernel written out in the test.
 */
#include "content/ColorFilters.h"
#include "content/GradientPaint.h"

#include <gtest/gtest.h>

using namespace larime::content;

namespace {

// Builds a 1×1 ARGB32 image holding the given colour, so one pixel's result can be read back
// directly.
QImage single(QRgb c) {
  QImage image(1, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, c);
  return image;
}

// Runs f in place on a one-pixel image of c and returns the changed pixel; f takes the image by
// reference because the filters modify it.
QRgb filtered(QRgb c, const std::function<void(QImage&)>& f) {
  QImage image = single(c);
  f(image);
  return image.pixel(0, 0);
}

}  // namespace

TEST(GradientPaint, RampTableFollowsStopsShiftAndReverse) {
  GradientData g;  // black to white, vertical
  // Entry i interpolates at x = i/256, so index 128 is x = 0.5 and index 255 stops at 255·255/256
  // = 254.004, truncated to 254.
  const auto table = rampTable(g);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[128], 0xFF7F7F7Fu) << "x = 0.5: each channel trunc(127.5)";
  EXPECT_EQ(table[255], 0xFFFEFEFEu) << "the last stop is never reached exactly";
  // The shift multiplies x: 128·2/256 = 1 already reaches white, and 255·0.5/256·255 ≈ 127.0
  // leaves the last entry mid-grey.
  g.shift = 2;
  EXPECT_EQ(rampTable(g)[128], 0xFFFFFFFFu) << "shift 2: the lower half is the last stop";
  g.shift = 0.5f;
  EXPECT_EQ(rampTable(g)[255], 0xFF7F7F7Fu) << "shift 0.5 ends at mid-grey";
  GradientData three;
  three.colors = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  // Reversed, blue comes first; with three stops the middle one sits at x = 0.5, which index 128
  // hits exactly.
  three.reverse = true;
  EXPECT_EQ(rampTable(three)[0], 0xFF0000FFu);
  EXPECT_EQ(rampTable(three)[128], 0xFF00FF00u) << "the middle stop stays in the middle";
  // An empty stop list yields 0, and a single stop yields that colour, alpha included, at any
  // position.
  EXPECT_EQ(rampColor({}, 0.5f), 0u);
  EXPECT_EQ(rampColor({0x80112233u}, 0.7f), 0x80112233u);
}

// Each style's work picture has a fixed size; none of these cases sets a target, so the size
// depends on the style alone.
TEST(GradientPaint, WorkPicturesHaveTheirStylesSizes) {
  const struct {
    int style;
    QSize size;
  } cases[] = {{glRadialC, {362, 362}},    {glRadialT, {362, 181}},  {glRadialL, {181, 362}},
               {glRadialBR, {181, 181}},   {glLinearH, {256, 1}},    {glLinearV, {1, 256}},
               {glReflectedH, {1, 512}},   {glReflectedV, {512, 1}}, {glDiagonalLF, {128, 129}},
               {glDiagonalRB, {256, 256}}, {glArrowL, {129, 256}},   {glArrowU, {256, 129}},
               {glDiamond, {256, 256}},    {glButterfly, {256, 256}}};
  for (const auto& c : cases) {
    GradientData g;
    g.style = c.style;
    // The style is streamed on failure so the failing case can be identified.
    EXPECT_EQ(gradientWorkImage(g).size(), c.size) << c.style;
  }
  GradientData radial;
  radial.style = glRadialC;
  const QImage r = gradientWorkImage(radial);
  // With the even width 362 the centre falls between two pixels, so both neighbours map to entry
  // 0; pixel (0, 180) must equal ramp entry 180.
  EXPECT_EQ(r.pixel(180, 180), 0xFF000000u) << "the centre lies between pixels 180 and 181";
  EXPECT_EQ(r.pixel(181, 181), 0xFF000000u);
  EXPECT_EQ(r.pixel(0, 180), rampTable(radial)[180]);
}

TEST(GradientPaint, DrawsStretchedTurnedAndNothingIntoAnEmptyRect) {
  QImage dest(100, 50, QImage::Format_ARGB32);
  // Green first, so a pixel left untouched by the zero-width rectangle can be recognised.
  dest.fill(0xFF00FF00u);
  drawGradient(dest, QRect(10, 10, 0, 20), GradientData{});
  EXPECT_EQ(dest.pixel(10, 10), 0xFF00FF00u);
  // The default vertical ramp stretched over 100×50; the bounds 12 and 240 allow for the scaling.
  drawGradient(dest, dest.rect(), GradientData{});
  EXPECT_LT(qRed(dest.pixel(50, 1)), 12) << "dark at the top";
  EXPECT_GT(qRed(dest.pixel(50, 48)), 240) << "light at the bottom";
  GradientData turned;
  turned.angle = 90;  // counter-clockwise: the dark end goes to the left
  dest.fill(0);
  drawGradient(dest, dest.rect(), turned);
  // Comparing the ends of the middle row shows that 90 turns the dark end to the left.
  EXPECT_LT(qRed(dest.pixel(2, 25)), qRed(dest.pixel(97, 25)));
}

TEST(ColorFilters, BrightnessContrastSaturationFormulas) {
  // Alpha 77 shows that the filter changes only the colour channels.
  const QRgb p = qRgba(100, 50, 200, 77);
  // All-zero settings must leave the pixel exactly unchanged.
  EXPECT_EQ(filtered(p, [](QImage& i) { applyBrightnessContrastSaturation(i, 0, 0, 0); }), p);
  // Brightness 100: kb = 512, BC[j] = clamp(2j - 1); saturation 0 leaves the channels.
  EXPECT_EQ(filtered(p, [](QImage& i) { applyBrightnessContrastSaturation(i, 100, 0, 0); }), qRgba(199, 99, 255, 77));
  // Saturation -100: every channel becomes the mean's table entry.
  const QRgb grey = filtered(p, [](QImage& i) { applyBrightnessContrastSaturation(i, 0, 0, -100); });
  // Only the channels' equality is checked, not the grey value itself.
  EXPECT_EQ(qRed(grey), qGreen(grey));
  EXPECT_EQ(qGreen(grey), qBlue(grey));
  // Comparing with contrast 99 instead of a fixed colour keeps the check independent of the
  // curve's exact values.
  EXPECT_EQ(filtered(p, [](QImage& i) { applyBrightnessContrastSaturation(i, 0, 100, 0); }),
            filtered(p, [](QImage& i) { applyBrightnessContrastSaturation(i, 0, 99, 0); }))
      << "a contrast of 100 is used as 99";
  // The contrast curve pivots at 170.
  EXPECT_EQ(qRed(filtered(qRgb(170, 170, 170), [](QImage& i) { applyBrightnessContrastSaturation(i, 0, 50, 0); })),
            170);
}

TEST(ColorFilters, LightnessDarknessAndGreyScale) {
  // Lightness 128 lifts 0 to 128 and 100 to 177 and keeps 255; darkness 128 halves, truncating
  // 255·0.5 = 127.5 to 127; alpha 9 passes through both.
  EXPECT_EQ(filtered(qRgba(100, 0, 255, 9), [](QImage& i) { applyLightness(i, 128); }), qRgba(177, 128, 255, 9));
  EXPECT_EQ(filtered(qRgba(100, 0, 255, 9), [](QImage& i) { applyDarkness(i, 128); }), qRgba(50, 0, 127, 9));
  // 0.3 × 200 + 0.59 × 100 + 0.11 × 50 = 124.5, halves to even.
  EXPECT_EQ(filtered(qRgb(200, 100, 50), [](QImage& i) { applyGrayScale(i); }), qRgb(124, 124, 124));
}

TEST(ColorFilters, BlurRadiusFollowsThePictureSizeWithinBounds) {
  // The radius grows with both the picture and the factor: 0.1 gives 4 on 1000×1000 but only 1 on
  // 10×10.
  EXPECT_EQ(gaussianBlurRadius(QSize(1000, 1000), 0.1), 4);
  EXPECT_EQ(gaussianBlurRadius(QSize(1000, 1000), 100), 248);
  EXPECT_EQ(gaussianBlurRadius(QSize(10, 10), 0.1), 1);
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(0xFF000000u);
  image.setPixel(10, 10, 0xFFFFFFFFu);
  QImage same = image;
  applyGaussianBlur(same, 0.1);  // radius 1: a single tap
  // In the reference kernel the weight is (r − |t|)², 0 at t = ±1, so radius 1 leaves only the
  // centre tap and the image must be bit-identical.
  EXPECT_EQ(same, image);
  // Factor 5 spreads the single white pixel: it dims, and equal amounts reach both horizontal
  // neighbours.
  applyGaussianBlur(image, 5);
  EXPECT_LT(qRed(image.pixel(10, 10)), 255);
  EXPECT_GT(qRed(image.pixel(11, 10)), 0) << "the light spreads";
  EXPECT_EQ(qRed(image.pixel(11, 10)), qRed(image.pixel(9, 10))) << "symmetric";
}

// The blur's weights written out tap by tap, to check the constant-time sums against.
TEST(ColorFilters, BlurEqualsTheTapByTapQuadraticKernel) {
  // 61×7 is far wider than tall, so the larger radii reach past both edges vertically.
  QImage image(61, 7, QImage::Format_ARGB32);
  quint32 seed = 12345;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // A fixed-seed linear congruential sequence gives reproducible noise; OR-ing bit 30 keeps
      // every alpha at 64 or above.
      seed = seed * 1103515245u + 12345u;
      image.setPixel(x, y, seed | 0x40000000u);
    }
  for (double factor : {3.0, 7.0, 20.0}) {  // radii 4, 10 and 27 (wider than the picture is tall)
    const int r = gaussianBlurRadius(image.size(), factor);
    QImage expected = image;
    // Reference pass along rows or along columns: taps outside the line are skipped, and the rest
    // are renormalised by their total, so edge pixels average only over pixels that exist.
    auto pass = [r](const QImage& from, QImage& to, bool horizontal) {
      const int n = horizontal ? from.width() : from.height(), lines = horizontal ? from.height() : from.width();
      for (int l = 0; l < lines; ++l)
        for (int i = 0; i < n; ++i) {
          qint64 sums[4] = {}, total = 0;
          for (int t = -r; t <= r; ++t) {
            const int j = i + t;
            if (j < 0 || j >= n) continue;
            // The weight is 0 at |t| = r, so radius r has 2r − 1 effective taps.
            const qint64 w = qint64(r - std::abs(t)) * (r - std::abs(t));
            const QRgb p = horizontal ? from.pixel(j, l) : from.pixel(l, j);
            sums[0] += w * qAlpha(p), sums[1] += w * qRed(p), sums[2] += w * qGreen(p), sums[3] += w * qBlue(p);
            total += w;
          }
          // The reciprocal is taken as float, then multiplied in double and truncated; the exact
          // equality at the end depends on this rounding order.
          const float q = 1.0f / float(total);
          auto v = [&](int c) { return int(double(sums[c]) * double(q)); };
          // sums holds alpha first, but qRgba takes red, green, blue, alpha, hence the index
          // order.
          const QRgb out = qRgba(v(1), v(2), v(3), v(0));
          if (horizontal)
            to.setPixel(i, l, out);
          else
            to.setPixel(l, i, out);
        }
    };
    // Horizontal pass into a copy, then the vertical pass from that copy into expected.
    QImage between = image;
    pass(image, between, true);
    pass(between, expected, false);
    QImage blurred = image;
    applyGaussianBlur(blurred, factor);
    EXPECT_EQ(blurred, expected) << "radius " << r;
  }
}
