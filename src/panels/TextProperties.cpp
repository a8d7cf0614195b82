/*
 * Models the text panel over one text layer. Read turns the layer into control values, and each
 * setter turns one control position back into an engine value, clamping it first. The setters that
 * change the text's natural size (font, style bits, line offset, text, stored style) go through
 * refitted. It measures the shown scale before the change and refits the layer to it afterwards,
 * inside one history change. The free functions check and cut memo text, add a text layer to a
 * page, and capture a layer's look as a style.
 */
#include "panels/TextProperties.h"

#include "base/Numbers.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/layers/TextLayer.h"
#include "engine/layers/TextPlacement.h"
#include "panels/ControlMaps.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace larime::panels {

namespace {

constexpr double kSizeTag = 14.0 / 49.0;
constexpr int kMemoLineLimit = 128;

// This is the indicator before rounding: |height| × 14/49, so a layer 98 high shows 28. The abs
// makes a mirrored layer read like its unmirrored one.
double indicatorOf(const TGR32_TextLayer& Layer) { return std::abs(double(Layer.Location().height())) * kSizeTag; }

// The layer's height over its text's natural height: the size the user gave the text.
double shownScale(TGR32_TextLayer& Layer) {
  float w = 0, h = 0;
  Layer.Text().CallSize(w, h, true);
  // CallSize with true measures the text's natural size. The factor falls back to 1 when the text
  // has no height or the ratio is zero, infinite or NaN, so the refit always gets a positive,
  // finite scale.
  const double factor = h > 0 ? std::abs(double(Layer.Location().height())) / h : 1;
  return factor > 0 && std::isfinite(factor) ? factor : 1;
}

// Runs Work on the layer's text in one history change and refits the layer to the changed text
// at the size it was shown at.
template <class Work>
void refitted(TGR32_TextLayer& Layer, Work&& work) {
  TGR32_HistoryChange change(Layer.History(), &Layer);
  // The scale is taken before work() runs because the change alters the natural size it is
  // measured against. A layer 200 high over a natural height of 50 keeps a scale of 4 after a font
  // change.
  const double factor = shownScale(Layer);
  work();
  Layer.UpdateLocation(float(factor));
}

const QRegularExpression& lineBreaks() {
  // The pattern is static so it compiles once. CRLF is tried before a lone CR or LF, so a Windows
  // line end counts as one break.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  return breaks;
}

}  // namespace

int TextSizeIndicator(const TGR32_TextLayer& Layer) { return int(roundHalfEven(indicatorOf(Layer))); }

TextPropertyEditor::TextPropertyEditor(TGR32_TextLayer& Layer) : FLayer(Layer) {}

TextValues TextPropertyEditor::Read() const {
  TextValues v;
  TGR32_Text& t = FLayer.Text();
  TGR32_SoftShadow& shadow = FLayer.Shadow();
  v.Alpha = FLayer.MasterAlpha();
  v.Angle = FLayer.Angle();
  v.FontName = t.FontName();
  v.Size = TextSizeIndicator(FLayer);
  v.Bold = t.FontStyle() & fsBold;
  v.Italic = t.FontStyle() & fsItalic;
  v.HAlign = t.CoreHAlign();
  // Control positions are the engine values scaled to integers and rounded: line offset × 100 and
  // contour length × 10. SetLineOffset and SetContourWidth divide back.
  v.LineOffset = int(roundHalfEven(t.CoreLineOffset() * 100));
  v.Text = t.Text();
  v.FillMode = t.FillMode();
  v.FillSolid = t.FillSolid();
  v.ContourOn = t.ContureEnable();
  v.ContourColor = t.ContureColor();
  v.ContourWidth = int(roundHalfEven(t.ContureLength() * 10));
  v.ShadowOn = shadow.Enable();
  v.ShadowColor = shadow.Color();
  // The shadow values go through the same control maps the shadow setters use, so a position read
  // here and written back maps to the same value.
  v.ShadowLength = maps::ShadowLength.ToPosition(shadow.Length());
  v.ShadowSmooth = maps::ShadowSmooth.ToPosition(shadow.Smooth());
  v.ShadowAngle = maps::ShadowAngle.ToPosition(shadow.Angle());
  return v;
}

