// Golden pixels of the filter formulas, worked out from the formulas on small pictures.
#include "content/ColorFilters.h"
#include "content/filters/PixelRows.h"
#include "content/filters/PointFilters.h"
#include "content/filters/Sharpen.h"
#include "content/filters/Warps.h"

#include <gtest/gtest.h>

#include <functional>

using namespace larime::content;

namespace {

// Builds a one-pixel-high ARGB32 image from the given pixels, left to right.
QImage row(std::initializer_list<QRgb> pixels) {
  QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
  int x = 0;
  for (QRgb p : pixels) image.setPixel(x++, 0, p);
  return image;
}

// Runs a filter on a single-pixel image and returns the resulting pixel.
QRgb one(QRgb p, const std::function<void(QImage&)>& f) {
  QImage image = row({p});
  f(image);
  return image.pixel(0, 0);
}

// A picture with every kind of content: gradients, hard edges, partial alpha.
QImage busyPicture(int w, int h) {
  // Red and green follow the position, and blue follows x XOR y. Alpha switches every 16 columns
  // between opaque and 128 + y % 100.
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.setPixel(x, y, qRgba((x * 7 + y) & 255, (y * 3) & 255, ((x ^ y) * 5) & 255, (x / 16) % 2 ? 255 : 128 + y % 100));
  return image;
}

}  // namespace

TEST(FilterFormulas, PointOperationsGoldenPixels) {
  const struct {
    const char* name;
    QRgb in, out;
    std::function<void(QImage&)> f;
  } cases[] = {
      {"negative", 0x80102030u, 0x80EFDFCFu, [](QImage& i) { applyNegative(i); }},
      {"hsl 15/10/5", 0xFFC86432u, qRgb(201, 139, 54), [](QImage& i) { applyHslCorrect(i, 15, 10, 5); }},
      {"hsl negative s and l", qRgba(30, 60, 220, 77), qRgba(152, 154, 57, 77),
       [](QImage& i) { applyHslCorrect(i, -170, -100, -40); }},
      {"hsl grey keeps its lightness", qRgb(120, 120, 120), qRgb(120, 120, 120),
       [](QImage& i) { applyHslCorrect(i, 90, 200, 0); }},
      {"hsl saturation 255 grows to 727", qRgb(10, 250, 128), qRgb(255, 254, 254),
       [](QImage& i) { applyHslCorrect(i, 180, 255, 255); }},
      {"hsl values beyond the bounds are clamped", 0xFFC86432u, qRgb(201, 139, 54),
       [](QImage& i) { applyHslCorrect(i, 15, 10, 5); }},
      {"gamma 2", qRgb(64, 0, 255), qRgb(128, 0, 255), [](QImage& i) { applyGamma(i, 2.0); }},
      {"gamma 0.5", qRgb(200, 200, 200), qRgb(157, 157, 157), [](QImage& i) { applyGamma(i, 0.5); }},
      {"gamma 1 is the identity", 0x7F123456u, 0x7F123456u, [](QImage& i) { applyGamma(i, 1.0); }},
      {"colorize", qRgba(100, 150, 200, 10), qRgba(72, 67, 36, 10),
       [](QImage& i) { applyColorize(i, {50, 50, 0.5}); }},
      {"colorize hue 725 is hue 5", qRgb(255, 255, 255), qRgb(255, 23, 0),
       [](QImage& i) { applyColorize(i, {725, 100, 1.0}); }},
      {"colorize sector 3", qRgb(40, 80, 20), qRgb(44, 54, 59), [](QImage& i) { applyColorize(i, {200, 30, 0.9}); }},
      {"contrast 100", qRgb(200, 50, 127), qRgb(228, 20, 127), [](QImage& i) { applyContrast(i, 100); }},
      {"saturation 128", qRgb(200, 100, 50), qRgb(158, 108, 83), [](QImage& i) { applySaturation(i, 128); }},
      {"saturation 0 turns grey", qRgb(200, 100, 50), qRgb(116, 116, 116), [](QImage& i) { applySaturation(i, 0); }},
      {"saturation 255 changes nothing", qRgb(200, 100, 50), qRgb(200, 100, 50),
       [](QImage& i) { applySaturation(i, 255); }},
      {"saturation wraps as a byte", qRgb(250, 25, 25), qRgb(79, 239, 239),
       [](QImage& i) { applySaturation(i, 400); }},
      {"monochrome bright takes A", qRgb(200, 200, 200), qRgb(255, 0, 0),
       [](QImage& i) { applyMonochrome(i, 127, 0xFFFF0000u, 0x000000FFu); }},
      {"monochrome luma equal to level takes B", qRgb(127, 127, 127), qRgb(0, 0, 255),
       [](QImage& i) { applyMonochrome(i, 127, 0xFFFF0000u, 0x000000FFu); }},
      {"monochrome half alpha lays half", qRgba(0, 0, 0, 128), qRgba(0, 0, 128, 128),
       [](QImage& i) { applyMonochrome(i, 127, 0xFFFF0000u, 0xFF0000FFu); }},
  };
  for (const auto& c : cases) EXPECT_EQ(one(c.in, c.f), c.out) << c.name;
}

