/*
 * Carries out the main window's editing and layer commands on the open project, and reads back the
 * state the command rules need. Operations that make several changes pass their work to
 * RunCompoundChange, which holds one project update and one history change around it, so one undo
 * reverts them. The clipboard keeps its layer copy in a page of its own, separate from the
 * project. With the copy it keeps the size of the page the copy came from, and Paste uses that
 * size to rescale the location. CaptureEditState only reads; the other operations act on the
 * active page or its active layer.
 */
#include "ui/main/EditOperations.h"

#include <QFileInfo>

#include "base/ManagerFolder.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/StoredNames.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"
#include "engine/manip/AngleRules.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"

namespace larime::ui {

namespace {

// Moves all four edges by the same amount, so the size is kept.
TFloatRect shifted(const TFloatRect& r, float dx, float dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The size a page's layer locations are valid for.
TIntSize locationSize(const TGR32_CorePage& Page) { return {Page.Width(), Page.Height()}; }

// Compares absolute paths without regard to case; an empty first path never matches.
bool sameFile(const QString& a, const QString& b) {
  return !a.isEmpty() &&
         QFileInfo(a).absoluteFilePath().compare(QFileInfo(b).absoluteFilePath(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The update scope is opened outside the try, so it is still open while the history change
// unwinds. Only std::exception is caught; anything else propagates past this function.
bool RunCompoundChange(TGR32_CoreProject& Project, const std::function<void()>& Work) {
  TProjectUpdateScope update(&Project);
  try {
    // Declared inside the try so that it closes when the block exits, whether Work returned or
    // threw.
    TGR32_HistoryChange change(Project.History());
    Work();
  } catch (const std::exception&) {
    // The change rolled itself back when the exception left its scope; the command just ends.
    return false;
  }
  return true;
}

// Null when there is no active page or the page has no active layer.
TGR32_CoreLayer* ActiveLayer(const TGR32_CoreProject& Project) {
  const TGR32_CorePage* page = Project.ActivePage();
  return page ? page->ActiveLayer() : nullptr;
}

// Null also when the active layer is not a photo, or when there is none: dynamic_cast of a null
// pointer gives null.
TGR32_PictureLayer* ActivePhoto(const TGR32_CoreProject& Project) {
  return dynamic_cast<TGR32_PictureLayer*>(ActiveLayer(Project));
}

// ---------------------------------------------------------------------------------------------
// Clipboard

LayerClipboard::LayerClipboard() = default;
LayerClipboard::~LayerClipboard() { Clear(); }

void LayerClipboard::Clear() {
  // FLayer points into FHolder's page, so it is dropped before the page is freed and never
  // dangles.
  FLayer = nullptr;
  FHolder.reset();
}

bool LayerClipboard::Copy(TGR32_CoreProject& Project) {
  // Clearing first means every false return below leaves Full() false.
  Clear();
  TGR32_CorePage* page = Project.ActivePage();
  TGR32_CoreLayer* source = ActiveLayer(Project);
  if (!page || !source) return false;
  auto holder = std::make_unique<TGR32_CorePage>(nullptr);
  // Created by class name so the copy is the same layer type as the source; Assign then takes the
  // source's properties. When the class cannot be made, the new holder is freed on return and the
  // clipboard stays empty.
  TGR32_CoreLayer* copy = holder->Layers().AddByClassName(source->ClassName());
  if (!copy) return false;
  copy->Assign(*source);
  // The holder and pointer are stored only after every step succeeded.
  FHolder = std::move(holder);
  FLayer = copy;
  FSourceSize = locationSize(*page);
  return true;
}

// Copy runs inside the compound change, so the deletion and the page update are one undo step.
bool LayerClipboard::Cut(TGR32_CoreProject& Project) {
  bool done = false;
  RunCompoundChange(Project, [&] {
    // A failed Copy ends the work without a throw: RunCompoundChange then returns true, which is
    // why done, not its result, is returned.
    if (!Copy(Project)) return;
    TGR32_CoreLayer* layer = ActiveLayer(Project);
    // The same active layer Copy just read, so it is not null here.
    layer->Delete();
    Project.ActivePage()->SetActiveLayer(nullptr);
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.Cut"));
    done = true;
  });
  return done;
}

TGR32_CoreLayer* LayerClipboard::Paste(TGR32_CoreProject& Project) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!FLayer || !page) return nullptr;
  TGR32_CoreLayer* pasted = nullptr;
  const bool ok = RunCompoundChange(Project, [&] {
    TGR32_CoreLayer* layer = page->Layers().AddByClassName(FLayer->ClassName());
    if (!layer) return;
    layer->Assign(*FLayer);
    page->SetActiveLayer(layer);
    // The last index is the top of the stack, the same position topLayerAt checks first.
    layer->SetIndex(page->Layers().Count() - 1);
    const TIntSize target = locationSize(*page);
    // The location is read from the stored copy, not the new layer, so repeated pastes start from
    // the same place.
    TFloatRect r = FLayer->Location();
    // Rescaled only when both sizes are positive; otherwise the stored location is used unchanged.
    // Example: copied on 800×600, pasted on 400×300, sx = sy = 0.5, so (100, 100, 300, 200)
    // becomes (50, 50, 150, 100), then the shift of 20 and 15 gives (70, 65, 170, 115).
    if (FSourceSize.Width > 0 && FSourceSize.Height > 0 && target.Width > 0 && target.Height > 0) {
      const float sx = float(target.Width) / float(FSourceSize.Width);
      const float sy = float(target.Height) / float(FSourceSize.Height);
      r = {r.Left * sx, r.Top * sy, r.Right * sx, r.Bottom * sy};
    }
    // The lock is lifted only around SetLocation and restored right after.
    const bool locked = layer->Lock();
    if (locked) layer->SetLock(false);
    layer->SetLocation(shifted(r, float(target.Width) / 20, float(target.Height) / 20));
    if (locked) layer->SetLock(true);
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.Paste"));
    pasted = layer;
  });
  // pasted stays null when AddByClassName failed, even though the work did not throw.
  return ok ? pasted : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Selection

bool DeleteSelection(TGR32_CoreProject& Project) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page) return false;
  // An active layer is deleted on its own, without a compound change.
  if (TGR32_CoreLayer* layer = page->ActiveLayer()) {
    layer->Delete();
    return true;
  }
  // Each deletion takes the layer out of the selection: walk a copy of the list.
  const QList<TGR32_CoreLayer*> members = Project.GroupLayers();
  if (members.isEmpty()) return false;
  // True unless the work threw.
  return RunCompoundChange(Project, [&] {
    for (TGR32_CoreLayer* layer : members) layer->Delete();
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.Delete"));
  });
}

void SelectAllLayers(TGR32_CoreProject& Project) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page) return;
  // Every layer joins the multi-selection. On a page with one layer this ends with that layer
  // selected rather than a group of one: the selection's rule that a multi-selection of one is
  // the selected layer holds here as for Shift-clicks, and the single-layer frame offers all a
  // group of one would (move) and more (resize, turn, crop).
  TProjectUpdateScope update(&Project);
  Project.ClearSelect();
  // CanMultiply is forced on so that each SelectLayer call adds to the selection; the previous
  // value is put back after the loop.
  const bool couldMultiply = Project.CanMultiply;
  Project.CanMultiply = true;
  for (int i = 0; i < page->Layers().Count(); ++i) {
    TGR32_CoreLayer* layer = page->Layers().Item(i);
    // The loop runs from index 0 upward, bottom of the stack to the top; hidden and deleted layers
    // are skipped.
    if (layer->Visible() && !layer->Deleted()) Project.SelectLayer(layer, true);
  }
  Project.CanMultiply = couldMultiply;
  Project.RefreshEvent().Rebuild(QStringLiteral("Main.SelectAll"));
}

// ---------------------------------------------------------------------------------------------
// Active-layer commands

void RotateActiveLayer(TGR32_CoreProject& Project, float Delta) {
  // Example: an angle of 350 turned by 30 gives 380, which is normalised into [0, 360).
  if (TGR32_CoreLayer* layer = ActiveLayer(Project)) layer->SetAngle(NormalizeAngle(layer->Angle() + Delta));
}

void ClearActiveLayerRotation(TGR32_CoreProject& Project) {
  if (TGR32_CoreLayer* layer = ActiveLayer(Project)) layer->SetAngle(0);
}

// Only image layers flip; a layer of another kind or a locked one leaves everything unchanged and
// gives false.
bool ToggleActiveLayerFlip(TGR32_CoreProject& Project, bool Horizontal) {
  auto* image = dynamic_cast<TGR32_ImageLayer*>(ActiveLayer(Project));
  if (!image || image->Lock()) return false;
  if (Horizontal)
    image->SetFlipX(!image->FlipX());
  else
    image->SetFlipY(!image->FlipY());
  return true;
}

void SetActiveLayerLock(TGR32_CoreProject& Project, bool Locked) {
  if (TGR32_CoreLayer* layer = ActiveLayer(Project)) layer->SetLock(Locked);
}

// Mask needs a photo or clipart with a named mask picture; Frame needs a photo with a frame name
// or an inner frame name; Contour works on photo, text and shape layers without any picture;
// Shadow works on every layer. Locked layers are never toggled.
bool ToggleActiveLayerDecoration(TGR32_CoreProject& Project, Decoration Which) {
  TGR32_CoreLayer* layer = ActiveLayer(Project);
  if (!layer || layer->Lock()) return false;
  auto* photo = dynamic_cast<TGR32_PictureLayer*>(layer);
  auto* clipart = dynamic_cast<TGR32_ClipartLayer*>(layer);
  switch (Which) {
    case Decoration::Mask:
      if (photo && !photo->Mask().Name().isEmpty()) {
        photo->SetMaskEnable(!photo->MaskEnable());
        return true;
      }
      if (clipart && !clipart->Mask().Name().isEmpty()) {
        clipart->SetMaskEnable(!clipart->MaskEnable());
        return true;
      }
      return false;
    case Decoration::Frame:
      if (photo && (!photo->Frame().Name().isEmpty() || !photo->Frame().Frame().Name().isEmpty())) {
        photo->Frame().SetEnable(!photo->Frame().Enable());
        return true;
      }
      return false;
    case Decoration::Contour:
      if (photo) {
        photo->SetContureEnable(!photo->GetContureEnable());
        return true;
      }
      if (auto* text = dynamic_cast<TGR32_TextLayer*>(layer)) {
        text->Text().SetContureEnable(!text->Text().ContureEnable());
        return true;
      }
      if (auto* shape = dynamic_cast<TGR32_ShapeLayer*>(layer)) {
        shape->ContentShape().SetContureEnable(!shape->ContentShape().ContureEnable());
        return true;
      }
      return false;
    case Decoration::Shadow:
      layer->Shadow().SetEnable(!layer->Shadow().Enable());
      return true;
  }
  // Reached only for a value outside the enumerators.
  return false;
}

// The page is the one ActivePhoto found the layer on, so it is not null inside the work.
bool MakeActivePhotoBackground(TGR32_CoreProject& Project) {
  TGR32_PictureLayer* photo = ActivePhoto(Project);
  if (!photo) return false;
  TGR32_CorePage* page = Project.ActivePage();
  // The file name is read before the change and copied into the work.
  const QString file = photo->Picture().Name();
  return RunCompoundChange(Project, [&] {
    page->FillPictureFromFile().SetName(file);
    page->SetFillType(pftPictureFromFile);
  });
}

TGR32_PictureLayer* AddPhotoLayer(TGR32_CoreProject& Project, const QString& File,
                                  const std::function<void(TGR32_CoreLayer&)>& Prepare) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page || File.isEmpty()) return nullptr;
  TGR32_PictureLayer* added = nullptr;
  const bool ok = RunCompoundChange(Project, [&] {
    auto* photo = page->Layers().Add<TGR32_PictureLayer>();
    // Prepare runs before the picture name is set, so it can set up the layer before the picture
    // arrives.
    if (Prepare) Prepare(*photo);
    photo->Picture().SetName(File);
    static_cast<TGR32_CoreLayer*>(photo)->LocationDefault();  // the overload that picks the place
    page->SetActiveLayer(photo);
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.AddPhoto"));
    added = photo;
  });
  return ok ? added : nullptr;
}

