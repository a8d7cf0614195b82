// The crop dialog on screen (offscreen): its project view holds the photo as the page and the
// overlay, "Фикс. пропорции" swaps the drag modes, OK writes the overlay back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"
#include "support/TestSupport.h"
#include "ui/dialogs/TWCropLayer.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;
using namespace larime::ui;

namespace {

// Each test gets a 300 by 600 picture file and a project whose active page holds one picture layer
// showing it. History is enabled but emptied, so anything left to undo afterwards came from the
// dialog.
class CropDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<QTemporaryDir>(test::sandboxDir() + "/cropdlg-XXXXXX");
    file = dir->path() + "/tall.png";
    QImage image(300, 600, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    ASSERT_TRUE(image.save(file));
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(file);
    // The frame is 100 wide and 200 tall, the same 1:2 shape as the picture. The photo keeps its
    // automatic crop, which OK is expected to switch off and undo to bring back.
    photo->SetLocation({20, 20, 120, 220});
    project.History()->Clear();
  }

  std::unique_ptr<QTemporaryDir> dir;
  QString file;
  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
};

TEST_F(CropDialog, TheProportionBoxSwapsTheDragModesAndOkAppliesTheOverlay) {
  TWCropLayer dialog(nullptr, nullptr);
  auto* proportional = dialog.findChild<QCheckBox*>("WProportional");
  auto* saveSize = dialog.findChild<QCheckBox*>("WSaveSize");
  ASSERT_NE(proportional, nullptr);
  ASSERT_NE(saveSize, nullptr);
  TGR32_TransformLayer& frame = dialog.View().ProjectManipulators().Layer();
  EXPECT_FALSE(frame.Settings().OutOfPage);
  EXPECT_FALSE(frame.Settings().Handles & tlhRotate);

  bool ran = false;
  // A zero-delay timer on the dialog fires only once ExecuteShowEx has entered its event loop, so
  // these checks see the dialog open; ran proves that the loop was reached.
  QTimer::singleShot(0, &dialog, [&] {
    ran = true;
    EXPECT_TRUE(proportional->isChecked());
    EXPECT_TRUE(saveSize->isChecked());
    EXPECT_EQ(frame.DragMode(), tldmFreeProportion);
    proportional->click();  // back to free sizing
    EXPECT_EQ(frame.DragMode(), tldmFree);
    EXPECT_FALSE(proportional->isChecked());
    TGR32_CropLayer* overlay = dialog.Overlay();
    ASSERT_NE(overlay, nullptr);
    const TGR32_CorePage* cropPage = overlay->Page();
    const float w = float(cropPage->Width()), h = float(cropPage->Height());
    // In page units the lower half of a w by h page runs from h/2 to h, which comes back as a crop
    // rectangle from 0.5 to 1.
    overlay->SetLocation({0, h / 2, w, h});  // the lower half
    dialog.accept();
  });
  // The two true arguments are what the check boxes start with, as the checks inside the timer
  // confirm.
  EXPECT_TRUE(dialog.ExecuteShowEx(*photo, true, true));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(dialog.Proportional());
  EXPECT_TRUE(dialog.SaveSize());
  EXPECT_NEAR(photo->CropRect().Top, 0.5, 1e-3);
  EXPECT_NEAR(photo->CropRect().Bottom, 1, 1e-3);
  EXPECT_FALSE(photo->AutoCrop());
  EXPECT_FLOAT_EQ(photo->Location().Left, 20);  // "Сохранить размер"
  EXPECT_FLOAT_EQ(photo->Location().Bottom, 220);
  // One undo brings the automatic crop back and leaves no further step, so OK was recorded as a
  // single change.
  project.Undo();
  EXPECT_TRUE(photo->AutoCrop());
  EXPECT_FALSE(project.History()->UndoEnable());
}

TEST_F(CropDialog, CancelChangesNothing) {
  TWCropLayer dialog(nullptr, nullptr);
  QTimer::singleShot(0, &dialog, [&] {
    dialog.Overlay()->SetLocation({0, 0, 10, 10});
    dialog.reject();
  });
  // Reject makes ExecuteShow return false, and the overlay moved beforehand reaches neither the
  // photo nor the history.
  EXPECT_FALSE(dialog.ExecuteShow(*photo));
  EXPECT_TRUE(photo->AutoCrop());
  EXPECT_FALSE(project.History()->UndoEnable());
}

}  // namespace
