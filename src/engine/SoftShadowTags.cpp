/*
 * Writes and reads the shadow's five values as named child tags of a SonTag tree. Saving writes
 * them in a fixed order and then calls the overridable hook. Loading walks the children in stored
 * order, so a repeated tag is applied again and the last one wins. Angles are clamped to plus or
 * minus 360, and length and softness to 0..100.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/SoftShadow.h"

namespace larime {

namespace {
const QString tagEnable = QStringLiteral("Enable");
const QString tagAngle = QStringLiteral("Angle");
const QString tagLength = QStringLiteral("Length");
const QString tagSmooth = QStringLiteral("Smooth");
const QString tagColor = QStringLiteral("Color");

// The shadow panel's ranges (angle -180..180, length and softness 0..100), widened to a full turn
// for angles: anything beyond only makes the shadow's enlargement absurd.
constexpr float kMaxAngle = 360;
constexpr float kMaxLengthOrSmooth = 100;
}  // namespace

void TGR32_SoftShadow::SaveSonTags(SonTag& Parent) const {
  son::AddB(Parent, tagEnable, FEnable);
  son::AddF(Parent, tagAngle, FAngle);
  son::AddF(Parent, tagLength, FLength);
  son::AddF(Parent, tagSmooth, FSmooth);
  son::AddC(Parent, tagColor, FColor);
  SaveSonTagsUnknown(Parent);
}

void TGR32_SoftShadow::LoadSonTags(const SonTag& Parent) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    // Names compare exactly, so a tag spelled in another case goes to the unknown-tag hook.
    if (name == tagEnable)
      SetEnable(son::ReadB(tag));
    else if (name == tagAngle)
      SetAngle(son::ReadFloatClamped(tag, -kMaxAngle, kMaxAngle));
    else if (name == tagLength)
      SetLength(son::ReadFloatClamped(tag, 0, kMaxLengthOrSmooth));
    else if (name == tagSmooth)
      SetSmooth(son::ReadFloatClamped(tag, 0, kMaxLengthOrSmooth));
    else if (name == tagColor)
      SetColor(son::ReadC(tag));
    else
      LoadSonTagsUnknown(tag);
  }
}

}  // namespace larime
