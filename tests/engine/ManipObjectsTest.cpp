// The manipulators driving a headless project: selection by click and band, the gestures of the
// single-layer manipulator, each an undo step of its own, and the group manipulator.
#include "ManipFixture.h"
#include "ManipTestUtil.h"
#include "base/Errors.h"
#include "engine/EngineTexts.h"
#include "engine/manip/GridRules.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/SubMoveRules.h"
#include "engine/manip/TransformClient.h"
#include "engine/manip/TransformGrid.h"
#include "engine/manip/TransformShape.h"

using namespace larime;
using larime::test::expectRectNear;
using larime::test::ManipTest;

namespace {

// A photo whose picture can slide inside its frame; the offset is recorded like a real setter's.
class SlidingPhoto : public TGR32_CoreLayer, public TGR32_SubMoveTarget {
 public:
  // A layer type of the test's own, created through the page's layer collection.
  explicit SlidingPhoto(TGR32_LayerCollection* c) : TGR32_CoreLayer(c) {}
  bool IsPictureLayer() const override { return true; }
  // Crop in fractions of the picture; the default shows the middle half of the width, leaving a
  // quarter free on each side.
  TFloatRect SubMoveCropRect() const override { return crop; }
  bool SubMoveHasPicture() const override { return hasPicture; }
  TFloatPoint SubMoveOffset() const override { return offset; }
  // Equal values record nothing; otherwise both axes go into one history change, so a set is
  // undone as one note.
  void SetSubMoveOffset(TFloatPoint Value) override {
    if (Value == offset) return;
    TGR32_HistoryChange change(History(), this);
    Record<float>(u".SubMoveOffset.X", Value.X, offset.X);
    Record<float>(u".SubMoveOffset.Y", Value.Y, offset.Y);
    offset = Value;
  }
  void SetSubMoveMode(bool Value) override { subMoveMode = Value; }
  // Entering the moving state remembers the offset, so the save below can record the whole drag
  // from this start to its end.
  void SetSubMoveModeMoving(bool Value) override {
    if (Value) start = offset;
    moving = Value;
  }
  // Records the drag as a single change from the offset captured at the start of moving to the
  // current offset.
  void SaveSubMoveOffsetInHistory() override {
    TGR32_HistoryChange change(History(), this);
    Record<float>(u".SubMoveOffset.X", offset.X, start.X);
    Record<float>(u".SubMoveOffset.Y", offset.Y, start.Y);
  }
  // On undo and redo the recorded values are read back into offset before the base class handles
  // the rest of the note.
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override {
    if (Mode == hnmUndo || Mode == hnmRedo) {
      THistoryCodec<float>::Read(Note, ValueName(u".SubMoveOffset.X"), offset.X);
      THistoryCodec<float>::Read(Note, ValueName(u".SubMoveOffset.Y"), offset.Y);
    }
    return TGR32_CoreLayer::HistoryEvent(Note, Mode);
  }

  // The tests change crop and hasPicture directly to switch the sub-move handle on and off.
  TFloatRect crop{0.25f, 0, 0.75f, 1};
  bool hasPicture = true;
  // Offset of the picture inside the frame, in percent of the picture, as the sub-move test shows.
  TFloatPoint offset;
  TFloatPoint start;
  bool subMoveMode = false;
  bool moving = false;
};

}  // namespace

// Clicks go through at(), so page coordinates here are control pixels at scale 2.
TEST_F(ManipTest, ClickSelectsShiftClickGroupsEmptyClickClears) {
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  TGR32_CoreLayer* b = addLayer({150, 20, 230, 80});
  click(at({60, 50}));
  EXPECT_EQ(page->ActiveLayer(), a);
  EXPECT_EQ(frame().Layer(), a);
  EXPECT_TRUE(frame().Visible());

  // Shift-clicking a second layer builds a group of both: the page loses its active layer and the
  // single-layer frame hides.
  click(at({190, 50}), Qt::ShiftModifier);
  EXPECT_EQ(page->ActiveLayer(), nullptr);
  EXPECT_EQ(project->GroupLayers(), (QList<TGR32_CoreLayer*>{a, b}));
  EXPECT_EQ(group().GetLayerCount(), 2);
  EXPECT_TRUE(group().Visible());
  EXPECT_FALSE(frame().Visible());

  // Shift-click on a member takes it out; a group of one becomes the selected layer again.
  click(at({190, 50}), Qt::ShiftModifier);
  EXPECT_EQ(page->ActiveLayer(), a);
  EXPECT_FALSE(group().Visible());

  // A click on empty page clears the selection.
  click(at({300, 200}));
  EXPECT_EQ(page->ActiveLayer(), nullptr);
  EXPECT_FALSE(frame().Visible());
  EXPECT_EQ(history().NoteCount(), 0) << "selection is not an undoable change";
}