TEST(FilterFormulas, AutoContrastStretchesEachChannelAndKeepsConstantOnes) {
  // R spans 10..138 (step 2 per level), G 0..255 already, B is 20 throughout.
  QImage image = row({qRgb(10, 0, 20), qRgb(74, 100, 20), qRgb(138, 255, 20)});
  // R spans 128 levels, so each level is stretched by 256 / 128 = 2. G already covers 0..255, and
  // B has no span at all.
  applyAutoContrast(image);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 20));
  EXPECT_EQ(image.pixel(1, 0), qRgb(128, 100, 20)) << "R 74 is 64 levels up: 128";
  EXPECT_EQ(image.pixel(2, 0), qRgb(255, 255, 20)) << "the top of a 0..128 span is 256, limited to 255";

  QImage full = row({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(30, 40, 50)});
  applyAutoContrast(full);
  EXPECT_EQ(full.pixel(2, 0), qRgb(30, 40, 50)) << "already spanning 0..255";

  // A transparent pixel counts as white: no stretch at the bright end.
  QImage clear = row({qRgb(100, 100, 100), qRgb(200, 200, 200), qRgba(0, 0, 0, 0)});
  applyAutoContrast(clear);
  EXPECT_EQ(clear.pixel(0, 0), qRgb(0, 0, 0));
  // The stretch factor 256 / 155 is kept in 16.16 fixed point. R 200 is 100 levels up from the
  // minimum of 100, so it becomes about 165.
  EXPECT_EQ(qRed(clear.pixel(1, 0)), (100 * ((256 * 65536) / 155)) / 65536);
}

TEST(FilterFormulas, SharpenGoldenPixelsKeepAlpha) {
  const QRgb pixels[3][4] = {{qRgb(10, 20, 30), qRgb(200, 40, 60), qRgb(90, 90, 90), qRgb(0, 255, 128)},
                             {qRgb(50, 60, 70), qRgb(120, 130, 140), qRgb(250, 5, 100), qRgb(30, 30, 30)},
                             {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(60, 180, 20), qRgb(77, 88, 99)}};
  QImage image(4, 3, QImage::Format_ARGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, pixels[y][x]);
  // The centre pixel is made fully transparent, to check that sharpening touches colour only.
  image.setPixel(1, 1, qRgba(120, 130, 140, 0));
  QImage small = image;
  // The two settings use different strengths and windows. Channels clamp at 0 and 255.
  applySharpen(small, 20, 2);
  EXPECT_EQ(small.pixel(1, 1), qRgba(154, 118, 224, 0)) << "alpha kept: a shaped photo's outside stays clear";
  EXPECT_EQ(small.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(small.pixel(3, 2), qRgb(0, 254, 97));
  EXPECT_EQ(small.pixel(2, 1), qRgb(255, 0, 158));
  QImage wide = image;
  applySharpen(wide, 15, 4);
  EXPECT_EQ(qRgb(qRed(wide.pixel(1, 1)), qGreen(wide.pixel(1, 1)), qBlue(wide.pixel(1, 1))), qRgb(177, 103, 195));
  EXPECT_EQ(wide.pixel(3, 0), qRgb(0, 255, 222));
  // An empty window: every channel is trunc(v × (1 + k)).
  EXPECT_EQ(one(qRgb(100, 50, 200), [](QImage& i) { applySharpen(i, 5, 1); }), qRgb(150, 75, 255));
}

TEST(FilterFormulas, AncientPhotoPaperFollowsTheTexture) {
  const ColorizeParams grey{0, 0, 1.0};  // saturation 0: the luma as grey
  // paperLuma turns the texture into the luma values that drive the effect.
  const QImage texture = paperLuma(row({qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128)}));
  QImage image = row({qRgb(255, 255, 255), qRgb(255, 255, 255), qRgba(255, 255, 255, 200)});
  // With paper on, a black texture shows the paper colour and a white texture shows the toned
  // picture. Alpha is untouched.
  applyAncientPhoto(image, grey, true, qRgb(200, 100, 0), texture);
  EXPECT_EQ(image.pixel(0, 0), qRgb(200, 100, 0)) << "black texture: all paper";
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255)) << "white texture: the tint as it is";
  EXPECT_EQ(qAlpha(image.pixel(2, 0)), 200);
  QImage cut = row({qRgb(255, 255, 255), qRgb(255, 255, 255), qRgba(255, 255, 255, 100)});
  // With paper off, the texture luma becomes a limit on alpha instead.
  applyAncientPhoto(cut, grey, false, 0, texture);
  EXPECT_EQ(qAlpha(cut.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(cut.pixel(1, 0)), 255);
  EXPECT_EQ(qAlpha(cut.pixel(2, 0)), 100) << "min(alpha, texture luma 128)";
  QImage plain = row({qRgb(255, 255, 255)});
  // An empty texture leaves only the toning.
  applyAncientPhoto(plain, grey, true, qRgb(200, 100, 0), QImage());
  EXPECT_EQ(plain.pixel(0, 0), qRgb(255, 255, 255)) << "no texture: the tint alone";
}

