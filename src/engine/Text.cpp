/*
 * Holds a text layer's recorded look and content, and turns them into a TTextSnapshot for
 * measuring and drawing. Each setter records through a static property descriptor, and
 * HistoryEvent replays the same descriptors on undo and redo. The gradient, the texture bitmap and
 * the optional shadow are child objects whose changes trigger this text's rebuild. SetText and
 * undo keep FText and its split lines FStringList in step, and measuring, fitting and drawing all
 * work from a snapshot.
 */
#include "engine/Text.h"

#include "base/Numbers.h"
#include "engine/image/PictureLoader.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace larime {

void TTextSnapshot::draw(QImage& Buffer, const content::ShapeRect& Rect, engine::TDecodeCache* Cache,
                         const QTransform& Place) const {
  // The style is copied because this method is const and the texture image is filled in only for
  // this one draw.
  content::TextStyle s = style;
  // The texture is decoded at exactly the buffer's size on every draw, through the given cache; an
  // empty path or a null buffer leaves the fill without an image.
  if (s.fill.kind == content::fkTexture && !texturePath.isEmpty() && !Buffer.isNull()) {
    engine::PictureRequest request;
    request.path = texturePath;
    request.exactSize = Buffer.size();
    s.fill.texture = engine::loadPicture(request, Cache).image;
  }
  content::drawText(Buffer, Rect, s, Place);
}

// For each name this defines kName with stored name ".Name" bound to field FName, so kText is tied
// to ".Text" and FText.
#define TEXT_PROP(Type, Name) \
  const TGR32_Text::Prop<Type> TGR32_Text::k##Name { u"." #Name, &TGR32_Text::F##Name, nullptr }
TEXT_PROP(QString, FontName);
TEXT_PROP(QString, Text);
TEXT_PROP(float, FontHeight);
TEXT_PROP(float, CoreAngle);
TEXT_PROP(float, CoreLineOffset);
TEXT_PROP(float, ContureLength);
TEXT_PROP(float, Curve);
TEXT_PROP(quint8, FontStyle);
TEXT_PROP(TFloatPoint, FontScale);
TEXT_PROP(TFloatPoint, FontSkew);
TEXT_PROP(TGR32_TextHAlign, CoreHAlign);
TEXT_PROP(TGR32_TextVAlign, CoreVAlign);
TEXT_PROP(TGR32_TextFillMode, FillMode);
TEXT_PROP(TColor32, FillSolid);
TEXT_PROP(TColor32, ContureColor);
TEXT_PROP(bool, ContureEnable);
#undef TEXT_PROP

// The children share this text's history, so their own changes are undone together with the
// text's.
TGR32_Text::TGR32_Text(TGR32_History* History)
    : TGR32_Recordable(History),
      FFillGradient(std::make_unique<TGR32_Gradient>(History)),
      FFillTexture(std::make_unique<TGR32_Bitmap>(History)) {
  {
    // The default gradient colours are set while recording is suspended, so a new text starts with
    // no history notes.
    TGR32_HistorySuspend suspend(History);
    FFillGradient->SetColors({0xFFFF97CBu, 0xFF400080u});
  }
  // From here on, every gradient or texture change reaches this text as a rebuild.
  FFillGradient->SetUpdateOwner(this);
  FFillGradient->SetOnRebuild([this] { DoOnRebuild(); });
  FFillTexture->SetUpdateOwner(this);
  FFillTexture->SetOnRebuild([this] { DoOnRebuild(); });
}

TGR32_Text::~TGR32_Text() = default;

