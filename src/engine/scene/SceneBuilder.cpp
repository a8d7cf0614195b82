/*
 * Builds sample pages and layers through the project's own setters, with locations given as
 * fractions and scaled to the page by onPage. Calls that add a page or layer hold a history change
 * for their duration. The background and frame calls write straight into FPage, so AddPage must
 * come first. Static helpers draw a frame tile and an oval mask into a folder, and free functions
 * list sample photos from an installed backgrounds folder.
 */
#include "engine/scene/SceneBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace larime::scene {

namespace {

// Root of an installed backgrounds folder; the photo helpers return nothing when it is absent.
const QString kMateBackgrounds = QStringLiteral("/usr/share/backgrounds/mate/");

}  // namespace

TGR32_CorePage* TSceneBuilder::AddPage(float Width, float Height, TGR32_PageFormatUnits Units, float Resolution) {
  // Held for the whole function, so creating the page and assigning its format both happen inside
  // one history change.
  TGR32_HistoryChange change(FProject.History());
  FPage = FProject.Pages().CreatePage<TGR32_CorePage>();
  TGR32_PageFormat& format = FPage->PageFormat();
  TGR32_PageFormat wanted;
  wanted.SetUnits(Units);
  wanted.SetWidth(Width);
  wanted.SetHeight(Height);
  wanted.SetQuality(Resolution);
  // Example: 210 × 297 is portrait and is stored swapped as 297 × 210; equal sides count as
  // portrait too.
  wanted.SetOrientation(Width > Height ? pfoLandscape : pfoPortrait);
  if (Width <= Height) {
    // The format keeps landscape sides and exchanges them for portrait.
    wanted.SetWidth(Height);
    wanted.SetHeight(Width);
  }
  format.Assign(&wanted);
  FProject.SetActivePage(FPage);
  return FPage;
}

TFloatRect TSceneBuilder::onPage(const TFloatRect& Where) const {
  // Without a page, fractions are scaled against 500 × 500. Example: (0.1, 0.2, 0.5, 0.6) on a
  // 1000 × 800 page gives (100, 160, 500, 480).
  const float w = FPage ? float(FPage->Width()) : 500, h = FPage ? float(FPage->Height()) : 500;
  return {Where.Left * w, Where.Top * h, Where.Right * w, Where.Bottom * h};
}

void TSceneBuilder::SolidBackground(TColor32 Color) {
  FPage->SetFillType(pftSolid);
  FPage->SetFillSolidColor(Color);
}

void TSceneBuilder::GradientBackground(const QVector<TColor32>& Colors, TGR32_GradientStyle Style, float Angle) {
  FPage->FillGradient().SetColors(Colors);
  FPage->FillGradient().SetStyle(Style);
  FPage->FillGradient().SetAngle(Angle);
  FPage->SetFillType(pftGradient);
}

void TSceneBuilder::TextureBackground(const QString& File, int Scale) {
  FPage->FillTexture().SetName(File);
  FPage->SetFillTextureScale(Scale);
  FPage->SetFillType(pftTexture);
}

void TSceneBuilder::PictureBackground(const QString& File, TGR32_PageFillPictureType Placement) {
  FPage->FillPictureFromFile().SetName(File);
  FPage->SetFillPictureFromFileType(Placement);
  FPage->SetFillType(pftPictureFromFile);
}

// OnForeground goes to a setting shared with the frame, so whichever of PageBorder and PageFrame
// runs last decides it for both.
void TSceneBuilder::PageBorder(const TIntRect& Widths, TColor32 Color, bool OnForeground) {
  FPage->SetContureSize(Widths);
  FPage->SetContureColor(Color);
  FPage->SetContureEnable(true);
  FPage->SetFrameAndContureDrawOnForeground(OnForeground);
}

void TSceneBuilder::PageFrame(const QString& Tile, float Size, bool OnForeground) {
  TGR32_FrameBitmap& frame = FPage->Frame();
  // fbtExt selects the extensible frame built from the Tile image, the kind WriteFrameTile writes.
  frame.SetTypes(fbtExt);
  frame.Frame().SetName(Tile);
  frame.SetSize(Size);
  frame.SetEnable(true);
  FPage->SetFrameAndContureDrawOnForeground(OnForeground);
}

