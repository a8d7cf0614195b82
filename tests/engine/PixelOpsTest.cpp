/*
 * Tests the engine's image helpers: mask and mask-over blending, normalized crops and their
 * shifts, contour bands, shadow geometry and rendering, extensible and full frames, run stamps and
 * the missing-file list. Each test builds small solid or quadrant images with filled or a
 * QPainter, runs one helper and samples single pixels well inside uniform areas, so edge blending
 * never decides a result.
 */
#include "engine/image/FrameGeometry.h"
#include "engine/image/MissingFiles.h"
#include "engine/image/PixelOps.h"
#include "engine/image/RunStamp.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSet>

#include <thread>

using namespace larime::engine;

namespace {
// Uses ARGB32 so the alpha channel that the mask and shadow checks read back is kept.
QImage filled(QSize size, QRgb color) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}
}  // namespace

TEST(PixelOps, MaskIntensityLowersAlphaOnly) {
  // Each case gives a mask colour, whether it is inverted, and the alpha expected from a start
  // alpha of 200. Grey 100 caps alpha at 100, inverted it caps at 255 - 100 = 155, and an inverted
  // black mask leaves 200 as it was.
  const struct { QRgb mask; bool inverse; int alpha; } cases[] = {
      {qRgb(255, 255, 255), false, 200}, {qRgb(0, 0, 0), false, 0},     {qRgb(100, 100, 100), false, 100},
      {qRgb(100, 100, 100), true, 155},  {qRgb(255, 0, 0), false, 60}, {qRgb(0, 0, 0), true, 200},
  };
  for (const auto& c : cases) {
    QImage target = filled(QSize(2, 2), qRgba(10, 20, 30, 200));
    drawMask(target, filled(QSize(2, 2), c.mask), c.inverse);
    EXPECT_EQ(qAlpha(target.pixel(1, 1)), c.alpha) << std::hex << c.mask << " inverse " << c.inverse;
    // The colour channels 10, 20 and 30 (0x0A141E) must come through unchanged.
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFF, 0x0A141Eu);
  }
  // A smaller mask leaves the rest untouched.
  QImage target = filled(QSize(4, 4), qRgba(1, 2, 3, 255));
  // A 2x2 black mask on a 4x4 target clears alpha at (0,0) only, and (3,3) outside the mask keeps
  // 255.
  drawMask(target, filled(QSize(2, 2), qRgb(0, 0, 0)), false);
  EXPECT_EQ(qAlpha(target.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(target.pixel(3, 3)), 255);
}

TEST(PixelOps, MaskOverBlendsTheBackColourKeepingAlpha) {
  QImage target = filled(QSize(1, 1), qRgba(200, 200, 200, 77));
  // A black mask lets the back colour replace the pixel's colour while the target's alpha 77
  // stays, and the white mask below leaves the pixel untouched.
  drawMaskOver(target, filled(QSize(1, 1), qRgb(0, 0, 0)), qRgb(0, 0, 255), false);
  EXPECT_EQ(target.pixel(0, 0), qRgba(0, 0, 255, 77));
  target = filled(QSize(1, 1), qRgba(200, 200, 200, 77));
  drawMaskOver(target, filled(QSize(1, 1), qRgb(255, 255, 255)), qRgb(0, 0, 255), false);
  EXPECT_EQ(target.pixel(0, 0), qRgba(200, 200, 200, 77));
}

TEST(PixelOps, CropRectangles) {
  // Quadrants: red, green / blue, white.
  QImage image(100, 50, QImage::Format_ARGB32);
  QPainter p(&image);
  p.fillRect(0, 0, 50, 25, Qt::red);
  p.fillRect(50, 0, 50, 25, Qt::green);
  p.fillRect(0, 25, 50, 25, Qt::blue);
  p.fillRect(50, 25, 50, 25, Qt::white);
  p.end();
  // Crop corners are fractions of the picture, so (0.5,0)-(1,0.5) is the green quadrant, stretched
  // back to the full 100x50.
  const QImage topRight = drawCrop(image, QRectF(QPointF(0.5, 0), QPointF(1, 0.5)));
  EXPECT_EQ(topRight.size(), image.size());
  EXPECT_EQ(topRight.pixel(10, 10), QColor(Qt::green).rgba());
  EXPECT_EQ(topRight.pixel(90, 40), QColor(Qt::green).rgba());

  // The expected results move the crop against the shift and keep it in the unit square: 0.2 - 0.3
  // = -0.1 is held at 0, 0.2 + 0.5 = 0.7 is held at 1 - 0.4 = 0.6, and a full crop cannot move.
  const struct { QRectF crop; double dx, dy; QRectF expected; } shifts[] = {
      {QRectF(0.2, 0.2, 0.4, 0.4), 0.3, 0, QRectF(0, 0.2, 0.4, 0.4)},
      {QRectF(0.2, 0.2, 0.4, 0.4), -0.5, 0, QRectF(0.6, 0.2, 0.4, 0.4)},
      {QRectF(0.2, 0.2, 0.4, 0.4), 0.1, -0.1, QRectF(0.1, 0.3, 0.4, 0.4)},
      {QRectF(0, 0, 1, 1), 0.5, 0.5, QRectF(0, 0, 1, 1)},
  };
  for (const auto& s : shifts) {
    const QRectF r = shiftedCrop(s.crop, s.dx, s.dy);
    EXPECT_NEAR(r.left(), s.expected.left(), 1e-9);
    EXPECT_NEAR(r.top(), s.expected.top(), 1e-9);
    EXPECT_NEAR(r.width(), s.expected.width(), 1e-9);
  }
  EXPECT_TRUE(drawCrop(QImage(), QRectF(0, 0, 1, 1), 0, 0, QSize(10, 10)).isNull());
  // The bottom-left quadrant drawn into 30x20 is blue at its centre (15,10).
  EXPECT_EQ(drawCrop(image, QRectF(0, 0.5, 0.5, 0.5), 0, 0, QSize(30, 20)).pixel(15, 10), QColor(Qt::blue).rgba());
}

