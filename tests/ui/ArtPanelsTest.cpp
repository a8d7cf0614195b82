// The shape and clipart galleries and property dialogs on a real project with the shipped
// catalogue: layers added as one undo step, every pending control applied on OK, nothing on Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSlider>

#include "base/ManagerFolder.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/ShapeBuilders.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"
#include "ui/shapes/TWArtGallery.h"
#include "ui/shapes/TWArtProperty.h"
#include "ui/shapes/TWEditorShape.h"
#include "panels/ShapeEditorSession.h"
#include "panels/ShapeParameters.h"
#include <QPushButton>
#include "WindowTestSupport.h"

using namespace larime;
using namespace larime::ui;
using larime::test::FakePanelTimer;

namespace {

// Each test gets a project with history enabled and one active page; the history is cleared after
// setup, so steps() counts only what the test does.
class ArtPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    project.History()->Clear();
  }
  int steps() const { return project.History()->NoteCount(); }
  // The host gives a gallery this fixture's project through a lambda capturing this, so the
  // fixture must outlive each gallery; here galleries are locals inside tests.
  ArtGalleryHost host() {
    ArtGalleryHost h;
    h.project = [this] { return &project; };
    return h;
  }
  template <class L>
  QList<L*> layersOf() {
    QList<L*> found;
    for (int i = 0; i < page->Layers().Count(); ++i)
      if (auto* l = dynamic_cast<L*>(page->Layers().Item(i)); l && !l->Deleted()) found << l;
    return found;
  }

  larime::test::ShippedFoldersScope folders;
  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
};

}  // namespace

TEST_F(ArtPanels, ShippedCatalogueHasItsGroupsAndEveryShapeLoads) {
  TWArtGallery cliparts(ArtKind::Clipart, host());
  cliparts.Refresh();
  EXPECT_GE(cliparts.GroupNames().size(), 4);
  // Every clipart group must offer at least eight items.
  for (int g = 0; g < cliparts.GroupNames().size(); ++g) {
    cliparts.ChooseGroup(g);
    EXPECT_GE(cliparts.Items().size(), 8) << cliparts.GroupNames()[g].toStdString();
  }
  TWArtGallery shapes(ArtKind::Shape, host());
  shapes.Refresh();
  int total = 0;
  for (int g = 0; g < shapes.GroupNames().size(); ++g) {
    shapes.ChooseGroup(g);
    const QStringList files = shapes.FilesOf(shapes.Items());
    total += int(files.size());
    // Each one adds a layer with a builder; all of a group are one undo step.
    const int before = steps();
    QList<int> all;
    for (int i = 0; i < files.size(); ++i) all << i;
    // AddItems returns how many layers it added; adding a whole group must cost exactly one undo
    // step.
    EXPECT_EQ(shapes.AddItems(all), files.size());
    EXPECT_EQ(steps(), before + 1);
  }
  EXPECT_GE(total, 20);
  // Every added shape layer must have a builder, so each shipped shape file loaded into a real
  // shape.
  for (TGR32_ShapeLayer* layer : layersOf<TGR32_ShapeLayer>()) EXPECT_NE(layer->ContentShape().Builder(), nullptr);
  const QDir layerShapes(dataFolder() + "/LayerShape");
  EXPECT_GE(layerShapes.entryList({"*.son"}).size(), 10);
}

TEST_F(ArtPanels, ClipartsAddAsOneStepAndUndoTogether) {
  TWArtGallery cliparts(ArtKind::Clipart, host());
  cliparts.Refresh();
  ASSERT_GE(cliparts.Items().size(), 2);
  EXPECT_EQ(cliparts.AddItems({0, 1}), 2);
  EXPECT_EQ(steps(), 1);
  EXPECT_EQ(layersOf<TGR32_ClipartLayer>().size(), 2);
  // The last layer added becomes the active one.
  EXPECT_EQ(page->ActiveLayer(), layersOf<TGR32_ClipartLayer>().last());
  project.History()->Undo();
  EXPECT_TRUE(layersOf<TGR32_ClipartLayer>().isEmpty());
  // The program's own pictures are never deleted from a gallery.
  EXPECT_FALSE(cliparts.DeleteItems({0}, false));
  EXPECT_TRUE(QFileInfo::exists(cliparts.Items()[0].Path));
}