TEST_F(ManipTest, NoSelectionChangesWhenLayerSelectionIsOff) {
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  // The first field enables the select manipulator, as in the environment test below.
  manip->Select().ApplySettings({true, 0x7FFFFFFF, 0xC0000000});
  click(at({60, 50}));
  ASSERT_EQ(page->ActiveLayer(), a);
  // With layer selection turned off, neither a click nor a press on empty page changes anything.
  project->SetSelectedLayer(false);
  click(at({300, 200}));
  EXPECT_EQ(page->ActiveLayer(), a);
  press(at({300, 200}));
  EXPECT_FALSE(manip->Select().IsWork()) << "no band starts";
  release(at({300, 200}));
}

// A move is live while dragging, recorded once at the release, and undone in one step.
TEST_F(ManipTest, MoveDragIsOneUndoStep) {
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  click(at({60, 50}));
  // The drag is a (30, 20) unit shift, so (20, 20, 100, 80) becomes (50, 40, 130, 100).
  drag(at({60, 50}), at({90, 70}));
  expectRectNear(a->Location(), {50, 40, 130, 100}, "moved");
  // FastRebuild is set during live steps and cleared again by the release.
  EXPECT_FALSE(a->FastRebuild());
  EXPECT_EQ(history().NoteCount(), 1);
  project->Undo();
  expectRectNear(a->Location(), {20, 20, 100, 80}, "undone");
  // The frame reads back the layer's place after the undo.
  expectRectNear(frame().Location(), {20, 20, 100, 80}, "the frame follows the undo");
  project->Redo();
  expectRectNear(a->Location(), {50, 40, 130, 100}, "redone");
}

TEST_F(ManipTest, LiveStepsAreNotRecorded) {
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  click(at({60, 50}));
  press(at({60, 50}));
  // One live step of 10 units already moves the layer but records nothing until the release.
  move(at({70, 50}));
  expectRectNear(a->Location(), {30, 20, 110, 80}, "live");
  EXPECT_TRUE(a->FastRebuild());
  EXPECT_EQ(history().NoteCount(), 0);
  release(at({70, 50}));
  EXPECT_EQ(history().NoteCount(), 1);
}

TEST_F(ManipTest, LockedLayerDoesNotMoveAndShowsTheHint) {
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  // Locking records a note of its own, hence the Clear.
  a->SetLock(true);
  history().Clear();
  click(at({60, 50}));
  press(at({60, 50}));
  move(at({90, 70}));
  // The lock shows as a hint during the move, and the layer does not move at all.
  EXPECT_EQ(manip->Hint(), EngineTexts().LayerLockHint);
  expectRectNear(a->Location(), {20, 20, 100, 80}, "locked");
  release(at({90, 70}));
  expectRectNear(a->Location(), {20, 20, 100, 80}, "locked after release");
  EXPECT_EQ(history().NoteCount(), 0);
  // The hint goes with the next move.
  move(at({300, 200}));
  EXPECT_TRUE(manip->Hint().isEmpty());
}

TEST_F(ManipTest, ResizeByCornerAndCtrlSwitchesToTheSecondaryMode) {
  TGR32_CoreLayer* a = addLayer({20, 20, 120, 70});  // 100 x 50
  click(at({60, 50}));
  // Free mode moves only the dragged corner; the pointer's y equals the bottom edge, so only the
  // width grows from 100 to 120.
  drag(handle(TFrameHandle::BR), at({140, 70}));
  expectRectNear(a->Location(), {20, 20, 140, 70}, "free: width only");
  EXPECT_EQ(history().NoteCount(), 1);

  // Holding Ctrl switches to the secondary drag mode, here proportional; KeyUp switches back.
  manip->KeyDown(Qt::ControlModifier);
  EXPECT_EQ(frame().DragMode(), tldmFreeProportion);
  drag(handle(TFrameHandle::BR), at({164, 70}));
  // The width goes from 120 to 144, a factor of 1.2, so the height goes from 50 to 60 and the
  // bottom from 70 to 80, with the top-left fixed.
  expectRectNear(a->Location(), {20, 20, 164, 80}, "proportional: 120 x 50 becomes 144 x 60");
  manip->KeyUp({});
  EXPECT_EQ(frame().DragMode(), tldmFree);
  EXPECT_EQ(history().NoteCount(), 2);
}

