/*
 * Implements the single-layer manipulator's gesture cycle. MouseDown fixes the start: it copies
 * the layer's frame into FPosition and FLocation, stores its angle and location as the layer's
 * save state, and sets fast rebuild or sub-move moving mode. Each MouseMove runs dragStep, which
 * computes a page-unit delta and hands it to stepFrame or stepRotation, then applyLive writes the
 * result into the layer with history suspended. MouseUp runs release, which rolls the layer back
 * to the save state and writes the final values inside one history change. live() guards every use
 * of the layer pointer against the active page.
 */
#include "engine/manip/TransformLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/EngineTexts.h"
#include "engine/Geometry.h"
#include "engine/History.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/AngleRules.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/ResizeRules.h"
#include "engine/manip/SubMoveRules.h"
#include "engine/manip/TransformClient.h"
#include "engine/manip/TransformGrid.h"

namespace larime {

// Three parallel lists with one entry per candidate layer, all at the same index. Snap results
// (WidthMatches, HeightMatches, Contour, Matched) return these indices, which then address Layers.
struct TGR32_TransformLayer::Candidates {
  std::vector<TGR32_CoreLayer*> Layers;
  std::vector<TSnapCandidate> Snap;
  std::vector<float> Angles;
};

namespace {

// Resets a flag when the scope ends, whichever way it ends.
struct FlagScope {
  // Wraps FApplying for each live write and for the release, so the flag cannot stay set after an
  // early exit.
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

// Moves both corners by d, so the size is unchanged: {0,0,10,5} shifted by (2,3) gives {2,3,12,8}.
TFloatRect shifted(TFloatRect r, TFloatPoint d) { return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y}; }

// Picks each handle's marker picture, whose size later sets that handle's hit square. Rotate, and
// any value not listed, falls through to the rotate picture.
look::MarkerPicture pictureOf(TFrameHandle h) {
  switch (h) {
    case TFrameHandle::TL:
      return look::MarkerPicture::TransformLayerCornerTL;
    case TFrameHandle::TR:
      return look::MarkerPicture::TransformLayerCornerTR;
    case TFrameHandle::BR:
      return look::MarkerPicture::TransformLayerCornerBR;
    case TFrameHandle::BL:
      return look::MarkerPicture::TransformLayerCornerBL;
    case TFrameHandle::T:
      return look::MarkerPicture::TransformLayerSideT;
    case TFrameHandle::R:
      return look::MarkerPicture::TransformLayerSideR;
    case TFrameHandle::B:
      return look::MarkerPicture::TransformLayerSideB;
    case TFrameHandle::L:
      return look::MarkerPicture::TransformLayerSideL;
    case TFrameHandle::Center:
      return look::MarkerPicture::TransformLayerSubMove;
    case TFrameHandle::Rotate:
      break;
  }
  return look::MarkerPicture::TransformLayerRotate;
}

}  // namespace

TGR32_TransformLayer::TGR32_TransformLayer(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {}

TGR32_TransformLayer::~TGR32_TransformLayer() = default;

TGR32_CoreLayer* TGR32_TransformLayer::Layer() const { return live(); }

// The layer only while it still lies on the active page: a layer freed behind our back is never
// dereferenced (the test compares addresses only).
TGR32_CoreLayer* TGR32_TransformLayer::live() const {
  if (!FLayer) return nullptr;
  const TGR32_CorePage* page = ActivePage();
  // Without an active page the result is null, so every caller treats the layer as gone.
  return page && page->Layers().IndexOf(FLayer) >= 0 ? FLayer : nullptr;
}

// Only acts on the tracked layer. Unlike detach it does not touch the layer at all; it just drops
// the pointer, ends any gesture and hides the frame.
void TGR32_TransformLayer::ForgetLayer(TGR32_CoreLayer* Layer) {
  if (Layer != FLayer) return;
  FLayer = nullptr;
  FIsDrag = FIsRotate = false;
  FDragState = tldsNone;
  SetVisible(false);
}

// Undoes what take and MouseDown switched on, but only while the layer is still on the page. A
// layer already gone is never dereferenced.
void TGR32_TransformLayer::detach() {
  if (TGR32_CoreLayer* old = live()) {
    old->SetFastRebuild(false);
    if (auto* photo = dynamic_cast<TGR32_SubMoveTarget*>(old)) photo->SetSubMoveMode(false);
  }
  FLayer = nullptr;
  FIsDrag = false;
}

void TGR32_TransformLayer::take(TGR32_CoreLayer* Layer) {
  FLayer = Layer;
  if (auto* photo = dynamic_cast<TGR32_SubMoveTarget*>(Layer)) photo->SetSubMoveMode(true);
}

// A plain move does not count as work, so a new selection does replace the layer during a move.
void TGR32_TransformLayer::SetLayer(TGR32_CoreLayer* Layer) {
  BringToFront();
  if (Layer != FLayer) {
    // A resize, rotation or sub-move in progress keeps its layer.
    if (IsWork()) return;
    detach();
    if (Layer) take(Layer);
  }
  if (TGR32_CoreLayer* layer = live()) {
    const TFloatRect& location = layer->Location();
    // The proportion is only taken from a frame with positive width and height. A degenerate frame
    // keeps the previous proportion.
    if (location.width() > 0 && location.height() > 0) FProportion = *ProportionOf(location);
    // During a gesture the layer is in fast rebuild, so its change reports do not overwrite the
    // start that MouseDown saved and release rolls back to.
    if (!layer->FastRebuild()) layer->SetSaveState(layer->Angle(), location);
    FPosition = FLocation = location;
    FAngle = layer->Angle();
  }
  // The frame is shown only for a live layer that is itself visible.
  SetVisible(live() && live()->Visible());
  Changed();
}

bool TGR32_TransformLayer::IsWork() const {
  // A move does not count here, but a resize, a sub-move or a rotation does, so SetLayer will not
  // switch layers in the middle of one.
  return FIsRotate || (FIsDrag && FDragState != tldsMove && FDragState != tldsNone);
}

TFrameHandleLayout TGR32_TransformLayer::Build() const {
  return LayoutFrameHandles(FLocation, FAngle, View(), FSettings.RotateOffset, FSettings.GuideLength);
}

bool TGR32_TransformLayer::SubMoveAvailable() const {
  const auto* photo = dynamic_cast<const TGR32_SubMoveTarget*>(live());
  return photo && photo->SubMoveHasPicture() && IsPhotoCropped(photo->SubMoveCropRect());
}

// The centre handle is skipped. For the rotate handle, when it is enabled, a negative offset
// counts as 0. Example: half sizes of 6 and a RotateOffset of 20 give a reach of 26, so ceil(26)+1
// returns 27.
int TGR32_TransformLayer::HandleReach() const {
  const TFrameHitInput in = hitInput();
  float reach = 0;
  for (int i = 0; i < kFrameHandleCount; ++i) {
    const TFrameHandle h = TFrameHandle(i);
    if (h == TFrameHandle::Center) continue;
    const float half = in.HalfSizes[size_t(i)];
    reach = std::max(reach, h == TFrameHandle::Rotate && (FSettings.Handles & tlhRotate)
                                ? std::max(0.0f, FSettings.RotateOffset) + half
                                : half);
  }
  return int(std::ceil(reach)) + 1;
}

// Half sizes come from the pictures in their enabled or locked look, so the hit squares match what
// is drawn. The rotate handle passes 0.5 where every other handle passes 1.0.
TFrameHitInput TGR32_TransformLayer::hitInput() const {
  TFrameHitInput in;
  in.Layout = Build();
  const bool enabled = !(live() && live()->Lock());
  for (int i = 0; i < kFrameHandleCount; ++i) {
    const TFrameHandle h = TFrameHandle(i);
    const QImage& picture = Look().Picture(pictureOf(h), enabled);
    in.HalfSizes[size_t(i)] =
        HandleHitHalfSize(picture.width(), picture.height(), h == TFrameHandle::Rotate ? 0.5f : 1.0f);
  }
  in.Handles = FSettings.Handles;
  in.SubMoveAvailable = SubMoveAvailable();
  in.Angle = FAngle;
  return in;
}

TFrameHit TGR32_TransformLayer::GetDragState(int X, int Y) const {
  // With no live layer this returns a default TFrameHit.
  if (!live()) return {};
  return HitTestFrame(hitInput(), X, Y);
}

// The cursor is set only on a hit, leaving the cursor to other manipulators otherwise.
bool TGR32_TransformLayer::HitTest(int X, int Y) {
  if (!Visible()) return false;
  const TFrameHit hit = GetDragState(X, Y);
  if (hit.State == tldsNone) return false;
  Owner().SetCursor(hit.Cursor);
  return true;
}

// Clears the guides and every layer's highlight on the active page, not just the ones outlined by
// the last step.
void TGR32_TransformLayer::clearHighlights() {
  FGuides = {};
  if (TGR32_CorePage* page = ActivePage()) {
    TGR32_LayerCollection& layers = page->Layers();
    for (int i = 0; i < layers.Count(); ++i) layers.Item(i)->SetHighlight(0);
  }
}

void TGR32_TransformLayer::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  TGR32_CoreLayer* layer = live();
  if (!Visible() || !layer) return;
  // Highlights are cleared for any button, but only the left button starts a gesture.
  clearHighlights();
  if (Button != Qt::LeftButton) return;
  FMouseShift = {float(X), float(Y)};
  FDragState = GetDragState(X, Y).State;
  if (FDragState == tldsNone) return;
  FIsRotate = FDragState == tldsRotate;
  FIsDrag = !FIsRotate;
  // The gesture starts from the layer as it is now; its start is what the release records from.
  FPosition = FLocation = layer->Location();
  FAngle = layer->Angle();
  if (const auto p = ProportionOf(FLocation)) FProportion = *p;
  // This start is what release restores, with history suspended, before it records the final state
  // as one change.
  layer->SetSaveState(layer->Angle(), layer->Location());
  auto* photo = dynamic_cast<TGR32_SubMoveTarget*>(layer);
  if (FDragState == tldsSubMove && photo)
    photo->SetSubMoveModeMoving(true);
  else
    layer->SetFastRebuild(true);
  Changed();
}

void TGR32_TransformLayer::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
  if (FIsDrag || FIsRotate) dragStep(X, Y);
}

