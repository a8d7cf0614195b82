// The main window's property panels: the photo properties dialog; the page background lives in the
// side gallery.
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "ui/main/EditOperations.h"
#include "ui/main/TWLarimeMain.h"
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

void TWLarimeMain::DoChangeBackground() { OpenBackgroundGallery(); }

}  // namespace larime::ui
