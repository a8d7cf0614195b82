// Layers under undo: deletion and creation, the freeing rules, rollback and the lock.
#include "EngineFixture.h"

#include <stdexcept>

using namespace larime;
using namespace larime::test;

namespace {

// Each test starts with a project that has one page, and that page is active, so addLayer and the
// history calls act on it.
class LayerHistoryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    makePages(1);
    page = pages().Page(0);
    project->SetActivePage(page);
  }
  // Counts every layer the page still holds, including deleted ones kept for undo.
  int layerCount() const { return page->Layers().Count(); }
  TGR32_CorePage* page = nullptr;
};

}  // namespace

TEST_F(LayerHistoryTest, UndoingADeletionShowsTheSameLayerAsItWas) {
  TGR32_CoreLayer* layer = addLayer(page, {5, 6, 50, 60});
  layer->SetAngle(30);
  layer->SetMasterAlpha(128);
  page->SetActiveLayer(layer);
  layer->Delete();
  EXPECT_TRUE(layer->Deleted());
  EXPECT_FALSE(layer->Visible());
  EXPECT_EQ(page->ActiveLayer(), nullptr);
  EXPECT_EQ(layerCount(), 1) << "kept for undo";
  // Undo brings back the very same object, not a copy, with every property it had before the
  // deletion.
  history().Undo();
  ASSERT_EQ(page->Layers().Item(0), layer);
  EXPECT_FALSE(layer->Deleted());
  EXPECT_TRUE(layer->Visible());
  EXPECT_EQ(layer->Location(), (TFloatRect{5, 6, 50, 60}));
  EXPECT_EQ(layer->Angle(), 30);
  EXPECT_EQ(layer->MasterAlpha(), 128);
  history().Redo();
  EXPECT_TRUE(layer->Deleted());
}

TEST_F(LayerHistoryTest, UndoingADeletionKeepsAHiddenLayerHidden) {
  TGR32_CoreLayer* layer = addLayer(page);
  layer->SetVisible(false);
  layer->Delete();
  // Undo restores the visibility the layer had before; it does not force the layer visible.
  history().Undo();
  EXPECT_FALSE(layer->Deleted());
  EXPECT_FALSE(layer->Visible());
}

TEST_F(LayerHistoryTest, UndoingACreationHidesTheLayerAndUnselectsIt) {
  TGR32_CoreLayer* layer = addLayer(page);
  page->SetActiveLayer(layer);
  // Undoing the creation only marks the layer deleted, so redo can revive the same object.
  history().Undo();
  EXPECT_TRUE(layer->Deleted());
  EXPECT_FALSE(layer->Visible());
  EXPECT_EQ(page->ActiveLayer(), nullptr);
  history().Redo();
  EXPECT_FALSE(layer->Deleted());
  EXPECT_TRUE(layer->Visible());
}

TEST_F(LayerHistoryTest, DiscardedRedoFreesCreatedLayers) {
  addLayer(page);
  TGR32_CoreLayer* second = addLayer(page);
  TGR32_CoreLayer* third = addLayer(page);
  history().Undo();
  history().Undo();
  EXPECT_EQ(layerCount(), 3);
  // The two undone creations are still held as deleted layers, three layers in all. The fill
  // change below discards both redo notes and frees second and third, so nothing may still point
  // at the freed second layer.
  project->SelectLayer(second, false);
  page->SetFillSolidColor(0xFF123456u);  // a new change: both redo notes go
  EXPECT_EQ(layerCount(), 1);
  EXPECT_EQ(page->Layers().IndexOf(third), -1);
  EXPECT_EQ(page->ActiveLayer(), nullptr) << "no pointer to a freed layer";
}

