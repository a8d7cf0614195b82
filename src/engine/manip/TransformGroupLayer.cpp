/*
 * Manipulator for a group of selected layers: it outlines each member with corner markers,
 * hit-tests them, drags them together, and centres or aligns them as one history change. FLayers
 * holds raw pointers, but most uses go through Members(), which keeps only those still in the
 * project's group selection. A drag runs MouseDown, then MouseMove steps, then MouseUp. MouseDown
 * saves each member's place, MouseMove adds each step to FDragOffset and moves the members live
 * only when RefreshDrag is set, and release records the change from the saved places to the final
 * ones.
 */
#include "engine/manip/TransformGroupLayer.h"

#include <QImage>
#include <QPainter>

#include "engine/EngineTexts.h"
#include "engine/Geometry.h"
#include "engine/History.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/FrameHitTest.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/ManipPaint.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/ProjectManipulators.h"

namespace larime {

namespace {

// Moves a rectangle by d without changing its size or orientation.
TFloatRect shifted(TFloatRect r, TFloatPoint d) { return {r.Left + d.X, r.Top + d.Y, r.Right + d.X, r.Bottom + d.Y}; }

// Both tables list the corners in the same clockwise order, so index i names the same corner in
// each, and i and (i + 1) % 4 are neighbours, which Paint uses to draw edges.
constexpr look::MarkerPicture kCornerPictures[4] = {
    look::MarkerPicture::TransformGroupLayerCornerTL, look::MarkerPicture::TransformGroupLayerCornerTR,
    look::MarkerPicture::TransformGroupLayerCornerBR, look::MarkerPicture::TransformGroupLayerCornerBL};
constexpr TGR32_TransformGroupLayerHandle kCornerBits[4] = {tglhTLCorner, tglhTRCorner, tglhBRCorner, tglhBLCorner};

}  // namespace

TGR32_TransformGroupLayer::TGR32_TransformGroupLayer(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {}

QList<TGR32_CoreLayer*> TGR32_TransformGroupLayer::Members() const {
  // Only layers the project still holds in its selection: a member freed behind our back is never
  // dereferenced (the test compares addresses only).
  QList<TGR32_CoreLayer*> members;
  // Filtering by the selection makes every caller of Members ignore layers that were deselected
  // but not yet removed.
  const QList<TGR32_CoreLayer*>& selected = Project().GroupLayers();
  for (TGR32_CoreLayer* layer : FLayers)
    if (selected.contains(layer)) members.append(layer);
  return members;
}

// The manipulator is shown only while at least one live member remains.
void TGR32_TransformGroupLayer::updateVisibility() { SetVisible(!Members().isEmpty()); }

void TGR32_TransformGroupLayer::AddLayer(TGR32_CoreLayer* Layer) {
  // Any change of membership ends a running drag.
  FIsDrag = false;
  BringToFront();
  if (Layer) {
    // Fast rebuild is switched off even for a layer already in the list; a new layer also gets its
    // current angle and place saved as the state a later release starts from.
    Layer->SetFastRebuild(false);
    if (!FLayers.contains(Layer)) {
      FLayers.append(Layer);
      Layer->SetSaveState(Layer->Angle(), Layer->Location());
    }
  }
  updateVisibility();
}

void TGR32_TransformGroupLayer::RemoveLayer(TGR32_CoreLayer* Layer) {
  FIsDrag = false;
  BringToFront();
  const int index = FLayers.indexOf(Layer);
  if (index >= 0) {
    // A layer that has left the selection is removed by address only and never called.
    if (Project().GroupLayers().contains(Layer)) Layer->SetFastRebuild(false);
    FLayers.removeAt(index);
  }
  updateVisibility();
}

void TGR32_TransformGroupLayer::ClearLayers() {
  FIsDrag = false;
  BringToFront();
  // Only live members are reset; the rest are dropped without being touched.
  for (TGR32_CoreLayer* layer : Members()) layer->SetFastRebuild(false);
  FLayers.clear();
  SetVisible(false);
}

void TGR32_TransformGroupLayer::SyncWithSelection() {
  const QList<TGR32_CoreLayer*>& selected = Project().GroupLayers();
  // Members that left the selection may be gone already: drop them by address.
  FLayers.removeIf([&](TGR32_CoreLayer* layer) { return !selected.contains(layer); });
  // An empty selection ends any drag and hides the manipulator.
  if (selected.isEmpty()) {
    FIsDrag = false;
    SetVisible(false);
    return;
  }
  // New layers go through AddLayer, which also saves their state and ends a running drag.
  for (TGR32_CoreLayer* layer : selected)
    if (!FLayers.contains(layer)) AddLayer(layer);
  updateVisibility();
}

bool TGR32_TransformGroupLayer::FindLayer(const TGR32_CoreLayer* Layer) const {
  return Members().contains(const_cast<TGR32_CoreLayer*>(Layer));
}

int TGR32_TransformGroupLayer::GetLayerCount() const { return int(Members().size()); }

bool TGR32_TransformGroupLayer::anyLocked(const QList<TGR32_CoreLayer*>& Members) const {
  for (const TGR32_CoreLayer* layer : Members)
    if (layer->Lock()) return true;
  return false;
}

// One entry per member in the order of Members, so results indexed by position match the members;
// Aligned relies on this.
std::vector<TGroupMember> TGR32_TransformGroupLayer::geometry(const QList<TGR32_CoreLayer*>& Members) const {
  std::vector<TGroupMember> members;
  for (const TGR32_CoreLayer* layer : Members)
    members.push_back({layer->Location(), RotatedBounds(layer->Location(), layer->Angle())});
  return members;
}

// Maps each member's turned corners into control pixels and takes each corner's hit size from the
// marker picture Paint uses for an unlocked layer; HitTestGroup then picks the state and cursor.
TGroupHit TGR32_TransformGroupLayer::GetDragState(int X, int Y) const {
  const TViewMapping view = View();
  std::vector<TGroupHitMember> members;
  for (const TGR32_CoreLayer* layer : Members()) {
    TQuad q = FrameCorners(layer->Location(), layer->Angle());
    for (TFloatPoint& p : q) p = view.ToControl(p);
    members.push_back({q});
  }
  std::array<float, 4> halves{};
  for (int i = 0; i < 4; ++i) {
    const QImage& picture = Look().Picture(kCornerPictures[i], true);
    halves[size_t(i)] = HandleHitHalfSize(picture.width(), picture.height(), 1);
  }
  return HitTestGroup(members, halves, FSettings.Handles, X, Y);
}

bool TGR32_TransformGroupLayer::HitTest(int X, int Y) {
  if (!Visible()) return false;
  const TGroupHit hit = GetDragState(X, Y);
  // Nothing under the pointer: false is returned and no cursor is set.
  if (hit.State == tgldsNone) return false;
  Owner().SetCursor(hit.Cursor);
  return true;
}

void TGR32_TransformGroupLayer::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  if (!Visible()) return;
  if (Button == Qt::LeftButton) {
    // Only a left press on a move hit starts a drag; other hits or buttons just repaint.
    FDragState = GetDragState(X, Y).State;
    if (FDragState == tgldsMove) {
      FIsDrag = true;
      // FMouseShift holds the previous pointer in control pixels, and FDragOffset the total move
      // in page units since the press.
      FMouseShift = {float(X), float(Y)};
      FDragOffset = {0, 0};
      // The move is undone back to where the members are now, whatever commands ran before.
      for (TGR32_CoreLayer* layer : Members()) {
        layer->SetSaveState(layer->Angle(), layer->Location());
        layer->SetFastRebuild(true);
      }
    }
  }
  Changed();
}

void TGR32_TransformGroupLayer::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
  if (!Visible()) return;
  const QList<TGR32_CoreLayer*> members = Members();
  // A locked member blocks every move and shows a hint, even when no drag runs.
  if (anyLocked(members)) {
    Owner().SetHint(EngineTexts().LayersLockHint);
    return;
  }
  if (!FIsDrag) return;
  const TViewMapping view = View();
  // A zero scale is treated as 1 to avoid dividing by zero.
  const float sx = view.Scale.X != 0 ? view.Scale.X : 1, sy = view.Scale.Y != 0 ? view.Scale.Y : 1;
  // The pixel step is turned into page units: 30 pixels at scale 2 is 15.
  const TFloatPoint delta{(X - FMouseShift.X) / sx, (Y - FMouseShift.Y) / sy};
  if (FDragState == tgldsMove) {
    FDragOffset = {FDragOffset.X + delta.X, FDragOffset.Y + delta.Y};
    // With live refresh the members move at each step with history suspended, so only release
    // records the move; without it they stay put and only the offset grows.
    if (FSettings.RefreshDrag) {
      TProjectUpdateScope update(&Project());
      TGR32_HistorySuspend suspend(Project().History());
      for (TGR32_CoreLayer* layer : members) layer->SetLocation(shifted(layer->Location(), delta));
    }
  }
  FMouseShift = {float(X), float(Y)};
  Changed();
}

