#pragma once
// The document side of the text panels: what their controls show of a text layer, one writer per
// control (each through the engine's setters, so it records history inside the panel's edit
// session and the view follows), the size indicator, and styles applied from the style grid.
#include <QString>

#include "engine/EngineTypes.h"
#include "engine/Text.h"

namespace larime {
class TGR32_TextLayer;
class TGR32_CorePage;
}  // namespace larime

namespace larime::panels {

// The size edits show the layer's height scaled by their tag: round(|height| x 14 / 49). A
// mirrored layer has a negative height; its size is that of the unmirrored one.
inline constexpr int kSizeMin = 1, kSizeMax = 100;
int TextSizeIndicator(const TGR32_TextLayer& Layer);

struct TextValues {
  int Alpha = 255;
  float Angle = 0;
  QString FontName;
  int Size = 0;
  bool Bold = false, Italic = false;
  TGR32_TextHAlign HAlign = tahCenter;
  int LineOffset = 0;  // control position, line offset x 100
  QString Text;
  TGR32_TextFillMode FillMode = tfmSolid;
  TColor32 FillSolid = 0;
  bool ContourOn = false;
  TColor32 ContourColor = 0;
  int ContourWidth = 0;  // control position, contour length x 10
  bool ShadowOn = false;
  TColor32 ShadowColor = 0;
  int ShadowLength = 0, ShadowSmooth = 0, ShadowAngle = 0;
};

class TextPropertyEditor {
 public:
  explicit TextPropertyEditor(TGR32_TextLayer& Layer);

  TextValues Read() const;

  void SetAlpha(int Position);
  void SetAngle(double Degrees);
  // The layer's rectangle as the position edits give it; the text fits into it.
  void SetLocation(const TFloatRect& Rect);
  void SetFontName(const QString& Name);
  // Sizes the layer so that its indicator shows Size (clamped to 1 .. 100): the text's natural
  // size times Size / indicator, about the layer's centre. A layer of no height stays as it is.
  void SetSize(int Size);
  void SetBold(bool Value);
  void SetItalic(bool Value);
  void SetHAlign(TGR32_TextHAlign Value);
  void SetLineOffset(int Position);
  // The new text, the layer refitted to it.
  void SetText(const QString& Value);
  void SetFillMode(TGR32_TextFillMode Value);
  void SetFillSolid(TColor32 Value);
  void SetTexture(const QString& File);
  void SetContourEnable(bool Value);
  void SetContourColor(TColor32 Value);
  void SetContourWidth(int Position);
  void SetShadowEnable(bool Value);
  void SetShadowColor(TColor32 Value);
  void SetShadowLength(int Position);
  void SetShadowSmooth(int Position);
  void SetShadowAngle(int Position);

  // A stored style: its look without content and size; its shadow becomes the layer's, a style
  // without one switches the layer's shadow off. One history change.
  void ApplyStyle(const TGR32_Text& Style);
  // Whether the layer shows Style now (the grid selects that cell).
  bool ShowsStyle(const TGR32_Text& Style) const;

  TGR32_TextLayer& Layer() const { return FLayer; }

 private:
  void setStyleBit(quint8 Bit, bool On);
  TGR32_TextLayer& FLayer;
};

// Whether the "Добавить текст" button may add Memo as a new layer: some line is neither empty nor
// a single blank.
bool TextCanBeAdded(const QString& Memo);
// Each line cut to the memo's limit of 128 characters.
QString TextCutToLineLimit(const QString& Memo);

// A new text layer on Page holding Text: placed by the default rule, following its text, with a
// line height of a tenth of the page's shorter side; made active. One history change.
TGR32_TextLayer* AddTextLayer(TGR32_CorePage& Page, const QString& Text);

// The style a text's look is stored as: a copy of the text without content, with the layer's
// shadow as the style's shadow when the layer has one switched on.
void StyleOfLayer(const TGR32_TextLayer& Layer, TGR32_Text& Style);

}  // namespace larime::panels
