#pragma once
// Styled text as a document object: the string with its font, scale, skew, angle, line spacing,
// alignment, fill, outline and optional shadow, with undo. Measuring and drawing are the content
// library's (content/TextPaint.h) on a plain copy of the values (Snapshot).
//
// Curved text is stored and edited but drawn straight. Face names resolve through the font table
// (content/text/FontMap.h).
#include "content/TextPaint.h"
#include "engine/Bitmap.h"
#include "engine/Gradient.h"
#include "engine/KeptTags.h"
#include "engine/Recordable.h"
#include "engine/SoftShadow.h"

#include <QStringList>

#include <memory>

namespace larime {

class SonTag;
namespace engine {
class TDecodeCache;
}

enum TGR32_TextFillMode : quint8 { tfmSolid, tfmGradient, tfmTexture };
enum TGR32_TextHAlign : quint8 { tahLeft, tahCenter, tahRight };
enum TGR32_TextVAlign : quint8 { tavTop, tavCenter, tavBottom };
enum TGR32_FontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TTextSnapshot {
  content::TextStyle style;
  QString texturePath;
  // Draws into Rect of Buffer; the texture is loaded at the buffer's size.
  // Place maps Rect's coordinates to the buffer's (content::drawText).
  void draw(QImage& Buffer, const content::ShapeRect& Rect, engine::TDecodeCache* Cache = nullptr,
            const QTransform& Place = {}) const;
};

class TGR32_Text : public TGR32_Recordable {
 public:
  static constexpr float kMinFontHeight = 6;

  explicit TGR32_Text(TGR32_History* History = nullptr);
  ~TGR32_Text() override;
  QString ClassName() const override { return QStringLiteral("TGR32_Text"); }

  // Everything through the setters in one history change; the curve is copied unrecorded.
  void Assign(const TGR32_Text& Source);
  // The look without content and size: no height, scale, text or curve.
  void AssignStyle(const TGR32_Text& Source);
  bool isEqualTo(const TGR32_Text& Other) const;

  const QString& FontName() const { return FFontName; }
  void SetFontName(const QString& Value);
  float FontHeight() const { return FFontHeight; }
  void SetFontHeight(float Value);  // never below 6
  quint8 FontStyle() const { return FFontStyle; }
  void SetFontStyle(quint8 Value);
  TFloatPoint FontScale() const { return FFontScale; }
  void SetFontScale(TFloatPoint Value);
  float FontSecondScale() const { return FFontSecondScale; }
  void SetFontSecondScale(float Value) { FFontSecondScale = Value; }
  TFloatPoint FontSkew() const { return FFontSkew; }
  void SetFontSkew(TFloatPoint Value);
  float CoreAngle() const { return FCoreAngle; }
  void SetCoreAngle(float Value);
  float CoreLineOffset() const { return FCoreLineOffset; }
  void SetCoreLineOffset(float Value);
  TGR32_TextHAlign CoreHAlign() const { return FCoreHAlign; }
  void SetCoreHAlign(TGR32_TextHAlign Value);
  TGR32_TextVAlign CoreVAlign() const { return FCoreVAlign; }
  void SetCoreVAlign(TGR32_TextVAlign Value);
  TGR32_TextFillMode FillMode() const { return FFillMode; }
  void SetFillMode(TGR32_TextFillMode Value);
  TColor32 FillSolid() const { return FFillSolid; }
  void SetFillSolid(TColor32 Value);
  TGR32_Gradient& FillGradient() { return *FFillGradient; }
  TGR32_Bitmap& FillTexture() { return *FFillTexture; }
  float FillTextureScale() const { return FFillTextureScale; }
  void SetFillTextureScale(float Value) { FFillTextureScale = Value; }
  bool ContureEnable() const { return FContureEnable; }
  void SetContureEnable(bool Value);
  float ContureLength() const { return FContureLength; }
  void SetContureLength(float Value);
  TColor32 ContureColor() const { return FContureColor; }
  void SetContureColor(TColor32 Value);
  const QString& Text() const { return FText; }
  // Stored unchanged; split into lines at line breaks (an empty or blank text is one space).
  void SetText(const QString& Value);
  const QStringList& Lines() const { return FStringList; }
  float Curve() const { return FCurve; }
  void SetCurve(float Value);
  TGR32_SoftShadow* Shadow() const { return FShadow.get(); }
  // Creates the shadow when missing (with this text's history) and returns it.
  TGR32_SoftShadow& EnsureShadow();
  void RemoveShadow();
  bool EnableAdaptiveFont = false;