void TextPropertyEditor::SetAlpha(int Position) { FLayer.SetMasterAlpha(quint8(maps::MasterAlpha.Clamp(Position))); }
void TextPropertyEditor::SetAngle(double Degrees) { FLayer.SetAngle(float(Degrees)); }
void TextPropertyEditor::SetLocation(const TFloatRect& Rect) { FLayer.SetLocation(Rect); }
void TextPropertyEditor::SetFontName(const QString& Name) {
  // An empty font name is ignored, not applied.
  if (Name.isEmpty()) return;
  refitted(FLayer, [&] { FLayer.Text().SetFontName(Name); });
}

void TextPropertyEditor::SetSize(int Size) {
  const double shown = indicatorOf(FLayer);
  if (!(shown > 0)) return;  // a layer of no height has no size to scale from
  // Out-of-range requests clamp, so 0 becomes 1 and 150 becomes 100.
  const int size = std::clamp(Size, kSizeMin, kSizeMax);
  // The factor is relative to the text's natural size, so it is the ratio of the new indicator
  // to the one the natural size would show.
  float w = 0, h = 0;
  FLayer.Text().CallSize(w, h, true);
  // Without a natural height no ratio can be formed, so the layer stays as it is.
  if (!(h > 0)) return;
  const double natural = double(h) * kSizeTag;
  TGR32_HistoryChange change(FLayer.History(), &FLayer);
  FLayer.SetStretch(true);
  // A natural height of 49 gives a natural indicator of 14. A request for 28 gives factor 2, so
  // the layer becomes 98 high, whose indicator reads 28.
  FLayer.UpdateLocation(float(size / natural));
}

void TextPropertyEditor::setStyleBit(quint8 Bit, bool On) {
  const quint8 style = FLayer.Text().FontStyle();
  // The current style is read once, before the change. The bit is then set or cleared without
  // touching the other bits.
  refitted(FLayer, [&] { FLayer.Text().SetFontStyle(On ? quint8(style | Bit) : quint8(style & ~Bit)); });
}

void TextPropertyEditor::SetBold(bool Value) { setStyleBit(fsBold, Value); }
void TextPropertyEditor::SetItalic(bool Value) { setStyleBit(fsItalic, Value); }
// These setters go straight to the engine setter, with no refit and no history change of their
// own.
void TextPropertyEditor::SetHAlign(TGR32_TextHAlign Value) { FLayer.Text().SetCoreHAlign(Value); }

void TextPropertyEditor::SetLineOffset(int Position) {
  // Positions outside -50..50 clamp, so the line offset stays within -0.5..0.5.
  refitted(FLayer, [&] { FLayer.Text().SetCoreLineOffset(float(std::clamp(Position, -50, 50)) / 100); });
}

void TextPropertyEditor::SetText(const QString& Value) {
  refitted(FLayer, [&] { FLayer.Text().SetText(Value); });
}