TEST(FilterFormulas, AncientPhotoStretchesItsTextureOverThePicture) {
  const ColorizeParams grey{0, 0, 1.0};
  // A 2-pixel texture, black then white, over 8 pixels: the outer quarters take the end samples,
  // the middle runs between them; a constant texture stays constant at any size.
  const QImage texture = paperLuma(row({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  QImage wide(8, 3, QImage::Format_ARGB32);
  wide.fill(qRgba(255, 255, 255, 255));
  applyAncientPhoto(wide, grey, false, 0, texture);
  const auto alphaAt = [&](int x, int y) { return qAlpha(wide.pixel(x, y)); };
  EXPECT_EQ(alphaAt(0, 0), 0);
  EXPECT_EQ(alphaAt(1, 2), 0);
  EXPECT_EQ(alphaAt(7, 1), 255);
  // Across the middle of the row, alpha must climb strictly from pixel to pixel.
  for (int x = 2; x < 6; ++x) EXPECT_LT(alphaAt(x - 1, 1), alphaAt(x, 1)) << x;
  QImage grey3 = row({qRgb(128, 128, 128)});
  QImage small(2, 2, QImage::Format_ARGB32);
  small.fill(qRgba(255, 255, 255, 255));
  // A 40 × 30 grey texture is reduced to the 2 × 2 picture. Its luma of 128 must survive the
  // averaging.
  applyAncientPhoto(small, grey, false, 0, paperLuma(grey3.scaled(40, 30)));
  EXPECT_EQ(qAlpha(small.pixel(1, 1)), 128) << "a texture reduced to the picture keeps its tone";
}

TEST(FilterFormulas, BlurOfWhiteStaysWhiteAtTheLargestRadius) {
  // f = (12000 + 400) × 2 / 100 = 248: radius factor 1 asks for the largest radius, whose
  // weighted sums of white pixels pass 2^32 (32-bit sums came out near black).
  ASSERT_EQ(gaussianBlurRadius(QSize(12000, 400), 1.0), 248);
  // The picture is entirely opaque white, so every channel must come back at 255 or one below it.
  QImage white(12000, 400, QImage::Format_ARGB32);
  white.fill(0xFFFFFFFFu);
  applyGaussianBlur(white, 1.0);
  // trunc(sum × q) with q = 1 / total in single precision may land just under 255.
  for (QPoint p : {QPoint(0, 0), QPoint(6000, 200), QPoint(11999, 399), QPoint(300, 17)})
    for (int shift : {0, 8, 16, 24}) EXPECT_GE(int((white.pixel(p) >> shift) & 0xFF), 254) << p.x() << "," << p.y();
}

TEST(FilterFormulas, WarpsWithoutAmountGiveThePictureBack) {
  // The odd width of 61 gives the picture a centre that is not on a pixel boundary.
  const QImage source = busyPicture(61, 40);
  const struct {
    const char* name;
    std::function<void(QImage&)> f;
  } cases[] = {{"twirl 0", [](QImage& i) { applyTwirl(i, 0); }},
               {"bloat 0", [](QImage& i) { applyBloat(i, 0); }},
               {"disturbance 0", [](QImage& i) { applyDisturbance(i, 0, 7); }}};
  // With a zero amount, each warp must give back exactly the same image.
  for (const auto& c : cases) {
    QImage image = source;
    c.f(image);
    EXPECT_EQ(image, source) << c.name;
  }
  QImage lens = source;
  // The fish-eye has no amount. It must leave the corners alone but still change the picture.
  applyFishEye(lens);
  EXPECT_EQ(lens.pixel(0, 0), source.pixel(0, 0)) << "outside the lens nothing moves";
  EXPECT_EQ(lens.pixel(60, 39), source.pixel(60, 39));
  EXPECT_NE(lens, source);
}

TEST(FilterFormulas, WarpsMoveTheTwirlWrapsAndTheJitterRepeats) {
  const QImage source = busyPicture(80, 60);
  QImage bloated = source;
  applyBloat(bloated, 0.5f);
  EXPECT_NE(bloated, source);
  EXPECT_EQ(bloated.pixel(0, 0), source.pixel(0, 0)) << "the corners do not move";
  QImage twirled = source;
  applyTwirl(twirled, 0.3f);
  EXPECT_NE(twirled, source);
  bool hole = false;
  for (int y = 0; y < twirled.height(); ++y)
    for (int x = 0; x < twirled.width(); ++x) hole |= qAlpha(twirled.pixel(x, y)) == 0;
  EXPECT_FALSE(hole) << "the twirl wraps around instead of leaving clear pixels";
  // Two runs with the same seed must give the same pixels, while the jitter still changes the
  // picture.
  QImage jitter = source, again = source;
  applyDisturbance(jitter, 5, 11);
  applyDisturbance(again, 5, 11);
  EXPECT_NE(jitter, source);
  EXPECT_EQ(jitter, again) << "one seed, one result";
}

// Every pass gives the same pixels on one thread as on two.
TEST(FilterFormulas, TwoThreadsGiveTheSamePixels) {
  const QImage source = busyPicture(700, 500);  // above the size that takes a second thread
  const std::function<void(QImage&)> passes[] = {
      [](QImage& i) { applyAutoContrast(i); },
      [](QImage& i) { applyHslCorrect(i, 40, -30, 20); },
      [](QImage& i) { applyColorize(i, {200, 60, 0.8}); },
      [](QImage& i) { applySharpen(i, 30, 12); },
      [](QImage& i) { applyGaussianBlur(i, 0.2); },
      [](QImage& i) { applyDisturbance(i, 8, 3); },
      [](QImage& i) { applyTwirl(i, 0.2f); },
      [](QImage& i) { applyBrightnessContrastSaturation(i, 20, 30, 40); },
  };
  int index = 0;
  for (const auto& pass : passes) {
    QImage one = source, two = source;
    // The thread limit is a global setting, so each pass runs once at one thread and once at two
    // on identical copies.
    setFilterThreadLimit(1);
    pass(one);
    setFilterThreadLimit(2);
    pass(two);
    EXPECT_EQ(one, two) << "pass " << index;
    ++index;
  }
}

namespace {

// The HSL correction written out literally, divisions and all, as the formula reads: the filter's
// own pass computes the same with multiplications and selects, which this must never tell apart.
QRgb literalHsl(QRgb p, int h, int s, int l) {
  // This is the non-linear boost for positive saturation. At 255, (10)^1.7 × 14.5 ≈ 726.7, which
  // rounds to 727, the value the golden case names.
  if (s > 0) s = roundEven(std::pow(s / 25.5, 1.7) * 14.5);
  // A negative lightness pulls a channel toward 0 by |l|/256. A positive one pushes it toward 255
  // by l/256 of the distance left.
  const auto tone = [l](int i) { return l < 0 ? clamp255(i - (i * -l) / 256) : clamp255(i + ((255 - i) * l) / 256); };
  const int R = qRed(p), G = qGreen(p), B = qBlue(p);
  int mx, mn, base, num;
  // Finds the largest and smallest channel. base is the hue sector of the largest (0 red, 120
  // green, 240 blue), and num is 60 × the difference of the other two.
  if (G >= R) {
    mx = G, mn = R, base = 120, num = 60 * (B - R);
  } else {
    mx = R, mn = G, base = 0, num = 60 * (G - B);
  }
  if (B > mx) {
    mx = B, base = 240, num = 60 * (R - G);
  } else {
    mn = std::min(mn, B);
  }
  const int sum = mx + mn, delta = mx - mn;
  int L = sum / 2, S = 0, H = 0;
  // A grey has delta 0 and so no hue or saturation. Checking that first avoids dividing by zero.
  // When delta is not zero, sum is above 0 and 512 − sum is at least 2.
  if (delta != 0) {
    S = L < 128 ? (255 * delta) / sum : (255 * delta) / (512 - sum);
    // num / delta lies within ±60, so a hue shift of at most ±180 leaves H between −240 and 480.
    // The single wrap below is enough for that range.
    H = num / delta + h + base;
    S = S + (S * s) / 255;
  }
  L = clamp255(L);
  S = clamp255(S);
  if (H > 359) H -= 360;
  else if (H < 0) H += 360;
  // With no saturation, all three channels take the lightness.
  if (S == 0) return withChannels(p, tone(L), tone(L), tone(L));
  // Integer HSL to RGB: m1 and m2 are the low and high channel levels scaled by 255. X
  // interpolates across a 60° sector, and 15300 = 60 × 255.
  const int m2 = L < 128 ? (S + 255) * L : (S + L) * 255 - L * S;
  const int m1 = 511 * L - m2;
  const auto X = [&](int u) { return (60 * m1 + (m2 - m1) * u) / 15300; };
  const int hi = m2 / 255, lo = m1 / 255;
  int r, g, b;
  if (H < 60) r = hi, g = X(H), b = lo;
  else if (H < 120) r = X(120 - H), g = hi, b = lo;
  else if (H < 180) r = lo, g = hi, b = X(H - 120);
  else if (H < 240) r = lo, g = X(240 - H), b = hi;
  else if (H < 300) r = X(H - 240), g = lo, b = hi;
  else r = hi, g = lo, b = X(360 - H);
  return withChannels(p, tone(clamp255(r)), tone(clamp255(g)), tone(clamp255(b)));
}

}  // namespace

TEST(FilterFormulas, HslMatchesTheLiteralFormulaOnEveryColour) {
  // 4096 × 4096 = 16,777,216 pixels, so y × 4096 + x takes every 24-bit colour exactly once, each
  // at alpha 0x80.
  QImage every(4096, 4096, QImage::Format_ARGB32);
  for (int y = 0; y < every.height(); ++y) {
    QRgb* line = rowOf(every, y);
    for (int x = 0; x < every.width(); ++x) line[x] = 0x80000000u | quint32(y * 4096 + x);
  }
  const int settings[][3] = {{0, 0, 0}, {40, -70, 10}, {-180, 255, -255}, {180, -255, 255}, {-17, 120, -40}};
  for (const auto& c : settings) {
    SCOPED_TRACE(testing::Message() << "hue " << c[0] << ", saturation " << c[1] << ", lightness " << c[2]);
    QImage out = every;
    applyHslCorrect(out, c[0], c[1], c[2]);
    int wrong = 0;
    // After five mismatches for one setting, the search stops, to keep the failure output short.
    for (int y = 0; y < out.height() && wrong < 5; ++y) {
      const QRgb* in = rowOf(std::as_const(every), y);
      const QRgb* got = rowOf(std::as_const(out), y);
      for (int x = 0; x < out.width() && wrong < 5; ++x)
        if (const QRgb want = literalHsl(in[x], c[0], c[1], c[2]); got[x] != want) {
          ADD_FAILURE() << std::hex << "colour " << in[x] << ": " << got[x] << " instead of " << want;
          ++wrong;
        }
    }
  }
}