void TGR32_TransformLayer::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  if (Button == Qt::LeftButton) release();
}

// MagnetMode 1 snaps to every layer, 2 only to picture and text layers, and any other value to
// none.
bool TGR32_TransformLayer::magnetFor(const TGR32_CoreLayer* Layer) const {
  switch (FSettings.MagnetMode) {
    case 1:
      return true;
    case 2:
      return Layer->IsPictureLayer() || Layer->ClassName() == classname::TextLayer;
    default:
      return false;
  }
}

TGR32_TransformLayer::Candidates TGR32_TransformLayer::snapCandidates() const {
  Candidates c;
  const TGR32_CorePage* page = ActivePage();
  if (!page) return c;
  const TGR32_LayerCollection& layers = page->Layers();
  for (int i = 0; i < layers.Count(); ++i) {
    TGR32_CoreLayer* layer = layers.Item(i);
    // Leaves out the manipulated layer and any deleted, hidden or non-magnet layer, so snapping
    // never targets the frame itself.
    if (layer == FLayer || layer->Deleted() || !layer->Visible() || !magnetFor(layer)) continue;
    c.Layers.push_back(layer);
    c.Snap.push_back({FrameCorners(layer->Location(), layer->Angle()), layer->Angle(),
                      RotatedBounds(layer->Location(), layer->Angle())});
    c.Angles.push_back(layer->Angle());
  }
  return c;
}

