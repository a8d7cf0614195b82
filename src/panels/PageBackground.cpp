/*
 * Maps the page's fill, background filter, border and frame settings to and from the panels'
 * controls. Values pass through the ControlMaps clamps and position/value maps, so a stored value
 * out of range shows at the nearest limit. Apart from LoadPageFrame and the picture import it is
 * given, these functions only read or set page properties.
 */
#include "panels/PageBackground.h"

#include <QFileInfo>

#include <algorithm>

#include "engine/FrameBitmap.h"
#include "engine/raw/RawFormat.h"
#include "panels/ControlMaps.h"

namespace larime::panels {

BackgroundFilterValues ReadBackgroundFilters(const TGR32_CorePage& Page) {
  BackgroundFilterValues v;
  // Lightness is clamped to the trackbar's range both when read and when written.
  v.Lightness = maps::LightnessTrackbar.Clamp(Page.FillPictureLightnessOrDarknessValue());
  // Blur is stored as a radius and shown as a trackbar position through the same map used to write
  // it back.
  v.Blur = maps::BackgroundBlur.ToPosition(Page.FillPictureGaussianBlurValue());
  v.Gray = Page.FillPictureGrayScaleFilterValue();
  return v;
}

void WriteBackgroundFilters(TGR32_CorePage& Page, const BackgroundFilterValues& Values) {
  Page.SetFillPictureLightnessOrDarknessValue(maps::LightnessTrackbar.Clamp(Values.Lightness));
  Page.SetFillPictureGaussianBlurValue(float(maps::BackgroundBlur.ToValue(Values.Blur)));
  Page.SetFillPictureGrayScaleFilterValue(Values.Gray);
}

void SetFillKind(TGR32_CorePage& Page, TGR32_PageFillType Type) {
  Page.SetFillType(Type);
  // A default BackgroundFilterValues is zero lightness, zero blur and no grey scale.
  if (Type == pftSolid) WriteBackgroundFilters(Page, {});
}

void ApplyCatalogPicture(TGR32_CorePage& Page, const QString& File, CatalogPictureType Type, const QString& Category) {
  // An empty file name leaves both the picture and the fill kind as they were.
  if (File.isEmpty()) return;
  if (Type == CatalogPictureType::Texture) {
    Page.FillTexture().SetName(File);
    Page.SetFillTextureCategory(Category);
    Page.SetFillType(pftTexture);
  } else {
    Page.FillPicture().SetName(File);
    Page.SetFillPictureCategory(Category);
    Page.SetFillType(pftPicture);
  }
}

void SetTextureScaleIndex(TGR32_CorePage& Page, int Index) {
  Page.SetFillTextureScale(qint32(maps::TextureScale.ToValue(Index)));
}

int TextureScaleIndex(const TGR32_CorePage& Page) { return maps::TextureScale.ToPosition(Page.FillTextureScale()); }

bool IsRawPictureFile(const QString& File) { return raw::IsRawFile(File); }

std::optional<QString> PassPictureFile(const QString& File) {
  if (File.isEmpty()) return std::nullopt;
  return File;
}

bool SetPictureFromFile(TGR32_CorePage& Page, const QString& File, const PictureFileImport& Import) {
  if (File.isEmpty()) return false;
  // A null import falls back to PassPictureFile, so passing an empty std::function still works.
  const std::optional<QString> picture = Import ? Import(File) : PassPictureFile(File);
  // A cancelled conversion keeps the page's picture: never an empty name.
  if (!picture || picture->isEmpty()) return false;
  Page.FillPictureFromFile().SetName(*picture);
  Page.SetFillType(pftPictureFromFile);
  return true;
}

void SetBorderWidth(TGR32_CorePage& Page, int Width) {
  // The width is clamped once and the same value goes to all four sides.
  const int w = maps::PageBorderWidth.Clamp(Width);
  Page.SetContureSize({w, w, w, w});
}

bool LoadPageFrame(TGR32_CorePage& Page, const QString& File) {
  TGR32_FrameBitmap loaded;
  // A file that cannot be read returns before the page is touched.
  if (!loaded.LoadSon(File)) return false;
  // The size is read before Assign and set back afterwards, so the page keeps its own frame size
  // whatever the file carries.
  const float size = Page.Frame().Size();
  Page.Frame().Assign(loaded);
  Page.Frame().SetName(loaded.Name());
  Page.Frame().SetSize(size);
  Page.Frame().SetEnable(true);
  return true;
}

}  // namespace larime::panels
