// The progress window and the locked-layer notice, offscreen.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/ShapeLayer.h"
#include "ui/dialogs/TFormCheckLock.h"
#include "ui/dialogs/TWProgressBar.h"

using namespace larime;
using namespace larime::ui;

// Instance() returns one shared window, so each test must end with ExecuteHide. ExecuteShow
// disables the sender widget and gives the window its fixed kWidth by kHeight size, and
// ExecuteHide enables the sender again.
TEST(ProgressWindow, DisablesTheControlThatStartedTheWorkUntilItHides) {
  QWidget sender;
  sender.show();
  TWProgressBar& progress = TWProgressBar::Instance();
  progress.ExecuteShow(&sender, "Загрузка проекта", "a.cpf");
  EXPECT_TRUE(progress.Showing());
  EXPECT_TRUE(progress.isVisible());
  EXPECT_FALSE(sender.isEnabled());
  EXPECT_EQ(progress.width(), TWProgressBar::kWidth);
  EXPECT_EQ(progress.height(), TWProgressBar::kHeight);

  progress.ExecuteHide();
  EXPECT_FALSE(progress.Showing());
  EXPECT_FALSE(progress.isVisible());
  EXPECT_TRUE(sender.isEnabled());
}

// The sender is destroyed in the inner scope while the window still shows, so ExecuteHide runs
// after that widget is gone.
TEST(ProgressWindow, TheSenderMayGoAwayWhileItShows) {
  TWProgressBar& progress = TWProgressBar::Instance();
  {
    QWidget sender;
    progress.ExecuteShow(&sender, "Сохранение", {});
  }
  progress.ExecuteHide();  // forgets the sender without touching it
  EXPECT_FALSE(progress.Showing());
}

TEST(ProgressWindow, CancelStopsTheViewsGeneratingWork) {
  TGR32_CoreProject project;
  TWProgressBar& progress = TWProgressBar::Instance();
  progress.ExecuteShow(nullptr, "Коллаж", {});
  // Passing the project links the cancel button to it. A click sets the window's Stopped flag and
  // the project's StopGenerate, and the window grows to kHeightWithCancel.
  progress.SetBntCancelVisible(&project, true);
  auto* cancel = progress.findChild<QPushButton*>("WCancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isVisibleTo(&progress));
  EXPECT_EQ(progress.height(), TWProgressBar::kHeightWithCancel);

  cancel->click();
  EXPECT_TRUE(progress.Stopped());
  EXPECT_TRUE(project.StopGenerate);

  // Hiding clears Stopped, hides the cancel button and goes back to kHeight.
  progress.ExecuteHide();
  EXPECT_FALSE(progress.Stopped());
  EXPECT_FALSE(cancel->isVisibleTo(&progress));
  EXPECT_EQ(progress.height(), TWProgressBar::kHeight);
}

// One page with one locked shape layer as its active layer, with history on.
class LockNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    layer = page->Layers().Add<TGR32_ShapeLayer>();
    layer->SetLock(true);
    page->SetActiveLayer(layer);
    // Clearing here keeps page creation and locking off the undo stack, which the Close test
    // checks through UndoEnable.
    project.History()->Clear();
  }
  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_CoreLayer* layer = nullptr;
};

// The button starts checked because the active layer is locked. A single Undo brings the lock
// back, so unlocking counts as one history step.
TEST_F(LockNotice, TheLockButtonUnlocksTheActiveLayerAsOneStep) {
  TFormCheckLock notice(project, nullptr);
  QToolButton* lock = notice.LockButton();
  EXPECT_TRUE(lock->isChecked());  // shown pressed
  lock->click();
  EXPECT_FALSE(lock->isChecked());
  EXPECT_EQ(notice.result(), QDialog::Accepted);
  EXPECT_FALSE(layer->Lock());
  project.Undo();
  EXPECT_TRUE(layer->Lock());
}

TEST_F(LockNotice, CloseLeavesTheLayerLocked) {
  TFormCheckLock notice(project, nullptr);
  notice.findChild<QPushButton*>("WClose")->click();
  EXPECT_EQ(notice.result(), QDialog::Rejected);
  EXPECT_TRUE(layer->Lock());
  EXPECT_FALSE(project.History()->UndoEnable());
}
