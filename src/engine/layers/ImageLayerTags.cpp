/*
 * Stores the two flips as boolean tags after the base layer's tags and reads them back one tag per
 * call. ReadsStoredTag claims both flip names and passes any other name on to the base.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/layers/ImageLayer.h"

namespace larime {

namespace {
const QString tagFlipX = QStringLiteral("FlipX");
const QString tagFlipY = QStringLiteral("FlipY");
}  // namespace

void TGR32_ImageLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_CoreLayer::SaveSonTagsUnknown(Parent);
  son::AddB(Parent, tagFlipX, FFlipX);
  son::AddB(Parent, tagFlipY, FFlipY);
}

void TGR32_ImageLayer::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreLayer::LoadSonTagsUnknown(Tag);
  // Straight into the fields: the layer's load ends with a rebuild anyway.
  if (Tag.name() == tagFlipX)
    FFlipX = son::ReadB(Tag);
  else if (Tag.name() == tagFlipY)
    FFlipY = son::ReadB(Tag);
}

bool TGR32_ImageLayer::ReadsStoredTag(const QString& Name) const {
  // Names match exactly, including case.
  return Name == tagFlipX || Name == tagFlipY || TGR32_CoreLayer::ReadsStoredTag(Name);
}

}  // namespace larime
