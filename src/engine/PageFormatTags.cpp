#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/PageFormat.h"

namespace larime {

namespace {
const QString tagWidth = QStringLiteral("Width");
const QString tagHeight = QStringLiteral("Height");
const QString tagUnits = QStringLiteral("Units");
const QString tagQuality = QStringLiteral("Quality");
const QString tagOrientation = QStringLiteral("Orientation");

// A page of 100 m a side, or 100 000 inches, is already beyond any output; sizes and resolutions
// are clamped into these bounds so the pixel-size caps see sensible numbers.
constexpr float kMinSide = 0.01f;
constexpr float kMaxSide = 100000;
constexpr float kMinQuality = 1;
constexpr float kMaxQuality = 10000;
}  // namespace

void TGR32_PageFormat::SaveSonTags(SonTag& Parent) const {
  son::AddF(Parent, tagWidth, FWidth);
  son::AddF(Parent, tagHeight, FHeight);
  son::AddI(Parent, tagUnits, FUnits);
  son::AddF(Parent, tagQuality, FQuality);
  son::AddI(Parent, tagOrientation, FOrientation);
  SaveSonTagsUnknown(Parent);
}

void TGR32_PageFormat::LoadSonTags(const SonTag& Parent) {
  // Read into a copy and assign once: every setter of a page's format re-formats all pages.
  TGR32_PageFormat read;
  read.FWidth = FWidth;
  read.FHeight = FHeight;
  read.FUnits = FUnits;
  read.FQuality = FQuality;
  read.FOrientation = FOrientation;
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagWidth)
      read.FWidth = son::ReadFloatClamped(tag, kMinSide, kMaxSide);
    else if (name == tagHeight)
      read.FHeight = son::ReadFloatClamped(tag, kMinSide, kMaxSide);
    else if (name == tagUnits)
      read.FUnits = son::ReadEnum<TGR32_PageFormatUnits>(tag, pfuInch + 1);
    else if (name == tagQuality)
      read.FQuality = son::ReadFloatClamped(tag, kMinQuality, kMaxQuality);
    else if (name == tagOrientation)
      read.FOrientation = son::ReadEnum<TGR32_PageFormatOrientation>(tag, pfoPortrait + 1);
    else
      LoadSonTagsUnknown(tag);
  }
  if (!isEqual(read)) Assign(&read);
}

}  // namespace larime
