// The project view in the main window: its place in the scroll box, the context menu the window
// chooses for it, and the manipulators' groups of "Config/Env.son" read (clamped) and written with
// the rest of the environment.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QWindow>

#include "base/AppPaths.h"
#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/TransformLayer.h"
#include "engine/manip/TransformSelect.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

class MainWindowView : public ::testing::Test {
 protected:
  void SetUp() override {
    // The shipped-folder scope and the removal of both files make every window start from default
    // settings and an empty recent list.
    folders.emplace();
    QFile::remove(TWLarimeMain::EnvironmentFile());
    QFile::remove(TWLarimeMain::RecentProjectsFile());
  }
  void TearDown() override {
    // The window goes first, while the folder scope it was built under still holds, and the
    // environment file it may write is removed afterwards.
    window.reset();
    QFile::remove(TWLarimeMain::EnvironmentFile());
    folders.reset();
  }
  void makeWindow() {
    window = std::make_unique<TWLarimeMain>();
    // Prompts that cancel keep any question from opening a blocking modal box.
    window->SetPrompts(std::make_unique<CancellingPrompts>());
    window->show();
  }
  // The project view is found by its object name "WProject".
  TGR32_ZebProjectView* view() const { return window->findChild<TGR32_ZebProjectView*>("WProject"); }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<TWLarimeMain> window;
};

}  // namespace

TEST_F(MainWindowView, TheViewLivesInTheScrollBoxAndGetsTheMenuForTheSelection) {
  makeWindow();
  auto* box = window->findChild<QScrollArea*>("WSB");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(view(), nullptr);
  EXPECT_EQ(box->widget(), view());
  EXPECT_EQ(window->Project().Surface(), static_cast<TGR32_ProjectSurface*>(view()));

  window->DoCreateProject(ptNormal);
  ASSERT_NE(window->Project().ActivePage(), nullptr);
  EXPECT_EQ(window->findChild<QStackedWidget*>()->currentWidget(), box);
  // Pending events are handled and the project waits for its work, so the page is laid out before
  // the clicks.
  QApplication::processEvents();
  window->Project().Wait();

  // A press on empty page area: the empty-page menu; once a layer is selected, the layer menu.
  TGR32_CorePage* page = window->Project().ActivePage();
  const QPoint centre = view()->rect().center();
  // The view's centre is mapped to window coordinates, because the click is sent to the window's
  // handle.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view()->mapTo(window.get(), centre));
  ASSERT_NE(view()->PopupMenu(), nullptr);
  EXPECT_EQ(view()->PopupMenu()->objectName(), "WProjectPopupNoLayers");
  TGR32_CoreLayer* layer = nullptr;
  {
    // Adding the layer inside a history change makes it a recorded edit.
    TGR32_HistoryChange change(window->Project().History());
    layer = page->Layers().Add<TGR32_CoreLayer>();
    layer->SetLocation({10, 10, float(page->Width()) - 10, float(page->Height()) - 10});
  }
  window->Project().SetLayerAlphaHit(false);  // a core layer has no picture to hit
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, view()->mapTo(window.get(), centre));
  // The click both selects the layer and switches the view's menu.
  EXPECT_EQ(page->ActiveLayer(), layer);
  EXPECT_EQ(view()->PopupMenu()->objectName(), "WProjectPopup");
}

// The environment file is written before the window exists, with values outside their range, so
// they are read in when the window is built.
TEST_F(MainWindowView, TheManipulatorsSettingsAreReadClampedAndWrittenWithTheEnvironment) {
  SonTag env("TGR32_ZebProjectView");
  SonTag& band = env.addChild("TGR32_TransformSelect");
  band.addChild("Enable", "1");
  SonTag& frame = env.addChild("TGR32_TransformLayer");
  // The decimal comma is kept as it stands; this step comes back as 15, AngleNoise 1000 as 5 and
  // MinSize.X -5 as 1, while MinSize.Y 20 is kept.
  frame.addChild("AngleStep", "0,001");  // would make the rotation's step loop run for ever
  frame.addChild("AngleNoise", "1000");
  frame.addChild("MagnetMode", "1");
  frame.addChild("SecondaryDragMode", "3");
  SonTag& minSize = frame.addChild("MinSize");
  minSize.addChild("X", "-5");
  minSize.addChild("Y", "20");
  env.addChild("LayerAlphaHitSize", "7");
  // The folder of the environment file may not exist in a fresh sandbox.
  ASSERT_TRUE(createFolder(QFileInfo(TWLarimeMain::EnvironmentFile()).absolutePath()));
  ASSERT_TRUE(saveSonFile(TWLarimeMain::EnvironmentFile(), env));

  makeWindow();
  TGR32_ProjectManipulators& manip = view()->ProjectManipulators();
  const TTransformLayerSettings& s = manip.Layer().Settings();
  EXPECT_TRUE(manip.Select().Settings().Enable);
  EXPECT_EQ(s.AngleStep, 15);
  EXPECT_EQ(s.AngleNoise, 5);
  EXPECT_EQ(s.MagnetMode, 1);
  EXPECT_EQ(s.SecondaryDragMode, tldmCenterProportion);
  EXPECT_EQ(s.MinSize.X, 1);
  EXPECT_EQ(s.MinSize.Y, 20);
  EXPECT_EQ(window->Project().LayerAlphaHitSize(), 7);

  // A changed setting goes back into the file when the window closes.
  manip.Layer().SetMagnetMode(2);
  // The change is marked, so closing the window writes the environment file.
  window->MarkEnvironmentChanged();
  ASSERT_TRUE(window->close());
  SonTag written;
  ASSERT_TRUE(loadSonFile(TWLarimeMain::EnvironmentFile(), written));
  const SonTag* layerGroup = written.find("TGR32_TransformLayer");
  ASSERT_NE(layerGroup, nullptr);
  // The new MagnetMode and the read-back AngleStep of 15 are written, not the values from the
  // file.
  EXPECT_EQ(layerGroup->childValue("MagnetMode"), "2");
  EXPECT_EQ(layerGroup->childValue("AngleStep"), "15");
  // Groups absent from the file that was read are written too, alongside LayerAlphaHitSize.
  ASSERT_NE(written.find("TGR32_TransformGroupLayer"), nullptr);
  ASSERT_NE(written.find("TGR32_TransformShape"), nullptr);
  EXPECT_EQ(written.childValue("LayerAlphaHitSize"), "7");
}
