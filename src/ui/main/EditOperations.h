#pragma once
// The document side of the main window's editing and layer commands: what each command does to
// the open project, without any widget, so that every command can be driven and checked headless.
// The window adds the busy check, the dialogs and the refresh around these.
//
// Every operation that makes several changes wraps them in one update of the project and one
// compound history change: one undo reverts all of it. An exception inside rolls the change back
// and is swallowed (the operation then returns false); the window carries on.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "engine/EngineTypes.h"
#include "ui/main/CommandState.h"

namespace larime {
class TGR32_CoreProject;
class TGR32_CorePage;
class TGR32_CoreLayer;
class TGR32_PictureLayer;
class TGR32_ProjectManipulators;
}  // namespace larime

namespace larime::ui {

// Runs Work inside one project update and one compound history change. False when it threw (the
// change is then not recorded).
bool RunCompoundChange(TGR32_CoreProject& Project, const std::function<void()>& Work);

// The internal clipboard: a free-standing copy of the last cut or copied layer. The operating
// system's clipboard is not used for layers.
class LayerClipboard {
 public:
  LayerClipboard();
  ~LayerClipboard();
  LayerClipboard(const LayerClipboard&) = delete;
  LayerClipboard& operator=(const LayerClipboard&) = delete;

  bool Full() const { return FLayer != nullptr; }
  const TGR32_CoreLayer* Layer() const { return FLayer; }
  // Frees the copy (a project was created or opened).
  void Clear();
  // Keeps a copy of the active page's active layer; false (and the old copy gone) without one.
  bool Copy(TGR32_CoreProject& Project);
  // Copy, then the layer is deleted (undoably) and the page has no active layer.
  bool Cut(TGR32_CoreProject& Project);
  // A new layer from the copy on top of the active page, made active and moved by a twentieth of
  // the page right and down from where the copy was taken; a locked copy stays locked. Pasting
  // again gives another layer at the same place: the copy itself does not move. Null without a
  // copy or an active page.
  TGR32_CoreLayer* Paste(TGR32_CoreProject& Project);

 private:
  // The copy lives in a page of its own outside any project: nothing it does is recorded.
  std::unique_ptr<TGR32_CorePage> FHolder;
  TGR32_CoreLayer* FLayer = nullptr;
  // The page size the copy's location is valid for; a paste maps it onto the target page's size
  // (the view's design size changes when the window is resized).
  TIntSize FSourceSize{0, 0};
};

// The active layer, else every member of the multi-selection (one undo step). False when nothing
// was selected.
bool DeleteSelection(TGR32_CoreProject& Project);
// Every visible, not deleted layer of the active page joins the multi-selection in stack order
// (a single layer becomes the active layer).
void SelectAllLayers(TGR32_CoreProject& Project);

// Angles stay in [0, 360) whatever the turn.
void RotateActiveLayer(TGR32_CoreProject& Project, float Delta);
void ClearActiveLayerRotation(TGR32_CoreProject& Project);
bool ToggleActiveLayerFlip(TGR32_CoreProject& Project, bool Horizontal);
void SetActiveLayerLock(TGR32_CoreProject& Project, bool Locked);

enum class Decoration { Mask, Frame, Contour, Shadow };
// Toggles the decoration where the layer has one to toggle; false when it had none (the caller
// then opens the gallery that chooses one).
bool ToggleActiveLayerDecoration(TGR32_CoreProject& Project, Decoration Which);

// The active photo's file becomes the page's picture-from-file background (the layer stays).
bool MakeActivePhotoBackground(TGR32_CoreProject& Project);
// A new photo layer on the active page showing File, placed by its default rule and made active.
// Prepare runs on the new layer before its picture is set (the handle pictures). Null without a
// page or when the work failed.
TGR32_PictureLayer* AddPhotoLayer(TGR32_CoreProject& Project, const QString& File,
                                  const std::function<void(TGR32_CoreLayer&)>& Prepare = {});
bool ReplacePhoto(TGR32_PictureLayer& Photo, const QString& File);
// Picture files dropped at ViewPoint (view pixels; no value: the page's centre) on the active page,
// as one undo step. When the topmost layer under the point is an unlocked photo, the first file
// replaces its picture; every other file becomes a new photo layer of its default size centred on
// the point, each further one a twentieth of the page lower right, the last made active. Prepare
// runs on each new layer. The number of files placed; 0 without a page or when the work failed.
int DropPictureFiles(TGR32_CoreProject& Project, const QStringList& Files, std::optional<QPointF> ViewPoint,
                     const std::function<void(TGR32_CoreLayer&)>& Prepare = {});

// The active page's active layer as a photo, or null.
TGR32_PictureLayer* ActivePhoto(const TGR32_CoreProject& Project);
TGR32_CoreLayer* ActiveLayer(const TGR32_CoreProject& Project);
// The photo shows the blank placeholder ("Image/Blank.png" or a template's "Image/BlankTemplates.png").
bool IsBlankPhoto(TGR32_PictureLayer& Photo);
LayerKind KindOf(TGR32_CoreLayer* Layer);

// The photos "Коллаж сеткой" hands to the grid-collage wizard: visible, live photo layers of the
// page that show a real picture, from stack position min(count - 1, 99) down to 0 (at most 100).
struct CollagePhoto {
  QString file;
  QString caption;  // the file name without its folder
};
QList<CollagePhoto> GridCollagePhotos(TGR32_CorePage& Page);

// The snapshot the command rules look at. Manipulators may be null (no view yet).
EditState CaptureEditState(const TGR32_CoreProject& Project, const TGR32_ProjectManipulators* Manipulators,
                           bool ClipboardFull);

}  // namespace larime::ui