TGR32_PictureLayer* TSceneBuilder::Photo(const QString& File, const TFloatRect& Where, const TPhotoOptions& Options) {
  TGR32_HistoryChange change(FProject.History());
  auto* photo = FPage->Layers().Add<TGR32_PictureLayer>();
  photo->Picture().SetName(File);
  photo->SetLocation(onPage(Where));
  photo->SetAngle(Options.angle);
  photo->SetFlipX(Options.flipX);
  photo->SetMasterAlpha(Options.opacity);
  // An explicit crop turns automatic cropping off; the rectangle is in fractions of the photo.
  if (Options.crop) {
    photo->SetAutoCrop(false);
    photo->SetCropRect(*Options.crop);
  }
  if (Options.shadow) {
    TGR32_SoftShadow& shadow = photo->Shadow();
    shadow.SetAngle(Options.shadow->angle);
    shadow.SetLength(Options.shadow->length);
    shadow.SetSmooth(Options.shadow->smooth);
    shadow.SetColor(Options.shadow->color);
    shadow.SetEnable(true);
  }
  if (Options.border) {
    photo->SetContureSize(Options.borderSize);
    photo->SetContureColor(Options.borderColor);
    photo->SetContureEnable(true);
  }
  if (Options.roundedRadius > 0)
    if (auto* rectangle = dynamic_cast<TGR32_RectangleShape*>(photo->Shape().Builder())) {
      rectangle->SetRounded(true);
      rectangle->SetRadius(Options.roundedRadius);
    }
  if (!Options.maskFile.isEmpty()) {
    photo->Mask().SetName(Options.maskFile);
    photo->SetMaskEnable(true);
  }
  if (!Options.frameTile.isEmpty()) {
    TGR32_FrameBitmap& frame = photo->Frame();
    frame.SetTypes(fbtExt);
    frame.Frame().SetName(Options.frameTile);
    frame.SetSize(Options.frameSize);
    frame.SetEnable(true);
  }
  // Colour values are written only when the layer has this filter; zeros are still written.
  if (TGR32_BCSCorrectFilter* bcs = photo->GetBCSFilter()) {
    bcs->SetBrightness(Options.brightness);
    bcs->SetContrast(Options.contrast);
    bcs->SetSaturation(Options.saturation);
  }
  return photo;
}

TGR32_TextLayer* TSceneBuilder::Text(const QString& Text, const TFloatRect& Where, float FontHeight, TColor32 Color,
                                     float Angle) {
  TGR32_HistoryChange change(FProject.History());
  auto* layer = FPage->Layers().Add<TGR32_TextLayer>();
  layer->Text().SetText(Text);
  layer->Text().SetFontHeight(FontHeight);
  layer->Text().SetFillMode(tfmSolid);
  layer->Text().SetFillSolid(Color);
  layer->SetLocation(onPage(Where));
  layer->SetAngle(Angle);
  return layer;
}

TGR32_ShapeLayer* TSceneBuilder::Rectangle(const TFloatRect& Where, TColor32 Fill, bool Rounded, float Angle) {
  TGR32_HistoryChange change(FProject.History());
  auto* layer = FPage->Layers().Add<TGR32_ShapeLayer>();
  TGR32_Shape& shape = layer->ContentShape();
  // The builder is created by class name; if the result is not a rectangle shape, Rounded is
  // dropped but the fill and location still apply.
  if (auto* rectangle =
          dynamic_cast<TGR32_RectangleShape*>(shape.CreateBuilder(QStringLiteral("TGR32_RectangleShape"))))
    rectangle->SetRounded(Rounded);
  shape.SetFillSolid(Fill);
  layer->SetLocation(onPage(Where));
  layer->SetAngle(Angle);
  return layer;
}

TGR32_ClipartLayer* TSceneBuilder::Clipart(const QString& File, const TFloatRect& Where) {
  TGR32_HistoryChange change(FProject.History());
  auto* layer = FPage->Layers().Add<TGR32_ClipartLayer>();
  layer->Picture().SetName(File);
  layer->SetLocation(onPage(Where));
  return layer;
}

QString TSceneBuilder::WriteFrameTile(const QString& Folder, TColor32 Color) {
  // One edge tile: dark outer rim, a coloured band and a light inner bead, outside at the top.
  QImage tile(64, 64, QImage::Format_RGB32);
  QPainter p(&tile);
  const QColor base = QColor::fromRgba(Color);
  p.fillRect(tile.rect(), base);
  // From the top: rows 0–9 darker rim, rows 26–33 light bead and rows 54–63 darker again, with
  // 8-pixel squares every 16 pixels in rows 14–21.
  p.fillRect(0, 0, 64, 10, base.darker(220));
  p.fillRect(0, 26, 64, 8, base.lighter(150));
  p.fillRect(0, 54, 64, 10, base.darker(150));
  for (int x = 0; x < 64; x += 16) p.fillRect(x + 4, 14, 8, 8, base.lighter(125));
  p.end();
  QDir().mkpath(Folder);
  const QString path = QDir(Folder).filePath(QStringLiteral("tile.frame"));
  // The file is a JPEG under a .frame name, so the writer gets the format explicitly rather than
  // from the suffix.
  QImageWriter writer(path, "jpeg");
  writer.setQuality(95);
  return writer.write(tile) ? path : QString();
}

QString TSceneBuilder::WriteOvalMask(const QString& Folder) {
  QImage mask(400, 300, QImage::Format_RGB32);
  // Black outside the oval and white inside; the ellipse leaves an 8-pixel margin on every side of
  // the 400 × 300 image.
  mask.fill(Qt::black);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(8, 8, 384, 284));
  p.end();
  QDir().mkpath(Folder);
  const QString path = QDir(Folder).filePath(QStringLiteral("oval.png"));
  return mask.save(path) ? path : QString();
}

QString elephantsPhoto() {
  const QString path = kMateBackgrounds + QStringLiteral("abstract/Elephants_5640x3172.jpg");
  return QFileInfo::exists(path) ? path : QString();
}

QStringList natureGalleryPhotos() {
  QStringList photos;
  const QDir dir(kMateBackgrounds + QStringLiteral("nature"));
  // Sorted by name for a stable order; only the .jpg files directly inside the folder are listed.
  for (const QString& name : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
    photos << dir.filePath(name);
  return photos;
}

}  // namespace larime::scene