  // Measured size of the text (scaled: with the font scale) and the size with the outline.
  void CallSize(float& W, float& H, bool Scaled) const;
  void FullSize(float& W, float& H, bool Scaled) const;
  void Draw(QImage& Buffer, const content::ShapeRect& Rect) const;
  // Fits the text to Rect for a preview: the scale becomes the one that makes the text fill Rect
  // (1 x 1 when Prop), written without history or rebuild. Returns Rect when the text fills it
  // within a pixel, else the measured size centred on Rect. A text that measures nothing wide or
  // high leaves its scale alone and returns Rect.
  TFloatRect AdaptiveRect(const TFloatRect& Rect, bool Prop);
  // Same properties that AssignStyle copies, with Shadow taken for this text's own shadow.
  bool isSameStyle(const TGR32_Text& Other, const TGR32_SoftShadow* Shadow) const;
  void GetUsesFile(QList<TUsedFile>& List) { FFillTexture->GetUsesFile(List); }

  TTextSnapshot Snapshot() const;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (TextTags.cpp). Reading first removes the shadow; a "Shadow" tag makes a new one.
  // ShadowAs, when given, is written as the text's shadow in place of its own (a text layer draws
  // with its own shadow, and reading gives that shadow back from the text's).
  void SaveSonTags(SonTag& Parent, const TGR32_SoftShadow* ShadowAs = nullptr);
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

 private:
  template <class T>
  using Prop = TRecordedProperty<TGR32_Text, T>;
  static const Prop<QString> kFontName, kText;
  static const Prop<float> kFontHeight, kCoreAngle, kCoreLineOffset, kContureLength, kCurve;
  static const Prop<quint8> kFontStyle;
  static const Prop<TFloatPoint> kFontScale, kFontSkew;
  static const Prop<TGR32_TextHAlign> kCoreHAlign;
  static const Prop<TGR32_TextVAlign> kCoreVAlign;
  static const Prop<TGR32_TextFillMode> kFillMode;
  static const Prop<TColor32> kFillSolid, kContureColor;
  static const Prop<bool> kContureEnable;

  void splitLines();
  void assignLook(const TGR32_Text& Source);

  QString FFontName = QStringLiteral("Arial");
  float FFontHeight = 30;
  quint8 FFontStyle = 0;
  TFloatPoint FFontScale{1, 1};
  float FFontSecondScale = 1;
  TFloatPoint FFontSkew{0, 0};
  float FCoreAngle = 0;
  float FCoreLineOffset = -0.25f;
  TGR32_TextHAlign FCoreHAlign = tahCenter;
  TGR32_TextVAlign FCoreVAlign = tavCenter;
  TGR32_TextFillMode FFillMode = tfmGradient;
  TColor32 FFillSolid = 0xFF000000u;
  std::unique_ptr<TGR32_Gradient> FFillGradient;
  std::unique_ptr<TGR32_Bitmap> FFillTexture;
  float FFillTextureScale = 45;
  bool FContureEnable = true;
  float FContureLength = 5;
  TColor32 FContureColor = 0xFF1A1A1A;
  QString FText;
  TKeptTags FKeptTags;  // tags of a newer program, written back as read
  QStringList FStringList{QStringLiteral(" ")};
  std::unique_ptr<TGR32_SoftShadow> FShadow;
  float FCurve = 0;
};

}  // namespace larime