// Makes no compound change of its own; an empty name or a locked photo leaves the photo unchanged.
bool ReplacePhoto(TGR32_PictureLayer& Photo, const QString& File) {
  if (File.isEmpty() || Photo.Lock()) return false;
  Photo.Picture().SetName(File);
  return true;
}

namespace {

// The topmost visible, live layer of the page under a point in view pixels.
TGR32_CoreLayer* topLayerAt(TGR32_CorePage& Page, QPointF ViewPoint) {
  // Walks from the top of the stack down; the first live layer that hits is returned.
  for (int i = Page.Layers().Count() - 1; i >= 0; --i) {
    TGR32_CoreLayer* layer = Page.Layers().Item(i);
    if (layer && !layer->Deleted() && layer->HitTest(float(ViewPoint.x()), float(ViewPoint.y()))) return layer;
  }
  return nullptr;
}

}  // namespace

int DropPictureFiles(TGR32_CoreProject& Project, const QStringList& Files, std::optional<QPointF> ViewPoint,
                     const std::function<void(TGR32_CoreLayer&)>& Prepare) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page || Files.isEmpty()) return 0;
  TGR32_PictureLayer* target = nullptr;
  if (ViewPoint) {
    target = dynamic_cast<TGR32_PictureLayer*>(topLayerAt(*page, *ViewPoint));
    // A locked photo under the point is not replaced; every file then becomes a new layer.
    if (target && target->Lock()) target = nullptr;
  }
  // The point on the page: view pixels through the page's viewport.
  TFloatPoint at{float(page->Width()) / 2, float(page->Height()) / 2};
  if (ViewPoint) {
    // View pixels become page units as (view − shift) / scale. Example: point (500, 300), shift
    // (100, 50), scale (0.5, 0.5) gives (800, 500). A scale that is not positive keeps the page
    // centre.
    const TFloatPoint scale = page->Layers().ViewportScale(), shift = page->Layers().ViewportShift();
    if (scale.X > 0 && scale.Y > 0)
      at = {float((ViewPoint->x() - shift.X) / scale.X), float((ViewPoint->y() - shift.Y) / scale.Y)};
  }
  int placed = 0;
  const bool ok = RunCompoundChange(Project, [&] {
    placed = 0;
    // A local copy, so takeFirst leaves the caller's list alone; Files is not empty here, so
    // takeFirst has an item.
    QStringList rest = Files;
    if (target) {
      ReplacePhoto(*target, rest.takeFirst());
      ++placed;
    }
    float x = at.X, y = at.Y;
    TGR32_PictureLayer* last = nullptr;
    for (const QString& file : rest) {
      auto* photo = page->Layers().Add<TGR32_PictureLayer>();
      if (Prepare) Prepare(*photo);
      photo->Picture().SetName(file);
      photo->LocationDefault(x, y);  // centred on (x, y), which then steps on for the next one
      last = photo;
      ++placed;
    }
    // A drop that only replaced a picture leaves the active layer as it was.
    if (last) page->SetActiveLayer(last);
    Project.RefreshEvent().Rebuild(QStringLiteral("Main.DropPhotos"));
  });
  return ok ? placed : 0;
}