void TextPropertyEditor::SetFillMode(TGR32_TextFillMode Value) { FLayer.Text().SetFillMode(Value); }
void TextPropertyEditor::SetFillSolid(TColor32 Value) { FLayer.Text().SetFillSolid(Value); }
void TextPropertyEditor::SetTexture(const QString& File) {
  if (File.isEmpty()) return;
  // The picture name and the switch to texture fill are recorded in the same history change.
  TGR32_HistoryChange change(FLayer.History(), &FLayer);
  FLayer.Text().FillTexture().SetName(File);
  FLayer.Text().SetFillMode(tfmTexture);
}
void TextPropertyEditor::SetContourEnable(bool Value) { FLayer.Text().SetContureEnable(Value); }
void TextPropertyEditor::SetContourColor(TColor32 Value) { FLayer.Text().SetContureColor(Value); }
void TextPropertyEditor::SetContourWidth(int Position) {
  // Positions 0..100 map to a contour length of 0..10.
  FLayer.Text().SetContureLength(float(std::clamp(Position, 0, 100)) / 10);
}
void TextPropertyEditor::SetShadowEnable(bool Value) { FLayer.Shadow().SetEnable(Value); }
void TextPropertyEditor::SetShadowColor(TColor32 Value) { FLayer.Shadow().SetColor(Value); }
void TextPropertyEditor::SetShadowLength(int Position) {
  // The position is clamped by the same map before conversion, so a value out of range is stored
  // as the map's nearest end.
  FLayer.Shadow().SetLength(float(maps::ShadowLength.ToValue(maps::ShadowLength.Clamp(Position))));
}
void TextPropertyEditor::SetShadowSmooth(int Position) {
  FLayer.Shadow().SetSmooth(float(maps::ShadowSmooth.ToValue(maps::ShadowSmooth.Clamp(Position))));
}
void TextPropertyEditor::SetShadowAngle(int Position) {
  FLayer.Shadow().SetAngle(float(maps::ShadowAngle.ToValue(maps::ShadowAngle.Clamp(Position))));
}

void TextPropertyEditor::ApplyStyle(const TGR32_Text& Style) {
  refitted(FLayer, [&] {
    FLayer.Text().AssignStyle(Style);
    // The layer draws with its own shadow; the text's copy only carries it.
    if (TGR32_SoftShadow* shadow = Style.Shadow())
      FLayer.Shadow().Assign(*shadow);
    else
      FLayer.Shadow().SetEnable(false);
    // The style's shadow is dropped from the layer's text only after it was copied to the layer.
    FLayer.Text().RemoveShadow();
  });
}

bool TextPropertyEditor::ShowsStyle(const TGR32_Text& Style) const {
  // A switched-off layer shadow counts as none, matching StyleOfLayer, which only stores an
  // enabled shadow.
  const TGR32_SoftShadow* shadow = FLayer.Shadow().Enable() ? &FLayer.Shadow() : nullptr;
  return FLayer.Text().isSameStyle(Style, shadow);
}

bool TextCanBeAdded(const QString& Memo) {
  const QStringList lines = Memo.split(lineBreaks());
  // Lines that are empty or a single space are refused. A line of two spaces passes the line test,
  // but the trimmed check still refuses a memo made only of whitespace.
  return std::any_of(lines.begin(), lines.end(),
                     [](const QString& l) { return !l.isEmpty() && l != QLatin1String(" "); }) &&
         !Memo.trimmed().isEmpty();
}

QString TextCutToLineLimit(const QString& Memo) {
  // This splits on LF only, so the CR of a CRLF line end stays on its line and counts toward the
  // limit.
  QStringList lines = Memo.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.size() > kMemoLineLimit) line.truncate(kMemoLineLimit);
  return lines.join(QLatin1Char('\n'));
}

TGR32_TextLayer* AddTextLayer(TGR32_CorePage& Page, const QString& Text) {
  // Creating the layer, setting its text, placing it, fitting it and making it active all fall in
  // this one history change.
  TGR32_HistoryChange change(Page.History(), &Page);
  auto* layer = Page.Layers().Add<TGR32_TextLayer>();
  layer->Text().SetText(Text);
  static_cast<TGR32_CoreLayer*>(layer)->LocationDefault();
  // A 1000 × 600 page gives a line height of 60.
  FitTextLineHeight(*layer, float(std::min(Page.Width(), Page.Height())) / 10);
  Page.SetActiveLayer(layer);
  return layer;
}

void StyleOfLayer(const TGR32_TextLayer& Layer, TGR32_Text& Style) {
  // The layer is only read here: its text and shadow are copied into Style.
  auto& layer = const_cast<TGR32_TextLayer&>(Layer);
  Style.Assign(layer.Text());
  // The content is cleared so the style carries only the look.
  Style.SetText(QString());
  if (layer.Shadow().Enable())
    Style.EnsureShadow().Assign(layer.Shadow());
  else
    Style.RemoveShadow();
}

}  // namespace larime::panels
