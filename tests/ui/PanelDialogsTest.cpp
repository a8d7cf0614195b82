// The property dialogs driven offscreen on a real project: controls changed as a user would,
// time stepped by hand, OK and Cancel counted in undo steps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>

#include "engine/FrameBitmap.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/Shape.h"
#include "engine/layers/PictureLayer.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"
#include "ui/panels/TWBackgroundView.h"
#include "ui/panels/TWPageProperty.h"
#include "ui/panels/TWPictureProperty.h"
#include "WindowTestSupport.h"

using namespace larime;
using namespace larime::ui;
using larime::test::FakePanelTimer;

namespace {

const QString kPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/Aqua.jpg");

class PanelDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(kPhoto);
    photo->SetLocation({20, 20, 220, 170});
    project.History()->Clear();
  }
  int steps() const { return project.History()->NoteCount(); }

  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
};

struct PictureDialog {
  PictureDialog() {
    auto t = std::make_unique<FakePanelTimer>();
    auto s = std::make_unique<FakePanelTimer>();
    timer = t.get();
    shapeTimer = s.get();
    dialog = std::make_unique<TWPictureProperty>(nullptr, std::move(t), std::move(s));
  }
  FakePanelTimer* timer;
  FakePanelTimer* shapeTimer;
  std::unique_ptr<TWPictureProperty> dialog;
};

}  // namespace

TEST_F(PanelDialogs, PhotoPropertiesCancelTakesBackAndOkIsOneStep) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    PictureDialog d;
    TWPictureProperty& dlg = *d.dialog;
    dlg.Begin(*photo, ppapDefault);
    EXPECT_EQ(dlg.WCoreAlphaValue->value(), 255);
    for (int v = 10; v <= 100; v += 10) dlg.WCoreAlphaValue->setValue(v);  // ten moves, one apply
    dlg.WAngleEditValue->setValue(30);
    dlg.WShadowEnable->setChecked(true);
    dlg.WShadowLengthValue->setValue(40);
    d.timer->Elapse();
    EXPECT_EQ(photo->MasterAlpha(), 100);
    EXPECT_FLOAT_EQ(photo->Angle(), 0);  // still waiting its turn
    // OK (or Cancel) a moment later: nothing pending is lost.
    dlg.End(ok);
    EXPECT_EQ(steps(), ok ? 1 : 0);
    EXPECT_EQ(photo->MasterAlpha(), ok ? 100 : 255);
    EXPECT_FLOAT_EQ(photo->Angle(), ok ? 30 : 0);
    EXPECT_EQ(photo->Shadow().Enable(), ok);
    EXPECT_FLOAT_EQ(photo->Shadow().Length(), ok ? 4.0f : photo->Shadow().Length());
  }
  project.History()->Undo();
  EXPECT_EQ(photo->MasterAlpha(), 255);
  EXPECT_FALSE(photo->Shadow().Enable());
}

TEST_F(PanelDialogs, PhotoPositionEditsClampRefuseAndApply) {
  page->PageFormat().SetUnits(pfuPx);
  QString width;
  {
    PictureDialog d;
    TWPictureProperty& dlg = *d.dialog;
    dlg.Begin(*photo, ppapDefault);
    width = dlg.WLocationWidthValue->text();
    dlg.WLocationLeftValue->setText("20000");
    Q_EMIT dlg.WLocationLeftValue->textEdited("20000");
    EXPECT_EQ(dlg.WLocationLeftValue->text(), "10000,00");
    for (const char* refused : {"0", "-5", "abc", "10001"}) {
      dlg.WLocationHeightValue->setText(refused);
      Q_EMIT dlg.WLocationHeightValue->textEdited(refused);
      EXPECT_FALSE(dlg.Scheduler().PendingControls().contains("Location3")) << refused;
    }
    dlg.End(true);
  }
  EXPECT_EQ(steps(), 1);
  PictureDialog again;
  again.dialog->Begin(*photo, ppapDefault);
  EXPECT_EQ(again.dialog->WLocationLeftValue->text(), "10000,00");
  EXPECT_EQ(again.dialog->WLocationWidthValue->text(), width);
  again.dialog->End(false);
}