TEST_F(LayerHistoryTest, TrimmingFreesLayersThatTheOldestNoteDeleted) {
  // With depth 3, add, delete and fill 1 fill the history. Fill 2 pushes out the add note, and the
  // layer stays because the delete note still holds it. Fill 3 pushes out the delete note, which
  // frees the layer and leaves index 3.
  history().SetDepth(3);
  TGR32_CoreLayer* layer = addLayer(page);
  layer->Delete();
  page->SetFillSolidColor(1);
  page->SetFillSolidColor(2);
  EXPECT_EQ(layerCount(), 1);
  page->SetFillSolidColor(3);  // the deletion falls off the old end
  EXPECT_EQ(history().Index(), 3);
  EXPECT_EQ(layerCount(), 0);
}

TEST_F(LayerHistoryTest, LoweringDepthWithPendingRedoNeverFreesALiveLayer) {
  TGR32_CoreLayer* layer = addLayer(page);
  page->SetFillSolidColor(1);
  layer->Delete();
  page->SetFillSolidColor(2);
  // The notes are add, fill 1, delete and fill 2; two undos leave index 2, with the deletion
  // undone and two redo notes pending.
  history().Undo();
  history().Undo();  // the deletion is undone: the layer is alive
  // Cutting the depth to 1 must drop notes without freeing the live layer that their redo side
  // would delete.
  history().SetDepth(1);
  ASSERT_EQ(layerCount(), 1);
  EXPECT_EQ(page->Layers().Item(0), layer);
  EXPECT_FALSE(layer->Deleted());
  EXPECT_LE(history().Index(), history().NoteCount());
  page->SetFillSolidColor(3);
  history().Undo();
  EXPECT_EQ(layerCount(), 1);
}

TEST_F(LayerHistoryTest, FailedCommandLeavesNoHiddenLayers) {
  const int notes = history().NoteCount();
  // A change opened with the project and left by an exception rolls everything back. The added
  // layer is removed outright, not kept hidden, the fill type returns to solid, and no note
  // remains.
  EXPECT_THROW(
      {
        TGR32_HistoryChange command(&history(), project.get());
        TGR32_CoreLayer* layer = page->Layers().Add<TGR32_CoreLayer>();
        layer->SetLocation({1, 2, 3, 4});
        page->SetFillType(pftGradient);
        throw std::runtime_error("the picture could not be read");
      },
      std::runtime_error);
  EXPECT_EQ(layerCount(), 0);
  EXPECT_EQ(page->FillType(), pftSolid);
  EXPECT_EQ(history().NoteCount(), notes);
}

TEST_F(LayerHistoryTest, LockedLayerKeepsPlaceAngleAndCaption) {
  TGR32_CoreLayer* layer = addLayer(page, {1, 2, 3, 4});
  layer->SetLock(true);
  const int notes = history().NoteCount();
  // While locked, these setters leave both the values and the history as they were; the caption is
  // checked only through the unchanged note count.
  layer->SetLocation({9, 9, 19, 19});
  layer->SetAngle(45);
  layer->SetCaption(QStringLiteral("x"));
  EXPECT_EQ(history().NoteCount(), notes);
  EXPECT_EQ(layer->Location(), (TFloatRect{1, 2, 3, 4}));
  EXPECT_EQ(layer->Angle(), 0);
  layer->SetVisible(false);  // still hidden, re-ordered and deleted
  layer->Delete();
  EXPECT_TRUE(layer->Deleted());
}

TEST_F(LayerHistoryTest, SettersRecordUnderHistoryNameAndRaiseKeys) {
  TGR32_CoreLayer* layer = addLayer(page, {0, 0, 10, 10});
  // Pending refresh keys are cleared first, so the count of 0 below reflects only the setters that
  // follow.
  project->RefreshEvent().DoRebuild();
  const int notes = history().NoteCount();
  layer->SetLocation({0, 0, 10, 10});
  layer->SetAngle(0);
  EXPECT_EQ(history().NoteCount(), notes) << "unchanged values";
  EXPECT_EQ(project->RefreshEvent().Count(), 0);
  layer->SetLocation({1, 0, 10, 10});
  ASSERT_EQ(history().NoteCount(), notes + 1);
  const TGR32_HistoryNote* note = history().Note(history().NoteCount() - 1);
  // One location change records the rectangle and each of its four sides under the layer's history
  // name.
  for (const char* suffix : {".Location", ".Location.Left", ".Location.Top", ".Location.Right", ".Location.Bottom"})
    EXPECT_TRUE(note->HasValue(layer->HistoryName() + QLatin1String(suffix))) << suffix;
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("Layer.Location")));
}

