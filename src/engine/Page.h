#pragma once
// One page of a project: its format, background fill, frame, border ("conture") and layers. A page
// lives in its collection; the user's delete only flags it, so undo can bring it back.
//
// Rendering (engine/render/PageRender.cpp): the view paints from caches (the background in
// FBitmap, each layer's pictures); output painting (PaintTo, thumbnails, previews) builds a plan
// of plain values and paints it, possibly on another thread, without touching those caches.
// Template pages are read by the project file code (LoadFromTemplate), through LoadSonTags with a
// source format.
#include "engine/Bitmap.h"
#include "engine/ClassNames.h"
#include "engine/EngineTypes.h"
#include "engine/Filters.h"
#include "engine/FrameBitmap.h"
#include "engine/Gradient.h"
#include "engine/KeptTags.h"
#include "engine/LayerCollection.h"
#include "engine/PageFormat.h"
#include "engine/Recordable.h"
#include "engine/StoreTypes.h"
#include "engine/render/PagePaint.h"

#include <QImage>
#include <QStringList>

#include <memory>

namespace larime {

class TGR32_PageCollection;
class TGR32_CoreProject;
class SonTag;

enum TGR32_PageFillType : quint8 { pftSolid, pftGradient, pftTexture, pftPicture, pftPictureFromFile };
enum TGR32_PageFillPictureType : quint8 { pfptStretch, pfptCenter, pfptFit };
enum TGR32_PagePaintToFlag : quint8 { pptfBlankImage = 1, pptfNoPage = 2, pptfNoLayers = 4, pptDesigned = 8 };

class TGR32_CorePage : public TGR32_Recordable {
 public:
  // Collection may be null: such a page is sized at its format's pixel size. A page in a
  // collection is created by TGR32_PageCollection::CreatePage, which owns it. Records ".Create".
  explicit TGR32_CorePage(TGR32_PageCollection* Collection);
  ~TGR32_CorePage() override;

  QString ClassName() const override { return classname::CorePage; }
  TGR32_PageCollection* Collection() const { return FPages; }
  TGR32_CoreProject* Project() const;

  // Everything: caption, fill, format, gradient, pictures, layers, frame, border, filters.
  void Assign(const TGR32_CorePage& Source);
  // The background only: fill, format, gradient, pictures, filter values, foreground flag.
  void Copy(const TGR32_CorePage& Source);
  // Records ".Delete" and flags the page; it stays in its collection until the history frees it.
  void Delete();
  bool Deleted() const { return FDeleted; }

  int GetIndex() const;
  // Clamped to the collection; moves the page in the raw list (".Index").
  void SetIndex(int Value);
  // Current pixel size: the design size in design mode, the format's pixel size in release mode
  // or without a collection, 0 x 0 in a collection without a project.
  TIntSize GetSize() const;
  // Size for which the layers' locations are valid.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  TGR32_PageFormat& PageFormat() { return *FPageFormat; }
  const TGR32_PageFormat& PageFormat() const { return *FPageFormat; }
  TGR32_LayerCollection& Layers() { return *FLayers; }
  const TGR32_LayerCollection& Layers() const { return *FLayers; }
  TGR32_Gradient& FillGradient() { return *FFillGradient; }
  TGR32_Bitmap& FillTexture() { return *FFillTexture; }
  TGR32_Bitmap& FillPicture() { return *FFillPicture; }
  TGR32_Bitmap& FillPictureFromFile() { return *FFillPictureFromFile; }
  TGR32_FrameBitmap& Frame() { return *FFrame; }
  TGR32_Bitmap& Bitmap() { return *FBitmap; }
  TGR32_LightnessFilter& FillPictureLightnessFilter() { return *FFillPictureLightnessFilter; }
  TGR32_DarknessFilter& FillPictureDarknessFilter() { return *FFillPictureDarknessFilter; }
  TGR32_GausianBlurFilter& FillPictureGaussianBlur() { return *FFillPictureGaussianBlur; }
  TGR32_GrayScaleFilter& FillPictureGrayScaleFilter() { return *FFillPictureGrayScaleFilter; }

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  TGR32_PageFillType FillType() const { return FFillType; }
  void SetFillType(TGR32_PageFillType Value);
  TColor32 FillSolidColor() const { return FFillSolidColor; }
  void SetFillSolidColor(TColor32 Value);
  qint32 FillTextureScale() const { return FFillTextureScale; }
  void SetFillTextureScale(qint32 Value);
  TGR32_PageFillPictureType FillPictureType() const { return FFillPictureType; }
  void SetFillPictureType(TGR32_PageFillPictureType Value);
  TGR32_PageFillPictureType FillPictureFromFileType() const { return FFillPictureFromFileType; }
  void SetFillPictureFromFileType(TGR32_PageFillPictureType Value);
  const QString& FillPictureCategory() const { return FFillPictureCategory; }
  void SetFillPictureCategory(const QString& Value);
  const QString& FillTextureCategory() const { return FFillTextureCategory; }
  void SetFillTextureCategory(const QString& Value);
  // Positive: lightness amount; negative: darkness amount (its magnitude); 0: both filters off.
  qint32 FillPictureLightnessOrDarknessValue() const { return FFillPictureLightnessOrDarknessValue; }
  void SetFillPictureLightnessOrDarknessValue(qint32 Value);
  // Radius of the background blur; the blur filter is on exactly when it is above 0.
  float FillPictureGaussianBlurValue() const { return FFillPictureGaussianBlurValue; }
  void SetFillPictureGaussianBlurValue(float Value);
  bool FillPictureGrayScaleFilterValue() const { return FFillPictureGrayScaleFilterValue; }
  void SetFillPictureGrayScaleFilterValue(bool Value);
  bool ContureEnable() const { return FContureEnable; }
  void SetContureEnable(bool Value);
  const TIntRect& ContureSize() const { return FContureSize; }
  void SetContureSize(const TIntRect& Value);
  TColor32 ContureColor() const { return FContureColor; }
  void SetContureColor(TColor32 Value);
  bool FrameAndContureDrawOnForeground() const { return FFrameAndContureDrawOnForeground; }
  void SetFrameAndContureDrawOnForeground(bool Value);
  // Photo-placeholder bookkeeping of the photo replacement commands; held by value everywhere.
  const QStringList& ReservedPictureLayers() const { return FReservedPictureLayers; }
  void SetReservedPictureLayers(const QStringList& Value);

