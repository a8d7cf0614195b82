/*
 * Builds the crop dialog's own project from a photo layer and writes the dialog's result back into
 * that photo. PrepareCropProject first brings the photo's automatic crop up to date with the main
 * project's history suspended. It then rebuilds the crop project, also without history, as one
 * page of the photo's pixel size, filled with the photo's picture, with a crop overlay placed over
 * the cropped part. CropFractions turns the overlay back into fractions of the page, and ApplyCrop
 * stores them in the photo inside one compound change.
 */
#include "ui/dialogs/CropSession.h"

#include <cmath>

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "ui/main/EditOperations.h"

namespace larime::ui {

TGR32_CropLayer* PrepareCropProject(TGR32_CoreProject& CropProject, TGR32_PictureLayer& Photo) {
  {
    // An automatic crop follows the frame only when the photo is next drawn: bring it up to date
    // first, so the overlay shows what the page shows. Not a change of the user's.
    TGR32_HistorySuspend quiet(Photo.Project() ? Photo.Project()->History() : nullptr);
    Photo.PrepareContent();
  }
  TGR32_HistorySuspend quiet(CropProject.History());
  TProjectUpdateScope update(&CropProject);
  CropProject.Clear(false);
  TGR32_CorePage* page = CropProject.Pages().CreatePage<TGR32_CorePage>();
  CropProject.SetActivePage(page);
  auto* overlay = page->Layers().Add<TGR32_CropLayer>();
  page->SetActiveLayer(overlay);

  const TIntSize size = Photo.CachedImageSize();
  page->FillPicture().SetName(Photo.Picture().Name());
  page->PageFormat().SetUnits(pfuPx);
  page->PageFormat().SetOrientation(pfoLandscape);
  // The max with 1 keeps a photo of zero size from giving a page with no width or height.
  page->PageFormat().SetWidth(float(std::max(size.Width, 1)));
  page->PageFormat().SetHeight(float(std::max(size.Height, 1)));
  page->SetFillType(pftPicture);
  page->SetFillPictureType(pfptStretch);
  CropProject.SetDesignQuality(100);
  CropProject.AdjustPageSize(0);

  // The pan offset is in percent of the photo.
  const TFloatRect crop = Photo.CropRect();
  const TFloatPoint pan = Photo.SubMoveOffset();
  const float w = float(page->Width()), h = float(page->Height());
  // The pan is subtracted as a fraction: with crop.Left 0.1, pan.X 5 and a page 2000 wide, the
  // overlay's left edge is (0.1 - 0.05) * 2000 = 100.
  overlay->SetLocation({(crop.Left - pan.X / 100) * w, (crop.Top - pan.Y / 100) * h, (crop.Right - pan.X / 100) * w,
                        (crop.Bottom - pan.Y / 100) * h});
  return overlay;
}

TFloatRect CropFractions(const TFloatRect& Overlay, TIntSize PageSize) {
  const float w = float(std::max(PageSize.Width, 1)), h = float(std::max(PageSize.Height, 1));
  return {Overlay.Left / w, Overlay.Top / h, Overlay.Right / w, Overlay.Bottom / h};
}

bool ApplyCrop(TGR32_PictureLayer& Photo, const TFloatRect& Overlay, TIntSize PageSize, bool SaveSize) {
  TGR32_CoreProject* project = Photo.Project();
  if (!project) return false;
  return RunCompoundChange(*project, [&] {
    Photo.SetAutoCrop(false);
    Photo.SetCropRect(CropFractions(Overlay, PageSize));
    // The pan offset is cleared because the overlay was already drawn with the pan taken out, so
    // the new crop rectangle already holds it.
    Photo.SubMoveSetZeroOffset();
    if (!SaveSize) {
      Photo.UpdateCrop(plucCropLocation);
      Photo.SetSaveState(Photo.Angle(), Photo.Location());
    }
    project->RefreshEvent().Rebuild(QStringLiteral("CropLayer.Apply"));
  });
}

}  // namespace larime::ui
