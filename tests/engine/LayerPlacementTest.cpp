// Layers: default places, ordering, hit tests, locking, crops.
#include "PictureFixtures.h"
#include "RenderFixture.h"
#include "engine/Geometry.h"
#include "engine/ShapeBuilders.h"
#include "engine/layers/ShapeLayer.h"

#include <limits>

using namespace larime;
using namespace larime::test;

namespace {

// Tests how layers on a page are placed by default, moved in the stacking order, hit-tested,
// locked, cropped, resized and fitted to their text. The fixture builds one 600 x 400 page on the
// first call to page() and returns the same page after that. add() creates a layer of the given
// class inside a history change and gives it a location. photoFile() writes a JPEG of a chosen
// pixel size into the sandbox for picture layers to load. Hit tests render with view() first and
// add the page's cached rect offset, because they take view coordinates.
class LayerTest : public RenderTest {
 protected:
  // A 600 x 400 page shown 1:1 in an 800 x 600 view.
  TGR32_CorePage* page() {
    // The surface, design and quality settings are applied only here, before the first layer
    // exists; later calls skip them and return the cached page.
    if (!FPage) {
      surface->SetSize({600, 400});
      SetDesignScreenSize({1000, 1000});
      project->SetDesignQuality(60);
      FPage = pixelPage(600, 400);
      project->AdjustPageSize(-1);
    }
    return FPage;
  }
  template <class T>
  T* add(TFloatRect where = {100, 100, 300, 200}) {
    // The change object lives until the function returns, so creating the layer and setting its
    // location form one history change.
    TGR32_HistoryChange change(project->History());
    T* layer = page()->Layers().template Add<T>();
    layer->SetLocation(where);
    return layer;
  }
  QString photoFile(QSize size, const QString& name = "photo.jpg") {
    const QString path = sandboxFile(name);
    // Picture layers take their proportions from this file's pixel size, so the size passed in
    // decides the default placement and the crop results below.
    writeFile(path, encode(halves(size.width(), size.height()), "jpeg"));
    return path;
  }
  TGR32_CorePage* FPage = nullptr;
};

}  // namespace

TEST_F(LayerTest, NewShapesAndCurvesTakeTheirOwnSizesAboutThePoint) {
  // 600 x 400: a third of the shorter side is 133.33; a curve is half of it wide, a quarter high.
  const float third = 400.0f / 3;
  auto* star = add<TGR32_ShapeLayer>();
  star->ContentShape().CreateBuilder("TGR32_StarShape");
  auto* arrow = add<TGR32_ShapeLayer>();
  arrow->ContentShape().CreateBuilder("TGR32_ArrowShape");
  auto* turnedArrow = add<TGR32_ShapeLayer>();
  turnedArrow->ContentShape().CreateBuilder("TGR32_ArrowShape");
  // Turned by 90 degrees, the arrow's default box is third x third instead of third x third/2.
  turnedArrow->ContentShape().SetCoreAngle(90);
  auto* curve = add<TGR32_CurveLayer>();
  const struct {
    TGR32_CoreLayer* layer;
    float w, h;
  } cases[] = {{star, third, third}, {arrow, third, third / 2}, {turnedArrow, third, third}, {curve, 200, 100}};
  for (const auto& c : cases) {
    // LocationDefault takes the point by reference: it centres the layer on it and then moves the
    // point on by 30, 20, which is a twentieth of 600 and 400.
    float x = 300, y = 200;
    c.layer->LocationDefault(x, y);
    const TFloatRect r = c.layer->Location();
    EXPECT_FLOAT_EQ(r.width(), c.w) << c.layer->ClassName().toStdString();
    EXPECT_FLOAT_EQ(r.height(), c.h) << c.layer->ClassName().toStdString();
    EXPECT_FLOAT_EQ(r.center().X, 300);
    EXPECT_FLOAT_EQ(r.center().Y, 200);
    EXPECT_EQ(x, 330) << "the next one cascades by a twentieth of the page";
    EXPECT_EQ(y, 220);
  }
}