// Builds a frame in a fixed order: the raw resize, then the minimum size unless flipping is
// allowed, then the client's own hook or the minimum-size enlargement, then the fixed opposite
// handle. Its inputs are the settings, the drag state and mode, the angle and its arguments, so
// SnapResize can replay it with other deltas.
TFloatRect TGR32_TransformLayer::resizedFrame(const TFloatRect& Base, TFloatPoint Local, TFloatPoint Proportion) const {
  const TResizeStep step = ApplyResize(Base, FDragState, FDragMode, Local, Proportion);
  TFloatRect r = step.Rect;
  if (!FSettings.Fliped) r = KeepMinimumSize(Base, r, FSettings.MinSize, IsProportionalMode(FDragMode, FDragState));
  if (auto* client = dynamic_cast<TGR32_TransformClient*>(FLayer))
    client->OnResize(r, Base, FDragState, FSettings.MinSize, FSettings.Fliped);
  else if (!FSettings.Fliped)
    r = EnlargeToMinimumSize(r, FSettings.MinSize);
  // The opposite handle keeps its place on screen while a turned frame changes size.
  if (step.Aligned) r = KeepHandleFixed(Base, r, FAngle, *step.Aligned);
  return r;
}

void TGR32_TransformLayer::dragStep(int X, int Y) {
  TGR32_CoreLayer* layer = live();
  TGR32_CorePage* page = ActivePage();
  if (!Visible() || !layer || !page) return;
  // A locked layer stops the step here and shows a hint instead of moving.
  if (!(FCanMove || FDragState == tldsSubMove)) return;
  if (layer->Lock()) {
    Owner().SetHint(EngineTexts().LayerLockHint);
    return;
  }
  const TViewMapping view = View();
  const bool snapping = FSettings.MagnetMode != 0 && magnetFor(layer);
  TFloatPoint pointer{float(X), float(Y)};
  // Only a side or corner drag has its pointer confined to the page. The page and the frame are
  // converted to control pixels so that confinement can work in pointer space.
  if (!FSettings.OutOfPage && EdgeCodeOf(FDragState) != 0) {
    const TIntSize size = page->GetSize();
    const TFloatPoint p0 = view.ToControl({0, 0}), p1 = view.ToControl({float(size.Width), float(size.Height)});
    const TFloatPoint f0 = view.ToControl({FLocation.Left, FLocation.Top});
    const TFloatPoint f1 = view.ToControl({FLocation.Right, FLocation.Bottom});
    const TPointerConfinement c =
        ConfinePointer(pointer, FMouseShift, FDragMode, {p0.X, p0.Y, p1.X, p1.Y}, {f0.X, f0.Y, f1.X, f1.Y});
    pointer = c.Pointer;
    FMouseShift = c.MouseShift;
  }
  // The delta is in page units: at scale 2, a 10-pixel pointer move gives 5. A zero scale is
  // treated as 1.
  const float sx = view.Scale.X != 0 ? view.Scale.X : 1, sy = view.Scale.Y != 0 ? view.Scale.Y : 1;
  const TFloatPoint delta{(pointer.X - FMouseShift.X) / sx, (pointer.Y - FMouseShift.Y) / sy};
  // With no movement the step returns before clearing highlights or writing the layer.
  if (delta.X == 0 && delta.Y == 0) return;
  clearHighlights();
  Candidates targets;
  if (snapping) targets = snapCandidates();
  TFloatPoint next = pointer;
  if (FIsDrag) stepFrame(LocalDelta(delta, FAngle), delta, targets, snapping);
  if (FIsRotate) stepRotation(pointer, targets, snapping, next);
  applyLive();
  // Usually this is the pointer. After an angle step it is the rotate handle at the stepped angle.
  FMouseShift = next;
  Changed();
}