void TGR32_Text::SetFontName(const QString& Value) { SetRecorded(kFontName, Value); }
// Heights below kMinFontHeight are raised to it before recording, so the stored height never falls
// under that minimum.
void TGR32_Text::SetFontHeight(float Value) { SetRecorded(kFontHeight, std::max(Value, kMinFontHeight)); }
void TGR32_Text::SetFontStyle(quint8 Value) { SetRecorded(kFontStyle, Value); }
void TGR32_Text::SetFontScale(TFloatPoint Value) { SetRecorded(kFontScale, Value); }
void TGR32_Text::SetFontSkew(TFloatPoint Value) { SetRecorded(kFontSkew, Value); }
void TGR32_Text::SetCoreAngle(float Value) { SetRecorded(kCoreAngle, Value); }
void TGR32_Text::SetCoreLineOffset(float Value) { SetRecorded(kCoreLineOffset, Value); }
void TGR32_Text::SetCoreHAlign(TGR32_TextHAlign Value) { SetRecorded(kCoreHAlign, Value); }
void TGR32_Text::SetCoreVAlign(TGR32_TextVAlign Value) { SetRecorded(kCoreVAlign, Value); }
void TGR32_Text::SetFillMode(TGR32_TextFillMode Value) { SetRecorded(kFillMode, Value); }
void TGR32_Text::SetFillSolid(TColor32 Value) { SetRecorded(kFillSolid, Value); }
void TGR32_Text::SetContureEnable(bool Value) { SetRecorded(kContureEnable, Value); }
void TGR32_Text::SetContureLength(float Value) { SetRecorded(kContureLength, Value); }
void TGR32_Text::SetContureColor(TColor32 Value) { SetRecorded(kContureColor, Value); }
void TGR32_Text::SetCurve(float Value) { SetRecorded(kCurve, Value); }

void TGR32_Text::SetText(const QString& Value) {
  // Setting the same text again records nothing and triggers no rebuild.
  if (Value == FText) return;
  // The lines follow before the change is announced, so whoever redraws sees them.
  const QString old = FText;
  FText = Value;
  splitLines();
  // FText is put back so that SetRecorded still sees the old value and records a real change.
  FText = old;
  SetRecorded(kText, Value);
}

void TGR32_Text::splitLines() {
  // "\r\n" is listed first so a CRLF pair counts as one break: "a\r\nb" gives ["a", "b"].
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  FStringList = FText.split(breaks);
  // Empty or whitespace-only text becomes a single line holding one space, so the line list is
  // never empty.
  if (FText.trimmed().isEmpty()) FStringList = QStringList{QStringLiteral(" ")};
}

TGR32_SoftShadow& TGR32_Text::EnsureShadow() {
  // The shadow is made on first use with this text's history and the same rebuild wiring as the
  // other children.
  if (!FShadow) {
    FShadow = std::make_unique<TGR32_SoftShadow>(History());
    FShadow->SetUpdateOwner(this);
    FShadow->SetOnRebuild([this] { DoOnRebuild(); });
  }
  return *FShadow;
}

void TGR32_Text::RemoveShadow() {
  // A text without a shadow stays as it is and does not rebuild.
  if (!FShadow) return;
  FShadow.reset();
  DoOnRebuild();
}

// Copies everything except font height, font scale, text and curve; Assign adds those, and
// AssignStyle uses this alone.
void TGR32_Text::assignLook(const TGR32_Text& Source) {
  SetFontName(Source.FFontName);
  SetFontStyle(Source.FFontStyle);
  SetFontSkew(Source.FFontSkew);
  SetCoreAngle(Source.FCoreAngle);
  SetCoreLineOffset(Source.FCoreLineOffset);
  SetCoreHAlign(Source.FCoreHAlign);
  SetCoreVAlign(Source.FCoreVAlign);
  SetFillMode(Source.FFillMode);
  SetFillSolid(Source.FFillSolid);
  SetContureEnable(Source.FContureEnable);
  SetContureLength(Source.FContureLength);
  SetContureColor(Source.FContureColor);
  FFillGradient->Assign(*Source.FFillGradient);
  FFillTexture->Assign(*Source.FFillTexture);
  // The texture scale is copied as a plain field, not through a setter.
  FFillTextureScale = Source.FFillTextureScale;
  // The shadow follows the source: created or updated when it has one, removed when it has none.
  if (Source.FShadow)
    EnsureShadow().Assign(*Source.FShadow);
  else
    RemoveShadow();
}

