/*
 * Builds the gallery's base picture once and applies each preset to a copy of it. The base is the
 * layer's photo loaded, cropped and fitted to the box. Every enabled, undeleted filter in the
 * layer's chain then runs over it in chain order, except those leftOut picks. Without a photo the
 * catalog's preview picture is used unfiltered. A thumbnail applies only the preset, or for the
 * correction classes a copy of the photo's correction holding the preset's amount.
 */
#include "panels/FilterPreview.h"

#include "base/ManagerFolder.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/PixelOps.h"
#include "engine/layers/PictureLayer.h"

#include <QFileInfo>

namespace larime::panels {

namespace {

// Fits Picture inside Box keeping its aspect ratio, never below 1x1; an empty picture gives the
// box itself. For example, 4000x3000 in a 200x200 box gives 200x150.
QSize fitted(QSizeF Picture, QSize Box) {
  if (Picture.isEmpty()) return Box;
  return Picture.scaled(QSizeF(Box), Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
}

QImage photoOf(TGR32_PictureLayer& Layer, QSize Size) {
  engine::PictureRequest request;
  request.path = Layer.Picture().Name();
  request.atLeast = Size * 2;
  const engine::PictureLoad photo = engine::loadPicture(request);
  if (photo.image.isNull()) return {};
  // The crop rectangle is in fractions of the image, and its edges may be reversed, hence the abs.
  // A crop 0.5 wide on a 2000-pixel image gives 1000 pixels.
  const TFloatRect c = Layer.CropRect();
  const QRectF crop(QPointF(c.Left, c.Top), QPointF(c.Right, c.Bottom));
  const QSizeF cropped(std::abs(crop.width()) * photo.image.width(), std::abs(crop.height()) * photo.image.height());
  return engine::drawCrop(photo.image, crop, 0, 0, fitted(cropped, Size));
}

QImage catalogPreview(const TManagerFolder& Folders, QSize Size) {
  // Program roots are tried before the user's; a file that exists but fails to load is skipped in
  // favour of the next root.
  for (const QString& root : Folders.FBase + Folders.FAdvance) {
    const QString path = root + QStringLiteral("Filter/Preview/Preview.jpg");
    if (!QFileInfo(path).isFile()) continue;
    engine::PictureRequest request;
    request.path = path;
    request.atLeast = Size;
    QImage image = engine::loadPicture(request).image;
    if (!image.isNull()) return image.scaled(fitted(image.size(), Size), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return {};
}

// The edited filter is always left out. The photo's correction is left out only when the edited
// filter's class acts on it, because the preset then supplies that amount.
bool leftOut(const TGR32_CoreFilter* Filter, const FilterEditTarget& Target) {
  if (Filter == Target.Filter) return true;
  return Target.Filter && EditsPhotoCorrection(Target.Filter->ClassName()) && Filter == Target.PhotoCorrection;
}

}  // namespace

QImage FilterPreviewBase(TGR32_PictureLayer* Layer, const FilterEditTarget& Target, QSize Size,
                         const TManagerFolder& Folders) {
  QImage base = Layer ? photoOf(*Layer, Size) : QImage();
  if (base.isNull()) return catalogPreview(Folders, Size);
  // Every pixel job gets ARGB32 whatever format the loader returned.
  base = base.convertToFormat(QImage::Format_ARGB32);
  const TGR32_FilterCollection& chain = Layer->Filters();
  for (int i = 0; i < chain.Count(); ++i) {
    const TGR32_CoreFilter* filter = chain.Item(i);
    if (filter->Deleted() || !filter->Enable() || leftOut(filter, Target)) continue;
    // A filter whose PixelJob is empty is passed over.
    if (const TFilterPixelJob job = filter->PixelJob(&chain, false)) job(base);
  }
  return base;
}

QImage FilterPresetThumbnail(const QImage& Base, const TGR32_CoreFilter& Preset, const FilterEditTarget& Target) {
  QImage image = Base;
  if (image.isNull()) return image;
  // Jobs get the edited filter's own collection, or null when no filter is being edited.
  const TGR32_FilterCollection* chain = Target.Filter ? Target.Filter->FilterCollection() : nullptr;
  if (EditsPhotoCorrection(Preset.ClassName())) {
    // The preset's amount in a copy of the photo's correction: what choosing it will show.
    TGR32_BCSCorrectFilter correction;
    // The copy starts from the photo's current brightness, contrast and saturation, or from zeros
    // without a correction filter, and the preset then overrides its amount.
    if (Target.PhotoCorrection)
      correction.InitValues(Target.PhotoCorrection->Brightness(), Target.PhotoCorrection->Contrast(),
                            Target.PhotoCorrection->Saturation());
    else
      correction.InitValues(0, 0, 0);
    WritePresetToCorrection(correction, Preset);
    if (const TFilterPixelJob job = correction.PixelJob(chain, false)) job(image);
    return image;
  }
  if (const TFilterPixelJob job = Preset.PixelJob(chain, false)) job(image);
  return image;
}

}  // namespace larime::panels
