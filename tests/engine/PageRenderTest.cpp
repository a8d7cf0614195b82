// Page rendering: output paints, the view's caches, previews and the failure rules.
#include "PictureFixtures.h"
#include "RenderFixture.h"
#include "engine/image/PixelOps.h"
#include "engine/render/ContentJobs.h"
#include "engine/layers/CropLayer.h"
#include "engine/render/ThreadLoader.h"

#include <QElapsedTimer>

#include <stdexcept>

using namespace larime;
using namespace larime::test;

namespace {

// The fixture builds its page lazily on first use, so a test can prepare files or settings before
// the page exists. Every helper reaches the page through page(), which creates it only once per
// test.
class PageRenderTest : public RenderTest {
 protected:
  // A 600 x 400 page, its design size the same (design box 600 x 600).
  TGR32_CorePage* page() {
    // The design screen is set before pixelPage so that the new page is sized against the 1000 x
    // 1000 screen; the solid background then goes to the page the builder has just made.
    if (!FPage) {
      SetDesignScreenSize({1000, 1000});
      FPage = pixelPage(600, 400);
      builder->SolidBackground(0xFF00FF00u);
    }
    return FPage;
  }
  QString jpeg(const QString& name, const QImage& image) {
    const QString path = sandboxFile(name);
    // JPEG is lossy, so tests that use this helper compare colours against thresholds rather than
    // exact values.
    writeFile(path, encode(image, "jpeg"));
    return path;
  }
  // Lossless, for pixels compared exactly.
  QString png(const QString& name, const QImage& image) {
    const QString path = sandboxFile(name);
    // QImage::save does not create folders, so the sandbox directory is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
  }
  TGR32_PictureLayer* photo(const QString& file, TFloatRect where) {
    TGR32_CorePage* target = page();  // made before the change: it is not part of the photo's step
    // While the change object lives, the layer's creation, its picture name and its location form
    // one history step, which lets a single undo remove the whole photo.
    TGR32_HistoryChange change(project->History());
    auto* layer = target->Layers().Add<TGR32_PictureLayer>();
    layer->Picture().SetName(file);
    layer->SetLocation(where);
    return layer;
  }
  TGR32_CorePage* FPage = nullptr;
};

// A layer whose content job fails while asked to.
class FailingLayer : public TGR32_ImageLayer {
 public:
  using TGR32_ImageLayer::TGR32_ImageLayer;
  // The flag is static, so a test can switch failure on and off for a layer that already exists.
  static inline bool fail = false;
  // The throw happens only when the renderer runs the returned job, so the failure occurs inside
  // the render path and not while the layer is being set up.
  TContentJob ContentJob(const TRenderContext&, QSize) override {
    return [](const TRenderContext&) -> QImage {
      if (fail) throw std::runtime_error("broken content");
      return solid({10, 10}, 0xFFFF0000u);
    };
  }
};

}  // namespace

TEST_F(PageRenderTest, PhotoContentGoldenPixels) {
  const QString file = jpeg("grey.jpg", solid({400, 200}, qRgb(128, 128, 128)));
  TPictureContentSpec plan;
  plan.path = file;
  // View size and decode size are equal, so the content comes out at 1000 x 500 with the white
  // contour drawn over the grey picture.
  plan.viewSize = QSize(1000, 500);
  plan.decodeSize = plan.viewSize;
  plan.contourEnable = true;
  plan.contourColor = 0xFFFFFFFFu;
  plan.shape.plainRectangle = true;
  TRenderContext context;
  const QImage content = buildPictureContent(plan, context);
  ASSERT_EQ(content.size(), QSize(1000, 500));
  // A border of 3 on a 1000 x 500 content is 15 pixels: 3 hundredths of the shorter side.
  for (const auto& [x, y, border] : std::initializer_list<std::tuple<int, int, bool>>{{14, 250, true},
                                                                                      {15, 250, false},
                                                                                      {984, 250, false},
                                                                                      {985, 250, true},
                                                                                      {500, 14, true},
                                                                                      {500, 15, false},
                                                                                      {500, 484, false},
                                                                                      {500, 485, true}}) {
    // Columns 14 and 985 lie in the 15 pixel border, while 15 and 984 are the first pixels inside
    // it, and rows 14 and 485 mirror this vertically. A red value above 250 separates the white
    // border from the mid grey.
    const QRgb px = content.pixel(x, y);
    EXPECT_EQ(border, qRed(px) > 250) << x << "," << y;
  }
  // The object cut-out's figure measures its border in 65ths: 500 / 65 x 3 = 23 pixels.
  plan.shape.figureCut = true;
  const QImage cut = buildPictureContent(plan, context);
  // Columns 0 to 22 are the 23 border pixels, and column 23 is already picture.
  EXPECT_GT(qRed(cut.pixel(22, 250)), 250);
  EXPECT_LT(qRed(cut.pixel(23, 250)), 250);

  // The decoder only delivers what the crop needs at that size, never above the page.
  EXPECT_EQ(photoDecodeSize({300, 200}, QRectF(0, 0, 0.5, 1), {2480, 3508}), QSize(600, 200));
  EXPECT_EQ(photoDecodeSize({3000, 2000}, QRectF(0, 0, 0.5, 1), {2480, 3508}), QSize(2480, 2000));
  EXPECT_EQ(photoDecodeSize({}, QRectF(0, 0, 1, 1), {}), QSize());
}