void TGR32_TransformGroupLayer::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  if (!Visible()) return;
  // Release runs before the drag flags are reset, because it reads them to tell whether a move
  // happened.
  if (Button == Qt::LeftButton) release();
  FIsDrag = false;
  FDragState = tgldsNone;
  Changed();
}

void TGR32_TransformGroupLayer::release() {
  const QList<TGR32_CoreLayer*> members = Members();
  const bool moved = FIsDrag && FDragState == tgldsMove;
  TProjectUpdateScope update(&Project());
  try {
    TGR32_HistoryChange change(Project().History());
    // Target per member: with live refresh the member already stands there. Without it the target
    // is the saved place plus the offset, e.g. saved Left 10 and offset 25 give Left 35. With no
    // move, or any locked member, the current place is kept.
    for (TGR32_CoreLayer* layer : members) {
      // Without live refresh the members still stand at their saved places: the offset moves them now.
      const TFloatRect target = FSettings.RefreshDrag || !moved || anyLocked(members)
                                    ? layer->Location()
                                    : shifted(layer->SaveLocation(), FDragOffset);
      // The live-moved member is first put back to its saved place with history suspended, so the
      // change recorded next runs from the saved place to the target.
      if (FSettings.RefreshDrag) {
        TGR32_HistorySuspend suspend(Project().History());
        layer->SetLocation(layer->SaveLocation());
      }
      layer->SetFastRebuild(false);
      layer->SetLocation(target);
      // The new place becomes the saved state for the next drag.
      layer->SetSaveState(layer->Angle(), layer->Location());
    }
  } catch (const std::exception&) {
    // The change was rolled back; the group stays where it was.
  }
}

