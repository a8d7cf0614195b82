// The filter editor's non-widget side: its table of pages, the presets of a class in the
// program's and the user's file, and one undo step per confirmed edit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "base/ManagerFolder.h"
#include "engine/EngineFixture.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/layers/PictureLayer.h"
#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/FilterApplication.h"
#include "panels/FilterEditorModel.h"
#include "panels/FilterPresets.h"
#include "panels/FilterPreview.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::panels;

namespace {

// Each test gets a page with one picture layer, added under a history change, and shares the
// engine fixture's history.
class FilterEditorTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TGR32_CorePage* page = addPage();
    TGR32_HistoryChange change(&history());
    photo = page->Layers().Add<TGR32_PictureLayer>();
  }
  TGR32_PictureLayer* photo = nullptr;
};

}  // namespace

TEST(FilterEditorPages, EveryControlEditsAParameterWithinItsStoredRange) {
  for (const FilterEditorPage& page : FilterEditorPages()) {
    // A chain with no owner is enough to create a filter by class name and read its parameters.
    TGR32_FilterCollection chain(nullptr);
    TGR32_CoreFilter* filter = chain.CreateByClassName(page.ClassName);
    ASSERT_TRUE(filter) << page.ClassName.toStdString();
    TGR32_BCSCorrectFilter correction;
    for (const FilterControl& control : page.Controls) {
      // Controls flagged for the photo correction edit a colour-correction filter rather than the
      // filter of the page, so their parameters are looked up there.
      const TGR32_CoreFilter* target = control.OnPhotoCorrection ? &correction : filter;
      const int index = target->ParameterIndex(QStringView(control.Parameter));
      ASSERT_GE(index, 0) << page.ClassName.toStdString();
      if (control.Kind != FilterControlKind::Slider) continue;
      const TFilterParameter& p = target->Parameters()[size_t(index)];
      // Both ends of each slider, mapped to values, must stay within the parameter's stored range,
      // allowing 1e-9 for rounding.
      EXPECT_GE(control.Map.ToValue(control.Map.Min), p.Min - 1e-9) << page.ClassName.toStdString();
      EXPECT_LE(control.Map.ToValue(control.Map.Max), p.Max + 1e-9) << page.ClassName.toStdString();
    }
  }
  const FilterEditorPage* bcs = FilterEditorPageOf(QStringLiteral("TGR32_BCSCorrectFilter"));
  ASSERT_TRUE(bcs);
  EXPECT_EQ(bcs->Controls[1].Map.Max, 100) << "above 100 the contrast curve turns over";
  // A class with no editor page gets a null pointer, not an empty page.
  EXPECT_FALSE(FilterEditorPageOf(QStringLiteral("TGR32_NegativeFilter")));
}

TEST_F(FilterEditorTest, ContrastPresetActsOnThePhotoCorrectionAndStaysOff) {
  PanelEditSession session(&history());
  const FilterApplication applied = ApplyGalleryFilter(*photo, QStringLiteral("TGR32_ContrastFilter"), session);
  ASSERT_TRUE(applied.Filter);
  TGR32_ContrastFilter preset;
  preset.SetAmount(180);
  // The target pairs the applied filter with the layer's correction filter, and the preset's
  // amount of 180 lands on the correction's contrast, limited to 100.
  ApplyFilterPreset({applied.Filter, photo->GetBCSFilter()}, preset);
  EXPECT_FALSE(applied.Filter->Enable());
  EXPECT_EQ(photo->GetBCSFilter()->Contrast(), 100) << "the preset's amount within the correction's range";
  session.Finish(false);
  // Cancel takes the correction back to neutral contrast.
  EXPECT_EQ(photo->GetBCSFilter()->Contrast(), 0);
}

