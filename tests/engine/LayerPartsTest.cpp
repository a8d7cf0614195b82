// A layer far larger than its page is made only for the window that can be seen. Each kind of
// content that can be made so must give, in that window, what the whole content gives there (a
// shadow and a frame too, from windows grown by what they read); the kinds that cannot (a filter
// that reads the whole picture, a texture stretched over the whole) must say so, and keep the
// bounded whole build.
#include "RenderFixture.h"

#include "engine/Filters.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"
#include "engine/render/LayerPicture.h"


#include <functional>

using namespace larime;

namespace {

// Detail everywhere: 16-pixel cells over a ramp, so a window that is misplaced by a pixel, or
// made softer than the whole, shows at every cell edge.
QImage cells(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const int cell = ((x / 16 + y / 16) % 2) * 90;
      image.setPixel(x, y, qRgb(60 + cell + x * 80 / size.width(), 50 + y * 100 / size.height(), 200 - cell));
    }
  return image;
}

// Share of pixels (premultiplied, so the colour of transparent pixels does not count) that differ
// by more than a resampling step in some channel.
double shareOff(const QImage& a, const QImage& b) {
  const QImage pa = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage pb = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (pa.size() != pb.size()) return 1;
  qint64 off = 0;
  for (int y = 0; y < pa.height(); ++y)
    for (int x = 0; x < pa.width(); ++x) {
      const QRgb p = pa.pixel(x, y), q = pb.pixel(x, y);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      if (d > 24) ++off;
    }
  return double(off) / (qint64(pa.width()) * pa.height());
}

// A full frame: a carved border picture with a window, its mask keeping the border (white) and
// dropping the window (black), and a second mask rounding the outer corners of frame and photo.
TGR32_PictureLayer* framed(TGR32_PictureLayer* layer, const QString& folder) {
  const QSize size(300, 220);
  QImage frame(size, QImage::Format_RGB32), maskA(size, QImage::Format_RGB32), maskB(size, QImage::Format_RGB32);
  maskA.fill(Qt::white);
  maskB.fill(Qt::black);
  const QRect window(30, 26, 240, 168);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      frame.setPixel(x, y, qRgb(120 + (x * 7 + y * 3) % 90, 80 + (x / 8 % 2) * 60, 40 + y % 50));
      if (window.contains(x, y)) maskA.setPixel(x, y, qRgb(0, 0, 0));
      const int dx = std::max({0, 40 - x, x - 259}), dy = std::max({0, 40 - y, y - 179});
      if (dx * dx + dy * dy <= 40 * 40) maskB.setPixel(x, y, qRgb(255, 255, 255));
    }
  const QString base = folder + QStringLiteral("/carved");
  EXPECT_TRUE(frame.save(base + QStringLiteral(".frame"), "JPG", 95));
  EXPECT_TRUE(maskA.save(base + QStringLiteral("_a.mask"), "JPG", 95));
  EXPECT_TRUE(maskB.save(base + QStringLiteral("_b.mask"), "JPG", 95));
  TGR32_FrameBitmap& f = layer->Frame();
  f.SetTypes(fbtFull);
  f.SetRect({0.1f, 26.0f / 220, 0.9f, 194.0f / 220});
  f.Frame().SetName(base + QStringLiteral(".frame"));
  f.MaskA().SetName(base + QStringLiteral("_a.mask"));
  f.MaskB().SetName(base + QStringLiteral("_b.mask"));
  f.SetEnable(true);
  return layer;
}

void withShadow(TGR32_ImageLayer* layer, float angle = -45, float length = 0.5f, float smooth = 2,
                TColor32 color = 0xFF000000u) {
  layer->Shadow().SetAngle(angle);
  layer->Shadow().SetLength(length);
  layer->Shadow().SetSmooth(smooth);
  layer->Shadow().SetColor(color);
  layer->Shadow().SetEnable(true);
}

bool anyVisible(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

class LayerParts : public test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    page = pixelPage(400, 300);
    folder = sandboxFile(QStringLiteral("parts"));
    QDir().mkpath(folder);
    photo = folder + QStringLiteral("/cells.png");
    ASSERT_TRUE(cells({600, 450}).save(photo));
    context.pageSize = {400, 300};
    context.release = true;
  }

  TGR32_CorePage* page = nullptr;
  QString folder, photo;
  TRenderContext context;
};

}  // namespace