TEST_F(LayerTest, DefaultLocationsCascade) {
  TGR32_CoreLayer* layer = add<TGR32_CoreLayer>();
  ASSERT_EQ(page()->Width(), 600);
  ASSERT_EQ(page()->Height(), 400);
  // Each row gives the point passed in, the 300 x 200 rectangle (half the page each way) centred
  // on it, and the point after the 30, 20 step. The last row shows that a point near the corner is
  // not pulled back inside the page: 0.5 - 150 gives -149.5.
  const struct {
    float x, y;
    TFloatRect expected;
    float nextX, nextY;
  } cases[] = {
      {300, 200, {150, 100, 450, 300}, 330, 220},
      {330, 220, {180, 120, 480, 320}, 360, 240},
      {0.5f, 0.5f, {-149.5f, -99.5f, 150.5f, 100.5f}, 30.5f, 20.5f},
  };
  for (const auto& c : cases) {
    float x = c.x, y = c.y;
    layer->LocationDefault(x, y);
    EXPECT_EQ(layer->Location(), c.expected);
    EXPECT_EQ(x, c.nextX);
    EXPECT_EQ(y, c.nextY);
  }
  // LocationFull makes the layer cover the whole page.
  layer->LocationFull();
  EXPECT_EQ(layer->Location(), (TFloatRect{0, 0, 600, 400}));
  layer->SetLocation({10, 10, 110, 60});
  // clcmAbsolute centres both ways: the 100 x 50 rectangle on 600 x 400 goes to 250..350 across
  // and 175..225 down.
  layer->Centered(clcmAbsolute);
  EXPECT_EQ(layer->Location(), (TFloatRect{250, 175, 350, 225}));
  layer->SetLocation({10, 10, 110, 60});
  // clcmVertical moves only up or down, so left and right stay at 10 and 110.
  layer->Centered(clcmVertical);
  EXPECT_EQ(layer->Location(), (TFloatRect{10, 175, 110, 225}));

  // Photos take their file's proportions: a quarter of the page-fitted size, advancing by a tenth.
  auto* photo = add<TGR32_PictureLayer>();
  // 800 x 800 fitted to the page is 400 x 400. Half of that each way is 200 x 200, centred on 300,
  // 200. The next point moves by 60, 40, a tenth of the page.
  photo->Picture().SetName(photoFile({800, 800}));
  float x = 300, y = 200;
  photo->LocationDefault(x, y);
  EXPECT_EQ(photo->Location(), (TFloatRect{200, 100, 400, 300}));
  EXPECT_EQ(x, 360);
  EXPECT_EQ(y, 240);
  // A photo turned by EXIF (orientation 6) is placed in its shown proportions.
  const QString turned = sandboxFile("turned.jpg");
  // The 80 x 40 image with orientation 6 is shown as 40 x 80. Fitted to the page that is 200 x
  // 400, and halved it is 100 x 200, which gives 250..350 by 100..300.
  writeFile(turned, jpegWithOrientation(halves(80, 40), 6));
  photo->Picture().SetName(turned);
  x = 300;
  y = 200;
  photo->LocationDefault(x, y);
  EXPECT_EQ(photo->Location(), (TFloatRect{250, 100, 350, 300}));
}

TEST_F(LayerTest, UpAndDownPassOverDeletedLayers) {
  TGR32_CoreLayer* a = add<TGR32_CoreLayer>();
  TGR32_CoreLayer* b = add<TGR32_CoreLayer>();
  TGR32_CoreLayer* c = add<TGR32_CoreLayer>();
  TGR32_CoreLayer* d = add<TGR32_CoreLayer>();
  // c and d stay in the list after Delete, so b now lies below two deleted layers only.
  c->Delete();
  d->Delete();
  EXPECT_FALSE(b->UpEnable()) << "only deleted layers lie above";
  // With no live layer above it, Up leaves b at index 1.
  b->Up();
  EXPECT_EQ(b->Index(), 1);
  // a moves past b, the one live layer above it, and the two swap indices.
  a->Up();
  EXPECT_EQ(a->Index(), 1) << "one step passes exactly one live layer";
  EXPECT_EQ(b->Index(), 0);
  EXPECT_FALSE(b->DownEnable());
  d->Down();  // a deleted layer can still be moved by code
  // c is deleted a second time; the live layers a and b must keep their order.
  c->Delete();
  // Down moves a past b to index 0 and skips nothing else.
  a->Down();
  EXPECT_EQ(a->Index(), 0);
  // With only deleted layers above b, bringing it to the front must be enabled exactly when one
  // step up is.
  EXPECT_TRUE(b->BringToFrontEnable() == b->UpEnable());
}