TEST_F(PageRenderTest, ShadowAndFrameStayWithinBounds) {
  QImage image = solid({200, 100}, 0xFF0000FFu);
  TShadowSpec shadow;
  shadow.enable = true;
  // Length and smoothing are set far out of range to show that they are clamped and the image
  // keeps its size.
  shadow.length = 1e9f;
  shadow.smooth = 1e9f;
  QElapsedTimer timer;
  timer.start();
  applyShadow(image, shadow);
  EXPECT_EQ(image.size(), QSize(200, 100)) << "the shadow makes room inside the picture";
  // An angle of 0 gives a purely vertical offset for the clamped length.
  const QPoint offset = engine::shadowOffset(QSize(200, 100), 0, 1e9);
  EXPECT_EQ(offset, QPoint(0, 15)) << "length clamped to 2.5: g = 6";
  // Smoothing is bounded too: the blur radius stays at or below 1.5 however large the input.
  EXPECT_LE(engine::shadowBlurRadius(QSize(200, 100), 1e9), 1.5);

  // Frames of absurd sizes draw nothing rather than loop or divide by zero.
  const QString tile = scene::TSceneBuilder::WriteFrameTile(sandboxFile("pieces"), 0xFF8B5A2Bu);
  // Zero, negative, tiny, huge and NaN sizes must each leave the 50 x 40 content at its size.
  for (float size : {0.0f, -5.0f, 1e-6f, 1e9f, std::numeric_limits<float>::quiet_NaN()}) {
    TFrameSpec frame;
    frame.enable = true;
    frame.types = fbtExt;
    frame.frame = tile;
    frame.size = size;
    QImage content = solid({50, 40}, 0xFF0000FFu);
    drawFrame(content, frame);
    EXPECT_EQ(content.size(), QSize(50, 40)) << size;
  }
  TIntRect inner;
  TGR32_FrameBitmap frame;
  frame.SetTypes(fbtExt);
  frame.SetSize(5);
  // An outer frame of size 5 on 1000 x 700 insets the centre by 42 horizontally and 41 vertically;
  // a full frame leaves no centre at all.
  frame.GetCenterSize({1000, 700}, inner);
  EXPECT_EQ(inner, (TIntRect{42, 41, 958, 659}));
  frame.SetTypes(fbtFull);
  frame.GetCenterSize({1000, 700}, inner);
  EXPECT_TRUE(inner.isEmpty());
}