TEST_F(PanelDialogs, ShapePageListsTheCatalogueAndItsParametersApplyAfterAPause) {
  larime::test::ShippedFoldersScope folders;
  PictureDialog d;
  TWPictureProperty& dlg = *d.dialog;
  dlg.Begin(*photo, ppapShape);
  EXPECT_EQ(dlg.WTabs->currentIndex(), 3);
  QListWidget& browser = *dlg.ImageEnMViewShapeBrowser;
  int rounded = -1;
  for (int i = 0; i < browser.count(); ++i)
    if (browser.item(i)->text() == "RoundedMedium") rounded = i;
  ASSERT_GE(rounded, 0) << "the shipped LayerShape catalogue";
  dlg.ChooseShape(rounded);
  auto* builder = dynamic_cast<TGR32_RectangleShape*>(photo->Shape().Builder());
  ASSERT_NE(builder, nullptr);
  EXPECT_TRUE(builder->Rounded());
  QSlider* radius = dlg.ShapeParameterTrackbar("RoundRadius");
  ASSERT_NE(radius, nullptr);
  EXPECT_TRUE(dlg.WShapeParameters->isVisibleTo(&dlg));
  radius->setValue(5);
  radius->setValue(33);
  EXPECT_NE(builder->Radius(), 33);
  d.shapeTimer->Elapse();
  EXPECT_FLOAT_EQ(builder->Radius(), 33);
  dlg.End(false);
  EXPECT_EQ(steps(), 0);
  const auto* back = dynamic_cast<TGR32_RectangleShape*>(photo->Shape().Builder());
  EXPECT_TRUE(!back || !back->Rounded());
}

// A change made just before OK must not be dropped.
TEST_F(PanelDialogs, PagePropertiesApplyWhatIsPendingOnOk) {
  const int initialWidth = page->ContureSize().Left;
  for (const bool ok : {false, true}) {
    auto t = std::make_unique<FakePanelTimer>();
    FakePanelTimer* timer = t.get();
    TWPageProperty dialog(nullptr, std::move(t));
    dialog.Begin(*page);
    EXPECT_FALSE(dialog.WContureWidth->isEnabled());
    dialog.WContureEnable->setChecked(true);
    EXPECT_TRUE(dialog.WContureWidth->isEnabled());
    dialog.WContureWidth->setValue(7);
    EXPECT_TRUE(timer->active);
    EXPECT_FALSE(page->ContureEnable());  // 500 ms have not passed
    dialog.End(ok);
    EXPECT_EQ(page->ContureEnable(), ok);
    EXPECT_EQ(page->ContureSize().Left, ok ? 7 : initialWidth);
    EXPECT_EQ(steps(), ok ? 1 : 0);
  }
}

TEST_F(PanelDialogs, BackgroundFormLightnessPairSolidResetAndCancel) {
  auto t = std::make_unique<FakePanelTimer>();
  FakePanelTimer* timer = t.get();
  TBackgroundViewForm form(nullptr, std::move(t));
  TWBackgroundView& view = *form.View();
  page->SetFillType(pftGradient);
  project.History()->Clear();
  form.Begin(*page);
  EXPECT_TRUE(view.WLightnessTrackBar->isEnabled());
  view.WLightnessTrackBar->setValue(75);
  EXPECT_EQ(view.WLightnessEdit->value(), 50);
  view.WLightnessEdit->setValue(-100);
  EXPECT_EQ(view.WLightnessTrackBar->value(), -150);
  view.WBlurTrackBar->setValue(100);
  timer->Elapse();
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), -150);
  EXPECT_FLOAT_EQ(page->FillPictureGaussianBlurValue(), 1.0f);
  view.SelectFill(pftSolid);
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), 0);
  EXPECT_FALSE(view.WLightnessTrackBar->isEnabled());
  view.ApplyPictureFile(kPhoto);
  EXPECT_EQ(page->FillType(), pftPictureFromFile);
  EXPECT_EQ(form.PictureFileNameBg, kPhoto);
  form.End(false);
  EXPECT_EQ(page->FillType(), pftGradient);
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), 0);
  EXPECT_FLOAT_EQ(page->FillPictureGaussianBlurValue(), 0);
  EXPECT_EQ(steps(), 0);

  // A cancelled RAW development leaves the picture as it was.
  form.Begin(*page);
  view.SetPictureImport([](const QString&) -> std::optional<QString> { return std::nullopt; });
  view.ApplyPictureFile("/photos/raw.NEF");
  EXPECT_EQ(page->FillType(), pftGradient);
  EXPECT_TRUE(page->FillPictureFromFile().Name().isEmpty());
  form.End(true);
  EXPECT_EQ(steps(), 0);
}
