// The main window's side galleries: the dock that holds them and the commands that open them.
#include "base/WindowTexts.h"
#include "engine/Layer.h"
#include "engine/Project.h"
#include "ui/decor/TWFrameMaskView.h"
#include "ui/main/SideGallery.h"
#include "ui/panels/TWBackgroundView.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include "engine/Page.h"
#include "engine/manip/ProjectManipulators.h"
#include "ui/decor/DecorOperations.h"
#include "ui/filters/PhotoFilterCommand.h"
#include "ui/main/EditOperations.h"
#include "engine/layers/PictureLayer.h"

#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace larime::ui {

// Each section is registered as a factory that builds its view under the parent it is handed and
// stores it in a member, which the SectionOpened handler below compares against to tell the
// sections apart.
void TWLarimeMain::createGalleries() {
  DecorGalleryHost host;
  // The host callbacks dereference FProject and FPrompts when they are called, not when they are
  // made, so they follow whatever objects those members hold at that moment.
  host.project = [this]() -> TGR32_CoreProject& { return *FProject; };
  host.prompts = [this]() -> Prompts& { return *FPrompts; };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] {
    WProject->setFocus();
    DoRefresh();
  };
  host.editFrame = [this](const QString& folder) { return RunFrameEditor(folder); };
  host.editFilter = [this](TGR32_PictureLayer& photo, const QString& className) {
    guarded([&] { RunPhotoFilter(this, photo, className); });
  };

  // Only DockWidgetMovable is set, so the dock can be moved but has no close or float button.
  WGalleryDock = new QDockWidget(ui(UiText::GalleryTitle), this);
  WGalleryDock->setObjectName(QStringLiteral("WGalleryDock"));
  WGalleryDock->setFeatures(QDockWidget::DockWidgetMovable);
  WGallery = new SideGallery(WGalleryDock);
  WGallery->AddSection(QStringLiteral("Background"), ui(UiText::GalleryBackground), [this](QWidget* parent) {
    WBackgroundView = new TWBackgroundView(parent);
    WBackgroundView->SetBusyCheck([this] { return editBusy(); });
    // The same path as a photo's file: RAW files developed first, unusable files refused with why.
    WBackgroundView->SetPictureImport([this](const QString& file) -> std::optional<QString> {
      // pictureOrSayWhy gives an empty string for an unusable file; that becomes nullopt, so the
      // panel imports nothing.
      const QString picture = pictureOrSayWhy(file);
      if (picture.isEmpty()) return std::nullopt;
      return picture;
    });
    // A page freed under the panel (a history trim, a new project) is dropped, never touched.
    FProject->AddPageDestroyedListener(WBackgroundView, [this](TGR32_CorePage* page) {
      if (WBackgroundView && WBackgroundView->Page() == page) WBackgroundView->DetachPage();
    });
    return WBackgroundView;
  });
  // The host is moved into this factory, so it must not be used after this call.
  WGallery->AddSection(QStringLiteral("FramesAndMasks"), ui(UiText::GalleryFramesAndMasks),
                       [this, host = std::move(host)](QWidget* parent) {
                         WFrameMaskView = new TWFrameMaskView(host, parent);
                         return WFrameMaskView;
                       });
  // Only the two stored views are recognised; any other frame is ignored.
  connect(WGallery, &SideGallery::SectionOpened, this, guard([this](const QString&, QWidget* frame) {
            // Read each time a section is opened: pages switched and items added meanwhile show.
            if (frame == WFrameMaskView) WFrameMaskView->ExecuteRefresh();
            if (frame == WBackgroundView) syncSidePanels();
          }));
  WGalleryDock->setWidget(WGallery);
  WGalleryDock->setMinimumWidth(320);
  addDockWidget(Qt::LeftDockWidgetArea, WGalleryDock);
}

void TWLarimeMain::OpenDecorGallery(int Page) {
  // Like OpenBackgroundGallery, this does nothing before createGalleries has made the dock or
  // while an edit is busy.
  if (!WGalleryDock || editBusy()) return;
  WGalleryDock->show();
  WGallery->Open(QStringLiteral("FramesAndMasks"));
  // Page 1 opens the masks tab; any other value, 0 included, opens the frames tab.
  WFrameMaskView->ShowPage(Page == 1 ? TWFrameMaskView::kMasks : TWFrameMaskView::kFrames);
}

