// The crop dialog's document side: the photo shown as a page with the overlay over its crop, and
// OK written back as one undo step.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "support/TestSupport.h"
#include "ui/dialogs/CropSession.h"

using namespace larime;
using namespace larime::ui;

namespace {

// A 400 by 200 picture sits on a square frame, with the automatic crop off and a fixed crop of the
// middle half of the width, from 0.25 to 0.75. The history is emptied after setup.
class CropSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<QTemporaryDir>(test::sandboxDir() + "/crop-XXXXXX");
    file = dir->path() + "/wide.png";
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(file));
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(file);
    photo->SetLocation({10, 10, 110, 110});
    photo->SetAutoCrop(false);
    photo->SetCropRect({0.25f, 0, 0.75f, 1});
    project.History()->Clear();
  }

  std::unique_ptr<QTemporaryDir> dir;
  QString file;
  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
  // The project PrepareCropProject builds the crop page in, kept apart from the photo's own
  // project.
  TGR32_CoreProject cropProject;
};

// Compares all four edges, each within eps.
void expectRect(const TFloatRect& a, const TFloatRect& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.Left, b.Left, eps);
  EXPECT_NEAR(a.Top, b.Top, eps);
  EXPECT_NEAR(a.Right, b.Right, eps);
  EXPECT_NEAR(a.Bottom, b.Bottom, eps);
}

TEST_F(CropSession, TheOverlayCoversThePhotosCropMovedBackByItsPan) {
  TGR32_CropLayer* overlay = PrepareCropProject(cropProject, *photo);
  ASSERT_NE(overlay, nullptr);
  TGR32_CorePage* cropPage = cropProject.ActivePage();
  ASSERT_NE(cropPage, nullptr);
  EXPECT_EQ(cropPage->ActiveLayer(), overlay);
  EXPECT_EQ(cropPage->FillType(), pftPicture);
  EXPECT_EQ(cropPage->FillPicture().Name(), file);
  int w = 0, h = 0;
  cropPage->PageFormat().OriginalSize(w, h);
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 200);
  const float pw = float(cropPage->Width()), ph = float(cropPage->Height());
  // Relative crop edges scale by the page width: with pw of 400 the overlay would run from 100 to
  // 300 and cover the full height.
  expectRect(overlay->Location(), {0.25f * pw, 0, 0.75f * pw, ph});
  EXPECT_FALSE(cropProject.History()->UndoEnable());

  // A photo panned by 10 % to the right shows the part 10 % further left.
  photo->SetSubMoveOffset({10, 0});
  overlay = PrepareCropProject(cropProject, *photo);
  // A pan of 10 on the X axis moves both edges back by 0.10 of the width, so 0.25 becomes 0.15 and
  // 0.75 becomes 0.65.
  expectRect(overlay->Location(), {0.15f * pw, 0, 0.65f * pw, ph});
}

TEST_F(CropSession, AnAutomaticCropIsBroughtUpToDateBeforeTheOverlayIsPlaced) {
  // A square frame on a 2:1 photo shows its middle half, even before the photo was drawn.
  photo->SetCropRect({0, 0, 1, 1});
  photo->SetAutoCrop(true);
  photo->SetLocation({0, 0, 100, 100});
  project.History()->Clear();
  // With the crop automatic, a 100 by 100 frame on a 2:1 picture shows a width equal to the
  // height. That is half of the picture, centred, from 0.25 to 0.75, checked within one percent of
  // the width. Preparing leaves no step in the photo's project.
  TGR32_CropLayer* overlay = PrepareCropProject(cropProject, *photo);
  const TGR32_CorePage* cropPage = cropProject.ActivePage();
  const float pw = float(cropPage->Width()), ph = float(cropPage->Height());
  expectRect(overlay->Location(), {0.25f * pw, 0, 0.75f * pw, ph}, 0.01f * pw);
  EXPECT_FALSE(project.History()->UndoEnable());
}

TEST_F(CropSession, OkIsOneStepThatFitsTheFrameUnlessTheSizeIsKept) {
  photo->SetSubMoveOffset({5, 5});
  project.History()->Clear();
  const TIntSize page{400, 200};
  // The left half of the photo, square in pixels.
  ASSERT_TRUE(ApplyCrop(*photo, {0, 0, 200, 200}, page, false));
  expectRect(photo->CropRect(), {0, 0, 0.5f, 1});
  EXPECT_FALSE(photo->AutoCrop());
  EXPECT_EQ(photo->SubMoveOffset(), (TFloatPoint{0, 0}));
  const TFloatRect fitted = photo->Location();
  EXPECT_NEAR(std::abs(fitted.width()) / std::abs(fitted.height()), 1.0, 1e-3);  // 200 x 200 px crop
  expectRect(photo->SaveLocation(), fitted);

  // One undo restores the crop, the frame and the 5,5 pan together, with nothing left to undo.
  project.Undo();
  expectRect(photo->CropRect(), {0.25f, 0, 0.75f, 1});
  expectRect(photo->Location(), {10, 10, 110, 110});
  EXPECT_EQ(photo->SubMoveOffset(), (TFloatPoint{5, 5}));
  EXPECT_FALSE(project.History()->UndoEnable());

  // "Сохранить размер": the frame stays as it was.
  ASSERT_TRUE(ApplyCrop(*photo, {0, 0, 100, 200}, page, true));
  expectRect(photo->CropRect(), {0, 0, 0.25f, 1});
  expectRect(photo->Location(), {10, 10, 110, 110});
}

}  // namespace
