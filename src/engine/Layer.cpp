/*
 * Implements the base layer. Its setters record each change in the history inside a project update
 * scope, and HistoryEvent writes the values back on undo and redo, choosing between a
 * geometry-only rebuild and a content rebuild. Deletion is logical: a deleted layer is hidden and
 * dropped from the selection. The collection frees it only when the history's apply or about mode
 * asks for it. UpdateGeometry derives the rotated corners and the view-pixel handles that the hit
 * tests use.
 */
#include "engine/Layer.h"
#include "engine/render/ContentInBackground.h"

#include "engine/EngineTexts.h"
#include "engine/Geometry.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/Project.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace larime {

namespace {

// One counter for the whole process, never reset, so default captions keep numbering across pages
// and projects: the third layer made anywhere gets the default caption followed by 3.
std::atomic<int> layerCounter{0};

// A null collection yields a null history for the layer and for the parts built from it.
TGR32_History* historyOf(TGR32_LayerCollection* collection) { return collection ? collection->History() : nullptr; }

}  // namespace

// Each property pairs its history suffix and its field with a key string; kMasterAlphaQuiet shares
// the suffix and field of kMasterAlpha but has a null key.
const TRecordedProperty<TGR32_CoreLayer, QString> TGR32_CoreLayer::kCaption{u".Caption", &TGR32_CoreLayer::FCaption,
                                                                            "Layer.Caption"};
const TRecordedProperty<TGR32_CoreLayer, bool> TGR32_CoreLayer::kLock{u".Lock", &TGR32_CoreLayer::FLock, "Layer.Lock"};
const TRecordedProperty<TGR32_CoreLayer, float> TGR32_CoreLayer::kAngle{u".Angle", &TGR32_CoreLayer::FAngle,
                                                                        "Layer.Angle"};
const TRecordedProperty<TGR32_CoreLayer, quint8> TGR32_CoreLayer::kMasterAlpha{
    u".MasterAlpha", &TGR32_CoreLayer::FMasterAlpha, "Layer.MasterAlpha"};
const TRecordedProperty<TGR32_CoreLayer, quint8> TGR32_CoreLayer::kMasterAlphaQuiet{
    u".MasterAlpha", &TGR32_CoreLayer::FMasterAlpha, nullptr};
const TRecordedProperty<TGR32_CoreLayer, quint32> TGR32_CoreLayer::kLayerOptions{
    u".LayerOptions", &TGR32_CoreLayer::FLayerOptions, "Layer.LayerOptions"};
const TRecordedProperty<TGR32_CoreLayer, TFloatRect> TGR32_CoreLayer::kLocation{
    u".Location", &TGR32_CoreLayer::FLocation, "Layer.Location"};

TGR32_CoreLayer::TGR32_CoreLayer(TGR32_LayerCollection* Collection)
    : TGR32_Recordable(historyOf(Collection)),
      FCollection(Collection),
      FCaption(EngineTexts().DefaultLayerCaption + QString::number(++layerCounter)),
      FBitmap(std::make_unique<TGR32_Bitmap>(historyOf(Collection))),
      FShadow(std::make_unique<TGR32_SoftShadow>(historyOf(Collection))),
      FImage(std::make_unique<TGR32_Bitmap>()),
      FFilters(std::make_unique<TGR32_FilterCollection>(this)),
      FShape(std::make_unique<TGR32_MultiShape>(historyOf(Collection))) {
  // The alpha-hit settings start from the project's values; without a project the field defaults
  // (on, 10) stay.
  if (TGR32_CoreProject* project = Project()) {
    FAlphaHit = project->LayerAlphaHit();
    FAlphaHitSize = project->LayerAlphaHitSize();
  }
  // Shadow and shape rebuilds renew the whole content picture and raise their own notifier key.
  FShadow->SetUpdateOwner(this);
  FShadow->SetOnRebuild([this] {
    Rebuild();
    RebuildEvent(QStringLiteral("Layer.Shadow"));
  });
  {
    // The default rectangle is part of the layer's initial state, not a change of its own.
    TGR32_HistorySuspend suspend(History());
    FShape->CreateBuilder(QStringLiteral("TGR32_RectangleShape"));
  }
  FShape->SetUpdateOwner(this);
  FShape->SetOnRebuild([this] {
    Rebuild();
    RebuildEvent(QStringLiteral("Layer.Shape"));
  });
  // The ".Create" marker, recorded with zero values, is what HistoryEvent looks for: undoing this
  // note deletes the layer, and a note discarded from the redo side frees it.
  Record<qint32>(u".Create", 0, 0);
}