TEST_F(ArtPanels, ImportedClipartGoesToTheUsersMiscGroupMadeOnDemandAndCanBeDeleted) {
  // The user folder is the first FAdvance entry; its Misc folder is removed so the import has to
  // create it.
  const QString user = managerFolder().FAdvance.value(0);
  QDir(user + "/Clipart/Misc").removeRecursively();
  TWArtGallery cliparts(ArtKind::Clipart, host());
  cliparts.Refresh();
  const QString source = dataFolder() + "/Clipart/Hearts/heart_01.png";
  const QString stored = cliparts.ImportClipart(source);
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_TRUE(stored.startsWith(QDir::cleanPath(user) + "/Clipart/Misc/"));
  int mine = -1;
  // The imported item's group index is not known in advance, so every group is searched, stopping
  // after the first group that contains it.
  for (int g = 0; g < cliparts.GroupNames().size() && mine < 0; ++g) {
    cliparts.ChooseGroup(g);
    for (int i = 0; i < cliparts.Items().size(); ++i)
      if (cliparts.Items()[i].Path == stored) mine = i;
  }
  ASSERT_GE(mine, 0);
  EXPECT_TRUE(cliparts.DeleteItems({mine}, false));
  EXPECT_FALSE(QFileInfo::exists(stored));
}

TEST_F(ArtPanels, ShapePropertiesApplyEveryPendingControlOnOkAndNothingOnCancel) {
  // Cancel is tried first, then OK, each time on a freshly made star layer.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    TGR32_ShapeLayer* layer = nullptr;
    {
      // The layer is built inside a history change and the history is then cleared, so only the
      // dialog's own change is counted.
      TGR32_HistoryChange change(project.History());
      layer = page->Layers().Add<TGR32_ShapeLayer>();
      layer->SetLocation({10, 10, 210, 160});
      layer->ContentShape().CreateBuilder("TGR32_StarShape");
    }
    project.History()->Clear();
    auto timer = std::make_unique<FakePanelTimer>();
    // A raw pointer is kept after ownership moves to the dialog; it stays valid while the dialog
    // exists.
    FakePanelTimer* t = timer.get();
    TWShapeProperty dialog(nullptr, std::move(timer));
    dialog.Begin(*layer);
    QSlider* beams = dialog.Trackbar("StarBeams");
    ASSERT_NE(beams, nullptr);
    beams->setValue(9);
    dialog.Trackbar("WCoreAlphaValue")->setValue(120);  // within the same pause: both are kept
    dialog.findChild<QComboBox*>("WContureStyle")->setCurrentIndex(2);
    // All three edits are still waiting on the timer, which is never elapsed.
    EXPECT_TRUE(t->active);
    // Closing before the timer runs out: OK must apply every pending value as one step, and Cancel
    // must apply none, leaving 5 beams, alpha 255 and a solid outline.
    dialog.End(ok);  // closed before the pause ran out
    auto* star = static_cast<TGR32_StarShape*>(layer->ContentShape().Builder());
    EXPECT_EQ(star->BeamCount(), ok ? 9 : 5);
    EXPECT_EQ(layer->MasterAlpha(), ok ? 120 : 255);
    EXPECT_EQ(layer->ContentShape().ContureType(), ok ? sctDashed : sctSolid);
    EXPECT_EQ(steps(), ok ? 1 : 0);
    if (ok) {
      // One undo brings back both the beam count and the alpha, so the whole OK was recorded as a
      // single step.
      project.History()->Undo();
      EXPECT_EQ(star->BeamCount(), 5);
      EXPECT_EQ(layer->MasterAlpha(), 255);
    }
  }
}

TEST_F(ArtPanels, ClipartPropertiesOfferTheMaskOnlyWithAMaskPicture) {
  TGR32_ClipartLayer* clipart = nullptr;
  {
    TGR32_HistoryChange change(project.History());
    clipart = page->Layers().Add<TGR32_ClipartLayer>();
    clipart->Picture().SetName(dataFolder() + "/Clipart/Stars/star_01.png");
    clipart->SetLocation({10, 10, 110, 110});
  }
  project.History()->Clear();
  auto timer = std::make_unique<FakePanelTimer>();
  TWClipartProperty dialog(nullptr, std::move(timer));
  dialog.Begin(*clipart);
  // The clipart has no mask picture, so the mask control is disabled.
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("WMaskEnable")->isEnabled());
  dialog.findChild<QCheckBox*>("WShadowEnable")->setChecked(true);
  // OK applies the shadow change as one step, even though the timer never fired.
  dialog.End(true);
  EXPECT_TRUE(clipart->Shadow().Enable());
  EXPECT_EQ(steps(), 1);
}

