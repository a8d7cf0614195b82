// Golden pixels of every gradient layout: a black-to-white ramp (entry i is grey i·255/256,
// truncated) laid out by each style's formula, checked at the corners, the middle and two
// off-axis points of its work picture; plus the size of a turned work picture.
#include "content/GradientPaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace larime::content;

namespace {

// One expected pixel: a position in the work picture and the grey level the black-to-white ramp
// must give there.
struct Pixel {
  int x, y, grey;
};

// A style and the pixels checked for it; the vector lets the linear and reflected styles list five
// points where the others list seven.
struct StyleCase {
  int style;
  std::vector<Pixel> pixels;
};

// Worked out from the layout formulas (radial: L[Round(√(dx² + dy²))], centre between 180 and 181).
const StyleCase kGolden[] = {
    {glRadialC, {{0, 0, 254}, {361, 0, 254}, {0, 361, 254}, {361, 361, 254}, {181, 181, 0}, {120, 241, 84}, {271, 72, 140}}},
    {glRadialT, {{0, 0, 179}, {361, 0, 179}, {0, 180, 254}, {361, 180, 254}, {181, 90, 89}, {120, 120, 133}, {271, 36, 96}}},
    {glRadialB, {{0, 0, 254}, {361, 0, 254}, {0, 180, 179}, {361, 180, 179}, {181, 90, 89}, {120, 120, 84}, {271, 36, 169}}},
    {glRadialL, {{0, 0, 179}, {180, 0, 254}, {0, 361, 179}, {180, 361, 254}, {90, 181, 89}, {60, 241, 84}, {135, 72, 172}}},
    {glRadialR, {{0, 0, 254}, {180, 0, 179}, {0, 361, 254}, {180, 361, 179}, {90, 181, 89}, {60, 241, 133}, {135, 72, 116}}},
    {glRadialTL, {{0, 0, 0}, {180, 0, 179}, {0, 180, 179}, {180, 180, 254}, {90, 90, 126}, {60, 120, 133}, {135, 36, 139}}},
    {glRadialTR, {{0, 0, 179}, {180, 0, 0}, {0, 180, 254}, {180, 180, 179}, {90, 90, 126}, {60, 120, 169}, {135, 36, 57}}},
    {glRadialBL, {{0, 0, 179}, {180, 0, 254}, {0, 180, 0}, {180, 180, 179}, {90, 90, 126}, {60, 120, 84}, {135, 36, 196}}},
    {glRadialBR, {{0, 0, 254}, {180, 0, 179}, {0, 180, 179}, {180, 180, 0}, {90, 90, 126}, {60, 120, 133}, {135, 36, 150}}},
    {glLinearH, {{0, 0, 0}, {255, 0, 254}, {128, 0, 127}, {85, 0, 84}, {192, 0, 191}}},
    {glLinearV, {{0, 0, 0}, {0, 255, 254}, {0, 128, 127}, {0, 170, 169}, {0, 51, 50}}},
    {glReflectedH, {{0, 0, 254}, {0, 511, 254}, {0, 256, 0}, {0, 341, 84}, {0, 102, 152}}},
    {glReflectedV, {{0, 0, 254}, {511, 0, 254}, {256, 0, 0}, {170, 0, 84}, {384, 0, 127}}},
    {glDiagonalLF, {{0, 0, 0}, {127, 0, 126}, {0, 128, 127}, {127, 128, 254}, {64, 64, 127}, {42, 86, 127}, {96, 25, 120}}},
    {glDiagonalLB, {{0, 0, 126}, {127, 0, 0}, {0, 128, 254}, {127, 128, 127}, {64, 64, 126}, {42, 86, 170}, {96, 25, 55}}},
    {glDiagonalRF, {{0, 0, 254}, {255, 0, 0}, {0, 255, 0}, {255, 255, 254}, {128, 128, 0}, {85, 170, 0}, {192, 51, 11}}},
    {glDiagonalRB, {{0, 0, 0}, {255, 0, 254}, {0, 255, 254}, {255, 255, 0}, {128, 128, 0}, {85, 170, 84}, {192, 51, 140}}},
    {glArrowL, {{0, 0, 254}, {128, 0, 126}, {0, 255, 254}, {128, 255, 126}, {64, 128, 63}, {43, 170, 126}, {96, 51, 107}}},
    {glArrowR, {{0, 0, 126}, {128, 0, 254}, {0, 255, 126}, {128, 255, 254}, {64, 128, 63}, {43, 170, 84}, {96, 51, 171}}},
    {glArrowU, {{0, 0, 254}, {255, 0, 254}, {0, 128, 126}, {255, 128, 126}, {128, 64, 63}, {85, 86, 83}, {192, 25, 166}}},
    {glArrowD, {{0, 0, 126}, {255, 0, 126}, {0, 128, 254}, {255, 128, 254}, {128, 64, 63}, {85, 86, 127}, {192, 25, 88}}},
    {glDiamond, {{0, 0, 254}, {255, 0, 254}, {0, 255, 254}, {255, 255, 254}, {128, 128, 0}, {85, 170, 84}, {192, 51, 140}}},
    {glButterfly, {{0, 0, 127}, {255, 0, 127}, {0, 255, 126}, {255, 255, 127}, {128, 128, 127}, {85, 170, 126}, {192, 51, 139}}},
};

}  // namespace