TEST_F(LayerHistoryTest, IndexChangesUndo) {
  TGR32_CoreLayer* a = addLayer(page);
  TGR32_CoreLayer* b = addLayer(page);
  TGR32_CoreLayer* c = addLayer(page);
  // An index past the end puts the layer last, at index 2 of three; undo restores the order a, b,
  // c.
  a->SetIndex(5);
  EXPECT_EQ(page->Layers().Item(2), a);
  history().Undo();
  EXPECT_EQ(page->Layers().Item(0), a);
  EXPECT_EQ(page->Layers().Item(1), b);
  EXPECT_EQ(page->Layers().Item(2), c);
}

TEST_F(LayerHistoryTest, SelectionToggleAndGroupOfOne) {
  TGR32_CoreLayer* a = addLayer(page);
  TGR32_CoreLayer* b = addLayer(page);
  project->SelectLayer(a, false);
  // Adding a second layer to the selection makes a group of two and leaves no single active layer.
  project->SelectLayer(b, true);
  EXPECT_EQ(project->GroupLayers().size(), 2);
  EXPECT_EQ(page->ActiveLayer(), nullptr);
  EXPECT_TRUE(project->IsSelectLayer(a) && project->IsSelectLayer(b));
  b->Delete();  // a group of one becomes the active layer again
  EXPECT_TRUE(project->GroupLayers().isEmpty());
  EXPECT_EQ(page->ActiveLayer(), a);
  project->ClearSelect();
  EXPECT_FALSE(project->IsSelectLayer(a));
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("ClearSelect")));
}

// Corners turn with the layer, the hit test covers the whole rotated frame, seams included.
TEST_F(LayerHistoryTest, GeometryFollowsTheAngleConvention) {
  TGR32_CoreLayer* layer = addLayer(page, {0, 0, 40, 20});
  // A 90° turn about the centre (20, 10) maps the corner offset (-20, -10) to (-10, 20) and (20,
  // -10) to (-10, -20), which gives the corners at (10, 30) and (10, -10) checked below.
  layer->SetAngle(90);
  layer->UpdateGeometry();
  // Turned counter-clockwise about the centre (20, 10): the top-left corner goes to bottom-left.
  EXPECT_NEAR(layer->LocationTLPoint().X, 10, 1e-4);
  EXPECT_NEAR(layer->LocationTLPoint().Y, 30, 1e-4);
  EXPECT_NEAR(layer->LocationTRPoint().X, 10, 1e-4);
  EXPECT_NEAR(layer->LocationTRPoint().Y, -10, 1e-4);
  EXPECT_NEAR(layer->BoundSize().Left, 10, 1e-4);
  EXPECT_NEAR(layer->BoundSize().Bottom, 30, 1e-4);
  // The turned frame spans x from 10 to 30 and y from -10 to 30, so (5, 10) and (35, 10) fall
  // outside, while the corners themselves still count as hits.
  const struct {
    float x, y;
    bool hit;
  } cases[] = {{20, 10, true}, {10, 30, true}, {30, -10, true}, {12, 28, true},
               {25, 5, true},  {5, 10, false}, {35, 10, false}};
  // The hit test works in view pixels: page coordinates through the viewport.
  const TFloatPoint scale = page->Layers().ViewportScale(), shift = page->Layers().ViewportShift();
  // At scale 1, view pixels differ from page coordinates only by the shift added below.
  ASSERT_EQ(scale, (TFloatPoint{1, 1}));
  for (const auto& c : cases)
    EXPECT_EQ(layer->HitTestLocation(c.x + shift.X, c.y + shift.Y), c.hit) << c.x << "," << c.y;
}