TEST_F(PageRenderTest, BackgroundFillsBorderAndPlacement) {
  // Border: k = (600 + 400) / 200 = 5, widths 2 -> 10 pixels.
  TBackgroundSpec plan;
  plan.size = QSize(600, 400);
  plan.solid = 0xFF00FF00u;
  plan.contourEnable = true;
  plan.contourColor = 0xFFFF0000u;
  TBackgroundImages images = buildPageBackground(plan);
  // Columns 0 to 9 are border and column 10 is fill. The overlay carries the same border but stays
  // transparent inside it, so it can lie over the layers.
  EXPECT_EQ(images.background.pixel(9, 200), 0xFFFF0000u);
  EXPECT_EQ(images.background.pixel(10, 200), 0xFF00FF00u);
  EXPECT_EQ(images.overlay.pixel(9, 200), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(images.overlay.pixel(300, 200)), 0) << "the overlay is open inside the border";

  // A texture scale of 0 tiles the texture at its own size; huge scales stay bounded.
  QImage checker = solid({10, 10}, 0xFFFF0000u);
  // Columns 0 to 4 of the checker are red and 5 to 9 are blue, so x = 2 and x = 7 show which half
  // of a tile a pixel falls in; x = 52 is column 2 of the sixth tile, red again.
  QPainter(&checker).fillRect(5, 0, 5, 10, Qt::blue);
  plan = {};
  plan.size = QSize(100, 50);
  plan.fill = bfTexture;
  plan.texturePath = sandboxFile("checker.png");
  QDir().mkpath(QFileInfo(plan.texturePath).absolutePath());
  checker.save(plan.texturePath);
  plan.textureScale = 0;
  images = buildPageBackground(plan);
  EXPECT_EQ(images.background.pixel(2, 2), 0xFFFF0000u);
  EXPECT_EQ(images.background.pixel(7, 2), 0xFF0000FFu);
  EXPECT_EQ(images.background.pixel(52, 42), 0xFFFF0000u);
  EXPECT_EQ(textureTileSize(QSize(10, 10), 100, 50, 0), QSize(10, 10));
  // At scale 15 a 20 x 10 texture becomes 15 wide and keeps its proportion, 7.5 rounding to 8. A
  // texture with a zero side gives an empty size instead of being divided by.
  EXPECT_EQ(textureTileSize(QSize(20, 10), 100, 50, 15), QSize(15, 8));
  EXPECT_LE(textureTileSize(QSize(10, 10), 100, 50, 1000000).width(), 200);
  EXPECT_EQ(textureTileSize(QSize(0, 10), 100, 50, 15), QSize());

  const struct {
    TBackgroundPlacement mode;
    QSize picture;
    QRect where;
  } places[] = {{bpStretch, {200, 100}, {0, 0, 600, 400}},
                {bpCenter, {200, 100}, {0, 50, 600, 300}},
                {bpFit, {200, 100}, {-100, 0, 800, 400}},
                {bpFit, {100, 300}, {0, -700, 600, 1800}}};
  // Center keeps the page width and scales the 2:1 picture to 600 x 300, starting at top 50. Fit
  // covers the page and lets the picture overflow: 100 on each side for the wide picture, and 700
  // above and below for the tall one.
  for (const auto& p : places) EXPECT_EQ(picturePlacement(p.picture, {600, 400}, p.mode), p.where) << int(p.mode);
}

TEST_F(PageRenderTest, TheProjectsResamplerDecidesHowPicturesAreStretched) {
  const struct {
    const char* resampler;
    const char* kernel;
    bool smooth;
  } names[] = {{"TNearestResampler", "TBoxKernel", false}, {"TLinearResampler", "TBoxKernel", true},
               {"TDraftResampler", "TBoxKernel", true},    {"TKernelResampler", "TLanczosKernel", true},
               {"TKernelResampler", "TBoxKernel", true},   {"TSomeFutureResampler", "TBoxKernel", true}};
  // Only nearest-neighbour resampling turns smoothing off. Linear, draft, kernel resamplers of any
  // kernel, and an unknown name all count as smooth, which maps to Qt::SmoothTransformation.
  for (const auto& n : names) {
    const TGR32_ResamplerSettings settings{n.resampler, pamTransparentEdge, n.kernel};
    EXPECT_EQ(SmoothResampling(settings), n.smooth) << n.resampler << " " << n.kernel;
    EXPECT_EQ(TransformationMode(settings), n.smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
  }

  // A red|blue picture of two pixels stretched over the page: blended in the middle, unless the
  // output resampler is nearest neighbour.
  page();
  builder->PictureBackground(png("two.png", halves(2, 1)), pfptStretch);
  // This counts the pixels on row 200 that mix red and blue; two pixels stretched over 600 blend
  // only when the output is smoothed.
  auto purplePixels = [&] {
    const QImage image = output(page());
    int purple = 0;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, 200);
      if (qRed(c) > 40 && qBlue(c) > 40) ++purple;
    }
    return purple;
  };
  EXPECT_GT(purplePixels(), 20);
  project->SetReleaseResampler("TNearestResampler");
  EXPECT_EQ(purplePixels(), 0);
}