// FPosition holds the unsnapped frame and each step builds on it; FLocation is the grid-aligned
// and snapped frame that is shown. Snapping therefore never accumulates: the next step starts
// again from FPosition.
void TGR32_TransformLayer::stepFrame(TFloatPoint Local, TFloatPoint Delta, const Candidates& Targets, bool Snapping) {
  TGR32_CoreLayer* layer = FLayer;
  const TIntSize size = ActivePage()->GetSize();
  const TFloatPoint pageSize{float(size.Width), float(size.Height)};
  const TFloatRect base = FPosition;
  const TFloatPoint proportion = FProportion;
  const bool sizing = EdgeCodeOf(FDragState) != 0;
  TFloatRect r = base;
  if (FDragState == tldsMove) {
    r = shifted(base, Delta);
  } else if (FDragState == tldsSubMove) {
    // A sub-move changes only the picture offset, written directly with history suspended, and the
    // frame stays at base.
    if (auto* photo = dynamic_cast<TGR32_SubMoveTarget*>(layer)) {
      TGR32_HistorySuspend suspend(Project().History());
      FlagScope applying(FApplying);
      photo->SetSubMoveOffset(
          SubMoveOffsetAfterStep(photo->SubMoveOffset(), Local, photo->SubMoveCropRect(), layer->Location()));
    }
  } else if (sizing) {
    r = resizedFrame(base, Local, proportion);
  }
  if (const auto p = ProportionOf(r)) FProportion = *p;
  bool confined = false;
  if (!FSettings.OutOfPage) {
    // Confinement uses the pre-step frame so it can tell which edges the step pushed off the page.
    const TPageConfinement c = ConfineToPage(base, r, FDragState, FDragMode, pageSize);
    r = c.Rect;
    confined = c.Changed;
  }
  FPosition = r;

  TFloatRect shown = Owner().Grid().Align(r, FDragState == tldsMove, FAngle);
  if (Snapping && FDragState == tldsMove) {
    const TMoveSnap s = SnapMove(FrameCorners(shown, FAngle), FAngle, pageSize, Targets.Snap,
                                 {FMagnetDistance / View().Scale.X, FMagnetDistance / View().Scale.Y});
    if (s.Snapped) {
      shown = shifted(shown, s.Shift);
      FGuides = s;
    }
  } else if (Snapping && sizing && !confined) {
    // The solve replays this step with other deltas, from the same start.
    TResizeSnapInput in;
    in.FrameForDelta = [&](TFloatPoint d) { return resizedFrame(base, d, proportion); };
    in.Delta = Local;
    in.Angle = FAngle;
    in.State = FDragState;
    in.PageSize = pageSize;
    in.Candidates = Targets.Snap;
    in.Threshold = {FMagnetDistance / View().Scale.X, FMagnetDistance / View().Scale.Y};
    in.BySize = FSettings.MagnetBySizeEnabled;
    const TResizeSnap s = SnapResize(in);
    // Unless OutOfPage is set, a snapped frame is used only when it lies inside the page.
    // Size-match highlights are set either way.
    if (s.Snapped && (FSettings.OutOfPage || InsidePage(s.Rect, pageSize))) {
      shown = s.Rect;
      FGuides = s;
    }
    for (const int i : s.WidthMatches)
      Targets.Layers[size_t(i)]->SetHighlight(Targets.Layers[size_t(i)]->Highlight() | hlContour | hlWidth);
    for (const int i : s.HeightMatches)
      Targets.Layers[size_t(i)]->SetHighlight(Targets.Layers[size_t(i)]->Highlight() | hlContour | hlHeight);
    quint8 own = layer->Highlight();
    if (s.OwnWidth) own |= hlWidth;
    if (s.OwnHeight) own |= hlHeight;
    layer->SetHighlight(own);
  }
  // FGuides was reset by clearHighlights at the start of this step, so only this step's contour
  // matches are outlined.
  for (const int i : FGuides.Contour)
    Targets.Layers[size_t(i)]->SetHighlight(Targets.Layers[size_t(i)]->Highlight() | hlContour);
  FLocation = shown;
}