TEST_F(ManipTest, ResizeBelowTheMinimumKeepsThePreviousExtent) {
  TGR32_CoreLayer* a = addLayer({20, 20, 120, 70});
  click(at({60, 50}));
  // The right side dragged past the left one: the width stays, the frame does not cross over.
  drag(handle(TFrameHandle::R), at({10, 45}), {}, 1);
  expectRectNear(a->Location(), {20, 20, 120, 70}, "kept");
}

TEST_F(ManipTest, FreeResizeClipsAndMoveStopsAtThePageEdge) {
  TTransformLayerSettings s = frame().Settings();
  // With OutOfPage off, moves and resizes are held inside the page.
  s.OutOfPage = false;
  frame().ApplySettings(s);
  const TFloatPoint size = pageSize();
  TGR32_CoreLayer* a = addLayer({size.X - 60, 20, size.X - 20, 60});
  click(at({size.X - 40, 40}));
  // The pointer goes 50 units right, but the layer can only go 20 before its right edge meets the
  // page width.
  drag(at({size.X - 40, 40}), at({size.X + 10, 40}));
  expectRectNear(a->Location(), {size.X - 40, 20, size.X, 60}, "move stops at the edge");
  // The left handle dragged past the page's start is clipped to 0.
  drag(handle(TFrameHandle::L), at({-30, 40}));
  EXPECT_NEAR(a->Location().Left, 0, 1e-3);
}

// A turned frame: the rotate handle turns the layer so that the handle follows the pointer,
// snapping to the angle step within its noise.
TEST_F(ManipTest, RotateSnapsWithinTheNoiseOfTheStep) {
  // 88 and 358 lie within the step's noise of 90 and 360 and snap; 87.4 and 30 do not and stay.
  // 358 comes back as 360, not as 0.
  const struct {
    float target;
    float expected;
  } cases[] = {{88, 90}, {87.4f, 87.4f}, {30, 30}, {358, 360}};
  for (const auto& c : cases) {
    TGR32_CoreLayer* a = addLayer({200, 150, 300, 200});
    click(at({250, 175}));
    const TFloatPoint centre = frame().Build()[TFrameHandle::Center];
    // Far from the centre, so whole pixels aim within a few hundredths of a degree.
    const TFloatPoint aim = RotatePoint({0, -5000}, c.target);
    press(handle(TFrameHandle::Rotate));
    move(QPoint(int(std::lround(centre.X + aim.X)), int(std::lround(centre.Y + aim.Y))));
    release(QPoint(int(std::lround(centre.X + aim.X)), int(std::lround(centre.Y + aim.Y))));
    EXPECT_NEAR(a->Angle(), c.expected, 0.05) << c.target;
    EXPECT_EQ(history().NoteCount(), 1) << c.target;
    // Each case is undone, deleted and cleared, so the next case starts from a fresh layer and an
    // empty history.
    project->Undo();
    EXPECT_EQ(a->Angle(), 0) << c.target;
    a->Delete();
    history().Clear();
  }
}

TEST_F(ManipTest, MagnetSnapsAMoveToAnotherLayerAndOutlinesIt) {
  TTransformLayerSettings s = frame().Settings();
  // MagnetMode 1 is used here as on; 0 further down turns it off.
  s.MagnetMode = 1;
  frame().ApplySettings(s);
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  TGR32_CoreLayer* b = addLayer({200, 150, 260, 190});
  click(at({60, 50}));
  // A's bottom-right (100, 80) dragged to 1.5 units short of B's top-left (200, 150).
  press(at({60, 50}));
  // The pointer moves (98.5, 68.5) from the press at (60, 50), which puts A's bottom-right at
  // (198.5, 148.5), 1.5 short of B's top-left; the magnet pulls it onto (200, 150).
  move(at({158.5f, 118.5f}));
  // While snapped, B is outlined and the guides mark a point.
  EXPECT_TRUE(b->Highlight() & hlContour);
  EXPECT_TRUE(frame().Guides().UsePoint);
  release(at({158.5f, 118.5f}));
  expectRectNear(a->Location(), {120, 90, 200, 150}, "snapped corner to corner");
  EXPECT_EQ(b->Highlight(), 0) << "marks go with the release";
  // Without the magnet the same drag lands where the pointer is.
  s.MagnetMode = 0;
  frame().ApplySettings(s);
  // Undo restores A to its place, and the click below reselects it.
  project->Undo();
  click(at({60, 50}));
  drag(at({60, 50}), at({158.5f, 118.5f}), {}, 1);
  // With no magnet the drag stays 1.5 units short of B.
  EXPECT_NEAR(a->Location().Right, 198.5f, 0.6f);
}

