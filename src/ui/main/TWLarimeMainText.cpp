// The main window's text work: the side gallery's section "Текст и украшения", the text properties dialog and
// the style grid of the layer's context menu.
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/TextLayer.h"
#include "ui/main/EditOperations.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/text/TWArtTextShapeView.h"
#include "ui/text/TWTextProperty.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/text/TWTextStyle.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include "base/WindowTexts.h"

#include "ui/main/SideGallery.h"

#include <QDockWidget>

namespace larime::ui {

void TWLarimeMain::createTextGallery() {
  TextGalleryHost host;
  host.project = [this]() -> TGR32_CoreProject& { return *FProject; };
  host.busy = [this] { return editBusy(); };
  host.prepareLayer = [this](TGR32_CoreLayer& layer) { FMarkers->Attach(layer); };
  host.applied = [this] { DoRefresh(); };
  host.properties = [this](TGR32_TextLayer& layer) { DoTextProperty(layer); };

  // The section "Текст и украшения" of the side gallery; its frame is made when first opened.
  WGallery->AddSection(QStringLiteral("TextAndDecorations"), ui(UiText::GalleryTextAndDecorations),
                       [this, host = std::move(host)](QWidget* parent) {
                         WTextGallery = new TWArtTextShapeView(host, parent);
                         connectArtPages(*WTextGallery);
                         return WTextGallery;
                       });
}

bool TWLarimeMain::openTextSection() {
  if (!WGalleryDock || editBusy()) return false;
  WGalleryDock->show();
  WGallery->Open(QStringLiteral("TextAndDecorations"));
  WTextGallery->ShowPage(TWArtTextShapeView::kText);
  return true;
}

void TWLarimeMain::OpenTextGallery() {
  TGR32_CorePage* page = FProject->ActivePage();
  if (!page || editBusy()) return;
  // A new text is typed, not the active one edited.
  if (dynamic_cast<TGR32_TextLayer*>(page->ActiveLayer())) page->SetActiveLayer(nullptr);
  if (!openTextSection()) return;
  DoRefresh();
}

void TWLarimeMain::DoTextStyle() {
  if (!openTextSection()) return;
  DoRefresh();
  WTextGallery->ShowStyles();
}

void TWLarimeMain::DoTextProperty(TGR32_TextLayer& Layer, int Tab) {
  if (editBusy()) return;
  {
    TWTextProperty dialog(this);
    OpenOnTab(*dialog.WTabs, Tab);
    dialog.SetOnStyleSaved([this] {
      if (WTextGallery && WTextGallery->Styles()->isVisible()) WTextGallery->Styles()->ExecuteRefresh();
    });
    dialog.ExecuteShow(Layer);
  }
  DoRefresh();
}

}  // namespace larime::ui