TEST_F(PageRenderTest, APaintWhileAResizeRebuildWaitsDrawsNothingNew) {
  page();
  ASSERT_EQ(view().size(), QSize(800, 600));
  const int frames = project->RenderedFrame();
  // Resizing only schedules a rebuild. A paint in between must keep the 800 x 600 buffer and the
  // frame count, and the following view() call carries out the pending rebuild at 700 x 500.
  surface->SetSize({700, 500});
  project->ControlResized();
  ASSERT_TRUE(project->RebuildPending());
  project->PaintBuffer();
  EXPECT_EQ(project->RenderedFrame(), frames);
  EXPECT_EQ(project->Buffer().size(), QSize(800, 600)) << "the last picture stays until the timer fired";
  EXPECT_EQ(view().size(), QSize(700, 500));
  EXPECT_GT(project->RenderedFrame(), frames);
}

TEST_F(PageRenderTest, PaintToFlagsThumbnailsAndTheForegroundOverlay) {
  const QString file = png("blue.png", solid({300, 200}, qRgb(0, 0, 255)));
  photo(file, {0, 0, 600, 400});  // covers the page
  builder->PageBorder({2, 2, 2, 2}, 0xFFFF0000u, true);
  // The photo covers the whole page and the border is drawn on the foreground. pptfNoLayers leaves
  // the green background and the red border, while pptfNoPage leaves only the blue photo.
  const QImage all = output(page());
  ASSERT_EQ(all.size(), QSize(600, 400));
  EXPECT_EQ(all.pixel(300, 200), qRgb(0, 0, 255));
  EXPECT_EQ(all.pixel(5, 200), qRgb(255, 0, 0)) << "the border lies above the layers";
  const QImage noLayers = output(page(), pptfNoLayers);
  EXPECT_EQ(noLayers.pixel(300, 200), qRgb(0, 255, 0));
  EXPECT_EQ(noLayers.pixel(5, 200), qRgb(255, 0, 0));
  const QImage noPage = output(page(), pptfNoPage);
  EXPECT_EQ(noPage.pixel(300, 200), qRgb(0, 0, 255));
  EXPECT_EQ(noPage.pixel(5, 200), qRgb(0, 0, 255)) << "no background, no overlay";
  // With foreground drawing off, the border is painted together with the background, so the
  // full-page photo hides it.
  page()->SetFrameAndContureDrawOnForeground(false);
  EXPECT_EQ(output(page()).pixel(5, 200), qRgb(0, 0, 255)) << "a background border lies under the layers";

  // Template previews draw photos with the blank picture; the photo keeps its own file.
  const QImage blank = output(page(), pptfBlankImage);
  EXPECT_NE(blank.pixel(300, 200), qRgb(0, 0, 255));
  EXPECT_GT(qGreen(blank.pixel(300, 30)), 150) << "the blank picture's light sky";
  EXPECT_EQ(static_cast<TGR32_PictureLayer*>(page()->Layers().Item(0))->Picture().Name(), file);

  // Thumbnail sizes never exceed the page's own 600 x 400 and keep its 3:2 shape, so a 150 square
  // box gives 150 x 100.
  EXPECT_EQ(page()->GetThumbnailSize({5000, 5000}, 0), (TIntSize{600, 400}));
  EXPECT_EQ(page()->GetThumbnailSize({150, 150}, 0), (TIntSize{150, 100}));
  QImage thumb;
  page()->GetThumbnail(thumb, TIntSize{150, 150});
  EXPECT_EQ(thumb.size(), QSize(150, 100));
  EXPECT_EQ(thumb.pixel(75, 50), qRgb(0, 0, 255));
  // Print size follows the format's resolution, whatever the design size.
  page()->PageFormat().SetUnits(pfuInch);
  page()->PageFormat().SetWidth(2);
  page()->PageFormat().SetHeight(1);
  page()->PageFormat().SetQuality(300);
  // The output size comes from the format: 2 x 1 inches at 300 per inch is 600 x 300. The update
  // count must also be back at zero once the paint ends.
  EXPECT_EQ(output(page()).size(), QSize(600, 300));
  EXPECT_EQ(project->UpdateCount(), 0);
  EXPECT_TRUE(project->Designed()) << "design mode is back after the output paint";
}