TEST_F(LayerTest, HitTestsAreEdgeInclusiveAndLookAtPixels) {
  TGR32_ImageLayer* layer = add<TGR32_ImageLayer>({100, 100, 300, 200});
  // view() renders the page so that CachedRect gives its position in view coordinates.
  // HitTestLocation takes view coordinates, which is why every point gets the ox, oy offset.
  view();
  const TIntRect pageRect = page()->CachedRect();
  const float ox = float(pageRect.Left), oy = float(pageRect.Top);
  // Points on the edges at 100 and 300 across and 100 and 200 down hit. Half a pixel beyond any
  // edge misses.
  const struct {
    float x, y;
    bool hit;
  } cases[] = {{100, 100, true},     {300, 200, true},    {200, 150, true},    {300, 150, true},
               {300.5f, 150, false}, {99.5f, 150, false}, {200, 200.5f, false}};
  for (const auto& c : cases) EXPECT_EQ(layer->HitTestLocation(ox + c.x, oy + c.y), c.hit) << c.x << "," << c.y;
  // Turned by 45 degrees the corners of the old rectangle fall outside.
  layer->SetAngle(45);
  // The page is rendered again so that the hit test sees the rotated layer.
  view();
  // The 45 degree turn is about the centre 200, 150, so 105, 105 near the old corner is now
  // outside while the centre still hits.
  EXPECT_FALSE(layer->HitTestLocation(ox + 105, oy + 105));
  EXPECT_TRUE(layer->HitTestLocation(ox + 200, oy + 150));

  // A rounded photo: its transparent corner misses beyond AlphaHitSize, hits near the picture.
  const QString file = photoFile({400, 200});
  layer->SetAngle(0);
  auto* photo = add<TGR32_PictureLayer>({350, 50, 550, 150});
  photo->Picture().SetName(file);
  // A picture layer's shape builder must be a rectangle for the rounding below; the test stops
  // here if it is not.
  auto* rectangle = dynamic_cast<TGR32_RectangleShape*>(photo->Shape().Builder());
  ASSERT_NE(rectangle, nullptr);
  rectangle->SetRounded(true);
  rectangle->SetRadius(60);  // r = (199 + 99) / 200 × 60 ≈ 89 pixels
  // With an alpha hit size of 3, a transparent pixel counts as a hit only within 3 pixels of an
  // opaque one.
  photo->SetAlphaHitSize(3);
  view();
  // HitTestLocation looks only at the layer's rectangle, so the rounded-off corner hits. HitTest
  // also looks at the pixels, and there it misses.
  EXPECT_TRUE(photo->HitTestLocation(ox + 351, oy + 51));
  EXPECT_FALSE(photo->HitTest(ox + 351, oy + 51)) << "a transparent corner farther than 3 pixels";
  EXPECT_TRUE(photo->HitTest(ox + 450, oy + 100));
  // 350, 100 is the left edge at mid-height, which is opaque, so the inclusive edge rule still
  // holds for HitTest.
  EXPECT_TRUE(photo->HitTest(ox + 350, oy + 100)) << "the edge of an opaque side";
  photo->SetAlphaHit(false);
  // With alpha hit turned off, HitTest falls back to the rectangle and the corner hits again.
  EXPECT_TRUE(photo->HitTest(ox + 351, oy + 51));
  photo->SetVisible(false);
  // An invisible layer is never hit, even at its centre.
  EXPECT_FALSE(photo->HitTest(ox + 450, oy + 100));
}