  TGR32_CoreLayer* ActiveLayer() const { return FActiveLayer; }
  // Ignored while a manipulator drags; raises "Page.ActiveLayer" when it changes.
  void SetActiveLayer(TGR32_CoreLayer* Layer);
  // A layer changed: the manipulators follow it when it is the one they hold.
  void OnLayerChanged(TGR32_CoreLayer* Layer);
  // Every layer rebuilt (Repaint) or lightly refreshed.
  void RebuildLayers(bool Repaint);
  TGR32_CoreLayer* GetRebuildLayers() const;

  // Raises Key on the project's refresh notifier.
  void Rebuild(const QString& Key);
  int RebuildCount() const { return FRebuildCount; }
  void SetRebuildCount(int Value) { FRebuildCount = Value; }
  // The project's update bracket for this page.
  void Changing();
  void Changed();

  // Layers follow the current size: each location is divided by the old size and multiplied by
  // the new one (history suspended). Nothing moves while either size has a zero side: the
  // locations stay valid for the last real size.
  void ReformatLayers();
  // The inverse mapping, for layers stored at the current size that must follow the format
  // size; the page's own size stays.
  void ResizeLayersFromPageformat();

  TFloatPoint Scale() const { return FScale; }
  void SetScale(TFloatPoint Value) { FScale = Value; }
  TFloatPoint Shift() const { return FShift; }
  void SetShift(TFloatPoint Value) { FShift = Value; }
  const TIntRect& CachedRect() const { return FCachedRect; }
  void SetCachedRect(const TIntRect& Value) { FCachedRect = Value; }
  bool PaintToMode() const { return FPaintToMode; }
  void SetPaintToMode(bool Value) { FPaintToMode = Value; }
  quint8 PaintToFlag() const { return FPaintToFlag; }
  void SetPaintToFlag(quint8 Value) { FPaintToFlag = Value; }

  bool PagePreviewNeeded = false;

  // The background's values for a page of that size.
  TBackgroundSpec BackgroundSpec(TIntSize Size);
  // Rebuilds the view's background (FBitmap and the foreground overlay) at Size: the size the page
  // is shown at, so that each view render blits it instead of stretching it.
  void RebuildBackground(const TRenderContext& Context, TIntSize Size);
  TGR32_Bitmap& BitmapPostFrameConture() { return *FBitmapPostFrameConture; }
  // The render context of this page (its size, quality, placeholder pictures and a decode cache
  // that expects each of the page's picture files as often as layers use it).
  TRenderContext RenderContext(quint8 Flags);
  // The picture files a paint of this page with Flags loads, once per layer that loads it.
  QStringList PictureFiles(quint8 Flags) const;
  // The view's paint into DestRect of Dest: cached background, layers, overlay, decoration.
  // DestRect is in control pixels; Dest holds the part of the control from Origin on.
  void PaintView(QImage& Dest, const QRect& DestRect, const TRenderContext& Context, QPoint Origin = {});
  // A plan of this page's paint into DestRect at the given viewport (layers in page pixels).
  TPagePaintPlan MakePaintPlan(const QRect& DestRect, quint8 Flags, TFloatPoint Scale, TFloatPoint Shift,
                               const TRenderContext& Context);
  // Paints the page into DestRect of any picture at the format's own pixel size and resolution
  // (unless Flags holds pptDesigned): history suspended, the view's caches untouched, the page's
  // and project's state restored whatever happens (an exception is passed on after that).
  void PaintTo(QImage& Dest, const TIntRect& DestRect, quint8 Flags);
  // The page's pixel size (the format's in release mode unless Flags holds pptDesigned) fitted
  // into Size; a side of Size below 1 or above the page's means the page's.
  TIntSize GetThumbnailSize(quint8 Flags) const;
  TIntSize GetThumbnailSize(TIntSize Size, quint8 Flags) const;
  void GetThumbnail(QImage& Image) { GetThumbnail(Image, TIntSize{}, 0); }
  void GetThumbnail(QImage& Image, TIntSize Size) { GetThumbnail(Image, Size, 0); }
  void GetThumbnail(QImage& Image, quint8 Flags) { GetThumbnail(Image, TIntSize{}, Flags); }
  void GetThumbnail(QImage& Image, TIntSize Size, quint8 Flags);

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void ReleaseFromHistory() override;

