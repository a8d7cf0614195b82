/*
 * Saves and reads the clipart's picture, mask flag and mask as child tags, written after the base
 * layer's own tags.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/layers/ClipartLayer.h"

namespace larime {

namespace {
const QString tagPicture = QStringLiteral("Picture");
const QString tagMaskEnable = QStringLiteral("MaskEnable");
const QString tagMask = QStringLiteral("Mask");
}  // namespace

void TGR32_ClipartLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_ImageLayer::SaveSonTagsUnknown(Parent);
  FPicture->SaveSonTags(Parent.addChild(tagPicture), QString());
  son::AddB(Parent, tagMaskEnable, FMaskEnable);
  FMask->SaveSonTags(Parent.addChild(tagMask), QString());
}

void TGR32_ClipartLayer::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_ImageLayer::LoadSonTagsUnknown(Tag);
  // Each tag goes to the base reader first and is then matched by name here; a name that matches
  // none of the three is left alone.
  if (Tag.name() == tagPicture)
    FPicture->LoadSonTags(Tag, QString());
  else if (Tag.name() == tagMaskEnable)
    FMaskEnable = son::ReadB(Tag);  // straight into the field
  else if (Tag.name() == tagMask)
    FMask->LoadSonTags(Tag, QString());
}

bool TGR32_ClipartLayer::ReadsStoredTag(const QString& Name) const {
  // Must name the same three tags that LoadSonTagsUnknown reads, and otherwise defer to the base.
  return Name == tagPicture || Name == tagMaskEnable || Name == tagMask || TGR32_ImageLayer::ReadsStoredTag(Name);
}

}  // namespace larime