TEST_F(PageRenderTest, MirroredLayersRenderMirrored) {
  const QString file = jpeg("halves.jpg", halves(400, 200));
  // The location runs right to left, left 400 and right 200, so the picture is drawn mirrored; the
  // blue right half of halves() therefore appears near x = 220.
  TGR32_PictureLayer* layer = photo(file, {400, 100, 200, 200});  // right to left
  const QImage image = output(page());
  EXPECT_GT(qBlue(image.pixel(220, 150)), 200) << "the blue right half shows on the left";
  EXPECT_GT(qRed(image.pixel(380, 150)), 200);
  layer->SetFlipX(true);
  const QImage flipped = output(page());
  EXPECT_GT(qRed(flipped.pixel(220, 150)), 200) << "a flip mirrors it back";
}

TEST_F(PageRenderTest, MissingPhotosShowThePlaceholderOrTheLayerColour) {
  TGR32_PictureLayer* layer = photo(sandboxFile("gone.jpg"), {100, 100, 300, 250});
  layer->SetAutoCrop(false);
  const QImage image = output(page());
  const QRgb shown = image.pixel(120, 115);
  EXPECT_NEAR(qRed(shown), 236, 20) << "the placeholder's light grey";
  // The layer keeps the missing file's name, and the name is recorded in the missing-files list,
  // while the placeholder is what gets drawn.
  EXPECT_EQ(layer->Picture().Name(), sandboxFile("gone.jpg"));
  EXPECT_TRUE(engine::MissingFiles::instance().list().contains(sandboxFile("gone.jpg")));
  // With no roots left in the folder manager, no placeholder can be found, so the layer falls back
  // to its own colour.
  managerFolder().clearRoots();  // no placeholder either: the layer's colour
  layer->SetColor(0xFFFF00FFu);
  EXPECT_EQ(output(page()).pixel(120, 115), qRgb(255, 0, 255));
}

TEST_F(PageRenderTest, APaintDecodesEachFileOnceAndWorkersChangeNothing) {
  const QString file = jpeg("halves.jpg", halves(1600, 800));
  for (int i = 0; i < 3; ++i) photo(file, {float(10 + 190 * i), 50, float(190 + 190 * i), 300});
  photo(png("blue.png", solid({300, 200}, qRgb(0, 0, 255))), {100, 300, 500, 390})->SetAngle(10);
  TRenderContext context = page()->RenderContext(0);
  // Three layers share one JPEG and a fourth uses a PNG turned by 10 degrees. Run alone, the plan
  // must decode exactly two files, one for each distinct file.
  const TPagePaintPlan plan = page()->MakePaintPlan(QRect(0, 0, 600, 400), 0, {1, 1}, {0, 0}, context);
  QImage alone(600, 400, kRenderTargetFormat);
  executePagePlan(alone, plan);
  EXPECT_EQ(context.cache->decodeCount(), 2) << "three layers of one file: one decode";

  // A two-thread loader runs the same plan with a freshly built context, and the result must match
  // the single-threaded picture pixel for pixel.
  engine::TThreadLoader loader(2);
  loader.setActive(true);
  TPaintControls controls;
  controls.loader = &loader;
  QImage parallel(600, 400, kRenderTargetFormat);
  executePagePlan(parallel, page()->MakePaintPlan(QRect(0, 0, 600, 400), 0, {1, 1}, {0, 0}, page()->RenderContext(0)),
                  controls);
  EXPECT_EQ(parallel, alone);
}

TEST_F(PageRenderTest, StopGenerateStopsFurtherLayers) {
  photo(png("a.png", solid({100, 100}, qRgb(255, 0, 0))), {0, 0, 100, 100});
  photo(png("b.png", solid({100, 100}, qRgb(0, 0, 255))), {200, 0, 300, 100});
  int calls = 0;
  // The pump runs after the background and before each layer; stop before the second layer.
  project->SetRenderProgress([&] {
    // The first call follows the background, the second comes before layer a and the third before
    // layer b. Setting StopGenerate at the third call leaves b undrawn, so its place shows the
    // green page.
    if (++calls == 3) project->StopGenerate = true;
  });
  const QImage image = output(page());
  project->SetRenderProgress(nullptr);
  EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(250, 50), qRgb(0, 255, 0));
}