void TGR32_TransformLayer::stepRotation(TFloatPoint Pointer, const Candidates& Targets, bool Snapping,
                                        TFloatPoint& NextShift) {
  const TFrameHandleLayout layout = Build();
  // The angle is found from the rotate and centre handles of the current frame and the pointer.
  float angle = RotateDragAngle(FAngle, layout[TFrameHandle::Rotate], layout[TFrameHandle::Center], Pointer);
  if (const std::optional<float> stepped = SnapAngleToStep(angle, FSettings.AngleStep, FSettings.AngleNoise)) {
    angle = *stepped;
    NextShift = LayoutFrameHandles(FLocation, angle, View(), FSettings.RotateOffset, 0)[TFrameHandle::Rotate];
  }
  if (Snapping) {
    const TAngleMagnetResult m = AngleMagnet(angle, Targets.Angles);
    if (m.Snapped) {
      angle = m.Angle;
      // The guides become two lines through the frame centre, along the snapped angle's turned
      // axes.
      FGuides.Snapped = FGuides.UsePoint = FGuides.UseLine0 = FGuides.UseLine1 = true;
      FGuides.Point = FLocation.center();
      FGuides.Dir0 = RotatePoint({0, 1}, angle);
      FGuides.Dir1 = RotatePoint({1, 0}, angle);
      for (const int i : m.Matched)
        Targets.Layers[size_t(i)]->SetHighlight(Targets.Layers[size_t(i)]->Highlight() | hlContour);
    }
  }
  // The client gets the old and the new angle before FAngle changes.
  if (auto* client = dynamic_cast<TGR32_TransformClient*>(FLayer)) client->OnRotate(FAngle, angle);
  FAngle = angle;
}

void TGR32_TransformLayer::applyLive() {
  TGR32_CoreLayer* layer = FLayer;
  // With neither refresh setting the layer is not touched until release; only the frame moves.
  if (!FSettings.RefreshRotate && !FSettings.RefreshDrag) return;
  TGR32_HistorySuspend suspend(Project().History());
  FlagScope applying(FApplying);
  if (FSettings.RefreshRotate) layer->SetAngle(FAngle);
  if (FSettings.RefreshDrag) layer->SetLocation(FLocation);
}

