/*
 * Checks the photo properties editor on a picture layer set up on the active page. Control changes
 * go through a queued scheduler and a panel edit session, so OK keeps one undo step and Cancel
 * keeps none. Reading the layer feeds the enable rules, and corrections write one
 * colour-correction filter that is made neutral on first use. A shape loaded from a file exposes
 * its parameter rows and undoes with the session.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/FrameBitmap.h"
#include "engine/Shape.h"
#include "engine/layers/PictureLayer.h"
#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/PhotoProperties.h"
#include "panels/ShapeParameters.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::panels;

namespace {

const QString kPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/Aqua.jpg");

class PhotoPropertiesTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    page = addPage();
    project->SetActivePage(page);
    TGR32_HistoryChange change(&history());
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(kPhoto);
    photo->SetLocation({10, 20, 210, 170});
  }
  void TearDown() override {
    // The history is cleared first, before the fixture's own teardown runs.
    history().Clear();
    EngineTest::TearDown();
  }
  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
};

}  // namespace

// The dialog's own loop: controls post to a queued scheduler, OK flushes and keeps one step.
TEST_F(PhotoPropertiesTest, ChangesThroughTheSchedulerAreOneStepOnOkAndNoneOnCancel) {
  history().Clear();
  // Cancel runs first, so the layer is back at its start afterwards and the OK pass alone leaves
  // the single note checked below.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    PanelEditSession session(&history());
    PhotoPropertyEditor editor(*photo);
    auto timer = std::make_unique<larime::test::FakePanelTimer>();
    auto* t = timer.get();
    ChangeScheduler scheduler(ApplyPolicy::Queued, 400, std::move(timer));
    // Ten posts to one control: the queued policy keeps only the last, alpha 109.
    for (int v = 0; v < 10; ++v) scheduler.Post("alpha", [&editor, v] { editor.SetAlpha(100 + v); });
    scheduler.Post("angle", [&] { editor.SetAngle(45); });
    scheduler.Post("shadow", [&] { editor.SetShadowEnable(true); });
    scheduler.Post("shadowLength", [&] { editor.SetShadowLength(35); });
    t->Elapse();  // one control only
    EXPECT_EQ(photo->MasterAlpha(), 109);
    EXPECT_FLOAT_EQ(photo->Angle(), 0);
    scheduler.FlushAll();  // OK or Cancel: whatever is pending is applied first
    EXPECT_FLOAT_EQ(photo->Angle(), 45);
    EXPECT_TRUE(photo->Shadow().Enable());
    // The length 35 is in tenths, giving 3.5.
    EXPECT_FLOAT_EQ(photo->Shadow().Length(), 3.5f);
    session.Finish(ok);
  }
  EXPECT_EQ(history().NoteCount(), 1);
  EXPECT_EQ(photo->MasterAlpha(), 109);
  history().Undo();
  EXPECT_EQ(photo->MasterAlpha(), 255);
  EXPECT_FLOAT_EQ(photo->Angle(), 0);
  EXPECT_FALSE(photo->Shadow().Enable());
}

TEST_F(PhotoPropertiesTest, ReadShowsTheLayerAndTheRulesFollowIt) {
  photo->SetContureSize({2, 4, 6, 8});
  photo->SetContureEnable(true);
  PhotoPropertyEditor editor(*photo);
  PhotoValues v = editor.Read();
  // The mean of sides 2, 4, 6 and 8 is 5, and since the sides differ the contour counts as
  // extended.
  EXPECT_EQ(v.ContourWidth, 5);
  EXPECT_TRUE(v.ContourExtended);
  EXPECT_FALSE(v.Enables.HasFramePicture);
  EXPECT_FALSE(v.Enables.HasMaskPicture);
  EXPECT_TRUE(PhotoPanelRules(v.Enables).ContourDetails);

  // Without a frame or mask picture the checks cannot switch anything on.
  editor.SetFrameEnable(true);
  editor.SetMaskEnable(true);
  EXPECT_FALSE(photo->Frame().Enable());
  EXPECT_FALSE(photo->MaskEnable());

  editor.SetContourWidth(50);  // clamped to the control
  // 50 is above the control's limit of 40, and both checked sides take the clamped width.
  EXPECT_EQ(photo->ContureSize().Left, 40);
  EXPECT_EQ(photo->ContureSize().Bottom, 40);
}

TEST_F(PhotoPropertiesTest, CorrectionsWriteTheLayersOwnFilterStartingNeutral) {
  PhotoPropertyEditor editor(*photo);
  // A photo may come with its own correction filter; if not, the first change makes a neutral one.
  const int before = photo->Filters().Count() - (photo->GetBCSFilter() ? 1 : 0);
  editor.SetSaturation(40);
  TGR32_BCSCorrectFilter* bcs = photo->GetBCSFilter();
  ASSERT_NE(bcs, nullptr);
  EXPECT_EQ(bcs->Brightness(), 0);
  EXPECT_EQ(bcs->Contrast(), 0);
  EXPECT_EQ(bcs->Saturation(), 40);
  editor.SetBrightness(300);
  // 300 is beyond the brightness range and is held at 255.
  EXPECT_EQ(bcs->Brightness(), 255);
  editor.SetContrast(20);
  EXPECT_EQ(bcs->Contrast(), 20);
  EXPECT_EQ(photo->Filters().Count(), before + 1);  // one filter, reused

  // Automatic contrast: when its class is there, the trackbar has no effect while it is on.
  if (!editor.Read().AutoContrastAvailable) GTEST_SKIP() << "automatic contrast filter not registered";
  editor.SetAutoContrast(true, 20);
  EXPECT_TRUE(photo->Filters().HasEnabledAutoContrast());
  editor.SetContrast(90);
  // With automatic contrast on, the trackbar's 90 leaves the stored 20 in place.
  EXPECT_EQ(bcs->Contrast(), 20);
  editor.SetAutoContrast(false, 70);
  EXPECT_FALSE(photo->Filters().HasEnabledAutoContrast());
  // Switching it off writes the value passed with it, 70.
  EXPECT_EQ(bcs->Contrast(), 70);
}

TEST_F(PhotoPropertiesTest, ShapeFromACatalogueFileAndItsParameterRows) {
  TGR32_Shape rounded;
  auto* builder = static_cast<TGR32_RectangleShape*>(rounded.CreateBuilder("TGR32_RectangleShape"));
  ASSERT_NE(builder, nullptr);
  builder->SetRounded(true);
  builder->SetRadius(12);
  const QString file = larime::test::sandboxDir() + "/rounded.son";
  // A rounded rectangle with radius 12 is saved so that the editor can load a non-plain shape from
  // disk.
  ASSERT_TRUE(SaveShapeFile(file, rounded));

  TGR32_Shape loaded;
  ASSERT_TRUE(LoadShapeFile(file, loaded));
  history().Clear();
  {
    PanelEditSession session(&history());
    PhotoPropertyEditor editor(*photo);
    editor.AssignShape(loaded);
    // A rounded rectangle has one row, the radius, read back as 12.
    const auto rows = ShapeParametersFor(photo->Shape().Builder());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Key, "RoundRadius");
    EXPECT_EQ(rows[0]->Read(*photo->Shape().Builder()), 12);
    editor.SetShapeParameter("RoundRadius", 30);
    EXPECT_FLOAT_EQ(static_cast<TGR32_RectangleShape*>(photo->Shape().Builder())->Radius(), 30);
    // The rounded shape no longer counts as a plain rectangle for the enable rules.
    EXPECT_FALSE(editor.Read().Enables.PlainRectangleShape);
    session.Finish(true);
  }
  EXPECT_EQ(history().NoteCount(), 1);
  history().Undo();
  const TGR32_ShapeBuilder* back = photo->Shape().Builder();
  // After Undo the builder may be absent, a plain rectangle or another class; anything but the
  // rounded rectangle passes.
  EXPECT_TRUE(!back || back->IsPlainRectangle() || back->ClassName() != "TGR32_RectangleShape");

  // A plain rectangle has no parameter rows; a broken file loads nothing.
  TGR32_Shape plain;
  plain.CreateBuilder("TGR32_RectangleShape");
  EXPECT_TRUE(ShapeParametersFor(plain.Builder()).empty());
  // A file with invalid contents must fail to load, and so must a path with no file.
  ASSERT_TRUE(larime::test::writeFile(larime::test::sandboxDir() + "/broken.son", "\x01garbage"));
  TGR32_Shape broken;
  EXPECT_FALSE(LoadShapeFile(larime::test::sandboxDir() + "/broken.son", broken));
  EXPECT_FALSE(LoadShapeFile(larime::test::sandboxDir() + "/missing.son", broken));
}