TEST_F(PageRenderTest, MovingOneOfThirtyLayersRebuildsOnlyThatOne) {
  const QString file = jpeg("halves.jpg", halves(400, 300));
  std::vector<TGR32_PictureLayer*> layers;
  for (int i = 0; i < 30; ++i) {
    const float x = float(10 + (i % 6) * 95), y = float(10 + (i / 6) * 75);
    layers.push_back(photo(file, {x, y, x + 80, y + 60}));
  }
  // view() renders once so that every layer builds its content, and each view picture's cache key
  // is recorded to tell later which ones were rebuilt.
  view();
  std::vector<qint64> keys;
  for (auto* l : layers) {
    EXPECT_EQ(l->ContentBuilds(), 1);
    keys.push_back(l->Bitmap().Image().cacheKey());
  }
  // The move keeps the 80 x 60 size, so only layer 7's placed picture changes and no content is
  // built again.
  layers[7]->SetLocation({300, 200, 380, 260});
  view();
  for (size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i]->ContentBuilds(), 1) << "a move keeps the content picture";
    if (i == 7)
      EXPECT_NE(layers[i]->Bitmap().Image().cacheKey(), keys[i]);
    else
      EXPECT_EQ(layers[i]->Bitmap().Image().cacheKey(), keys[i]) << i;
  }
  project->Undo();
  view();
  EXPECT_EQ(layers[7]->ContentBuilds(), 1) << "undoing the move keeps the content too";
  // Layer 7 is the second layer of the first row: x = 10 + (7 % 6) * 95 = 105.
  EXPECT_EQ(layers[7]->Location().Left, 10 + 95 * 1);
  layers[7]->SetLocation({300, 200, 400, 260});  // a new size builds its content again
  view();
  EXPECT_EQ(layers[7]->ContentBuilds(), 2);
  // Output paints leave the view's pictures alone.
  output(page());
  EXPECT_EQ(layers[3]->Bitmap().Image().cacheKey(), keys[3]);
}

TEST_F(PageRenderTest, RenderFailuresLeaveTheProjectUsable) {
  FailingLayer* layer = nullptr;
  {
    TGR32_HistoryChange change(project->History());
    layer = page()->Layers().Add<FailingLayer>();
    layer->SetLocation({0, 0, 100, 100});
  }
  FailingLayer::fail = true;
  const int frames = project->RenderedFrame();
  // A failing job during a view render does not escape view(); the frame count stays the same,
  // meaning the previous buffer is kept.
  view();
  EXPECT_EQ(project->RenderedFrame(), frames) << "the failed render kept the last buffer";
  EXPECT_EQ(project->UpdateCount(), 0);
  // An output paint passes the job's exception on to the caller, yet the update bracket, design
  // mode, the rendered-enable flag and paint-to mode must all be restored afterwards.
  EXPECT_THROW(output(page()), std::runtime_error);
  EXPECT_EQ(project->UpdateCount(), 0) << "the update bracket is closed again";
  EXPECT_TRUE(project->Designed());
  EXPECT_TRUE(project->RenderedEnable());
  EXPECT_FALSE(page()->PaintToMode());
  FailingLayer::fail = false;
  // Once failure is switched off, the layer is rebuilt and an update bracket is run so that the
  // next view draws a fresh frame, with the red content at the layer's centre.
  layer->Rebuild();
  project->BeginUpdate();
  project->EndUpdate(true);
  view();
  EXPECT_EQ(project->RenderedFrame(), frames + 1) << "the next render works";
  EXPECT_EQ(project->Buffer().pixel(page()->CachedRect().Left + 50, page()->CachedRect().Top + 50), qRgb(255, 0, 0));
}