TEST_F(ManipTest, MagnetReleasesWhenThePointerMovesOn) {
  TTransformLayerSettings s = frame().Settings();
  s.MagnetMode = 1;
  frame().ApplySettings(s);
  TGR32_CoreLayer* a = addLayer({20, 20, 100, 80});
  addLayer({200, 150, 260, 190});
  click(at({60, 50}));
  press(at({60, 50}));
  move(at({159, 119}));  // snapped
  // After leaving the magnet, A follows the pointer: a shift of (90, 60) from the press at (60,
  // 50) puts it at (110, 80, 190, 140).
  move(at({150, 110}));  // 10 units on: free again
  release(at({150, 110}));
  expectRectNear(a->Location(), {110, 80, 190, 140}, "follows the pointer after leaving the magnet");
}

TEST_F(ManipTest, SubMoveSlidesThePictureAndIsOneUndoStep) {
  SlidingPhoto* photo = nullptr;
  {
    // Created inside a history change and then cleared, like addLayer, so only the sub-moves
    // count.
    TGR32_HistoryChange change(&history());
    photo = page->Layers().Add<SlidingPhoto>();
    photo->SetLocation({100, 100, 300, 200});
  }
  history().Clear();
  click(at({120, 120}));
  ASSERT_EQ(frame().Layer(), photo);
  // Selecting a photo turns on its sub-move mode.
  EXPECT_TRUE(photo->subMoveMode);
  const QPoint centre = handle(TFrameHandle::Center);
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).State, tldsSubMove);
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).Cursor, TManipCursor::HandPoint);
  // 10 units right: half the picture shows over 200 units, so 2.5 %; the frame stays.
  drag(centre, centre + QPoint(20, 0));
  EXPECT_NEAR(photo->offset.X, 2.5f, 1e-3);
  expectRectNear(photo->Location(), {100, 100, 300, 200}, "frame unchanged");
  // The release leaves the moving state and saves the drag as a single note.
  EXPECT_FALSE(photo->moving);
  EXPECT_EQ(history().NoteCount(), 1);
  // Far beyond the crop: limited so the picture still covers the frame.
  drag(centre, centre + QPoint(400, 0));
  EXPECT_NEAR(photo->offset.X, 25, 1e-3);
  // Undo returns to 2.5, the offset before the second drag, so each drag is a note of its own.
  project->Undo();
  EXPECT_NEAR(photo->offset.X, 2.5f, 1e-3);
  // An uncropped or blank photo has no sub-move handle.
  photo->crop = {0, 0, 1, 1};
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).State, tldsMove);
  photo->crop = {0.25f, 0, 0.75f, 1};
  photo->hasPicture = false;
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).State, tldsMove);
}

// During a resize the page keeps its selected layer, even when the press also hits another layer.
TEST_F(ManipTest, ResizeKeepsTheSelectionOverAnotherLayer) {
  TGR32_CoreLayer* a = addLayer({20, 20, 120, 70});
  // Added after a, so it lies above a and under a's bottom-right handle.
  TGR32_CoreLayer* b = addLayer({110, 60, 200, 150});  // above a, under a's bottom-right handle
  click(at({40, 40}));
  ASSERT_EQ(page->ActiveLayer(), a);
  // The press lands on a's handle and starts the frame's work instead of selecting b.
  press(handle(TFrameHandle::BR));
  EXPECT_TRUE(frame().IsWork());
  EXPECT_EQ(page->ActiveLayer(), a);
  move(at({130, 80}));
  release(at({130, 80}));
  expectRectNear(a->Location(), {20, 20, 130, 80}, "resized");
  EXPECT_EQ(page->ActiveLayer(), a);
  (void)b;
}

