#pragma once
// A clipart: a picture loaded at the size it is shown at, optionally masked, with a soft shadow.
// Cliparts do not run their filter chain.
#include "engine/layers/ImageLayer.h"

namespace larime {

class TGR32_ClipartLayer : public TGR32_ImageLayer {
 public:
  explicit TGR32_ClipartLayer(TGR32_LayerCollection* Collection);
  QString ClassName() const override { return classname::ClipartLayer; }
  void Assign(const TGR32_CoreLayer& Source) override;

  TGR32_Bitmap& Picture() { return *FPicture; }
  TGR32_Bitmap& Mask() { return *FMask; }
  bool MaskEnable() const { return FMaskEnable; }
  void SetMaskEnable(bool Value);

  // Sized from the picture file, as photos are.
  void LocationDefault(float& X, float& Y) override;
  void GetUsesFile(QList<TUsedFile>& List) override;
  TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize) override;
  bool BuildsContentParts() override;
  TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // Stored form (ClipartLayerTags.cpp): this class's tags after its base's, through the hooks.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;
  TGR32_Bitmap* PictureBitmap() override { return FPicture.get(); }

 private:
  TClipartContentSpec ContentSpec(QSize ViewSize);
  static const TRecordedProperty<TGR32_ClipartLayer, bool> kMaskEnable;
  std::unique_ptr<TGR32_Bitmap> FPicture;
  bool FMaskEnable = true;
  std::unique_ptr<TGR32_Bitmap> FMask;
};

}  // namespace larime