TGR32_CoreLayer::~TGR32_CoreLayer() {
  // Any content still on its way from a loader worker is cancelled first.
  CancelPendingContent();
  // Filters report to the layer while they go: free them while it is whole.
  FFilters.reset();
  if (TGR32_CorePage* page = Page()) page->LayerDestroyed(this);
}

TGR32_CorePage* TGR32_CoreLayer::Page() const { return FCollection ? FCollection->Page() : nullptr; }

TGR32_CoreProject* TGR32_CoreLayer::Project() const { return FCollection ? FCollection->Project() : nullptr; }

void TGR32_CoreLayer::Assign(const TGR32_CoreLayer& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // Unlocked first, so that the locked fields take the source's values.
  SetLock(false);
  SetCaption(Source.FCaption);
  SetAngle(Source.FAngle);
  SetLocation(Source.FLocation);
  SetLayerOptions(Source.FLayerOptions);
  SetMasterAlpha(Source.FMasterAlpha);
  SetLock(Source.FLock);
  // The alpha-hit fields are set directly, outside the history change.
  FShadow->Assign(*Source.FShadow);
  FAlphaHit = Source.FAlphaHit;
  FAlphaHitSize = Source.FAlphaHitSize;
}

void TGR32_CoreLayer::Delete() {
  // A second Delete does nothing, so the marker is never recorded twice.
  if (FDeleted) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // Records the ".Delete" marker and visibility going to false from its current value;
  // HistoryEvent reads both back, and the history frees the layer once the note falls off the old
  // end.
  Record<qint32>(u".Delete", 0, 0);
  Record<bool>(u".Visible", false, Visible());
  FDeleted = true;
  // The visible bit is set directly, not through SetLayerOptions, so no ".LayerOptions" value
  // joins the note.
  setVisibleBit(false);
  leaveSelection();
  RebuildEvent(QStringLiteral("Layer.Delete"));
}

void TGR32_CoreLayer::SetCaption(const QString& Value) {
  if (!FLock) SetRecorded(kCaption, Value);
}

void TGR32_CoreLayer::SetLock(bool Value) { SetRecorded(kLock, Value); }

void TGR32_CoreLayer::SetAngle(float Value) {
  if (!FLock) SetRecorded(kAngle, Value);
}

void TGR32_CoreLayer::SetMasterAlpha(quint8 Value) {
  // Opacity changes during a drag stay quiet on the notifier.
  if (FFastRebuild)
    SetRecorded(kMasterAlphaQuiet, Value);
  else
    SetRecorded(kMasterAlpha, Value);
}

void TGR32_CoreLayer::SetLayerOptions(quint32 Value) {
  // An unchanged value records nothing and opens no change.
  if (FLayerOptions == Value) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // Visibility is recorded on its own only when its bit flips: going from 0xA0000000 to 0x20000000
  // records ".Visible" as false over true.
  if ((Value & kLayerOptionVisible) != (FLayerOptions & kLayerOptionVisible))
    Record<bool>(u".Visible", Value & kLayerOptionVisible, Visible());
  SetRecorded(kLayerOptions, Value);
}

void TGR32_CoreLayer::SetVisible(bool Value) {
  // Goes through SetLayerOptions, so visibility is recorded with the options, and an unchanged bit
  // does nothing.
  SetLayerOptions(Value ? (FLayerOptions | kLayerOptionVisible) : (FLayerOptions & ~kLayerOptionVisible));
}

void TGR32_CoreLayer::SetLocation(const TFloatRect& Value) {
  // Unlike the other locked setters, an equal rectangle also returns early, before the marker is
  // recorded.
  if (FLock || FLocation == Value) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // The marker tells the handler that a whole rectangle was recorded.
  Record<qint32>(u".Location", 0, 0);
  SetRecorded(kLocation, Value);
}

// -1 when the layer has no collection.
int TGR32_CoreLayer::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TGR32_CoreLayer::SetIndex(int Value) {
  if (!FCollection || FCollection->Count() == 0) return;
  // Example: with 3 layers a Value of 7 becomes 2 and -1 becomes 0.
  Value = std::clamp(Value, 0, FCollection->Count() - 1);
  const int old = Index();
  // A layer its collection does not hold (old is -1), or one already in place, records nothing.
  if (old < 0 || old == Value) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // The whole order is recorded as text before and after the move, so undo restores every position
  // at once instead of replaying the move.
  const QString oldOrder = FCollection->Order();
  FCollection->Move(old, Value);
  Record<QString>(u".Index", FCollection->Order(), oldOrder);
  PropertyChanged("Layer.Index");
}

