// The main window's cliparts and shapes: their galleries on the pages of "Текст и украшения", the
// commands that open them, the properties dialogs of those layers and the drop of gallery items onto the view.
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shapes/TWArtGallery.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/shapes/TWArtProperty.h"
#include "ui/text/TWArtTextShapeView.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace larime::ui {

void TWLarimeMain::connectArtPages(TWArtTextShapeView& View) {
  ArtGalleryHost host;
  host.project = [this] { return FProject.get(); };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] {
    WProject->setFocus();
    DoRefresh();
  };
  WClipartGallery = new TWArtGallery(ArtKind::Clipart, host, &View);
  WShapeGallery = new TWArtGallery(ArtKind::Shape, host, &View);
  View.SetClipartPage(WClipartGallery);
  View.SetShapePage(WShapeGallery);
}

void TWLarimeMain::OpenArtGallery(int Page) {
  if (!openTextSection()) return;
  // Read each time it is opened: items added meanwhile show too (thumbnails come from the cache).
  TWArtGallery* gallery = Page == 1 ? WShapeGallery : WClipartGallery;
  WTextGallery->ShowPage(Page == 1 ? TWArtTextShapeView::kShape : TWArtTextShapeView::kClipart);
  gallery->Refresh();
}

bool TWLarimeMain::DoArtProperty(TGR32_CoreLayer* Layer, int Tab) {
  if (auto* shape = dynamic_cast<TGR32_ShapeLayer*>(Layer)) {
    TWShapeProperty dialog(this);
    OpenOnTab(*dialog.Tabs(), Tab);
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