TEST_F(LayerTest, LockedLayersFollowThePageFormat) {
  TGR32_CoreLayer* locked = add<TGR32_CoreLayer>({60, 40, 120, 80});
  locked->SetLock(true);
  // A locked layer ignores SetLocation, so the user cannot move it.
  locked->SetLocation({0, 0, 10, 10});
  EXPECT_EQ(locked->Location(), (TFloatRect{60, 40, 120, 80})) << "the user cannot move it";
  page()->PageFormat().SetWidth(400);  // square: the design size becomes 600 x 600
  project->AdjustPageSize(-1);
  // sx and sy are the ratios of the new page size to the old 600 x 400. A locked layer's edges are
  // expected to scale by them.
  const float sx = float(page()->Width()) / 600, sy = float(page()->Height()) / 400;
  // This makes sure the format change really changed the height; otherwise the checks below would
  // prove nothing.
  EXPECT_NE(sy, 1.0f);
  EXPECT_FLOAT_EQ(locked->Location().Left, 60 * sx) << "but a new page size re-formats it";
  EXPECT_FLOAT_EQ(locked->Location().Bottom, 80 * sy);
}

TEST_F(LayerTest, CentreCropUsesAbsoluteSizesAndFollowsTheShape) {
  const QString file = photoFile({400, 200});
  auto* photo = add<TGR32_PictureLayer>({100, 100, 200, 200});
  photo->Picture().SetName(file);
  // The photo is 400 x 200 (2:1) and the layer 100 x 100 (1:1). A centre crop therefore keeps the
  // middle half of the width, 0.25..0.75, and the whole height.
  photo->UpdateCrop(plucCenterCrop);
  EXPECT_EQ(photo->CropRect(), (TFloatRect{0.25f, 0, 0.75f, 1}));
  // Here left is greater than right, so the location is mirrored. The crop must use the absolute
  // width and still come out 0.25..0.75.
  auto* mirrored = add<TGR32_PictureLayer>({200, 100, 100, 200});
  mirrored->Picture().SetName(file);
  mirrored->UpdateCrop(plucCenterCrop);
  EXPECT_EQ(mirrored->CropRect(), photo->CropRect()) << "a mirrored location crops the same, not the whole photo";

  // Resized to a tall shape the crop stays centred on the same point of the photo.
  photo->SetCropRect({0.1f, 0, 0.6f, 1});  // centre 0.35
  // The layer is now 50 x 100. A 1:2 window on a 2:1 photo is 0.5 / 2 = 0.25 of the width, kept
  // about the old centre 0.35.
  photo->SetLocation({100, 100, 150, 200});
  photo->UpdateCrop(plucCenterCrop);
  EXPECT_FLOAT_EQ(photo->CropRect().center().X, 0.35f);
  EXPECT_FLOAT_EQ(photo->CropRect().width(), 0.25f);
  // Near the edge it is pushed back inside the photo, keeping its size.
  photo->SetCropRect({0, 0, 0.2f, 1});
  photo->SetLocation({100, 100, 200, 200});
  photo->UpdateCrop(plucCenterCrop);
  EXPECT_EQ(photo->CropRect(), (TFloatRect{0, 0, 0.5f, 1}));
  // The other way round: the location takes the crop's proportions.
  photo->UpdateCrop(plucCropLocation);
  EXPECT_FLOAT_EQ(std::abs(photo->Location().width() / photo->Location().height()), 1.0f);
  photo->SetCropRect({0, 0, 1, 1});
  // A full crop of the 2:1 photo makes the location 2:1.
  photo->UpdateCrop(plucCropLocation);
  EXPECT_FLOAT_EQ(photo->Location().width() / photo->Location().height(), 2.0f);
}