void TGR32_TransformGroupLayer::Centered(TGR32_TransformGroupLayerCenteredMode Mode) {
  const QList<TGR32_CoreLayer*> members = Members();
  const TGR32_CorePage* page = ActivePage();
  if (members.isEmpty() || !page || anyLocked(members)) return;
  const TIntSize size = page->GetSize();
  // One shift for the whole group, so the members keep their places relative to each other.
  const TFloatPoint shift = GroupCenteringShift(geometry(members), {float(size.Width), float(size.Height)}, Mode);
  TProjectUpdateScope update(&Project());
  try {
    TGR32_HistoryChange change(Project().History());
    for (TGR32_CoreLayer* layer : members) {
      layer->SetLocation(shifted(layer->Location(), shift));
      layer->SetSaveState(layer->Angle(), layer->Location());
    }
  } catch (const std::exception&) {
    // On failure the rebuild is skipped and only a repaint is requested.
    Changed();
    return;
  }
  Project().RefreshEvent().Rebuild(QStringLiteral("TransformGroupLayer.Centered"));
  Changed();
}

void TGR32_TransformGroupLayer::Aligned(TGR32_TransformGroupLayerAlignedMode Mode) {
  const QList<TGR32_CoreLayer*> members = Members();
  if (members.isEmpty() || anyLocked(members)) return;
  // targets[i] belongs to members[i], since geometry keeps the order of Members.
  const std::vector<TFloatRect> targets = AlignGroup(geometry(members), Mode);
  TProjectUpdateScope update(&Project());
  try {
    TGR32_HistoryChange change(Project().History());
    for (int i = 0; i < members.size(); ++i) {
      members[i]->SetLocation(targets[size_t(i)]);
      members[i]->SetSaveState(members[i]->Angle(), members[i]->Location());
    }
  } catch (const std::exception&) {
    Changed();
    return;
  }
  Project().RefreshEvent().Rebuild(QStringLiteral("TransformGroupLayer.Aligned"));
  Changed();
}

void TGR32_TransformGroupLayer::Paint(QPainter& Painter) {
  if (!Visible()) return;
  const TViewMapping view = View();
  const StipplePattern& pattern = Look().Stipple(look::MarkerStipple::TransformGroupLayer);
  PainterScope scope(Painter);
  QPainter& painter = Painter;
  for (const TGR32_CoreLayer* layer : Members()) {
    TQuad q = FrameCorners(layer->Location(), layer->Angle());
    for (TFloatPoint& p : q) p = view.ToControl(p);
    // An edge is drawn only when the handles of both its corners are enabled.
    const auto has = [&](int corner) { return (FSettings.Handles & kCornerBits[corner]) != 0; };
    for (int i = 0; i < 4; ++i)
      if (has(i) && has((i + 1) % 4)) DrawStippledLine(painter, q[size_t(i)], q[size_t((i + 1) % 4)], pattern);
    // Each enabled corner gets its marker. The marker is drawn mirrored when the frame's right or
    // bottom edge lies before its left or top, and uses the other picture when the layer is
    // locked.
    const TFloatRect& r = layer->Location();
    for (int i = 0; i < 4; ++i)
      if (has(i))
        DrawMarker(painter, Look().Picture(kCornerPictures[i], !layer->Lock()), q[size_t(i)], r.Right < r.Left,
                   r.Bottom < r.Top, layer->Angle());
  }
}

void TGR32_TransformGroupLayer::ApplySettings(const TTransformGroupLayerSettings& Value) {
  FSettings = Value;
  // Bits outside the known handles are dropped.
  FSettings.Handles &= kAllTransformGroupLayerHandles;
  Changed();
}

void TGR32_TransformGroupLayer::SetCropped(bool Value) {
  // These setters repaint only when the value really changes.
  if (FSettings.Cropped == Value) return;
  FSettings.Cropped = Value;
  Changed();
}

void TGR32_TransformGroupLayer::SetHandles(TGR32_TransformGroupLayerHandles Value) {
  if (FSettings.Handles == Value) return;
  FSettings.Handles = Value;
  Changed();
}

void TGR32_TransformGroupLayer::SetRefreshDrag(bool Value) {
  if (FSettings.RefreshDrag == Value) return;
  FSettings.RefreshDrag = Value;
  Changed();
}

}  // namespace larime