TEST_F(ManipTest, BandSelectsLayersWithOpaquePixelsInsideAndSkipsHiddenOrDeleted) {
  manip->Select().ApplySettings({true, 0x7FFFFFFF, 0xC0000000});
  // With alpha hits on, bands and clicks go by the layers' painted pictures.
  project->SetLayerAlphaHit(true);
  TGR32_CoreLayer* solid = addLayer({20, 20, 80, 80});
  paintLayer(solid, {20, 20, 80, 80});
  TGR32_CoreLayer* middle = addLayer({100, 20, 160, 80});  // opaque only in its middle
  paintLayer(middle, {120, 40, 140, 60});
  TGR32_CoreLayer* hidden = addLayer({20, 100, 80, 160});
  paintLayer(hidden, {20, 100, 80, 160});
  hidden->SetVisible(false);
  TGR32_CoreLayer* deleted = addLayer({100, 100, 160, 160});
  paintLayer(deleted, {100, 100, 160, 160});
  deleted->Delete();
  history().Clear();

  // Covers solid's corner, middle's transparent corner, and the hidden and deleted layers.
  drag(at({10, 10}), at({110, 170}));
  EXPECT_EQ(project->GroupLayers().size(), 0);
  EXPECT_EQ(page->ActiveLayer(), solid) << "a band of one selects that layer";

  // Over the opaque middle too: both; again with Shift: both leave.
  click(at({300, 250}));
  // Now the band reaches 120..130 across and 40..50 down, inside middle's opaque square, so both
  // layers form a group.
  drag(at({10, 10}), at({130, 50}));
  EXPECT_EQ(project->GroupLayers(), (QList<TGR32_CoreLayer*>{solid, middle}));
  // The same band with Shift toggles both out again.
  drag(at({10, 10}), at({130, 50}), Qt::ShiftModifier);
  EXPECT_TRUE(project->GroupLayers().isEmpty());
  EXPECT_EQ(page->ActiveLayer(), nullptr);
}

TEST_F(ManipTest, AlphaWindowDecidesAClickNearATransparentBorder) {
  project->SetLayerAlphaHit(true);
  TGR32_CoreLayer* a = addLayer({20, 20, 120, 120});
  paintLayer(a, {50, 50, 90, 90});  // opaque middle, wide transparent border
  // The last opaque pixel column, in control pixels (the view is at scale 2).
  const QPoint edge = at({90, 70}) - QPoint(1, 0);
  EXPECT_EQ(manip->PageLayerAt(edge.x() + 9, edge.y()), a);
  // 10 pixels past the last opaque column still hits; 11 does not.
  EXPECT_EQ(manip->PageLayerAt(edge.x() + 10, edge.y()), a);
  EXPECT_EQ(manip->PageLayerAt(edge.x() + 11, edge.y()), nullptr);
}

TEST_F(ManipTest, GroupDragIsOneUndoStepForAllMembers) {
  TGR32_CoreLayer* a = addLayer({20, 20, 60, 60});
  TGR32_CoreLayer* b = addLayer({100, 20, 140, 60});
  // c is turned by 30 and still moves with the others.
  TGR32_CoreLayer* c = addLayer({180, 20, 220, 60}, 30);
  click(at({40, 40}));
  click(at({120, 40}), Qt::ShiftModifier);
  click(at({200, 40}), Qt::ShiftModifier);
  ASSERT_EQ(group().GetLayerCount(), 3);
  // Pressing on b and dragging 20 units down moves all three members by (0, 20).
  drag(at({120, 40}), at({120, 60}));
  expectRectNear(a->Location(), {20, 40, 60, 80}, "a");
  expectRectNear(b->Location(), {100, 40, 140, 80}, "b");
  expectRectNear(c->Location(), {180, 40, 220, 80}, "c");
  EXPECT_EQ(group().GetLayerCount(), 3) << "the group stays selected";
  EXPECT_EQ(history().NoteCount(), 1);
  // One undo puts every member back.
  project->Undo();
  expectRectNear(a->Location(), {20, 20, 60, 60}, "a back");
  expectRectNear(c->Location(), {180, 20, 220, 60}, "c back");
  // A press on a corner marker moves nothing.
  const QPoint corner = at({60, 60});
  drag(corner, corner + QPoint(30, 30));
  expectRectNear(a->Location(), {20, 20, 60, 60}, "corner press");
}

TEST_F(ManipTest, GroupWithALockedMemberDoesNotMove) {
  TGR32_CoreLayer* a = addLayer({20, 20, 60, 60});
  TGR32_CoreLayer* b = addLayer({100, 20, 140, 60});
  // Locking records a note, hence the Clear.
  b->SetLock(true);
  history().Clear();
  click(at({40, 40}));
  click(at({120, 40}), Qt::ShiftModifier);
  press(at({40, 40}));
  move(at({40, 60}));
  // A group with any locked member shows the plural lock hint and moves none of its members.
  EXPECT_EQ(manip->Hint(), EngineTexts().LayersLockHint);
  release(at({40, 60}));
  expectRectNear(a->Location(), {20, 20, 60, 60}, "unlocked member stays too");
  EXPECT_EQ(history().NoteCount(), 0);
  // Centring and aligning are refused as well, leaving no notes.
  group().Centered(tglcmAbsolute);
  group().Aligned(tglamRight);
  EXPECT_EQ(history().NoteCount(), 0) << "commands are blocked as well";
}