  // Stored form (PageTags.cpp). With a source format the page takes that format at its
  // "PageFormat" tag instead of the stored one (template pages). Layers are appended on top, each
  // re-created by its registered class; unregistered classes are passed over.
  void SaveSonTags(SonTag& Parent);
  void LoadSonTags(const SonTag& Parent, const TGR32_PageFormat* SourcePageFormat = nullptr);
  void SaveSonTagsLayers(SonTag& Parent);
  void LoadSonTagsLayers(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // The background's files, then those of every layer that is not deleted.
  void GetUsesFile(TGR32_UsesFileList& List);

  // Called by the layers of this page.
  void LayerDestroyed(TGR32_CoreLayer* Layer);

 protected:
  TGR32_CoreProject* UpdateProject() const override { return Project(); }
  void PropertyChanged(const char* RefreshKey) override;

 private:
  template <class T>
  using Prop = TRecordedProperty<TGR32_CorePage, T>;
  static const Prop<QString> kCaption, kFillPictureCategory, kFillTextureCategory;
  static const Prop<TGR32_PageFillType> kFillType;
  static const Prop<TColor32> kFillSolidColor, kContureColor;
  static const Prop<qint32> kFillTextureScale, kFillPictureLightnessOrDarknessValue;
  static const Prop<TGR32_PageFillPictureType> kFillPictureType, kFillPictureFromFileType;
  static const Prop<float> kFillPictureGaussianBlurValue;
  static const Prop<bool> kFillPictureGrayScaleFilterValue, kContureEnable, kFrameAndContureDrawOnForeground;
  static const Prop<TIntRect> kContureSize;
  static const Prop<QStringList> kReservedPictureLayers;

  void OnFormatChanged();
  // Makes the four background filters follow the page's three filter values.
  void SyncBackgroundFilters();
  void copyBackground(const TGR32_CorePage& Source);

  TGR32_PageCollection* FPages;
  bool FDeleted = false;
  QString FCaption;
  std::unique_ptr<TGR32_PageFormat> FPageFormat;
  int FWidth = 0;
  int FHeight = 0;
  TFloatPoint FScale{1, 1};
  TFloatPoint FShift{0, 0};
  QString FFillPictureCategory;
  QString FFillTextureCategory;
  TGR32_PageFillType FFillType = pftSolid;
  TColor32 FFillSolidColor = 0xFFFFFFFFu;
  std::unique_ptr<TGR32_Gradient> FFillGradient;
  std::unique_ptr<TGR32_Bitmap> FFillTexture;
  qint32 FFillTextureScale = 15;
  std::unique_ptr<TGR32_Bitmap> FFillPicture;
  std::unique_ptr<TGR32_Bitmap> FFillPictureFromFile;
  TGR32_PageFillPictureType FFillPictureType = pfptStretch;
  TGR32_PageFillPictureType FFillPictureFromFileType = pfptStretch;
  std::unique_ptr<TGR32_LightnessFilter> FFillPictureLightnessFilter;
  std::unique_ptr<TGR32_DarknessFilter> FFillPictureDarknessFilter;
  std::unique_ptr<TGR32_GausianBlurFilter> FFillPictureGaussianBlur;
  std::unique_ptr<TGR32_GrayScaleFilter> FFillPictureGrayScaleFilter;
  qint32 FFillPictureLightnessOrDarknessValue = 0;
  float FFillPictureGaussianBlurValue = 0;
  bool FFillPictureGrayScaleFilterValue = false;
  std::unique_ptr<TGR32_FrameBitmap> FFrame;
  bool FContureEnable = false;
  TIntRect FContureSize{2, 2, 2, 2};
  TColor32 FContureColor = 0xFFFFFFFFu;
  bool FFrameAndContureDrawOnForeground = true;
  std::unique_ptr<TGR32_Bitmap> FBitmap;
  std::unique_ptr<TGR32_Bitmap> FBitmapPostFrameConture;
  TGR32_CoreLayer* FActiveLayer = nullptr;
  std::unique_ptr<TGR32_LayerCollection> FLayers;
  TKeptTags FKeptTags;    // tags of a newer program, written back as read
  TKeptTags FKeptLayers;  // layers of classes this program does not know
  bool FPaintToMode = false;
  quint8 FPaintToFlag = 0;
  int FRebuildCount = 1;
  TIntRect FCachedRect;
  QStringList FReservedPictureLayers;
};

}  // namespace larime