TEST_F(PageRenderTest, PreviewsRenderOffTheGuiThreadWithoutTouchingTheHistory) {
  photo(png("blue.png", solid({300, 200}, qRgb(0, 0, 255))), {0, 0, 300, 400});
  builder->AddPage(600, 400, pfuPx, 96);
  builder->SolidBackground(0xFFFF0000u);
  project->SetActivePage(page());
  // The history is cleared and the modified flag reset so the test can show that preview rendering
  // adds no notes and marks nothing as modified.
  project->History()->Clear();
  project->SetModifed(false);
  project->SetPreviewSize(60, 40);
  const int notes = project->History()->NoteCount();
  view();
  ASSERT_TRUE(project->WaitForPreviews(10000));
  // Pages are previewed one per pass; further passes follow on the preview timer.
  for (int i = 0; i < 4 && (project->PreviewBitmap(0).isNull() || project->PreviewBitmap(1).isNull()); ++i) {
    view();
    ASSERT_TRUE(project->WaitForPreviews(10000));
  }
  ASSERT_EQ(project->PreviewCount(), 2);
  EXPECT_EQ(project->PreviewName(0), QStringLiteral("Updated"));
  EXPECT_EQ(project->PreviewBitmap(0).size(), QSize(60, 40));
  // The photo covers the left half of the page, 0 to 300 of 600, which is 0 to 30 in the 60 wide
  // preview: x = 10 is blue and x = 50 is the green page. The second page is red.
  EXPECT_EQ(project->PreviewBitmap(0).pixel(10, 20), qRgb(0, 0, 255));
  EXPECT_EQ(project->PreviewBitmap(0).pixel(50, 20), qRgb(0, 255, 0));
  EXPECT_EQ(project->PreviewBitmap(1).pixel(30, 20), qRgb(255, 0, 0));
  EXPECT_EQ(project->History()->NoteCount(), notes);
  EXPECT_FALSE(project->Modifed());
  EXPECT_EQ(project->ActivePage(), page()) << "previews do not switch pages";
}

TEST_F(PageRenderTest, ThePageRenderThreadPaintsTheSamePage) {
  photo(jpeg("halves.jpg", halves(400, 200)), {50, 50, 450, 250})->SetAngle(30);
  builder->PageBorder({1, 1, 1, 1}, 0xFF000000u, true);
  const QImage here = output(page());
  int pumped = 0;
  project->SetRenderProgress([&] { ++pumped; });
  // With RenderPagesInTread set, output runs on the page render thread while the caller waits and
  // keeps calling the progress pump; the picture must equal the direct render.
  project->RenderPagesInTread = true;
  const QImage threaded = output(page());
  project->RenderPagesInTread = false;
  project->SetRenderProgress(nullptr);
  EXPECT_EQ(threaded, here);
  EXPECT_GT(pumped, 0) << "the waiting thread kept pumping";
}

TEST_F(PageRenderTest, CropOverlayClipartAndSelectionDecoration) {
  // A clipart with transparency keeps its alpha, takes its mask and ignores its filter chain.
  QImage art(100, 100, QImage::Format_ARGB32);
  art.fill(0);
  QPainter(&art).fillRect(0, 0, 100, 50, QColor(255, 0, 0));
  const QString artFile = png("art.png", art);
  QImage maskPicture(100, 100, QImage::Format_RGB32);
  maskPicture.fill(Qt::white);
  QPainter(&maskPicture).fillRect(0, 0, 50, 100, Qt::black);
  const QString maskFile = png("mask.png", maskPicture);
  page();
  // The location is given in page fractions, 200 / 600 and 200 / 400, so the clipart covers 0 to
  // 200 in both directions. Its top half is red and its bottom half transparent, and the mask's
  // black covers its left half.
  TGR32_ClipartLayer* clipart = builder->Clipart(artFile, {0, 0, 200.0f / 600, 200.0f / 400});
  clipart->Mask().SetName(maskFile);
  clipart->Filters().Create<TGR32_GrayScaleFilter>();
  QImage image = output(page());
  EXPECT_EQ(image.pixel(150, 50), qRgb(255, 0, 0)) << "opaque, unmasked, not turned grey";
  EXPECT_EQ(image.pixel(50, 50), qRgb(0, 255, 0)) << "the mask's black hides it";
  EXPECT_EQ(image.pixel(150, 150), qRgb(0, 255, 0)) << "its own transparency shows the page";
  clipart->SetMaskEnable(false);
  EXPECT_EQ(output(page()).pixel(50, 50), qRgb(255, 0, 0));

  // The crop overlay darkens everything outside its location by half.
  {
    TGR32_HistoryChange change(project->History());
    // The crop layer spans 300 to 500 across and 100 to 300 down; at 550, 350 the green value of
    // 255 is halved to about 128.
    page()->Layers().Add<TGR32_CropLayer>()->SetLocation({300, 100, 500, 300});
  }
  image = output(page());
  EXPECT_EQ(image.pixel(400, 200), qRgb(0, 255, 0));
  EXPECT_NEAR(qGreen(image.pixel(550, 350)), 128, 2);

  // Selection decoration: stippled lines between shown corner handles, in the view only.
  clipart->SetMaskEnable(true);
  // The stipple alternates blue and yellow, and more than 30 of the 38 pixels along the top edge
  // to the right of the top-left handle must show one of those two colours.
  clipart->Stipple().SetPattern({0xFF0000FFu, 0xFFFFFF00u});
  clipart->SetHandles(clhTLCorner | clhTRCorner);
  const QImage& shown = view();
  const TIntRect pageRect = page()->CachedRect();
  const QPoint tl(int(clipart->TLCornerHandle().Point().X), int(clipart->TLCornerHandle().Point().Y));
  int patterned = 0;
  for (int x = tl.x() + 2; x < tl.x() + 40; ++x) {
    const QRgb px = shown.pixel(x, tl.y());
    patterned += px == qRgb(0, 0, 255) || px == qRgb(255, 255, 0);
  }
  EXPECT_GT(patterned, 30);
  EXPECT_NE(output(page()).pixel(pageRect.Left > 0 ? 20 : 20, 0), qRgb(0, 0, 255)) << "never in output";
}