// The Reset guard's destructor runs on every exit, including the early return, so the gesture
// state, highlights and repaint are always reset.
void TGR32_TransformLayer::release() {
  TGR32_CoreLayer* layer = live();
  const TGR32_TransformLayerDragState state = FDragState;
  struct Reset {
    TGR32_TransformLayer& self;
    ~Reset() {
      self.FIsDrag = self.FIsRotate = false;
      self.FDragState = tldsNone;
      self.clearHighlights();
      self.Changed();
    }
  } reset{*this};
  if (!layer || state == tldsNone) return;
  TProjectUpdateScope update(&Project());
  TGR32_History* history = Project().History();
  auto* photo = state == tldsSubMove ? dynamic_cast<TGR32_SubMoveTarget*>(layer) : nullptr;
  {
    TGR32_HistorySuspend suspend(history);
    FlagScope applying(FApplying);
    // The live writes are rolled back with history suspended, so the recorded change runs from the
    // gesture's start to its end.
    if (FSettings.RefreshRotate) layer->SetAngle(layer->SaveAngle());
    if (FSettings.RefreshDrag) layer->SetLocation(layer->SaveLocation());
    if (photo) {
      // The sub-move offset is clamped to the crop rect before it is recorded.
      photo->SetSubMoveOffset(ClampSubMoveOffset(photo->SubMoveOffset(), photo->SubMoveCropRect()));
      photo->SetSubMoveModeMoving(false);
    }
  }
  {
    // One compound change: angle, location and offset of one gesture are one undo step.
    TGR32_HistoryChange change(history, layer);
    FlagScope applying(FApplying);
    layer->SetFastRebuild(false);
    layer->SetAngle(FAngle);
    layer->SetLocation(FLocation);
    // The new state becomes the start for the next gesture.
    layer->SetSaveState(layer->Angle(), layer->Location());
    if (photo) photo->SaveSubMoveOffsetInHistory();
  }
  // The frame follows what the layer accepted (a locked layer kept its place).
  FPosition = FLocation = layer->Location();
  FAngle = layer->Angle();
}

void TGR32_TransformLayer::SwapDragMode(bool Swap) {
  FDragMode = Swap ? FSettings.SecondaryDragMode : FSettings.PrimaryDragMode;
}

void TGR32_TransformLayer::SetAngle(float Value) {
  // Only values above 360 are normalised. Equal values do not trigger a repaint.
  if (Value > 360) Value = NormalizeAngle(Value);
  if (Value == FAngle) return;
  FAngle = Value;
  Changed();
}

void TGR32_TransformLayer::ApplySettings(const TTransformLayerSettings& Value) {
  const TTransformLayerSettings s = ClampedTransformLayerSettings(Value);
  // A drag mode in force follows the setting it came from: if it was the old primary mode it
  // becomes the new primary. A mode matching neither old setting is kept.
  if (FDragMode == FSettings.PrimaryDragMode)
    FDragMode = s.PrimaryDragMode;
  else if (FDragMode == FSettings.SecondaryDragMode)
    FDragMode = s.SecondaryDragMode;
  FSettings = s;
  Changed();
}

void TGR32_TransformLayer::SetAngleStep(float Value) {
  // Each setter goes through SetSetting and ApplySettings, so single changes are clamped the same
  // way as a whole settings block.
  SetSetting(&TTransformLayerSettings::AngleStep, Value);
}

void TGR32_TransformLayer::SetAngleNoise(float Value) {
  SetSetting(&TTransformLayerSettings::AngleNoise, Value);
}

void TGR32_TransformLayer::SetPrimaryDragMode(TGR32_TransformLayerDragMode Value) {
  SetSetting(&TTransformLayerSettings::PrimaryDragMode, Value);
}

void TGR32_TransformLayer::SetSecondaryDragMode(TGR32_TransformLayerDragMode Value) {
  SetSetting(&TTransformLayerSettings::SecondaryDragMode, Value);
}

void TGR32_TransformLayer::SetMagnetMode(qint32 Value) {
  SetSetting(&TTransformLayerSettings::MagnetMode, Value);
}

void TGR32_TransformLayer::SetMagnetBySizeEnabled(bool Value) {
  SetSetting(&TTransformLayerSettings::MagnetBySizeEnabled, Value);
}

void TGR32_TransformLayer::SetOutOfPage(bool Value) {
  SetSetting(&TTransformLayerSettings::OutOfPage, Value);
}

void TGR32_TransformLayer::SetFliped(bool Value) {
  SetSetting(&TTransformLayerSettings::Fliped, Value);
}

void TGR32_TransformLayer::SetHandles(TGR32_TransformLayerHandles Value) {
  SetSetting(&TTransformLayerSettings::Handles, Value);
}

void TGR32_TransformLayer::SetMagnetDistance(float Value) {
  // The settings dialog offers 5 to 10 screen pixels.
  FMagnetDistance = std::isfinite(Value) ? std::clamp(Value, 1.0f, 50.0f) : 5.0f;
}

}  // namespace larime