TEST_F(FilterEditorTest, OkKeepsEveryPendingControlAsOneStepCancelNothing) {
  for (const bool ok : {true, false}) {
    const int before = history().Index();
    // ClosePanelSession receives the owning pointer, so the session is created on the heap.
    auto session = std::make_unique<PanelEditSession>(&history());
    const FilterApplication applied = ApplyGalleryFilter(*photo, QStringLiteral("TGR32_HSLCorrectFilter"), *session);
    ASSERT_TRUE(applied.Filter && applied.Created);
    auto* hsl = static_cast<TGR32_HSLCorrectFilter*>(applied.Filter);
    // The fake timer never elapses here, so every write stays pending until the close callback
    // flushes it.
    ChangeScheduler scheduler(ApplyPolicy::Debounced, 250, std::make_unique<test::FakePanelTimer>());
    const FilterEditorPage& page = *FilterEditorPageOf(hsl->ClassName());
    const FilterEditTarget target{hsl, photo->GetBCSFilter()};
    // Two controls moved within the interval, the first twice: nothing is lost.
    scheduler.Post("0", [&] { WriteControl(target, page.Controls[0], 40); });
    scheduler.Post("1", [&] { WriteControl(target, page.Controls[1], -70); });
    scheduler.Post("0", [&] { WriteControl(target, page.Controls[0], 45); });
    // The callback runs while closing, so the flushed writes fall inside the session: on OK, hue
    // 45 and saturation -70.
    const bool stored = ClosePanelSession(session, ok, [&] { scheduler.FlushAll(); });
    if (ok) {
      EXPECT_TRUE(stored);
      EXPECT_EQ(hsl->Hue(), 45);
      EXPECT_EQ(hsl->Saturation(), -70);
      EXPECT_EQ(history().Index(), before + 1);
      // Undo through the project must take back the filter's creation and its writes together.
      project->Undo();
      EXPECT_EQ(photo->Filters().PixelJobs().size(), 0u) << "the whole application goes with one undo";
    } else {
      EXPECT_FALSE(stored);
      EXPECT_EQ(history().Index(), before);
      int live = 0;
      for (int i = 0; i < photo->Filters().Count(); ++i)
        live += photo->Filters().Item(i)->ClassName() == QLatin1String("TGR32_HSLCorrectFilter") &&
                !photo->Filters().Item(i)->Deleted() && photo->Filters().Item(i)->Enable();
      EXPECT_EQ(live, 0) << "Cancel leaves no filter behind";
    }
  }
}

TEST(FilterPresetFiles, ProgramPresetsStayUserPresetsRoundTrip) {
  // Two folders: the base one holds the program's presets, and the advance one receives the
  // user's.
  const QString base = test::sandboxDir() + "/presets-base/", user = test::sandboxDir() + "/presets-user/";
  QDir().mkpath(base + "Filter");
  TManagerFolder folders;
  folders.addBase(base);
  folders.addAdvance(user);
  {
    TGR32_FilterCollection shipped(nullptr);
    auto* a = shipped.Create<TGR32_TwirlFilter>();
    a->SetCaption("Вихрь");
    a->SetScale(0.15f);
    auto* b = shipped.Create<TGR32_TwirlFilter>();
    b->SetCaption("Сильно");
    b->SetScale(0.5f);
    // Two program presets for the class go into one file under Filter/.
    ASSERT_TRUE(shipped.SaveSon(base + "Filter/TGR32_TwirlFilter.son"));
  }
  FilterPresets presets("TGR32_TwirlFilter");
  presets.Load(folders);
  ASSERT_EQ(presets.Count(), 2);
  EXPECT_FALSE(presets.IsUser(0));
  TGR32_TwirlFilter mine;
  mine.SetCaption("Вихрь");  // a shipped preset's name: the user's gets one of its own
  mine.SetScale(0.25f);
  EXPECT_FALSE(presets.Save(mine, 0)) << "a program preset is not edited";
  ASSERT_TRUE(presets.Save(mine, -1));
  ASSERT_EQ(presets.Count(), 3);
  EXPECT_TRUE(presets.IsUser(2));
  // The caption that clashes with a program preset gets a number appended.
  EXPECT_EQ(presets.Preset(2).Caption(), QStringLiteral("Вихрь (2)"));
  mine.SetScale(0.3f);
  // Index 2 is a user preset, so saving over it replaces it in place.
  ASSERT_TRUE(presets.Save(mine, 2));
  FilterPresets again("TGR32_TwirlFilter");
  again.Load(folders);
  ASSERT_EQ(again.Count(), 3);
  EXPECT_FLOAT_EQ(static_cast<const TGR32_TwirlFilter&>(again.Preset(2)).Scale(), 0.3f);
  TGR32_FilterCollection userFile(nullptr);
  ASSERT_TRUE(userFile.LoadSon(user + "Filter/TGR32_TwirlFilter.son", true));
  EXPECT_EQ(userFile.Count(), 1) << "the user's file holds the user's presets only";
  // User presets can be removed, but index 0 is a program preset and cannot be.
  ASSERT_TRUE(again.Remove(2));
  EXPECT_EQ(again.Count(), 2);
  EXPECT_FALSE(again.Remove(0));

  FilterPresets none("TGR32_BloatFilter");
  none.Load(folders);
  EXPECT_EQ(none.Count(), 0) << "no preset file: an empty gallery";
}

TEST_F(FilterEditorTest, GalleryThumbnailsShowEachPreset) {
  auto* blur = photo->Filters().Create<TGR32_GausianBlurFilter>();
  QImage base(120, 90, QImage::Format_ARGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) base.setPixel(x, y, (x / 10 + y / 10) % 2 ? 0xFFFFFFFFu : 0xFF000000u);
  TGR32_GausianBlurFilter soft, none;
  soft.SetRadius(0.5f);
  none.SetRadius(0);
  const FilterEditTarget target{blur, photo->GetBCSFilter()};
  EXPECT_NE(FilterPresetThumbnail(base, soft, target), base);
  // A zero radius is expected to give back the base image unchanged.
  EXPECT_EQ(FilterPresetThumbnail(base, none, target), base);
}