void TGR32_CoreLayer::RebuildEvent(const QString& Key) const {
  if (TGR32_CoreProject* project = Project()) project->RefreshEvent().Rebuild(Key);
}

void TGR32_CoreLayer::PropertyChanged(const char* RefreshKey) {
  // The bitmap takes the current opacity whatever the key.
  FBitmap->SetMasterAlpha(FMasterAlpha);
  // Where and how the layer lies does not change its content picture.
  static const char* const geometryKeys[] = {"Layer.Location",     "Layer.Angle",      "Layer.MasterAlpha",
                                             "Layer.LayerOptions", "Layer.Index",      "Layer.Caption",
                                             "Layer.Lock",         "LayerImage.FlipX", "LayerImage.FlipY"};
  // A key in the list keeps the content picture. Any other key renews it, and so does a null key,
  // which also raises no event.
  bool geometry = false;
  for (const char* key : geometryKeys)
    if (RefreshKey && std::strcmp(RefreshKey, key) == 0) geometry = true;
  if (geometry)
    RebuildGeometry();
  else
    Rebuild();
  if (RefreshKey) RebuildEvent(QString::fromLatin1(RefreshKey));
  // The page hears of every change, with a key or without one.
  if (TGR32_CorePage* page = Page()) page->OnLayerChanged(this);
}

// Example: (100, 50, 300, 250) scaled by 2 and 0.5 becomes (200, 25, 600, 125); only the geometry
// is rebuilt.
void TGR32_CoreLayer::ScaleLocation(double Sx, double Sy) {
  // Re-formatting moves locked layers too: the lock guards the user's edits, not the page size.
  FLocation = {float(FLocation.Left * Sx), float(FLocation.Top * Sy), float(FLocation.Right * Sx),
               float(FLocation.Bottom * Sy)};
  RebuildGeometry();
}

void TGR32_CoreLayer::UpdateGeometry() {
  const TFloatPoint c = FLocation.center();
  // Each corner is turned about the rectangle's centre by FAngle. Corner names follow
  // Left/Top/Right/Bottom as stored, so in a mirrored rectangle (Left > Right) the handles swap
  // sides with it.
  const auto turn = [&](float x, float y) {
    const TFloatPoint p = RotatePoint({x - c.X, y - c.Y}, FAngle);
    return TFloatPoint{p.X + c.X, p.Y + c.Y};
  };
  FLocationTLPoint = turn(FLocation.Left, FLocation.Top);
  FLocationTRPoint = turn(FLocation.Right, FLocation.Top);
  FLocationBRPoint = turn(FLocation.Right, FLocation.Bottom);
  FLocationBLPoint = turn(FLocation.Left, FLocation.Bottom);
  FBoundSize = RotatedBounds(FLocation, FAngle);
  // Without a collection, view pixels equal page coordinates.
  const TFloatPoint scale = FCollection ? FCollection->ViewportScale() : TFloatPoint{1, 1};
  const TFloatPoint shift = FCollection ? FCollection->ViewportShift() : TFloatPoint{0, 0};
  // Example: with scale (0.5, 0.5) and shift (10, 20), page point (100, 40) becomes view point
  // (60, 40).
  const auto view = [&](TFloatPoint p) { return TFloatPoint{p.X * scale.X + shift.X, p.Y * scale.Y + shift.Y}; };
  FTLCornerHandle.SetPoint(view(FLocationTLPoint));
  FTRCornerHandle.SetPoint(view(FLocationTRPoint));
  FBRCornerHandle.SetPoint(view(FLocationBRPoint));
  FBLCornerHandle.SetPoint(view(FLocationBLPoint));
}

bool TGR32_CoreLayer::HitTestLocation(float X, float Y) const {
  const TFloatPoint p{X, Y};
  const TFloatPoint tl = FTLCornerHandle.Point(), tr = FTRCornerHandle.Point();
  const TFloatPoint br = FBRCornerHandle.Point(), bl = FBLCornerHandle.Point();
  // The quadrilateral is split along the TL-BR diagonal into two triangles; a turned and scaled
  // rectangle stays convex, so the two cover it.
  return PointInTriangle(tl, tr, br, p) || PointInTriangle(tl, br, bl, p);
}