void TWLarimeMain::OpenBackgroundGallery() {
  if (!WGalleryDock || editBusy()) return;
  WGalleryDock->show();
  WGallery->Open(QStringLiteral("Background"));
}

void TWLarimeMain::syncSidePanels() {
  if (!WBackgroundView) return;
  // With no project the panel is given a null page, which also detaches it from the old one.
  TGR32_CorePage* page = FProject ? FProject->ActivePage() : nullptr;
  if (WBackgroundView->Page() != page)
    WBackgroundView->SetPage(page);  // applies what the old page still had waiting, then shows the new one
  else
    WBackgroundView->ExecuteRefresh();  // an undo or another panel may have changed the background
}

// Returns false without opening anything while an edit is busy; otherwise the prompt gets the
// markers' current look.
bool TWLarimeMain::RunFrameEditor(const QString& Folder) {
  if (editBusy()) return false;
  return FPrompts->EditNewFrame(Folder, FMarkers->Look());
}

// A true result means the drag carried the decor format, whether or not it was accepted; it is
// accepted only when not busy and a page is active.
bool TWLarimeMain::acceptDecorDrag(QDragEnterEvent* Event) {
  if (!Event->mimeData()->hasFormat(QString::fromLatin1(kDecorMimeType))) return false;
  if (!editBusy() && FProject->ActivePage()) {
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
  }
  return true;
}

bool TWLarimeMain::dropDecor(QDropEvent* Event) {
  if (!Event->mimeData()->hasFormat(QString::fromLatin1(kDecorMimeType))) return false;
  // The payload is UTF-8 text split on newlines into a kind and a name, e.g. "frame\nname" gives
  // the parts "frame" and "name"; one line or three fail the size check below and nothing happens.
  const QStringList parts = QString::fromUtf8(Event->mimeData()->data(QString::fromLatin1(kDecorMimeType))).split(u'\n');
  if (editBusy() || parts.size() != 2 || !FProject->ActivePage()) return true;
  TGR32_ProjectManipulators* manipulators = &WProject->ProjectManipulators();
  // Maps the drop point from window to project-view coordinates; a point outside the view's
  // rectangle finds no layer.
  const QPoint at = WProject->mapFrom(this, Event->position().toPoint());
  TGR32_CoreLayer* target = WProject->rect().contains(at) ? manipulators->PageLayerAt(at.x(), at.y()) : nullptr;
  if (!target) return true;  // a drop beside every photo does nothing
  // Accepted as soon as a layer is hit, even if the filter or decor then turns out not to apply.
  Event->acceptProposedAction();
  if (parts[0] == QLatin1String("filter")) {
    auto* photo = dynamic_cast<TGR32_PictureLayer*>(target);
    // A non-picture layer or a locked photo under a filter drop is left alone.
    if (!photo || photo->Lock()) return true;
    // Activated now because the deferred editor looks the photo up again through ActivePhoto
    // rather than holding this pointer.
    FProject->ActivePage()->SetActiveLayer(photo);
    DoRefresh();
    // The editor is modal: it opens once the drag has finished, on the photo then active.
    QTimer::singleShot(0, this, editCommand([this, className = parts[1]] {
                         if (TGR32_PictureLayer* active = ActivePhoto(*FProject)) RunPhotoFilter(this, *active, className);
                         WProject->setFocus();
                       }));
    return true;
  }
  // Any kind other than "filter" or "frame" is applied as a mask file.
  const DecorApply result = parts[0] == QLatin1String("frame") ? ApplyFrameFile(*FProject, target, parts[1])
                                                               : ApplyMaskFile(*FProject, target, parts[1]);
  // Only an Applied result changes the active layer, the focus and the view; any other result
  // leaves them as they were.
  if (result == DecorApply::Applied) {
    FProject->ActivePage()->SetActiveLayer(target);
    WProject->setFocus();
    DoRefresh();
  }
  return true;
}

}  // namespace larime::ui
