// Layers far larger than their page: a photo's content is made only for the window that can be
// seen, others at a bounded size, and only the visible part of the final picture is made; a
// picture that still gets no memory is reported.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "engine/image/UnallocatedPictures.h"
#include "engine/render/ContentSize.h"
#include "engine/render/LayerPicture.h"
#include "engine/render/RenderContext.h"

using namespace larime;

TEST(HugeLayer, ContentSizeIsTheViewSizeUntilItPassesThePageOrTheBudget) {
  const qint64 budget = kContentPixelBudget;
  const struct {
    const char* what;
    QSize view;
    TIntSize page;
    qint64 maxPixels;  // 0: the view size itself
  } cases[] = {
      {"a layer of its page's size", {2480, 3508}, {2480, 3508}, 0},
      {"ten times an A4 page at 300 dpi", {24800, 35080}, {2480, 3508}, budget},
      {"ten times a poster larger than the budget", {118110, 82680}, {11811, 8268}, qint64(11811) * 8268},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QSize content = contentSizeFor(c.view, c.page);
    if (c.maxPixels == 0) {
      EXPECT_EQ(content, c.view);
      continue;
    }
    EXPECT_LE(qint64(content.width()) * content.height(), c.maxPixels);
    EXPECT_GT(qint64(content.width()) * content.height(), c.maxPixels * 99 / 100);
    // The shape is kept, so the stretch over the location is even in both directions.
    EXPECT_NEAR(double(content.width()) / content.height(), double(c.view.width()) / c.view.height(),
                double(c.view.width()) / c.view.height() * 0.01 + 1.0 / content.height());
  }
}

TEST(HugeLayer, APictureThatGetsNoMemoryIsReportedNotShownAsABox) {
  engine::UnallocatedPictures::instance().clear();
  QImage content(10, 10, QImage::Format_ARGB32);
  content.fill(qRgb(220, 20, 20));
  TLayerPlacement placement;
  placement.location = {0, 0, 300000, 300000};
  // A destination as large as the layer: 360 GB of pixels, which no machine hands out.
  const QRect destination(0, 0, 300000, 300000);
  const TLayerPicture picture = buildLayerPicture(content, placement, {1, 1}, {0, 0}, destination, true, true);
  EXPECT_TRUE(picture.image.isNull());
  EXPECT_TRUE(engine::UnallocatedPictures::instance().takeChanged());
  ASSERT_EQ(engine::UnallocatedPictures::instance().list().size(), 1);
  EXPECT_TRUE(engine::UnallocatedPictures::instance().list().first().contains(QStringLiteral("300000 × 300000")));
  engine::UnallocatedPictures::instance().clear();
}

namespace {

// A picture with detail everywhere: a smooth ramp under a fine checker, so a misplaced or softened
// window shows.
QImage detailed(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const int fine = ((x / 3 + y / 3) % 2) * 60;
      image.setPixel(x, y, qRgb(40 + fine + x * 100 / size.width(), 40 + y * 100 / size.height(), 200 - fine));
    }
  return image;
}

int largestDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                        std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return worst;
}

}  // namespace

TEST(HugeLayer, AWindowOfTheContentPaintsTheSamePixelsAsTheWholeContent) {
  // The whole content is small enough here to be made too, so the part can be compared with it.
  const QImage whole = detailed({600, 400});
  const QRect clip(0, 0, 200, 150);
  const struct {
    const char* what;
    TFloatRect location;
    float angle;
    TFloatPoint scale, shift;
  } cases[] = {
      {"plain, the clip in its middle", {-200, -100, 400, 300}, 0, {1, 1}, {0, 0}},
      {"mirrored by reversed sides", {400, -100, -200, 300}, 0, {1, 1}, {0, 0}},
      {"turned and scaled by the view", {-150, -150, 450, 250}, 30, {0.9f, 0.9f}, {20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TLayerPlacement placement;
    placement.location = c.location;
    placement.angle = c.angle;
    ASSERT_EQ(viewSizeOf(c.location, c.scale), QSize(int(600 * c.scale.X), int(400 * c.scale.Y)));
    const QImage content = whole.scaled(viewSizeOf(c.location, c.scale));
    const QRect window = visibleContentWindow(content.size(), placement, c.scale, c.shift, clip, 2);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_LT(qint64(window.width()) * window.height(), qint64(content.width()) * content.height() / 2)
        << "only a part is made";
    for (const bool once : {false, true}) {
      const auto paint = [&](const QImage& picture, TContentPart part) {
        const TLayerPicture layer = once ? placeLayerContent(picture, placement, c.scale, c.shift, clip, true, part)
                                         : buildLayerPicture(picture, placement, c.scale, c.shift, clip, true, true, part);
        QImage target(clip.size(), kRenderTargetFormat);
        target.fill(0);
        QPainter p(&target);
        layer.drawOn(p);
        return target;
      };
      const QImage fromWhole = paint(content, {});
      const QImage fromPart = paint(content.copy(window), {content.size(), window.topLeft()});
      EXPECT_LE(largestDifference(fromWhole, fromPart), 2) << (once ? "placed once" : "built");
    }
  }
}