void TGR32_Text::Assign(const TGR32_Text& Source) {
  // Assigning a text to itself does nothing and opens no history change.
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  SetFontHeight(Source.FFontHeight);
  SetFontScale(Source.FFontScale);
  assignLook(Source);
  // The text goes last, so its line split is announced after the look is in place.
  SetText(Source.FText);
  FCurve = Source.FCurve;
}

void TGR32_Text::AssignStyle(const TGR32_Text& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  assignLook(Source);
}

// The texture is compared by file name, not by pixels, and the split lines are compared as well as
// the raw text.
bool TGR32_Text::isEqualTo(const TGR32_Text& Other) const {
  return FFontName == Other.FFontName && FFontHeight == Other.FFontHeight && FFontStyle == Other.FFontStyle &&
         FFontScale == Other.FFontScale && FFontSecondScale == Other.FFontSecondScale && FFontSkew == Other.FFontSkew &&
         FCoreAngle == Other.FCoreAngle && FCoreLineOffset == Other.FCoreLineOffset &&
         FCoreHAlign == Other.FCoreHAlign && FCoreVAlign == Other.FCoreVAlign && FFillMode == Other.FFillMode &&
         FFillSolid == Other.FFillSolid && FFillGradient->IsEqualTo(*Other.FFillGradient) &&
         FFillTexture->Name() == Other.FFillTexture->Name() && FFillTextureScale == Other.FFillTextureScale &&
         FContureEnable == Other.FContureEnable && FContureLength == Other.FContureLength &&
         FContureColor == Other.FContureColor && FText == Other.FText && FStringList == Other.FStringList &&
         TGR32_SoftShadow::isEqualTo(FShadow.get(), Other.FShadow.get());
}

// Height, both scales, text and curve are ignored. The shadow to compare comes from the caller,
// not from this text, and is checked against Other's own shadow.
bool TGR32_Text::isSameStyle(const TGR32_Text& Other, const TGR32_SoftShadow* Shadow) const {
  return FFontName == Other.FFontName && FFontStyle == Other.FFontStyle && FFontSkew == Other.FFontSkew &&
         FCoreAngle == Other.FCoreAngle && FCoreLineOffset == Other.FCoreLineOffset &&
         FCoreHAlign == Other.FCoreHAlign && FCoreVAlign == Other.FCoreVAlign && FFillMode == Other.FFillMode &&
         FFillSolid == Other.FFillSolid && FFillGradient->IsEqualTo(*Other.FFillGradient) &&
         FFillTexture->Name() == Other.FFillTexture->Name() && FFillTextureScale == Other.FFillTextureScale &&
         FContureEnable == Other.FContureEnable && FContureLength == Other.FContureLength &&
         FContureColor == Other.FContureColor && TGR32_SoftShadow::isEqualTo(Shadow, Other.FShadow.get());
}

TTextSnapshot TGR32_Text::Snapshot() const {
  TTextSnapshot s;
  content::TextStyle& t = s.style;
  t.fontName = FFontName;
  t.fontHeight = FFontHeight;
  // Each style flag is one bit of FFontStyle, so several can be set together.
  t.bold = FFontStyle & fsBold;
  t.italic = FFontStyle & fsItalic;
  t.underline = FFontStyle & fsUnderline;
  t.strikeOut = FFontStyle & fsStrikeOut;
  t.scaleX = FFontScale.X;
  t.scaleY = FFontScale.Y;
  t.skewX = FFontSkew.X;
  t.skewY = FFontSkew.Y;
  t.angle = FCoreAngle;
  t.lineOffset = FCoreLineOffset;
  t.hAlign = FCoreHAlign;
  t.vAlign = FCoreVAlign;
  // The fill mode turns into the drawing fill kind by its numeric value.
  t.fill.kind = content::FillKind(FFillMode);
  t.fill.solid = FFillSolid;
  t.fill.gradient = FFillGradient->Data();
  t.fill.textureScale = FFillTextureScale;
  t.contour = FContureEnable;
  t.contourLength = FContureLength;
  t.contourColor = FContureColor;
  t.lines = FStringList;
  // Only the texture's path goes into the snapshot; the picture is loaded when the snapshot draws.
  s.texturePath = FFillTexture->Name();
  return s;
}

