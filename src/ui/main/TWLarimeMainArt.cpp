// The main window's cliparts and shapes: the side dock with their galleries, the commands that
// open it, the properties dialogs of those layers and the drop of gallery items onto the view.
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shapes/TWArtGallery.h"
#include "ui/shapes/TWArtProperty.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>

namespace larime::ui {

void TWLarimeMain::createArtGallery() {
  ArtGalleryHost host;
  host.project = [this] { return FProject.get(); };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] {
    WProject->setFocus();
    DoRefresh();
  };
  WArtDock = new QDockWidget(ui(UiText::ArtGalleryTitle), this);
  WArtDock->setObjectName(QStringLiteral("WArtDock"));
  WArtDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  WArtTabs = new QTabWidget(WArtDock);
  WArtTabs->addTab(new TWArtGallery(ArtKind::Clipart, host, WArtTabs), ui(UiText::ArtGalleryClipartTab));
  WArtTabs->addTab(new TWArtGallery(ArtKind::Shape, host, WArtTabs), ui(UiText::ArtGalleryShapeTab));
  // A page is read when it comes to the front, so both show what the folders hold now.
  connect(WArtTabs, &QTabWidget::currentChanged, this, [this](int) {
    if (auto* gallery = qobject_cast<TWArtGallery*>(WArtTabs->currentWidget())) gallery->Refresh();
  });
  WArtDock->setWidget(WArtTabs);
  WArtDock->setMinimumWidth(280);
  addDockWidget(Qt::RightDockWidgetArea, WArtDock);
  WArtDock->hide();
}

void TWLarimeMain::OpenArtGallery(int Page) {
  if (!WArtDock || editBusy()) return;
  // Read each time it is opened: items added meanwhile show too (thumbnails come from the cache).
  const int page = Page == 1 ? 1 : 0;
  if (WArtTabs->currentIndex() == page) {
    if (auto* gallery = qobject_cast<TWArtGallery*>(WArtTabs->currentWidget())) gallery->Refresh();
  } else {
    WArtTabs->setCurrentIndex(page);
  }
  WArtDock->show();
  WArtDock->raise();
}

bool TWLarimeMain::DoArtProperty(TGR32_CoreLayer* Layer) {
  if (auto* shape = dynamic_cast<TGR32_ShapeLayer*>(Layer)) {
    TWShapeProperty dialog(this);
    dialog.ExecuteShow(*shape);
  } else if (auto* clipart = dynamic_cast<TGR32_ClipartLayer*>(Layer)) {
    TWClipartProperty dialog(this);
    dialog.ExecuteShow(*clipart);
  } else {
    return false;
  }
  DoRefresh();
  return true;
}

bool TWLarimeMain::acceptArtDrag(QDragEnterEvent* Event) {
  return AcceptArtDrag(Event, !editBusy() && FProject->ActivePage());
}

bool TWLarimeMain::dropArt(QDropEvent* Event) {
  if (editBusy()) return Event->mimeData()->hasFormat(QString::fromLatin1(kArtMimeType));
  std::optional<QPointF> onView;
  if (WProject && WProject->isVisible()) {
    const QPointF local = WProject->mapFrom(this, Event->position());
    if (QRectF(WProject->rect()).contains(local)) onView = local;
  }
  const bool ours = DropArt(Event, *FProject, onView, [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); });
  if (ours) {
    WProject->setFocus();
    DoRefresh();
  }
  return ours;
}

}  // namespace larime::ui