TEST_F(LayerParts, AWindowOfEachContentIsWhatTheWholeContentShowsThere) {
  // A layer a little larger than its page, so its whole content is affordable to compare with.
  const TFloatRect where{-0.1f, -0.1f, 1.1f, 1.1f};
  const struct {
    const char* what;
    std::function<TGR32_CoreLayer*()> make;
  } cases[] = {
      {"a plain photo", [&] { return builder->Photo(photo, where); }},
      {"a photo with colour filters",
       [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where, {.brightness = 20, .contrast = 15});
         layer->Filters().Create<TGR32_NegativeFilter>();
         layer->Filters().Create<TGR32_HSLCorrectFilter>()->SetHue(40);
         return layer;
       }},
      {"a photo with a blur", [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where);
         layer->Filters().Create<TGR32_GausianBlurFilter>()->SetRadius(1.5f);
         return layer;
       }},
      {"a photo sharpened", [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where);
         auto* sharpen = layer->Filters().Create<TGR32_SharpenFilter>();
         sharpen->SetIntensity(8);
         sharpen->SetNeighbourhood(9);
         return layer;
       }},
      {"a photo with a border and rounded corners",
       [&] {
         return builder->Photo(photo, where,
                               {.border = true, .borderSize = {6, 4, 8, 5}, .borderColor = 0xFFE0C020u, .roundedRadius = 30});
       }},
      {"a photo with a border", [&] { return builder->Photo(photo, where, {.border = true, .borderSize = {6, 4, 8, 5}}); }},
      {"a photo with a mask",
       [&] { return builder->Photo(photo, where, {.maskFile = scene::TSceneBuilder::WriteOvalMask(folder)}); }},
      {"a text", [&] { return builder->Text(QStringLiteral("Ларимэ\nHHH"), where, 90, 0xFF1030C0u); }},
      {"a text following its size",
       [&] {
         // Its location follows the text, enlarged: drawn at the view's size, not stretched.
         TGR32_TextLayer* layer = builder->Text(QStringLiteral("Ларимэ"), where, 90, 0xFF1030C0u);
         layer->SetStretch(true);
         layer->UpdateLocation(1.5f);
         return layer;
       }},
      {"a text in a gradient",
       [&] {
         TGR32_TextLayer* layer = builder->Text(QStringLiteral("HOH"), where, 160, 0xFF1030C0u);
         layer->Text().FillGradient().SetColors({0xFFFF0000u, 0xFF0000FFu});
         layer->Text().SetFillMode(tfmGradient);
         return layer;
       }},
      {"a rounded rectangle", [&] { return builder->Rectangle(where, 0xFF20A040u, true); }},
      {"a rectangle in a gradient",
       [&] {
         TGR32_ShapeLayer* layer = builder->Rectangle(where, 0xFF20A040u, false);
         layer->ContentShape().FillGradient().SetColors({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
         layer->ContentShape().SetFillMode(sfmGradient);
         return layer;
       }},
      {"a clipart with a mask",
       [&] {
         TGR32_ClipartLayer* layer = builder->Clipart(photo, where);
         layer->Mask().SetName(scene::TSceneBuilder::WriteOvalMask(folder));
         layer->SetMaskEnable(true);
         return layer;
       }},
      {"a photo with a shadow", [&] { return builder->Photo(photo, where, {.shadow = scene::TShadowOptions{}}); }},
      {"a photo with a long, wide, translucent shadow up and to the left",
       [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where, {.roundedRadius = 40});
         withShadow(layer, 135, 2.5f, 2.5f, 0x80402000u);
         return layer;
       }},
      {"a photo in an extensible frame",
       [&] { return builder->Photo(photo, where, {.frameTile = scene::TSceneBuilder::WriteFrameTile(folder, 0xFF806040u)}); }},
      {"a photo in a full frame with masks", [&] { return framed(builder->Photo(photo, where), folder); }},
      {"a blurred photo masked, then framed, with a shadow",
       [&] {
         TGR32_PictureLayer* layer = framed(
             builder->Photo(photo, where, {.shadow = scene::TShadowOptions{}, .maskFile = scene::TSceneBuilder::WriteOvalMask(folder)}),
             folder);
         layer->Filters().Create<TGR32_GausianBlurFilter>()->SetRadius(1.5f);
         return layer;
       }},
      {"a photo framed, then masked",
       [&] {
         TGR32_PictureLayer* layer = framed(builder->Photo(photo, where, {.maskFile = scene::TSceneBuilder::WriteOvalMask(folder)}), folder);
         layer->SetOrder(ploPictureFrameMask);
         return layer;
       }},
      {"a panned photo",
       [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where, {.crop = TFloatRect{0.2f, 0.2f, 0.7f, 0.7f}});
         layer->SetAutoCrop(false);
         layer->SetSubMoveOffset({-12, 9});
         return layer;
       }},
      {"a text with a shadow",
       [&] {
         TGR32_TextLayer* layer = builder->Text(QStringLiteral("H"), where, 90, 0xFF1030C0u);
         withShadow(layer, 30, 1.2f, 1);
         return layer;
       }},
      {"a rectangle with a shadow",
       [&] {
         TGR32_ShapeLayer* layer = builder->Rectangle(where, 0xFF20A040u, true);
         withShadow(layer);
         return layer;
       }},
      {"a rectangle with a texture fill",
       [&] {
         // Small tiles, so a window that starts them at its own corner shows seams where the whole has none.
         TGR32_ShapeLayer* layer = builder->Rectangle(where, 0xFF20A040u, false);
         layer->ContentShape().FillTexture().SetName(photo);
         layer->ContentShape().SetFillTextureScale(13);
         layer->ContentShape().SetFillMode(sfmTexture);
         return layer;
       }},
      {"a clipart with a shadow",
       [&] {
         TGR32_ClipartLayer* layer = builder->Clipart(photo, where);
         withShadow(layer, -120, 0.8f, 1.5f);
         return layer;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGR32_CoreLayer* layer = c.make();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(layer->BuildsContentParts());
    const QSize whole = viewSizeOf(layer->Location(), {1, 1});
    ASSERT_FALSE(whole.isEmpty());
    layer->PrepareContent();
    QImage all = layer->ContentJob(context, whole)(context);
    ASSERT_FALSE(all.isNull());
    ASSERT_EQ(all.size(), whole);
    // In the middle, at the top-left corner, and reaching the bottom-right corner; and thin
    // corner windows, where a shadow falls from content well outside the window.
    for (const QRectF f : {QRectF(0.27, 0.26, 0.44, 0.44), QRectF(0, 0, 0.31, 0.3), QRectF(0.62, 0.69, 0.38, 0.31),
                           QRectF(0, 0, 0.06, 0.06), QRectF(0.93, 0.92, 0.07, 0.08)}) {
      const QRect window(int(f.x() * whole.width()), int(f.y() * whole.height()), int(f.width() * whole.width()),
                         int(f.height() * whole.height()));
      SCOPED_TRACE(window.x());
      const TContentJob job = layer->ContentPartJob(context, whole, window);
      ASSERT_TRUE(job);
      const QImage part = job(context);
      ASSERT_EQ(part.size(), window.size());
      const QImage expected = all.copy(window);
      EXPECT_LT(shareOff(part, expected), 0.01);
      EXPECT_EQ(anyVisible(part), anyVisible(expected));
    }
    layer->Delete();
  }
}

