// The editing and layer commands of the main window. What a command does to the document is in
// EditOperations; which commands are available is computeCommandStates; the menus and buttons that
// run them are in TWLarimeMainEditMenus.cpp. Every command is ignored while the progress window shows.
#include <QAction>
#include "base/WindowTexts.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

#include "base/LangTable.h"
#include "base/LookFolders.h"
#include "base/Settings.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/MissingFiles.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/TextLayer.h"
#include "ui/text/TWArtTextShapeView.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"
#include "engine/raw/RawFormat.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/main/EditCommandActions.h"
#include "ui/main/EditOperations.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"

#include <utility>
#include "ui/main/PickedPicture.h"
#include "ui/main/ZoomController.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/Prompts.h"
#include "ui/shell/Skins.h"
#include "ui/view/TGR32_ZebProjectView.h"

namespace larime::ui {

using look::CommandIcon;

TGR32_ProjectManipulators* TWLarimeMain::Manipulators() const {
  return WProject ? &WProject->ProjectManipulators() : nullptr;
}

bool TWLarimeMain::editBusy() const { return Busy(); }

bool TWLarimeMain::Busy() const {
  // Work of other windows may show the progress window without the window's own busy count.
  return FBusy > 0 || TWProgressBar::IsShowing();
}

std::function<void()> TWLarimeMain::editCommand(std::function<void()> Work) {
  return [this, Work = std::move(Work)] {
    guarded([&] {
      if (editBusy()) return;
      Work();
      DoRefresh();
    });
  };
}

void TWLarimeMain::editProjectReplaced() {
  FLayer->Clear();
  activePopupPageProperty = -1;
}

// ---------------------------------------------------------------------------------------------
// Commands

namespace {
// The active page's format in pixels: a history step that changes it needs a new fit.
QSize activePageFormatSize(const TGR32_CoreProject& Project) {
  const TGR32_CorePage* page = Project.ActivePage();
  if (!page) return {};
  int w = 0, h = 0;
  page->PageFormat().OriginalSize(w, h);
  return {w, h};
}
}  // namespace

void TWLarimeMain::historyStep(bool Undo) {
  if (editBusy() || !(Undo ? FProject->History()->UndoEnable() : FProject->History()->RedoEnable())) return;
  const QSize before = activePageFormatSize(*FProject);
  if (Undo)
    FProject->Undo();
  else
    FProject->Redo();
  DoRefresh();
  DoRefreshPages();
  if (FProject->AllPagesPreviewNeeded()) {
    FProject->AdjustPageSize(-1);
    DoRefreshAllPagesPreview(false);
  }
  if (activePageFormatSize(*FProject) != before) FZoom->ResetToFit();
}

void TWLarimeMain::DoUndo() { historyStep(true); }

void TWLarimeMain::DoRedo() { historyStep(false); }

void TWLarimeMain::DoCut() {
  if (editBusy()) return;
  if (FLayer->Cut(*FProject)) DoApplyMarker();
  DoRefresh();
}

void TWLarimeMain::DoCopy() {
  if (editBusy()) return;
  FLayer->Copy(*FProject);
  DoRefresh();
}

void TWLarimeMain::DoPaste() {
  if (editBusy()) return;
  if (TGR32_CoreLayer* layer = FLayer->Paste(*FProject)) FMarkers->Attach(*layer);
  DoRefresh();
}

void TWLarimeMain::DoSelectAll() {
  if (editBusy() || !FProject->ActivePage()) return;
  SelectAllLayers(*FProject);
  WProject->setFocus();
  DoRefresh();
}

void TWLarimeMain::DoDelete() {
  if (editBusy()) return;
  DeleteSelection(*FProject);
  DoRefresh();
}

QString TWLarimeMain::choosePhotoFile(const QString& Selected) {
  const QString file = FPrompts->OpenImageFile(FImageDialogFolder, Selected);
  if (file.isEmpty()) return {};
  FImageDialogFolder = QFileInfo(file).absolutePath();
  return pictureOrSayWhy(file);
}

QString TWLarimeMain::pictureOrSayWhy(const QString& File) {
  QString why;
  const QString picture = pictureFromPickedFile(File, &why);
  if (picture.isEmpty() && !why.isEmpty())
    FPrompts->Message(ui(UiText::MainFileNotAdded).arg(QDir::toNativeSeparators(File), why),
                      QMessageBox::Ok, QMessageBox::Warning);
  return picture;
}

QString TWLarimeMain::pictureFromPickedFile(const QString& File, QString* Why) {
  // Camera RAW files are developed first (the dialog tells the user itself why a file failed, so
  // no reason comes back); the developed picture is what gets placed.
  if (raw::IsRawFile(File)) return FPrompts->PickedPicture(File, FProject->TempFolder());
  if (!isUsablePictureFile(File, Why)) return {};
  return File;
}

void TWLarimeMain::dropPictureFiles(const QStringList& Files, std::optional<QPointF> ViewPoint) {
  if (editBusy() || !FProject->ActivePage()) return;
  QStringList pictures, refused;
  for (const QString& file : Files) {
    QString why;
    const QString picture = pictureFromPickedFile(file, &why);
    if (picture.isEmpty())
      refused << QStringLiteral("%1: %2").arg(QFileInfo(file).fileName(), why);
    else
      pictures << picture;
  }
  if (!pictures.isEmpty()) {
    DropPictureFiles(*FProject, pictures, ViewPoint, [this](TGR32_CoreLayer& l) { FMarkers->Attach(l); });
    WProject->setFocus();
  }
  DoRefresh();
  if (!refused.isEmpty())
    FPrompts->Message(ui(UiText::MainFilesNotPictures) + QLatin1Char('\n') +
                          refused.join(QLatin1Char('\n')),
                      QMessageBox::Ok, QMessageBox::Warning);
}

void TWLarimeMain::DoAddPhoto() {
  if (editBusy() || !FProject->ActivePage()) return;
  const QString file = choosePhotoFile({});
  if (!file.isEmpty()) AddPhotoLayer(*FProject, file, [this](TGR32_CoreLayer& l) { FMarkers->Attach(l); });
  WProject->setFocus();
  DoRefresh();
}

void TWLarimeMain::DoReplacePhoto() {
  if (editBusy()) return;
  TGR32_PictureLayer* photo = ActivePhoto(*FProject);
  if (!photo || photo->Lock()) return;
  const QString file = choosePhotoFile(IsBlankPhoto(*photo) ? QString() : photo->Picture().Name());
  // The dialog pumps events: the layer may have gone meanwhile.
  if (!file.isEmpty() && ActivePhoto(*FProject) == photo) ReplacePhoto(*photo, file);
  DoRefresh();
}

namespace {
// The crop button's check boxes, remembered between uses for this run of the program.
bool cropProportional = false;
bool cropSaveSize = false;
}  // namespace

void TWLarimeMain::DoCrop(bool FromButton) {
  if (editBusy()) return;
  TGR32_PictureLayer* photo = ActivePhoto(*FProject);
  if (!photo || (FromButton && photo->Lock())) return;
  if (FromButton)
    FPrompts->CropPhoto(*photo, FMarkers->Look(), &cropProportional, &cropSaveSize);
  else
    FPrompts->CropPhoto(*photo, FMarkers->Look(), nullptr, nullptr);
  DoRefresh();
}

void TWLarimeMain::DoProperty() {
  // The page asked for ("Цвет и заливка" asks for the colour page) holds for this one opening only.
  const int tab = std::exchange(activePopupPageProperty, -1);
  if (editBusy() || !FProject->ActivePage()) return;
  TGR32_CoreLayer* layer = ActiveLayer(*FProject);
  if (!layer) return;
  if (layer->Lock()) {
    FPrompts->LockedLayerNotice(*FProject);
    if (ActiveLayer(*FProject) != layer || layer->Lock()) {
      DoRefresh();
      return;
    }
  }
  auto* photo = dynamic_cast<TGR32_PictureLayer*>(layer);
  if (photo && !IsBlankPhoto(*photo)) {
    // Outside any update bracket: the view must follow the dialog's changes as they are made.
    DoPictureProperty(false);
    return;
  }
  if (DoArtProperty(layer, tab)) return;
  {
    TProjectUpdateScope update(FProject.get());
    if (photo) {
      const QString file = choosePhotoFile({});
      if (!file.isEmpty() && ActiveLayer(*FProject) == photo) ReplacePhoto(*photo, file);
    }
  }
  if (auto* text = dynamic_cast<TGR32_TextLayer*>(layer)) {
    DoTextProperty(*text, tab);
    return;
  }
  DoRefresh();
}

void TWLarimeMain::DoApplyMarker() {
  if (TGR32_ProjectManipulators* m = Manipulators()) m->SetLook(FMarkers->Look());
  if (TGR32_CorePage* page = FProject->ActivePage()) FMarkers->AttachPage(*page);
}

void TWLarimeMain::DoRefresh() {
  if (!FEditActions) return;
  const CommandStates states = computeCommandStates(CaptureEditState(*FProject, Manipulators(), FLayer->Full()));
  FEditActions->Apply(states);
  if (QToolButton* lock = FEditActions->LockButton) {
    const bool locked = states[Cmd::Lock].checked;
    const IconSet icons(settings::iconSet());
    lock->defaultAction()->setIcon(icons.icon(locked ? CommandIcon::Unlock : CommandIcon::Lock));
    lock->defaultAction()->setToolTip(
        texts().get(locked ? Text::LANG_WACTIVE_LAYER_LOCK_DOUNLOCK : Text::LANG_WACTIVE_LAYER_LOCK_DOLOCK));
  }
  if (statusPanels_[0]) refreshStatusBar();  // not yet while the window is being made
  if (!FLoadingInProgress) syncSidePanels();
  if (WTextGallery) WTextGallery->ExecuteRefresh();
  WProject->update();
  // Files a load could not find are reported once the load is over.
  if (!editBusy() && !FLoadingInProgress) {
    reportMissingFiles();
    reportUnallocatedPictures();
  }
}

}  // namespace larime::ui