// A group move after an align is undone back to the aligned places, not to where the members
// stood when they joined.
TEST_F(ManipTest, GroupMoveAfterAlignUndoesToTheAlignedPlaces) {
  TGR32_CoreLayer* a = addLayer({20, 20, 60, 60});
  TGR32_CoreLayer* b = addLayer({100, 40, 140, 80});
  click(at({40, 40}));
  click(at({120, 60}), Qt::ShiftModifier);
  // Aligning the tops brings b's top up to a's top at 20, as one note.
  group().Aligned(tglamTop);
  expectRectNear(b->Location(), {100, 20, 140, 60}, "aligned");
  EXPECT_EQ(history().NoteCount(), 1);
  // A 10-unit move to the right after the align.
  drag(at({40, 40}), at({50, 40}));
  expectRectNear(b->Location(), {110, 20, 150, 60}, "moved");
  // The first undo returns both members to their aligned places, the second undoes the align
  // itself.
  project->Undo();
  expectRectNear(a->Location(), {20, 20, 60, 60}, "a at its aligned place");
  expectRectNear(b->Location(), {100, 20, 140, 60}, "b at its aligned place");
  project->Undo();
  expectRectNear(b->Location(), {100, 40, 140, 80}, "before the align");
}

TEST_F(ManipTest, GroupCentringIsOneStepAndKeepsTheGap) {
  TGR32_CoreLayer* a = addLayer({10, 20, 30, 40});
  TGR32_CoreLayer* b = addLayer({50, 60, 70, 80});
  click(at({20, 30}));
  click(at({60, 70}), Qt::ShiftModifier);
  group().Centered(tglcmHorizontal);
  // Horizontal centring moves the pair's bounds 10..70, centred at 40, onto the page's centre.
  const float shift = pageSize().X / 2 - 40;
  expectRectNear(a->Location(), {10 + shift, 20, 30 + shift, 40}, "a");
  expectRectNear(b->Location(), {50 + shift, 60, 70 + shift, 80}, "b");
  EXPECT_EQ(history().NoteCount(), 1);
  project->Undo();
  expectRectNear(a->Location(), {10, 20, 30, 40}, "undone");
}

TEST_F(ManipTest, EnvironmentReachesEveryManipulator) {
  TManipulatorEnvironment env;
  env.Select.Enable = true;
  // A step of 0.001 is read back as 15.
  env.Layer.AngleStep = 0.001f;  // clamped
  env.Layer.SecondaryDragMode = tldmCenter;
  env.GroupLayer.RefreshDrag = false;
  env.Shape.Handles = tshCenter;
  manip->ApplyEnvironment(env);
  const TManipulatorEnvironment back = manip->Environment();
  EXPECT_TRUE(back.Select.Enable);
  EXPECT_FLOAT_EQ(back.Layer.AngleStep, 15);
  EXPECT_EQ(back.Layer.SecondaryDragMode, tldmCenter);
  EXPECT_FALSE(back.GroupLayer.RefreshDrag);
  EXPECT_EQ(back.Shape.Handles, tshCenter);
}

// Without live refresh the group's members stay put while dragging; the release moves them.
TEST_F(ManipTest, GroupMoveWithoutLiveRefreshAppliesTheOffsetOnRelease) {
  // Set before the group forms, so every drag of this test is applied only at the release.
  group().SetRefreshDrag(false);
  TGR32_CoreLayer* a = addLayer({20, 20, 60, 60});
  TGR32_CoreLayer* b = addLayer({100, 20, 140, 60});
  click(at({40, 40}));
  click(at({120, 40}), Qt::ShiftModifier);
  press(at({40, 40}));
  move(at({40, 60}));
  expectRectNear(a->Location(), {20, 20, 60, 60}, "not live");
  release(at({40, 60}));
  expectRectNear(a->Location(), {20, 40, 60, 80}, "moved on release");
  expectRectNear(b->Location(), {100, 40, 140, 80}, "b too");
  EXPECT_EQ(history().NoteCount(), 1);
}