TEST_F(LayerParts, ContentsThatNeedTheWholePictureKeepTheWholeBuild) {
  const TFloatRect where{-0.1f, -0.1f, 1.1f, 1.1f};
  const struct {
    const char* what;
    std::function<TGR32_CoreLayer*()> make;
  } cases[] = {
      {"a photo with auto-contrast",
       [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where);
         layer->Filters().Create<TGR32_AutoContrastFilter>();
         return layer;
       }},
      {"a photo twirled",
       [&] {
         TGR32_PictureLayer* layer = builder->Photo(photo, where);
         layer->Filters().Create<TGR32_TwirlFilter>();
         return layer;
       }},
      {"a text with a texture fill",
       [&] {
         // The texture is stretched over the whole picture before it is tiled.
         TGR32_TextLayer* layer = builder->Text(QStringLiteral("HOH"), where, 160, 0xFF1030C0u);
         layer->Text().FillTexture().SetName(photo);
         layer->Text().SetFillMode(tfmTexture);
         return layer;
       }},
      {"a text with a shadow that keeps its proportions",
       [&] {
         // The shadow enlarges the whole picture: its windows are not the layer's.
         TGR32_TextLayer* layer = builder->Text(QStringLiteral("H"), where, 90, 0xFF1030C0u);
         layer->SetSaveProportions(true);
         layer->Shadow().SetEnable(true);
         return layer;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TGR32_CoreLayer* layer = c.make();
    EXPECT_FALSE(layer->BuildsContentParts());
    EXPECT_FALSE(layer->ContentPartJob(context, {480, 360}, QRect(0, 0, 100, 100)));
    layer->Delete();
  }
}
