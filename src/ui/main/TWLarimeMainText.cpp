// The main window's text work: the side frame "Текст и украшения", the text properties dialog and
// the style grid of the layer's context menu.
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/TextLayer.h"
#include "ui/main/EditOperations.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/text/TWArtTextShapeView.h"
#include "ui/text/TWTextProperty.h"
#include "ui/text/TWTextStyle.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include "base/WindowTexts.h"

#include <QDockWidget>

namespace larime::ui {

void TWLarimeMain::createTextGallery() {
  TextGalleryHost host;
  host.project = [this]() -> TGR32_CoreProject& { return *FProject; };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] { DoRefresh(); };
  host.properties = [this](TGR32_TextLayer& layer) { DoTextProperty(layer); };

  WTextDock = new QDockWidget(ui(UiText::ArtViewTitle), this);
  WTextDock->setObjectName(QStringLiteral("WTextDock"));
  WTextDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  WTextGallery = new TWArtTextShapeView(std::move(host), WTextDock);
  WTextDock->setWidget(WTextGallery);
  WTextDock->setMinimumWidth(280);
  addDockWidget(Qt::RightDockWidgetArea, WTextDock);
  WTextDock->hide();
}

void TWLarimeMain::OpenTextGallery() {
  if (!WTextDock || editBusy()) return;
  TGR32_CorePage* page = FProject->ActivePage();
  if (!page) return;
  // A new text is typed, not the active one edited.
  if (dynamic_cast<TGR32_TextLayer*>(page->ActiveLayer())) page->SetActiveLayer(nullptr);
  WTextGallery->ShowPage(TWArtTextShapeView::kText);
  WTextDock->show();
  WTextDock->raise();
  DoRefresh();
}

void TWLarimeMain::DoTextStyle() {
  if (!WTextDock || editBusy()) return;
  WTextGallery->ShowPage(TWArtTextShapeView::kText);
  WTextDock->show();
  WTextDock->raise();
  DoRefresh();
  WTextGallery->ShowStyles();
}

void TWLarimeMain::DoTextProperty(TGR32_TextLayer& Layer) {
  if (editBusy()) return;
  {
    TWTextProperty dialog(this);
    dialog.SetOnStyleSaved([this] {
      if (WTextGallery->Styles()->isVisible()) WTextGallery->Styles()->ExecuteRefresh();
    });
    dialog.ExecuteShow(Layer);
  }
  DoRefresh();
}

}  // namespace larime::ui
