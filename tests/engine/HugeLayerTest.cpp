// Layers far larger than their page: the content is built at a bounded size and only the visible
// part of the final picture is made; a picture that still gets no memory is reported.
#include <gtest/gtest.h>

#include <QImage>

#include "engine/image/UnallocatedPictures.h"
#include "engine/render/ContentSize.h"
#include "engine/render/LayerPicture.h"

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