void TGR32_Text::CallSize(float& W, float& H, bool Scaled) const {
  // Each call builds a fresh snapshot, so the size always reflects the current fields.
  const QSizeF size = content::measureText(Snapshot().style, Scaled);
  W = float(size.width());
  H = float(size.height());
}

void TGR32_Text::FullSize(float& W, float& H, bool Scaled) const {
  const QSizeF size = content::fullTextSize(Snapshot().style, Scaled);
  W = float(size.width());
  H = float(size.height());
}

TFloatRect TGR32_Text::AdaptiveRect(const TFloatRect& Rect, bool Prop) {
  // The target size is rounded half to even and made positive, so a rectangle drawn right to left
  // still gives a positive width.
  const float w = std::abs(float(roundHalfEven(Rect.width()))), h = std::abs(float(roundHalfEven(Rect.height())));
  float W = 0, H = 0;
  auto measuredFits = [&] {
    CallSize(W, H, true);
    W = float(roundHalfEven(W));
    H = float(roundHalfEven(H));
    // Sizes match when both rounded sides are within one pixel of the target.
    return std::abs(W - w) <= 1 && std::abs(H - h) <= 1;
  };
  auto centred = [&Rect](float width, float height) {
    const TFloatPoint c = Rect.center();
    return TFloatRect{c.X - width / 2, c.Y - height / 2, c.X + width / 2, c.Y + height / 2};
  };
  if (measuredFits()) return Rect;
  // A text that measures zero, or not a number, in either direction leaves the rectangle as it is.
  if (!(H > 0) || !(W > 0)) return Rect;
  // A height below 1 is raised to 1, and the rectangle becomes the unscaled text size around the
  // old centre.
  if (FFontHeight < 1) {
    FFontHeight = 1;
    CallSize(W, H, false);
    return centred(W, H);
  }
  float W0 = 0, H0 = 0;
  CallSize(W0, H0, false);
  // A line that measures nothing in either direction would ask for an infinite scale.
  if (!(W0 > 0) || !(H0 > 0)) return Rect;
  // Example: a 200 by 50 target and a text measuring 100 by 25 unscaled give scale (2, 2), which
  // fits. With Prop the scale resets to (1, 1) and the result is a 100 by 25 rectangle around the
  // same centre.
  FFontScale = Prop ? TFloatPoint{1, 1} : TFloatPoint{w / W0, h / H0};
  if (measuredFits()) return Rect;
  // Without a fit, the rectangle takes the size just measured with the new scale, centred where
  // the old one was.
  return centred(W, H);
}

void TGR32_Text::Draw(QImage& Buffer, const content::ShapeRect& Rect) const { Snapshot().draw(Buffer, Rect); }

bool TGR32_Text::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kFontName);
  any |= Restore(Note, kFontHeight);
  any |= Restore(Note, kFontStyle);
  any |= Restore(Note, kFontScale);
  any |= Restore(Note, kFontSkew);
  any |= Restore(Note, kCoreAngle);
  any |= Restore(Note, kCoreLineOffset);
  any |= Restore(Note, kCoreHAlign);
  any |= Restore(Note, kCoreVAlign);
  any |= Restore(Note, kFillMode);
  any |= Restore(Note, kFillSolid);
  any |= Restore(Note, kContureEnable);
  any |= Restore(Note, kContureLength);
  any |= Restore(Note, kContureColor);
  any |= Restore(Note, kCurve);
  // The text is restored apart from the rest, so its lines are split again whenever it changes.
  if (Restore(Note, kText)) {
    splitLines();
    any = true;
  }
  // All restored values are in place before the single rebuild, so listeners never see a
  // half-restored text.
  if (any) DoOnRebuild();
  return false;
}

}  // namespace larime
