/*
 * Reads and writes a gradient as a SON tag tree. SaveSonTags emits a Colors list, then Style,
 * Shift, Angle and Reverse, then the subclass hook. LoadSonTags walks the children in file order,
 * sends each known tag through the public setters and hands any other to LoadSonTagsUnknown.
 * LoadSon and SaveSon wrap this in whole files rooted at a Gradient tag. Loading fills a scratch
 * copy first, so a failed read leaves the object unchanged.
 */
#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Gradient.h"
#include "engine/StoreTypes.h"

namespace larime {

namespace {
const QString tagRoot = QStringLiteral("Gradient");
const QString tagColors = QStringLiteral("Colors");
const QString tagColor = QStringLiteral("Color");
const QString tagStyle = QStringLiteral("Style");
const QString tagShift = QStringLiteral("Shift");
const QString tagAngle = QStringLiteral("Angle");
const QString tagReverse = QStringLiteral("Reverse");
// The upper bound for a stored shift.
constexpr float kMaxShift = 1000;
}  // namespace

void TGR32_Gradient::SaveSonTags(SonTag& Parent) const {
  SonTag& colors = Parent.addChild(tagColors);
  for (TColor32 c : FColors) son::AddC(colors, tagColor, c);
  son::AddI(Parent, tagStyle, FStyle);
  son::AddF(Parent, tagShift, FShift);
  son::AddF(Parent, tagAngle, FAngle);
  son::AddB(Parent, tagReverse, FReverse);
  SaveSonTagsUnknown(Parent);
}

void TGR32_Gradient::LoadSonTags(const SonTag& Parent) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagColors) {
      QVector<TColor32> stops;
      for (int k = 0; k < tag.childCount(); ++k) {
        const SonTag& stop = tag.child(k);
        // Children of Colors with any other name are skipped.
        if (stop.name() != tagColor) continue;
        if (stops.size() >= kMaxStoredGradientStops) son::Refuse(stop, QStringLiteral("too many colour stops"));
        stops.append(son::ReadC(stop));
      }
      // A ramp needs a colour: an empty list leaves the stops as they were.
      if (!stops.isEmpty()) SetColors(stops);
    } else if (name == tagStyle) {
      // gsButterfly + 1 is the number of styles, which serves as the exclusive bound for the
      // stored value.
      SetStyle(son::ReadEnum<TGR32_GradientStyle>(tag, gsButterfly + 1));
    } else if (name == tagShift) {
      // Clamped to 0..1000 on read; SetShift then still turns a value below 0 into 0.01.
      SetShift(son::ReadFloatClamped(tag, 0, kMaxShift));
    } else if (name == tagAngle) {
      SetAngle(son::ReadFloat(tag));
    } else if (name == tagReverse) {
      SetReverse(son::ReadB(tag));
    } else {
      LoadSonTagsUnknown(tag);
    }
  }
}

bool TGR32_Gradient::LoadSon(const QString& FileName) {
  SonTag root;
  if (!loadSonFile(FileName, root) || root.name() != tagRoot) return false;
  // Read into a copy first, so a malformed file leaves this gradient as it was.
  TGR32_Gradient read;
  // Starting from a copy of this gradient means that tags missing from the file keep their current
  // values.
  read.Assign(*this);
  try {
    read.LoadSonTags(root);
  } catch (const LarimeError&) {
    return false;
  }
  // Copies into this gradient's own history as one change, so the whole load can be undone at
  // once.
  Assign(read);
  FName = FileName;
  return true;
}

bool TGR32_Gradient::SaveSon(const QString& FileName) {
  // An empty FileName with an empty FName returns false without writing.
  const QString target = FileName.isEmpty() ? FName : FileName;
  if (target.isEmpty()) return false;
  SonTag root(tagRoot);
  SaveSonTags(root);
  return saveSonFile(target, root);
}

}  // namespace larime