TEST_F(ManipTest, GridIsOffAsShippedAndAlignsWhenEnabled) {
  // Grid steps from the page size and the grid's size setting.
  const std::optional<TGridSteps> steps = GridSteps(pageSize().X, pageSize().Y, manip->Grid().Size());
  ASSERT_TRUE(steps);
  // One unit off the first grid lines.
  const TFloatRect r{steps->StepX + 1, steps->StepY - 1, steps->StepX + 41, steps->StepY + 39};
  // As shipped the grid is off, and Align returns the rectangle unchanged.
  expectRectNear(manip->Grid().Align(r, true, 0), r, "disabled");
  manip->Grid().SetEnable(true);
  const TFloatRect aligned = manip->Grid().Align(r, true, 0);
  // With the grid on, a move pulls the edges onto the lines while keeping the 40-unit size.
  expectRectNear(aligned, {steps->StepX, steps->StepY, steps->StepX + 40, steps->StepY + 40}, "on the lines");
}

TEST_F(ManipTest, ShapeEditorMovesOnePointAndHandsTheShapeOver) {
  TShapePoints outline;
  // Coordinates are shifted left by 16; the second point (50 << 16, 10 << 16) is the one the press
  // at control pixel (50, 10) grabs.
  outline.Figures = {{QPoint(10 << 16, 10 << 16), QPoint(50 << 16, 10 << 16), QPoint(30 << 16, 40 << 16)}};
  outline.Rect = {0, 0, 60, 60};
  TShapePoints assigned;
  // The callback gets the edited shape when the release hands it over.
  manip->Shape().SetShape(&outline, [&](const TShapePoints& s) { assigned = s; });
  EXPECT_TRUE(manip->Shape().Visible());
  press(QPoint(50, 10));
  EXPECT_EQ(manip->Shape().DragState(), tsdsMovePoint);
  EXPECT_EQ(manip->Shape().DragPointIndex(), 1);
  move(QPoint(55, 12));
  release(QPoint(55, 12));
  ASSERT_EQ(assigned.Figures.size(), 1u);
  // The moved point comes back at the release position in the same shifted form.
  EXPECT_EQ(assigned.Figures[0][1], QPoint(55 << 16, 12 << 16));
  // A null shape hides the editor.
  manip->Shape().SetShape(nullptr);
  EXPECT_FALSE(manip->Shape().Visible());
}

// Painting draws the frame and its handles on the view's buffer.
TEST_F(ManipTest, FramePaintsHandlesWithTheMarkerPictures) {
  auto look = std::make_shared<TGR32_ManipulatorLook>();
  QImage marker(7, 7, QImage::Format_ARGB32);
  marker.fill(QColor(0, 0, 255));
  // Every marker picture is the same 7 by 7 blue square, so any handle paints blue.
  for (int i = 0; i < look::kMarkerPictureCount; ++i) look->Enabled[size_t(i)] = marker;
  manip->SetLook(look);
  addLayer({20, 60, 120, 110});
  click(at({60, 80}));
  QImage buffer(surface.size.Width, surface.size.Height, QImage::Format_ARGB32);
  buffer.fill(Qt::white);
  manip->Paint(buffer);
  const QPoint br = handle(TFrameHandle::BR);
  // The centre pixel of the bottom-right and the rotate handles is painted with the picture.
  EXPECT_EQ(QColor(buffer.pixel(br)), QColor(0, 0, 255));
  const QPoint rotate = handle(TFrameHandle::Rotate);
  EXPECT_EQ(QColor(buffer.pixel(rotate)), QColor(0, 0, 255));
  // The hit square follows the picture: 7 pixels either side.
  EXPECT_EQ(frame().GetDragState(br.x() + 6, br.y() + 6).State, tldsSizeBR);
}

TEST_F(ManipTest, EnvironmentSectionsWriteAndReadEveryGroup) {
  TTransformLayerSettings s = frame().Settings();
  s.MagnetMode = 2;
  s.AngleStep = 45;
  frame().ApplySettings(s);
  // Non-default values in two groups, so the round trip carries real changes.
  group().SetCropped(true);
  SonTag root(QStringLiteral("TGR32_ZebProjectView"));
  for (const auto& section : manip->EnvironmentSections()) section.Save(root.addChild(section.ClassName));
  // One section for each group the environment holds: select, layer, group layer and shape.
  ASSERT_EQ(root.childCount(), 4);

  // A separate project and stack read the sections back, and the two environments must compare
  // equal.
  TGR32_CoreProject other;
  TGR32_ProjectManipulators read(other);
  for (const auto& section : read.EnvironmentSections())
    if (const SonTag* tag = root.find(section.ClassName)) section.Load(*tag);
  EXPECT_EQ(read.Environment(), manip->Environment());

  // A malformed value stops the reading; what came before it is applied all the same.
  SonTag broken(envtag::TransformLayer);
  broken.addChild(QStringLiteral("AngleNoise"), QStringLiteral("4"));
  broken.addChild(QStringLiteral("AngleStep"), QStringLiteral("x"));
  // The valid AngleNoise comes before the malformed AngleStep, so it is applied before the load
  // throws.
  EXPECT_THROW(read.EnvironmentSections()[1].Load(broken), EConvertError);
  EXPECT_FLOAT_EQ(read.Layer().Settings().AngleNoise, 4);
}