TEST_F(PageRenderTest, TenPagesGetTheirPreviewsOneAfterAnother) {
  page();
  for (int i = 0; i < 9; ++i) {
    builder->AddPage(600, 400, pfuPx, 96);
    // Page i gets red 20 * i, so the last added page, i = 8, is red 160 and becomes preview 9,
    // while preview 0 is the green fixture page.
    builder->SolidBackground(qRgb(20 * i, 0, 0));
  }
  project->SetActivePage(page());
  project->SetPreviewSize(30, 20);
  view();
  ASSERT_TRUE(project->WaitForPreviews(20000));
  ASSERT_EQ(project->PreviewCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(project->PreviewBitmap(i).isNull()) << i;
  EXPECT_EQ(project->PreviewBitmap(0).pixel(15, 10), qRgb(0, 255, 0));
  EXPECT_EQ(project->PreviewBitmap(9).pixel(15, 10), qRgb(160, 0, 0));
}

TEST_F(PageRenderTest, PhotoLayersAndTheirFiltersFollowTheHistory) {
  const QString file = jpeg("halves.jpg", halves(400, 200));
  TGR32_PictureLayer* layer = photo(file, {0, 0, 200, 100});
  // A new photo layer already carries a brightness and contrast filter, with both values at 0.
  TGR32_BCSCorrectFilter* bcs = layer->GetBCSFilter();
  ASSERT_NE(bcs, nullptr);
  EXPECT_EQ(bcs->Brightness(), 0);
  EXPECT_EQ(bcs->Contrast(), 0);
  bcs->SetBrightness(40);
  const QImage brighter = output(page());
  // One undo reverts only the brightness, so the output at 50, 50 differs from the brighter
  // picture again.
  project->Undo();
  EXPECT_EQ(bcs->Brightness(), 0);
  EXPECT_NE(output(page()).pixel(50, 50), brighter.pixel(50, 50));
  // Undo the photo's creation, then a new change drops the redo side: layer and filter are freed.
  project->Undo();
  EXPECT_TRUE(layer->Deleted());
  page()->SetCaption(QStringLiteral("new"));
  // The caption change drops the redo branch, so the flagged layer is removed from the page
  // entirely and the page shows its background.
  EXPECT_EQ(page()->Layers().Count(), 0);
  EXPECT_EQ(output(page()).pixel(50, 50), qRgb(0, 255, 0));
}

// Freeing a page frees its layers and their filters, which took part in the same note: the note
// being dropped must not call them afterwards.
TEST_F(PageRenderTest, DroppingAStepThatMadeAPageWithAPhotoFreesEverythingOnce) {
  page();
  const int pages = project->Pages().GetCount();
  {
    // Creating the page and its photo is a single history step, so one undo removes both.
    TGR32_HistoryChange change(project->History());
    builder->AddPage(600, 400, pfuPx, 96);
    builder->Photo(jpeg("halves.jpg", halves(400, 200)), {0.1f, 0.1f, 0.5f, 0.5f});
  }
  EXPECT_EQ(project->Pages().GetCount(), pages + 1);
  project->Undo();
  page()->SetCaption(QStringLiteral("next"));  // a new step drops the undone one
  EXPECT_EQ(project->Pages().GetCount(), pages);
  // After the undone step has been dropped and freed, the fixture page still renders its green
  // background.
  EXPECT_EQ(output(page()).pixel(5, 5), qRgb(0, 255, 0));
}
