#pragma once
// A photo: cropped (automatically to the layer's proportions, or by hand), panned inside its
// crop, bordered and cut to the layer's shape, filtered, masked and framed, with a soft shadow.
// The photo file is decoded at the smallest JPEG reduction that still covers the crop at the
// size the layer is shown at, never above the page.
#include "engine/FrameBitmap.h"
#include "engine/layers/ImageLayer.h"
#include "engine/manip/TransformClient.h"

namespace larime {

enum TGR32_PictureLayerOrder : quint8 { ploPictureMaskFrame, ploPictureFrameMask };
enum TGR32_PictureLayerUpdateCropMode : quint8 { plucCenterCrop, plucCropLocation };

class TGR32_PictureLayer : public TGR32_ImageLayer, public TGR32_SubMoveTarget {
 public:
  explicit TGR32_PictureLayer(TGR32_LayerCollection* Collection);
  QString ClassName() const override { return classname::PictureLayer; }
  bool IsPictureLayer() const override { return true; }
  void ApplyProjectAutoCrop(bool Value) override { SetAutoCrop(Value); }
  void Assign(const TGR32_CoreLayer& Source) override;

  TGR32_Bitmap& Picture() { return *FPicture; }
  TGR32_Bitmap& Mask() { return *FMask; }
  TGR32_FrameBitmap& Frame() { return *FFrame; }
  TGR32_PictureLayerOrder Order() const { return FOrder; }
  void SetOrder(TGR32_PictureLayerOrder Value);
  bool AutoCrop() const { return FAutoCrop; }
  void SetAutoCrop(bool Value);
  // Fractions of the photo's width and height.
  const TFloatRect& CropRect() const { return FCropRect; }
  void SetCropRect(const TFloatRect& Value);
  bool MaskEnable() const { return FMaskEnable; }
  void SetMaskEnable(bool Value);
  bool GetContureEnable() const { return FContureEnable; }
  void SetContureEnable(bool Value);
  // Border widths in hundredths of the content's shorter side.
  const TIntRect& ContureSize() const { return FContureSize; }
  void SetContureSize(const TIntRect& Value);
  TColor32 ContureColor() const { return FContureColor; }
  void SetContureColor(TColor32 Value);
  // Panning the photo inside its crop: the offset is in percent of the photo. The single-layer
  // manipulator drives the pan through TGR32_SubMoveTarget.
  TFloatRect SubMoveCropRect() const override { return FCropRect; }
  // False for an empty picture and for the template's blank placeholder: nothing to slide.
  bool SubMoveHasPicture() const override;
  // The manipulator holds the layer (true) or left it (false: the decoded photo is released).
  void SetSubMoveMode(bool Value) override;
  // A pan is being dragged: its steps are not undo steps, and the whole photo stays decoded so
  // that each step only crops again.
  bool SubMoveMode() const { return FSubMoveMode; }
  void SetSubMoveModeMoving(bool Value) override;
  TFloatPoint SubMoveOffset() const override { return FSubMoveOffset; }
  // During a pan: stored without history; SaveSubMoveOffsetInHistory records the whole pan.
  void SetSubMoveOffset(TFloatPoint Value) override;
  void SubMoveSetZeroOffset();
  void SaveSubMoveOffsetInHistory() override;
  int GroupID() const { return FGroupID; }
  void SetGroupID(int Value) { FGroupID = Value; }
  QString OriginalText;

  // The photo's pixel size (from its header, cached per file).
  TIntSize CachedImageSize();
  // Centre crop: the largest rectangle of the location's proportions inside the photo, centred
  // on the old crop's centre (absolute sizes: a mirrored location crops the same). Crop
  // location: the location takes the crop's proportions about its centre.
  void UpdateCrop(TGR32_PictureLayerUpdateCropMode Mode);
  // The content's plain values at that size (the kept photo of a pan aside).
  TPictureContentSpec ContentSpec(const TRenderContext& Context, QSize ViewSize);
  // Frees the decoded pixels of photo and content.
  void DeleteImages();
  TGR32_BCSCorrectFilter* GetBCSFilter() const;

  void LocationDefault(float& X, float& Y) override;
  void GetUsesFile(QList<TUsedFile>& List) override;
  void PrepareContent() override;
  TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize) override;
  bool BuildsContentParts() override;
  TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) override;
  // Decoding is the slow part; during and after a pan the kept photo is only cropped, at once.
  bool ContentInBackground() const override { return !FSubMoveMode && FSubMovePicture.isNull(); }
  TLayerPaintJob PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift, const QRect& Clip) override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // Stored form (PictureLayerTags.cpp): this class's tags after its base's, through the hooks.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;
  TGR32_Bitmap* PictureBitmap() override { return FPicture.get(); }

  // The object cut-out's results, kept and stored for that tool: its mask, the selection's
  // feather, the cut rectangle and the instrument last used.
  // Feather and rectangle are the tool's working values: kept and stored, not undo steps. The
  // instrument is recorded (".LastFigureCutInstrument").
  TGR32_Bitmap& FigureCutMask() { return *FFigureCutMask; }
  int FigureCutMaskSelectionFeather() const { return FFigureCutMaskSelectionFeather; }
  void SetFigureCutMaskSelectionFeather(int Value) { FFigureCutMaskSelectionFeather = Value; }
  const TFloatRect& FigureCutRect() const { return FFigureCutRect; }
  void SetFigureCutRect(const TFloatRect& Value) { FFigureCutRect = Value; }
  int LastFigureCutInstrument() const { return FLastFigureCutInstrument; }
  void SetLastFigureCutInstrument(int Value);

 protected:
  void ReleasePictures() override { DeleteImages(); }

 private:
  template <class T>
  using Prop = TRecordedProperty<TGR32_PictureLayer, T>;
  static const Prop<TGR32_PictureLayerOrder> kOrder;
  static const Prop<bool> kAutoCrop, kMaskEnable, kContureEnable;
  static const Prop<TFloatRect> kCropRect;
  static const Prop<TIntRect> kContureSize;
  static const Prop<TColor32> kContureColor;
  static const Prop<TFloatPoint> kSubMoveOffset;
  static const Prop<int> kLastFigureCutInstrument;

  void bitmapChanged(const char* Key);

  TGR32_PictureLayerOrder FOrder = ploPictureMaskFrame;
  bool FAutoCrop = true;
  TFloatRect FCropRect{0, 0, 1, 1};
  std::unique_ptr<TGR32_Bitmap> FPicture;
  bool FMaskEnable = false;
  std::unique_ptr<TGR32_Bitmap> FMask;
  std::unique_ptr<TGR32_FrameBitmap> FFrame;
  bool FContureEnable = false;
  TIntRect FContureSize{3, 3, 3, 3};
  TColor32 FContureColor = 0xFFFFFFFFu;
  bool FSubMoveMode = false;
  QImage FSubMovePicture;  // the decoded photo kept while panning
  QString FSubMovePictureName;
  TFloatPoint FSubMoveOffset{0, 0};
  TFloatPoint FOldSubMoveOffset{0, 0};
  int FGroupID = 0;
  std::unique_ptr<TGR32_Bitmap> FFigureCutMask = std::make_unique<TGR32_Bitmap>(History());
  int FFigureCutMaskSelectionFeather = 0;
  TFloatRect FFigureCutRect;
  int FLastFigureCutInstrument = 0;
  TIntSize FCachedImageSize;
  QString FCachedImageName;
  // Whether the picture is the blank placeholder, per name: asked on every pointer move.
  mutable QString FBlankCheckedName;
  mutable bool FBlankChecked = false;
};

}  // namespace larime