TEST_F(ManipTest, ContextMenuFollowsTheSelection) {
  addLayer({20, 20, 60, 60});
  addLayer({100, 20, 140, 60});
  // The popup kind follows the selection: none, one selected layer, then a group.
  EXPECT_EQ(ChooseProjectPopup(*project), TProjectPopup::NoLayers);
  click(at({40, 40}));
  EXPECT_EQ(ChooseProjectPopup(*project), TProjectPopup::SingleLayer);
  click(at({120, 40}), Qt::ShiftModifier);
  EXPECT_EQ(ChooseProjectPopup(*project), TProjectPopup::Group);
}

// A right press on an unselected layer selects it only when no menu takes the press (the view
// pops the menu up instead); on a selected layer it keeps the selection as it is.
TEST_F(ManipTest, RightPressOnASelectedLayerKeepsTheGroup) {
  TGR32_CoreLayer* a = addLayer({20, 20, 60, 60});
  TGR32_CoreLayer* b = addLayer({100, 20, 140, 60});
  click(at({40, 40}));
  click(at({120, 40}), Qt::ShiftModifier);
  // A right press and release on a member leave the group as it is.
  press(at({120, 40}), {}, Qt::RightButton);
  release(at({120, 40}), {}, Qt::RightButton);
  EXPECT_EQ(project->GroupLayers(), (QList<TGR32_CoreLayer*>{a, b}));
}

TEST_F(ManipTest, EmptyGroupIsInvisibleAndIgnoresCommands) {
  addLayer({20, 20, 60, 60});
  // With no members the group stays hidden, and its commands record nothing.
  EXPECT_FALSE(group().Visible());
  group().Centered(tglcmAbsolute);
  group().Aligned(tglamMaxWidth);
  EXPECT_EQ(history().NoteCount(), 0);
}

// Without the bottom-left corner bit, exactly its markers and the two frame lines ending there
// are left out.
TEST_F(ManipTest, GroupPaintOmitsTheMissingCorner) {
  auto look = std::make_shared<TGR32_ManipulatorLook>();
  QImage marker(5, 5, QImage::Format_ARGB32);
  marker.fill(QColor(0, 0, 255));
  for (int i = 0; i < look::kMarkerPictureCount; ++i) look->Enabled[size_t(i)] = marker;
  look->Stipples[size_t(look::MarkerStipple::TransformGroupLayer)] = {{0xFF00FF00u}, 1, 0};
  manip->SetLook(look);
  addLayer({20, 20, 60, 60});
  addLayer({100, 20, 140, 60});
  click(at({40, 40}));
  click(at({120, 40}), Qt::ShiftModifier);
  // Only the bottom-left corner bit is taken away from the handles.
  group().SetHandles(kAllTransformGroupLayerHandles & ~tglhBLCorner);
  QImage buffer(surface.size.Width, surface.size.Height, QImage::Format_ARGB32);
  buffer.fill(Qt::white);
  manip->Paint(buffer);
  // Samples the buffer at the control pixel of a page point.
  const auto colour = [&](TFloatPoint p) { return QColor(buffer.pixel(at(p))); };
  EXPECT_EQ(colour({20, 20}), QColor(0, 0, 255)) << "top-left marker";
  // Removing the corner drops its marker and both lines that end at it, while the top and right
  // lines still paint.
  EXPECT_EQ(colour({20, 60}), QColor(Qt::white)) << "no bottom-left marker";
  EXPECT_EQ(colour({40, 20}), QColor(0, 255, 0)) << "top line";
  EXPECT_EQ(colour({60, 40}), QColor(0, 255, 0)) << "right line";
  EXPECT_EQ(colour({40, 60}), QColor(Qt::white)) << "no bottom line";
  EXPECT_EQ(colour({20, 40}), QColor(Qt::white)) << "no left line";
}