TEST(PixelOps, ContureInsetsByHalfPercentOfTheSides) {
  QImage image = filled(QSize(150, 50), qRgb(0, 255, 0));
  // With these corner points the expected pixels show a red band on the left that covers x 5 but
  // not x 12, one at the bottom that covers y 48, and none at the top.
  drawConture(image, qRgb(255, 0, 0), QRectF(QPointF(10, 0), QPointF(0, 4)));  // k = 1
  EXPECT_EQ(image.size(), QSize(150, 50));
  EXPECT_EQ(image.pixel(5, 25), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(12, 25), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(75, 48), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(75, 1), qRgb(0, 255, 0));
  QImage empty;
  drawConture(empty, 0xFFFF0000, QRectF(1, 1, 1, 1));
  EXPECT_TRUE(empty.isNull());
}

TEST(PixelOps, ShadowOffsetRadiusAndEnlargement) {
  // On 100x100, angle 0 points down, 90 right and 180 up, -45 splits the length into (-1,1),
  // length 10 gives 10 px down, and a negative length gives no offset.
  const struct { double angle, length; QPoint offset; } cases[] = {
      {0, 0.5, {0, 2}}, {-45, 0.5, {-1, 1}}, {90, 0.5, {2, 0}}, {180, 0.5, {0, -2}}, {0, 10, {0, 10}}, {0, -1, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(shadowOffset(QSize(100, 100), c.angle, c.length), c.offset) << c.angle << " " << c.length;
  // Both radii equal 0.4 times the length held at 2.5: 0.5 gives 0.2, and 99 gives 2.5 x 0.4 =
  // 1.0.
  EXPECT_DOUBLE_EQ(shadowBlurRadius(QSize(100, 100), 0.5), 0.2);
  EXPECT_DOUBLE_EQ(shadowBlurRadius(QSize(100, 100), 99), 1.0);  // clamped to 2.5

  // Opaque square with a shadow straight down: the proportions-keeping form grows the picture.
  const QImage square = filled(QSize(200, 200), qRgb(255, 255, 255));
  ShadowParams params;
  params.angle = 0;
  params.length = 2.5;  // g = 8, offset 20 px down
  params.smooth = 0;
  const QImage kept = drawShadow(square, params);
  EXPECT_EQ(kept.size(), square.size());
  params.saveProportions = true;
  const QImage grown = drawShadow(square, params);
  // The picture grows by the 20 px offset to 220x220 with the square centred, so a 10 px side band
  // is transparent and the bottom rows hold the opaque black shadow.
  EXPECT_EQ(grown.size(), QSize(220, 220));
  EXPECT_EQ(qAlpha(grown.pixel(110, 215)), 255) << "shadow below";
  EXPECT_EQ(qRed(grown.pixel(110, 215)), 0);
  EXPECT_EQ(grown.pixel(110, 100), qRgb(255, 255, 255));
  EXPECT_EQ(qAlpha(grown.pixel(2, 100)), 0) << "centred: transparent side band";
}

TEST(FrameGeometry, ExtensibleFrameLayout) {
  // Thickness is 5% of the mean side, (1000 + 700) / 2 x 0.05 = 42.5. The counts fit rounding up
  // 915 / 42.5 ≈ 21.5 to 22 and 615 / 42.5 ≈ 14.5 to 15, and the steps spread the length evenly:
  // 915 / 22 ≈ 41.59 and 615 / 15 = 41.
  const ExtensibleFrameLayout l = extensibleFrameLayout(QSize(1000, 700), 5);
  EXPECT_DOUBLE_EQ(l.thickness, 42.5);
  EXPECT_EQ(l.corner, 42);
  EXPECT_EQ(l.across, 22);
  EXPECT_NEAR(l.stepX, 41.59, 0.01);
  EXPECT_EQ(l.down, 15);
  EXPECT_NEAR(l.stepY, 41.0, 0.01);
  // Degenerate sizes draw nothing and never loop without end.
  EXPECT_FALSE(extensibleFrameLayout(QSize(3, 3), 5).drawable());
  EXPECT_FALSE(extensibleFrameLayout(QSize(100, 100), 0).drawable());
  EXPECT_FALSE(extensibleFrameLayout(QSize(0, 100), 5).drawable());
  // An extreme aspect with a tiny percentage must still cap the tile count at 4096.
  const ExtensibleFrameLayout thin = extensibleFrameLayout(QSize(1000000, 1), 0.001);
  EXPECT_LE(thin.across, 4096);
  EXPECT_EQ(extensibleFrameLayout(QSize(100, 100), 60).across, 0);
}

TEST(FrameGeometry, FramesDrawAroundAndOverTheContent) {
  const QImage content = filled(QSize(200, 100), qRgb(0, 0, 255));
  const QImage tile = filled(QSize(30, 30), qRgb(255, 0, 0));
  // Thickness is (200 + 100) / 2 x 10% = 15, so points 2 px from the edges lie in red tiles and
  // the centre stays blue.
  const QImage framed = drawExtensibleFrame(content, tile, 10);  // t = 15
  EXPECT_EQ(framed.size(), content.size());
  EXPECT_EQ(framed.pixel(2, 50), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(100, 2), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(198, 98), qRgb(255, 0, 0));
  EXPECT_EQ(framed.pixel(100, 50), qRgb(0, 0, 255));

  // A window wider than tall takes equal bands off the content's top and bottom.
  const QRectF source = frameWindowSource(QSize(100, 100), QRectF(QPointF(0.1, 0.3), QPointF(0.9, 0.7)));
  // The window fractions make a 2:1 shape, 0.8 by 0.4. Fitted into 100x100 content that is 100 by
  // 50, centred, with 25 left at top and bottom. The tall window is 1:2 and loses 25 at each side.
  EXPECT_DOUBLE_EQ(source.top(), 25);
  EXPECT_DOUBLE_EQ(100 - source.bottom(), 25);
  EXPECT_DOUBLE_EQ(source.width(), 100);
  const QRectF tall = frameWindowSource(QSize(100, 100), QRectF(QPointF(0.3, 0), QPointF(0.7, 0.8)));
  EXPECT_DOUBLE_EQ(tall.left(), 25);
  EXPECT_DOUBLE_EQ(tall.height(), 100);

  // Full frame: transparent window in the frame picture shows the content.
  QImage frame = filled(QSize(100, 100), qRgb(255, 255, 0));
  QImage maskA = filled(QSize(100, 100), qRgb(255, 255, 255));
  QPainter(&maskA).fillRect(20, 20, 60, 60, Qt::black);
  // The mask's black square marks the window from 20 to 80, where the content shows through
  // opaque, and the yellow frame stays outside it.
  const QImage full = drawFullFrame(filled(QSize(100, 100), qRgb(0, 255, 0)), frame, {maskA, false}, {}, QRectF(0.2, 0.2, 0.6, 0.6));
  EXPECT_EQ(full.pixel(5, 5), qRgb(255, 255, 0));
  EXPECT_EQ(full.pixel(50, 50), qRgb(0, 255, 0));
  EXPECT_EQ(qAlpha(full.pixel(50, 50)), 255);
}

TEST(RunStamp, StrictlyIncreasingAcrossThreads) {
  QList<QString> stamps[4];
  std::thread threads[4];
  // Four threads draw 300 stamps each at the same time. Within a thread each stamp must sort after
  // the previous one, and all 1200 must differ and be 17 characters long.
  for (int t = 0; t < 4; ++t)
    threads[t] = std::thread([&, t] {
      for (int i = 0; i < 300; ++i) stamps[t] << nextRunStamp();
    });
  for (auto& th : threads) th.join();
  QSet<QString> all;
  for (const auto& list : stamps) {
    for (int i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i].size(), 17);
      if (i > 0) {
        EXPECT_LT(list[i - 1], list[i]);
      }
      all.insert(list[i]);
    }
  }
  EXPECT_EQ(all.size(), 1200);
}

TEST(MissingFiles, ListsEachFileOnceAndFlagsNewOnes) {
  MissingFiles list;
  // add reports whether the path is new. takeChanged reports a pending change once and then clears
  // it, and a repeated path raises no change.
  EXPECT_TRUE(list.add("/a.jpg"));
  EXPECT_FALSE(list.add("/a.jpg"));
  EXPECT_TRUE(list.add("/b.jpg"));
  EXPECT_EQ(list.list(), QStringList({"/a.jpg", "/b.jpg"}));
  EXPECT_TRUE(list.takeChanged());
  EXPECT_FALSE(list.takeChanged());
  list.add("/a.jpg");
  EXPECT_FALSE(list.takeChanged());
}