TEST(GradientGolden, EveryLayoutPlacesTheRampByItsFormula) {
  // Default colours make every expected pixel opaque grey, with red, green and blue all equal to
  // the listed level.
  for (const StyleCase& c : kGolden) {
    GradientData gradient;
    gradient.style = c.style;
    const QImage work = gradientWorkImage(gradient);
    for (const Pixel& p : c.pixels) {
      const int g = p.grey;
      // The message carries the style and position, so one wrong layout can be found among all
      // cases.
      EXPECT_EQ(work.pixel(p.x, p.y), qRgba(g, g, g, 255)) << "style " << c.style << " at " << p.x << ',' << p.y;
    }
  }
}

TEST(GradientGolden, ChannelsIncludingAlphaAreInterpolatedAndTruncated) {
  GradientData gradient;
  // The first stop has alpha 0x80, so alpha is shown to be interpolated like the colour channels
  // instead of forced opaque.
  gradient.colors = {0x80FF0000u, 0xFF0000FFu};
  gradient.style = glLinearH;
  const QImage work = gradientWorkImage(gradient);
  EXPECT_EQ(work.pixel(0, 0), 0x80FF0000u);
  // Index 128 is x = 0.5: alpha trunc(64 + 127.5) = 191 = 0xBF, red 127.5 → 0x7F, blue 127.5 →
  // 0x7F.
  EXPECT_EQ(work.pixel(128, 0), 0xBF7F007Fu) << "half way: each channel trunc(a/2 + b/2)";
  // Index 64 is x = 0.25: alpha 128·0.75 + 255·0.25 = 159.75 → 0x9F, red 191.25 → 0xBF, blue 63.75
  // → 0x3F.
  EXPECT_EQ(work.pixel(64, 0), 0x9FBF003Fu);
}

TEST(GradientGolden, TurnedWorkPictureFillsItsBoundingBox) {
  // The turned picture has the size of the work picture's box rotated by the angle; 90 turns the
  // 256×1 horizontal strip into 1×256, and 180 keeps the size.
  const struct {
    int style;
    float angle;
    QSize size;
  } cases[] = {{glLinearV, 0, {1, 256}},
               {glLinearH, 33, {215, 140}},   // 256·cos33° + sin33°, 256·sin33° + cos33°
               {glLinearH, 90, {1, 256}},
               {glRadialC, 45, {512, 512}},  // 362·√2
               {glDiamond, 180, {256, 256}}};
  for (const auto& c : cases) {
    GradientData gradient;
    gradient.style = c.style;
    gradient.angle = c.angle;
    EXPECT_EQ(turnedGradientImage(gradient).size(), c.size) << c.style << " at " << c.angle;
  }
  GradientData half;
  half.angle = 180;  // vertical: half a turn puts the light end on top
  const QImage turned = turnedGradientImage(half), plain = gradientWorkImage(GradientData{});
  // The turned picture is resampled, so the comparison with the plain picture read upside down
  // allows ±3: row 20 against row 235 = 255 − 20, row 200 against row 55.
  EXPECT_NEAR(qRed(turned.pixel(0, 20)), qRed(plain.pixel(0, 235)), 3);
  EXPECT_NEAR(qRed(turned.pixel(0, 200)), qRed(plain.pixel(0, 55)), 3);
}