// Flips only the visible bit, with no record, rebuild or notification; callers add those as they
// need.
void TGR32_CoreLayer::setVisibleBit(bool Value) {
  FLayerOptions = Value ? (FLayerOptions | kLayerOptionVisible) : (FLayerOptions & ~kLayerOptionVisible);
}

// The active layer is cleared only when it is this one; the project's group loses the layer in any
// case.
void TGR32_CoreLayer::leaveSelection() {
  if (TGR32_CorePage* page = Page())
    if (page->ActiveLayer() == this) page->SetActiveLayer(nullptr);
  if (TGR32_CoreProject* project = Project()) project->RemoveFromGroup(this);
}

bool TGR32_CoreLayer::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool created = Recorded(Note, u".Create");
  const bool deleted = Recorded(Note, u".Delete");
  switch (Mode) {
    // Apply and about only answer whether the history must free the layer, a deleted one when its
    // note leaves the old end, a created one when its note is discarded from the redo side;
    // neither writes values.
    case hnmApply:
      return deleted;
    case hnmAbout:
      return created;
    case hnmUndo:
    case hnmRedo:
      break;
    default:
      return false;
  }
  // A note that both created and deleted the layer leaves it deleted either way.
  const bool nowDeleted = Mode == hnmUndo ? created : deleted;
  const bool nowRestored = Mode == hnmUndo ? (!created && deleted) : (!deleted && created);
  if (nowDeleted) {
    // A newly deleted layer gives up its pictures, is hidden and leaves the selection; on undo its
    // recorded options come back first, and the visible bit is cleared after them.
    ReleasePictures();
    FDeleted = true;
    if (Mode == hnmUndo) Restore(Note, kLayerOptions);
    setVisibleBit(false);
    leaveSelection();
  } else if (nowRestored) {
    FDeleted = false;
    setVisibleBit(true);
    Rebuild();
  }
  // A deleted layer skips visibility and options, so a recorded ".Visible" of true cannot show it
  // again.
  if (!FDeleted) {
    bool visible = Visible();
    if (THistoryCodec<bool>::Read(Note, ValueName(u".Visible"), visible)) setVisibleBit(visible);
    if (!(Mode == hnmUndo && created)) Restore(Note, kLayerOptions);
  }
  // The collection's order by names, so that freed deleted layers never shift it.
  QString order;
  if (THistoryCodec<QString>::Read(Note, ValueName(u".Index"), order) && FCollection) FCollection->RestoreOrder(order);
  if (Recorded(Note, u".Location")) {
    // The whole rectangle was recorded: each edge 0 unless present.
    TFloatRect location;
    THistoryCodec<TFloatRect>::Read(Note, ValueName(kLocation.Suffix), location);
    FLocation = location;
  }
  Restore(Note, kCaption);
  Restore(Note, kLock);
  Restore(Note, kAngle);
  Restore(Note, kMasterAlpha);
  // The bitmap takes the opacity as restored.
  FBitmap->SetMasterAlpha(FMasterAlpha);
  // Undoing a move or a turn keeps the content picture, as the move itself did.
  static const QStringList geometrySuffixes{
      ".Location", ".Location.Left", ".Location.Top", ".Location.Right", ".Location.Bottom", ".Angle", ".MasterAlpha",
      ".Index",    ".Caption",       ".Lock",         ".LayerOptions",   ".Visible",         ".FlipX", ".FlipY"};
  // Deleting or restoring always ends in a full Rebuild; otherwise the note's own names decide.
  bool geometryOnly = !nowDeleted && !nowRestored;
  const QString own = HistoryName();
  // Only this layer's names count: its history name followed by a dot. With own name "5",
  // "5.Caption" keeps the content, "5.Create" renews it, and "51.Caption" of another object fails
  // the dot test.
  for (const QString& name : Note.ValueNames())
    if (name.startsWith(own) && name.size() > own.size() && name[own.size()] == QLatin1Char('.') &&
        !geometrySuffixes.contains(name.mid(own.size())))
      geometryOnly = false;
  if (geometryOnly)
    RebuildGeometry();
  else
    Rebuild();
  RebuildEvent(QStringLiteral("Layer.History"));
  if (TGR32_CorePage* page = Page()) page->OnLayerChanged(this);
  // Undo and redo never ask the history to free the layer.
  return false;
}

void TGR32_CoreLayer::ReleaseFromHistory() {
  // The collection frees the layer; a layer without a collection is left as it is.
  if (FCollection) FCollection->Destroy(this);
}

}  // namespace larime