// An empty name is never blank. Otherwise the name is compared, ignoring case, with each
// placeholder as written and with its path collapsed by the manager folder, whichever form the
// layer stores.
bool IsBlankPhoto(TGR32_PictureLayer& Photo) {
  const QString name = Photo.Picture().Name();
  if (name.isEmpty()) return false;
  const TManagerFolderFlags base = mffBase | mffSubFolder;
  for (const QString& blank : {BlankPictureShortName(), QStringLiteral("Image/BlankTemplates.png")}) {
    if (name.compare(blank, Qt::CaseInsensitive) == 0) return true;
    if (sameFile(name, managerFolder().PathCollapse(blank, base))) return true;
  }
  return false;
}

QList<CollagePhoto> GridCollagePhotos(TGR32_CorePage& Page) {
  constexpr int kMaxPhotos = 100;
  QList<CollagePhoto> photos;
  const int count = Page.Layers().Count();
  // Scans from index min(count − 1, 99) down to 0, so only the lowest hundred stack positions are
  // looked at. Example: with 150 layers, indices 100 to 149 are never visited, and skipped layers
  // do not free a slot for higher ones. With no layers the start is −1 and the loop does not run.
  for (int i = std::min(count - 1, kMaxPhotos - 1); i >= 0; --i) {
    auto* photo = dynamic_cast<TGR32_PictureLayer*>(Page.Layers().Item(i));
    if (!photo || !photo->Visible() || photo->Deleted() || IsBlankPhoto(*photo)) continue;
    const QString file = photo->Picture().Name();
    if (file.isEmpty()) continue;
    photos.append({file, QFileInfo(file).fileName()});
  }
  return photos;
}