TEST_F(ArtPanels, ShapeEditorStoresTheShapeWithItsTextureAndTheGalleryShowsItAtOnce) {
  TWArtGallery shapes(ArtKind::Shape, host());
  shapes.Refresh();
  // The new shape folder must lie under the user folder; it is emptied first so the file checks
  // start from nothing.
  const QString folder = shapes.NewShapeFolder();
  ASSERT_TRUE(folder.startsWith(QDir::cleanPath(managerFolder().FAdvance.value(0))));
  QDir(folder).removeRecursively();
  const QString texture = larime::test::sandboxDir() + "/canvas.jpg";
  // A solid JPEG texture; its red value is checked later within 4 to allow for compression loss.
  QImage canvas(64, 32, QImage::Format_RGB32);
  canvas.fill(qRgb(180, 120, 60));
  ASSERT_TRUE(canvas.save(texture, "JPG"));

  {  // Cancelled, or never given a type: nothing is written.
    TWEditorShape editor(nullptr, std::make_unique<FakePanelTimer>());
    editor.Begin(editor.Session().Layer());
    // OK stays disabled until a type is chosen, and Apply without a type writes nothing; choosing
    // a type enables OK, but this editor is destroyed without Apply.
    EXPECT_FALSE(editor.OkButton()->isEnabled());
    EXPECT_TRUE(editor.Apply(folder).isEmpty());
    editor.Types()->setCurrentIndex(3);
    EXPECT_TRUE(editor.OkButton()->isEnabled());
  }
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

  TWEditorShape editor(nullptr, std::make_unique<FakePanelTimer>());
  editor.Begin(editor.Session().Layer());
  editor.Types()->setCurrentIndex(1);  // "Звезда"
  ASSERT_NE(editor.Trackbar("StarBeams"), nullptr);
  // This value is set without elapsing the timer, so Apply must pick up the pending change.
  editor.Trackbar("StarBeams")->setValue(7);  // still pending when OK comes
  TGR32_Shape& preview = editor.Session().Layer().ContentShape();
  preview.FillTexture().SetName(texture);
  preview.SetFillMode(sfmTexture);
  const QString written = editor.Apply(folder);
  ASSERT_FALSE(written.isEmpty());
  // Apply returns the path of the written .son file; dropping its four-character extension gives
  // the stem shared by the three files.
  const QString stem = written.chopped(4);
  for (const char* suffix : {".son", ".png", ".texture"}) EXPECT_TRUE(QFileInfo::exists(stem + suffix)) << suffix;
  // Only the stored copy points at stem.texture; the editor's preview shape keeps the original
  // texture path.
  EXPECT_EQ(preview.FillTexture().Name(), texture) << "the editor's own shape keeps its picture";

  TGR32_Shape stored;
  ASSERT_TRUE(panels::LoadShapeFile(written, stored));
  ASSERT_EQ(stored.Builder()->ClassName(), "TGR32_StarShape");
  EXPECT_EQ(static_cast<TGR32_StarShape*>(stored.Builder())->BeamCount(), 7);
  EXPECT_EQ(stored.FillMode(), sfmTexture);
  EXPECT_EQ(stored.FillTexture().Name(), stem + ".texture");
  // With the original JPEG gone, drawing must take its colour from the stored texture, so the
  // centre pixel's red stays near 180.
  QFile::remove(texture);  // the stored shape no longer needs the original
  QImage painted(60, 60, QImage::Format_ARGB32);
  painted.fill(0);
  stored.Snapshot().draw(painted, {0, 0, 60, 60});
  EXPECT_NEAR(qRed(painted.pixel(30, 30)), 180, 4);

  // Reveal selects the new file in the gallery right away; it is listed as a user resource, and
  // deleting it removes all three files.
  shapes.Reveal(stem + ".png");
  const int row = shapes.List()->currentRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(shapes.Items()[row].Path, stem + ".png");
  EXPECT_EQ(shapes.Items()[row].Origin, panels::ResourceOrigin::User);
  EXPECT_TRUE(shapes.DeleteItems({row}, false));
  for (const char* suffix : {".son", ".png", ".texture"}) EXPECT_FALSE(QFileInfo::exists(stem + suffix)) << suffix;
}
