// The main window's side galleries: the dock that holds them and the commands that open them.
#include "engine/Layer.h"
#include "base/WindowTexts.h"
#include "engine/Project.h"
#include "ui/decor/TWFrameMaskView.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include "engine/Page.h"
#include "engine/manip/ProjectManipulators.h"
#include "ui/decor/DecorOperations.h"

#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace larime::ui {

void TWLarimeMain::createGalleries() {
  DecorGalleryHost host;
  host.project = [this]() -> TGR32_CoreProject& { return *FProject; };
  host.prompts = [this]() -> Prompts& { return *FPrompts; };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] {
    WProject->setFocus();
    DoRefresh();
  };
  host.editFrame = [this](const QString& folder) { return RunFrameEditor(folder); };

  WGalleryDock = new QDockWidget(ui(UiText::MainGalleryEffects), this);
  WGalleryDock->setObjectName(QStringLiteral("WGalleryDock"));
  WGalleryDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  WFrameMaskView = new TWFrameMaskView(std::move(host), WGalleryDock);
  WGalleryDock->setWidget(WFrameMaskView);
  WGalleryDock->setMinimumWidth(280);
  addDockWidget(Qt::RightDockWidgetArea, WGalleryDock);
  WGalleryDock->hide();
}

void TWLarimeMain::OpenDecorGallery(int Page) {
  if (!WGalleryDock || editBusy()) return;
  // Read each time it is opened (not at start-up): items added meanwhile show too.
  WFrameMaskView->ExecuteRefresh();
  WFrameMaskView->ShowPage(Page == 1 ? TWFrameMaskView::kMasks : TWFrameMaskView::kFrames);
  WGalleryDock->show();
  WGalleryDock->raise();
}

bool TWLarimeMain::RunFrameEditor(const QString& Folder) {
  if (editBusy()) return false;
  return FPrompts->EditNewFrame(Folder, FMarkers->Look());
}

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
  const QStringList parts = QString::fromUtf8(Event->mimeData()->data(QString::fromLatin1(kDecorMimeType))).split(u'\n');
  if (editBusy() || parts.size() != 2 || !FProject->ActivePage()) return true;
  TGR32_ProjectManipulators* manipulators = &WProject->ProjectManipulators();
  const QPoint at = WProject->mapFrom(this, Event->position().toPoint());
  TGR32_CoreLayer* target = WProject->rect().contains(at) ? manipulators->PageLayerAt(at.x(), at.y()) : nullptr;
  if (!target) return true;  // a drop beside every photo does nothing
  const DecorApply result = parts[0] == QLatin1String("frame") ? ApplyFrameFile(*FProject, target, parts[1])
                                                               : ApplyMaskFile(*FProject, target, parts[1]);
  Event->acceptProposedAction();
  if (result == DecorApply::Applied) {
    FProject->ActivePage()->SetActiveLayer(target);
    WProject->setFocus();
    DoRefresh();
  }
  return true;
}

}  // namespace larime::ui