// Photo is tested first, so a layer that matches several casts takes the first kind that fits.
LayerKind KindOf(TGR32_CoreLayer* Layer) {
  if (!Layer) return LayerKind::None;
  if (dynamic_cast<TGR32_PictureLayer*>(Layer)) return LayerKind::Photo;
  if (dynamic_cast<TGR32_ClipartLayer*>(Layer)) return LayerKind::Clipart;
  if (dynamic_cast<TGR32_TextLayer*>(Layer)) return LayerKind::Text;
  if (dynamic_cast<TGR32_ShapeLayer*>(Layer)) return LayerKind::Shape;
  return LayerKind::Other;
}

EditState CaptureEditState(const TGR32_CoreProject& Project, const TGR32_ProjectManipulators* Manipulators,
                           bool ClipboardFull) {
  EditState s;
  TGR32_CorePage* page = Project.ActivePage();
  s.hasPage = page != nullptr;
  s.canUndo = Project.History()->UndoEnable();
  s.canRedo = Project.History()->RedoEnable();
  s.clipboardFull = ClipboardFull;
  if (Manipulators) {
    const TTransformLayerSettings& settings = Manipulators->Layer().Settings();
    const auto primary = settings.PrimaryDragMode;
    // Proportional when the primary drag mode is any of the three proportion modes.
    s.proportionalDrag = primary == tldmFreeProportion || primary == tldmCenterProportion || primary == tldmMixed;
    s.magnetMode = settings.MagnetMode;
    s.magnetBySize = settings.MagnetBySizeEnabled;
  }
  // Without a page, only the history, clipboard and manipulator fields are set; the rest keep
  // EditState's defaults.
  if (!page) return s;
  TGR32_CoreLayer* layer = page->ActiveLayer();
  s.layer = KindOf(layer);
  if (!layer) {
    // With no active layer, the multi-selection's size is reported instead of the layer's state.
    s.groupCount = int(Project.GroupLayers().size());
    return s;
  }
  s.locked = layer->Lock();
  // Any non-zero angle counts as rotated.
  s.rotated = layer->Angle() != 0;
  s.canUp = layer->UpEnable();
  s.canDown = layer->DownEnable();
  s.shadowOn = layer->Shadow().Enable();
  // Only the fields of the layer's own kind are filled; the others keep their defaults.
  if (auto* photo = dynamic_cast<TGR32_PictureLayer*>(layer)) {
    s.maskOn = photo->MaskEnable();
    s.hasMaskPicture = !photo->Mask().Name().isEmpty();
    s.frameOn = photo->Frame().Enable();
    s.hasFramePicture = !photo->Frame().Name().isEmpty() || !photo->Frame().Frame().Name().isEmpty();
    s.contourOn = photo->GetContureEnable();
    s.blankPhoto = IsBlankPhoto(*photo);
  } else if (auto* clipart = dynamic_cast<TGR32_ClipartLayer*>(layer)) {
    s.maskOn = clipart->MaskEnable();
    s.hasMaskPicture = !clipart->Mask().Name().isEmpty();
  } else if (auto* text = dynamic_cast<TGR32_TextLayer*>(layer)) {
    s.contourOn = text->Text().ContureEnable();
  } else if (auto* shape = dynamic_cast<TGR32_ShapeLayer*>(layer)) {
    s.contourOn = shape->ContentShape().ContureEnable();
  }
  return s;
}

}  // namespace larime::ui
