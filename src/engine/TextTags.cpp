/*
 * Writes a text's properties as child tags of a parent tag and reads them back in the same
 * vocabulary. Saving emits a fixed sequence of tags, then whatever the subclass hook adds, then
 * the unknown tags kept from the last read. Loading walks the children in order and routes each
 * known tag through the same setters an edit uses, with numeric values clamped to bounded ranges
 * first. When a tag repeats, the later one wins, because every match simply sets again. Tags that
 * are not recognised go to the subclass hook and are also kept, so a save writes them back.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Text.h"

namespace larime {

namespace {
const QString tagFontName = QStringLiteral("FontName");
const QString tagFontHeight = QStringLiteral("FontHeight");
const QString tagFontStyle = QStringLiteral("FontStyle");
const QString tagFontScale = QStringLiteral("FontScale");
const QString tagFontSkew = QStringLiteral("FontSkew");
const QString tagCoreAngle = QStringLiteral("CoreAngle");
const QString tagCoreLineOffset = QStringLiteral("CoreLineOffset");
const QString tagCoreHAlign = QStringLiteral("CoreHAlign");
const QString tagCoreVAlign = QStringLiteral("CoreVAlign");
const QString tagFillMode = QStringLiteral("FillMode");
const QString tagFillSolid = QStringLiteral("FillSolid");
const QString tagFillGradient = QStringLiteral("FillGradient");
const QString tagFillTexture = QStringLiteral("FillTexture");
const QString tagContureEnable = QStringLiteral("ContureEnable");
const QString tagContureLength = QStringLiteral("ContureLength");
const QString tagContureColor = QStringLiteral("ContureColor");
const QString tagText = QStringLiteral("Text");
const QString tagShadow = QStringLiteral("Shadow");
const QString tagCurve = QStringLiteral("Curve");
const QString tagX = QStringLiteral("X");
const QString tagY = QStringLiteral("Y");

// Beyond these a text measures and draws absurd bitmaps: a font of 10 000 units, a scale or skew
// of 100, an outline of 100 units, a line offset of 10 lines.
constexpr float kMaxFontHeight = 10000;
constexpr float kMaxScale = 100;
constexpr float kMaxSkew = 100;
constexpr float kMaxLineOffset = 10;
constexpr float kMaxContureLength = 100;

// X is written before Y, which is the pair readPoint accepts in any order.
SonTag& addPoint(SonTag& parent, const QString& name, TFloatPoint p) {
  SonTag& tag = parent.addChild(name);
  son::AddF(tag, tagX, p.X);
  son::AddF(tag, tagY, p.Y);
  return tag;
}

// Children "X" and "Y"; a missing one counts as Missing (0 for a skew; 1 for a scale, which at 0
// would make the text vanish).
TFloatPoint readPoint(const SonTag& tag, float limit, float Missing = 0) {
  // Both coordinates start at Missing, so an absent child keeps that value. For example, a scale
  // tag holding only X = 2 reads as (2, 1).
  TFloatPoint p{Missing, Missing};
  for (int i = 0; i < tag.childCount(); ++i) {
    const SonTag& c = tag.child(i);
    // Each coordinate is clamped to the range -limit to +limit. Children with other names are
    // ignored.
    if (c.name() == tagX) p.X = son::ReadFloatClamped(c, -limit, limit);
    else if (c.name() == tagY) p.Y = son::ReadFloatClamped(c, -limit, limit);
  }
  return p;
}

}  // namespace

void TGR32_Text::SaveSonTags(SonTag& Parent, const TGR32_SoftShadow* ShadowAs) {
  son::AddS(Parent, tagFontName, FFontName);
  son::AddF(Parent, tagFontHeight, FFontHeight);
  son::AddI(Parent, tagFontStyle, FFontStyle);
  addPoint(Parent, tagFontScale, FFontScale);
  addPoint(Parent, tagFontSkew, FFontSkew);
  son::AddF(Parent, tagCoreAngle, FCoreAngle);
  son::AddF(Parent, tagCoreLineOffset, FCoreLineOffset);
  son::AddI(Parent, tagCoreHAlign, FCoreHAlign);
  son::AddI(Parent, tagCoreVAlign, FCoreVAlign);
  son::AddI(Parent, tagFillMode, FFillMode);
  son::AddC(Parent, tagFillSolid, FFillSolid);
  FFillGradient->SaveSonTags(Parent.addChild(tagFillGradient));
  // The texture writes into its own child tag. The style collection later strips and rewrites the
  // "Name" inside it.
  FFillTexture->SaveSonTags(Parent.addChild(tagFillTexture), QString());
  son::AddB(Parent, tagContureEnable, FContureEnable);
  son::AddF(Parent, tagContureLength, FContureLength);
  son::AddC(Parent, tagContureColor, FContureColor);
  son::AddS(Parent, tagText, FText);
  // A shadow tag is written only when this text owns a shadow. ShadowAs changes what is written,
  // not whether it is, so a text without a shadow writes none even when ShadowAs is given.
  if (FShadow) (ShadowAs ? *ShadowAs : *FShadow).SaveSonTags(Parent.addChild(tagShadow));
  son::AddF(Parent, tagCurve, FCurve);
  // Subclass tags come before the kept unknown tags, so tags read from a newer program end up
  // last.
  SaveSonTagsUnknown(Parent);
  FKeptTags.WriteBack(Parent);
}

void TGR32_Text::LoadSonTags(const SonTag& Parent) {
  // A text without a "Shadow" tag has none, whatever it had before.
  RemoveShadow();
  // The kept tags are emptied so that reading twice does not write old unknown tags back twice.
  FKeptTags.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    if (name == tagFontName) {
      SetFontName(tag.value());
    } else if (name == tagFontHeight) {
      // Clamped to 6 through 10000, so the setter's floor of 6 is already met.
      SetFontHeight(son::ReadFloatClamped(tag, kMinFontHeight, kMaxFontHeight));
    } else if (name == tagFontStyle) {
      SetFontStyle(quint8(son::ReadSet(tag, 4)));
    } else if (name == tagFontScale) {
      SetFontScale(readPoint(tag, kMaxScale, 1));
    } else if (name == tagFontSkew) {
      SetFontSkew(readPoint(tag, kMaxSkew));
    } else if (name == tagCoreAngle) {
      // The angle is the one numeric value read without a clamp.
      SetCoreAngle(son::ReadFloat(tag));
    } else if (name == tagCoreLineOffset) {
      SetCoreLineOffset(son::ReadFloatClamped(tag, -kMaxLineOffset, kMaxLineOffset));
    } else if (name == tagCoreHAlign) {
      // The bound passed is one past the last valid value (right, bottom or texture), so it covers
      // every member of the enum.
      SetCoreHAlign(son::ReadEnum<TGR32_TextHAlign>(tag, tahRight + 1));
    } else if (name == tagCoreVAlign) {
      SetCoreVAlign(son::ReadEnum<TGR32_TextVAlign>(tag, tavBottom + 1));
    } else if (name == tagFillMode) {
      SetFillMode(son::ReadEnum<TGR32_TextFillMode>(tag, tfmTexture + 1));
    } else if (name == tagFillSolid) {
      SetFillSolid(son::ReadC(tag));
    } else if (name == tagFillGradient) {
      // The gradient and the texture read their own children directly and do not go through a
      // setter.
      FFillGradient->LoadSonTags(tag);
    } else if (name == tagFillTexture) {
      FFillTexture->LoadSonTags(tag, QString());
    } else if (name == tagContureEnable) {
      SetContureEnable(son::ReadB(tag));
    } else if (name == tagContureLength) {
      SetContureLength(son::ReadFloatClamped(tag, 0, kMaxContureLength));
    } else if (name == tagContureColor) {
      SetContureColor(son::ReadC(tag));
    } else if (name == tagText) {
      SetText(tag.value());
    } else if (name == tagShadow) {
      // Removing the shadow first means a second "Shadow" tag starts from a fresh shadow instead
      // of loading on top of the first one.
      RemoveShadow();
      EnsureShadow().LoadSonTags(tag);
    } else if (name == tagCurve) {
      // This bypasses SetCurve, matching Assign, which also copies the curve unrecorded.
      FCurve = son::ReadFloat(tag);  // straight into the field
    } else {
      LoadSonTagsUnknown(tag);
      // The tag goes to both places: the subclass may read it, and it is still kept for writing
      // back.
      FKeptTags.Keep(tag);
    }
  }
}

}  // namespace larime
