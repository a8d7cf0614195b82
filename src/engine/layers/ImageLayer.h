#pragma once
// Layers with a content picture: the content is built at the size the layer is shown at, then
// mirrored by its flips and turned into the final picture. An empty content shows as a 128 x 128
// square in the layer's colour.
#include "engine/Layer.h"

namespace larime {

class TGR32_ImageLayer : public TGR32_CoreLayer {
 public:
  explicit TGR32_ImageLayer(TGR32_LayerCollection* Collection) : TGR32_CoreLayer(Collection) {}
  QString ClassName() const override { return classname::ImageLayer; }
  void Assign(const TGR32_CoreLayer& Source) override;

  bool FlipX() const { return FFlipX; }
  void SetFlipX(bool Value);
  bool FlipY() const { return FFlipY; }
  void SetFlipY(bool Value);
  TColor32 Color() const { return FColor; }
  void SetColor(TColor32 Value);

  bool HasPicture() const override { return true; }
  TLayerPlacement Placement() const override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // Stored form (ImageLayerTags.cpp): this class's tags after its base's, through the hooks.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;

 protected:
  TShadowSpec ShadowSpec(bool SaveProportions);

 private:
  static const TRecordedProperty<TGR32_ImageLayer, bool> kFlipX, kFlipY;
  bool FFlipX = false;
  bool FFlipY = false;
  TColor32 FColor = 0xFFFFFFFFu;
};

}  // namespace larime
