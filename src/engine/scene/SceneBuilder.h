#pragma once
// Assembles pages in code: format, background, photos with crop, border, shape, shadow, frame,
// mask and rotation, text and shapes. Used by the tests and benchmarks to render pages without
// project files, and by anything that needs a sample page (locations are given in fractions of
// the page, so a scene looks the same on every format).
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/ProjectSurface.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"

#include <QString>
#include <QVector>

#include <optional>

namespace larime::scene {

// A view without a window: a fixed control size; paints happen when the caller asks.
class TOffscreenSurface : public TGR32_ProjectSurface {
 public:
  explicit TOffscreenSurface(TIntSize Size) : FSize(Size) {}
  TIntSize ControlSize() const override { return FSize; }
  bool ControlVisible() const override { return true; }
  void Invalidate() override { ++FInvalidations; }
  void RenderNow() override { ++FImmediateRenders; }
  void SetSize(TIntSize Size) { FSize = Size; }
  int Invalidations() const { return FInvalidations; }

 private:
  TIntSize FSize;
  int FInvalidations = 0;
  int FImmediateRenders = 0;
};

struct TShadowOptions {
  float angle = -45;
  float length = 0.5f;
  float smooth = 2;
  TColor32 color = 0xFF000000u;
};

struct TPhotoOptions {
  float angle = 0;
  std::optional<TFloatRect> crop;  // fractions of the photo; automatic centre crop without one
  std::optional<TShadowOptions> shadow;
  bool border = false;
  TIntRect borderSize{3, 3, 3, 3};
  TColor32 borderColor = 0xFFFFFFFFu;
  float roundedRadius = 0;  // > 0: rounded rectangle shape with this radius
  QString maskFile;
  QString frameTile;  // extensible frame from this tile
  float frameSize = 5;
  bool flipX = false;
  int brightness = 0, contrast = 0, saturation = 0;
  quint8 opacity = 255;
};

class TSceneBuilder {
 public:
  explicit TSceneBuilder(TGR32_CoreProject& Project) : FProject(Project) {}

  // A new page of that format, made the active page. Sizes in Units at Resolution dots per inch.
  TGR32_CorePage* AddPage(float Width, float Height, TGR32_PageFormatUnits Units, float Resolution);
  TGR32_CorePage* Page() const { return FPage; }

  void SolidBackground(TColor32 Color);
  void GradientBackground(const QVector<TColor32>& Colors, TGR32_GradientStyle Style, float Angle = 0);
  void TextureBackground(const QString& File, int Scale);
  void PictureBackground(const QString& File, TGR32_PageFillPictureType Placement);
  void PageBorder(const TIntRect& Widths, TColor32 Color, bool OnForeground = true);
  void PageFrame(const QString& Tile, float Size, bool OnForeground = true);

  // Location in fractions of the page: (left, top, right, bottom).
  TGR32_PictureLayer* Photo(const QString& File, const TFloatRect& Where, const TPhotoOptions& Options = {});
  TGR32_TextLayer* Text(const QString& Text, const TFloatRect& Where, float FontHeight, TColor32 Color,
                        float Angle = 0);
  TGR32_ShapeLayer* Rectangle(const TFloatRect& Where, TColor32 Fill, bool Rounded, float Angle = 0);
  TGR32_ClipartLayer* Clipart(const QString& File, const TFloatRect& Where);

  // Procedural pieces written into Folder: an extensible-frame tile (".frame", a JPEG) and an oval
  // mask (white oval on black). Return the file's path.
  static QString WriteFrameTile(const QString& Folder, TColor32 Color);
  static QString WriteOvalMask(const QString& Folder);

 private:
  TFloatRect onPage(const TFloatRect& Where) const;

  TGR32_CoreProject& FProject;
  TGR32_CorePage* FPage = nullptr;
};

// Photographs of the mate-backgrounds package (none when it is not installed).
QString elephantsPhoto();
QStringList natureGalleryPhotos();

}  // namespace larime::scene
