#include "base/SonTree.h"
#include "engine/layers/ShapeLayer.h"

namespace larime {

namespace {
const QString tagShape = QStringLiteral("Shape");
const QString tagCurve = QStringLiteral("Curve");
}  // namespace

void TGR32_ShapeLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_ImageLayer::SaveSonTagsUnknown(Parent);
  FContentShape->SaveSonTags(Parent.addChild(tagShape));
}

void TGR32_ShapeLayer::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_ImageLayer::LoadSonTagsUnknown(Tag);
  if (Tag.name() == tagShape) FContentShape->LoadSonTags(Tag);
}

// A curve stores no points: a curve layer comes back with an empty curve.
void TGR32_CurveLayer::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_ImageLayer::SaveSonTagsUnknown(Parent);
  Parent.addChild(tagCurve);
}

void TGR32_CurveLayer::LoadSonTagsUnknown(const SonTag& Tag) { TGR32_ImageLayer::LoadSonTagsUnknown(Tag); }

bool TGR32_ShapeLayer::ReadsStoredTag(const QString& Name) const {
  return Name == tagShape || TGR32_ImageLayer::ReadsStoredTag(Name);
}

// The curve's own tag is always written anew.
bool TGR32_CurveLayer::ReadsStoredTag(const QString& Name) const {
  return Name == tagCurve || TGR32_ImageLayer::ReadsStoredTag(Name);
}

}  // namespace larime
