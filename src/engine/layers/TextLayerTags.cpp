#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/layers/TextLayer.h"

namespace larime {

namespace {
const QString tagText = QStringLiteral("Text");
const QString tagStretch = QStringLiteral("Stretch");
const QString tagManualStretchValue = QStringLiteral("ManualStretchValue");
const QString tagTag = QStringLiteral("Tag");
const QString tagSaveProportions = QStringLiteral("FSaveProportions");
constexpr float kMaxStretch = 100;
}  // namespace

void TGR32_TextLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_ImageLayer::SaveSonTagsUnknown(Parent);
  // Reading assigns the text's shadow to the layer, after or before the layer's own "Shadow" tag:
  // the shadow the layer draws with is written in both places, so either order reads it back.
  FText->SaveSonTags(Parent.addChild(tagText), &Shadow());
  son::AddB(Parent, tagStretch, FStretch);
  son::AddF(Parent, tagManualStretchValue, FManualStretchValue);
  son::AddS(Parent, tagTag, FTag);
  son::AddB(Parent, tagSaveProportions, FSaveProportions);
}

void TGR32_TextLayer::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_ImageLayer::LoadSonTagsUnknown(Tag);
  const QString& name = Tag.name();
  if (name == tagText) {
    FText->LoadSonTags(Tag);
    // The layer's shadow is its text's.
    if (const TGR32_SoftShadow* shadow = FText->Shadow()) Shadow().Assign(*shadow);
  } else if (name == tagStretch) {
    SetStretch(son::ReadB(Tag));
  } else if (name == tagManualStretchValue) {
    SetManualStretchValue(son::ReadFloatClamped(Tag, 0, kMaxStretch));
  } else if (name == tagTag) {
    SetTag(Tag.value());
  } else if (name == tagSaveProportions) {
    FSaveProportions = son::ReadB(Tag);  // straight into the field
  }
}

bool TGR32_TextLayer::ReadsStoredTag(const QString& Name) const {
  return Name == tagText || Name == tagStretch || Name == tagManualStretchValue || Name == tagTag ||
         Name == tagSaveProportions || TGR32_ImageLayer::ReadsStoredTag(Name);
}

}  // namespace larime