TEST_F(LayerTest, ResizeKeepsAMinimumSizeAndTheMirroring) {
  // OnResize grows the 2 x 1 rectangle to at least the 20 x 20 minimum, about its centre 101,
  // 100.5.
  const TFloatRect small = TGR32_CoreLayer::OnResize({100, 100, 102, 101}, false, {20, 20});
  EXPECT_GE(std::abs(small.width()), 20);
  EXPECT_GE(std::abs(small.height()), 20);
  EXPECT_EQ(small.center(), (TFloatPoint{101, 100.5f}));
  // A mirrored rectangle (left greater than right) stays mirrored when it is enlarged.
  const TFloatRect mirrored = TGR32_CoreLayer::OnResize({102, 100, 100, 101}, false, {20, 20});
  EXPECT_LT(mirrored.width(), 0);
  // With the second argument true, the rectangle comes back as given, even though it is below the
  // minimum.
  EXPECT_EQ(TGR32_CoreLayer::OnResize({102, 100, 100, 101}, true, {20, 20}), (TFloatRect{102, 100, 100, 101}));
}

TEST_F(LayerTest, ATextLayerFollowingItsTextTakesItsNaturalSizeTimesTheFactor) {
  auto* text = add<TGR32_TextLayer>({300, 100, 100, 200});  // mirrored horizontally
  text->Text().SetText("Привет\nмир");
  float w = 0, h = 0;
  // CallSize puts the text's natural width and height into w and h; they are the base that the
  // factor below multiplies.
  text->Text().CallSize(w, h, true);
  ASSERT_GT(w, 0);
  text->SetManualStretchValue(0.5f);
  // Stretch is still off, so UpdateLocation must leave the location untouched.
  text->UpdateLocation(2);
  EXPECT_EQ(text->Location(), (TFloatRect{300, 100, 100, 200})) << "a layer not following its text keeps its place";

  text->SetStretch(true);
  // The history notes are counted here so the check below can show the fit adds exactly one undo
  // step.
  const int steps = project->History()->NoteCount();
  text->UpdateLocation(2);
  const TFloatRect r = text->Location();
  EXPECT_FLOAT_EQ(-r.width(), 2 * w) << "twice the natural size, still mirrored";
  EXPECT_FLOAT_EQ(r.height(), 2 * h);
  // The fitted rectangle keeps the old centre: the middle of 300..100 and 100..200 is 200, 150.
  EXPECT_EQ(r.center(), (TFloatPoint{200, 150}));
  EXPECT_EQ(text->ManualStretchValue(), 1.0f) << "marked as stretched by hand";
  EXPECT_EQ(project->History()->NoteCount(), steps + 1) << "one undo step";
  project->Undo();
  EXPECT_EQ(text->Location(), (TFloatRect{300, 100, 100, 200}));
  EXPECT_EQ(text->ManualStretchValue(), 0.5f);

  // A factor of zero, a negative factor or NaN must leave the location unchanged.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    text->UpdateLocation(bad);
    EXPECT_EQ(text->Location(), (TFloatRect{300, 100, 100, 200})) << bad;
  }
}

TEST_F(LayerTest, ACopiedPhotoKeepsItsCutOutAndTheInstrumentIsAnUndoStep) {
  auto* photo = add<TGR32_PictureLayer>();
  photo->SetFigureCutMaskSelectionFeather(5);
  photo->SetFigureCutRect({0.1f, 0.2f, 0.3f, 0.4f});
  photo->FigureCutMask().SetName(sandboxFile("cut.mask"));
  {
    // Only this setter runs inside its own history change, so the single Undo below reverts
    // exactly it.
    TGR32_HistoryChange change(project->History());
    photo->SetLastFigureCutInstrument(2);
  }
  project->Undo();
  // After Undo the instrument is back at its default of 0.
  EXPECT_EQ(photo->LastFigureCutInstrument(), 0);
  project->Redo();
  EXPECT_EQ(photo->LastFigureCutInstrument(), 2);

  auto* copy = add<TGR32_PictureLayer>();
  // Assign must copy the cut-out settings: the feather, the rectangle, the mask name and the last
  // instrument.
  copy->Assign(*photo);
  EXPECT_EQ(copy->FigureCutMaskSelectionFeather(), 5);
  EXPECT_EQ(copy->FigureCutRect(), (TFloatRect{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(copy->FigureCutMask().Name(), sandboxFile("cut.mask"));
  EXPECT_EQ(copy->LastFigureCutInstrument(), 2);
}
