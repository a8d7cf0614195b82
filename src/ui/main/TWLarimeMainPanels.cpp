// The main window's property panels: the photo properties dialog and the page background form.
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "ui/main/EditOperations.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/panels/TWBackgroundView.h"
#include "ui/panels/TWPictureProperty.h"

namespace larime::ui {

void TWLarimeMain::DoPictureProperty(bool ShapePage) {
  if (editBusy()) return;
  TGR32_PictureLayer* photo = ActivePhoto(*FProject);
  if (!photo) return;
  // The shape page comes from the layer-shape command, which a locked layer does not offer.
  if (ShapePage && photo->Lock()) return;
  {
    TWPictureProperty dialog(this);
    dialog.ExecuteShow(*photo, ShapePage ? ppapShape : ppapDefault);
  }
  DoRefresh();
}

void TWLarimeMain::DoChangeBackground() {
  if (editBusy()) return;
  TGR32_CorePage* page = FProject->ActivePage();
  if (!page) return;
  {
    TBackgroundViewForm form(this);
    form.View()->SetBusyCheck([this] { return editBusy(); });
    form.ExecuteShow(*page);
  }
  DoRefresh();
}

}  // namespace larime::ui
