/*
 * Holds the flips and empty colour shared by layers with a content picture, and adds them to the
 * base layer's placement, copying and undo. The flips are recorded properties that undo and redo
 * restore after the base has handled the note. The colour is a plain field: it rebuilds the layer
 * when it changes, and HistoryEvent does not restore it.
 */
#include "engine/layers/ImageLayer.h"

namespace larime {

const TRecordedProperty<TGR32_ImageLayer, bool> TGR32_ImageLayer::kFlipX{u".FlipX", &TGR32_ImageLayer::FFlipX,
                                                                         "LayerImage.FlipX"};
const TRecordedProperty<TGR32_ImageLayer, bool> TGR32_ImageLayer::kFlipY{u".FlipY", &TGR32_ImageLayer::FFlipY,
                                                                         "LayerImage.FlipY"};

void TGR32_ImageLayer::SetFlipX(bool Value) { SetRecorded(kFlipX, Value); }
void TGR32_ImageLayer::SetFlipY(bool Value) { SetRecorded(kFlipY, Value); }

void TGR32_ImageLayer::SetColor(TColor32 Value) {
  if (FColor == Value) return;
  FColor = Value;
  Rebuild();
}

void TGR32_ImageLayer::Assign(const TGR32_CoreLayer& Source) {
  // Held across the whole copy, so the base copy and the flip setters fall under one history
  // change scope.
  TGR32_HistoryChange change(History(), this);
  TGR32_CoreLayer::Assign(Source);
  if (const auto* image = dynamic_cast<const TGR32_ImageLayer*>(&Source)) {
    SetFlipX(image->FFlipX);
    SetFlipY(image->FFlipY);
    // Copied straight into the field, so unlike SetColor this line triggers no rebuild.
    FColor = image->FColor;
  }
}

TLayerPlacement TGR32_ImageLayer::Placement() const {
  TLayerPlacement placement = TGR32_CoreLayer::Placement();
  placement.flipX = FFlipX;
  placement.flipY = FFlipY;
  placement.emptyColor = FColor;
  return placement;
}

// Copies the shadow's settings one by one; SaveProportions is passed through untouched.
TShadowSpec TGR32_ImageLayer::ShadowSpec(bool SaveProportions) {
  const TGR32_SoftShadow& shadow = Shadow();
  TShadowSpec spec;
  spec.enable = shadow.Enable();
  spec.color = shadow.Color();
  spec.angle = shadow.Angle();
  spec.length = shadow.Length();
  spec.smooth = shadow.Smooth();
  spec.saveProportions = SaveProportions;
  return spec;
}

bool TGR32_ImageLayer::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool result = TGR32_CoreLayer::HistoryEvent(Note, Mode);
  // The flips are restored only when undoing or redoing; any other mode is left to the base alone.
  if (Mode == hnmUndo || Mode == hnmRedo) {
    Restore(Note, kFlipX);
    Restore(Note, kFlipY);
  }
  return result;
}

}  // namespace larime
