/*
 * Holds a page size as width and height in chosen units, a resolution (Quality) and an
 * orientation, each kept in history through a recorded property. OriginalSize turns them into
 * pixels through ConvertUnits, caps each side and the area, and swaps the sides for portrait; the
 * design-size functions instead fit the format's shape into a percentage of a screen. Setters
 * throw EBadInput on non-finite or out-of-range values. Assign and HistoryEvent call DoOnRebuild
 * so owners pick up a change.
 */
#include "engine/PageFormat.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "engine/Geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace larime {

namespace {

// Empty until SetDesignScreenSize; once set it wins over the real screen.
std::optional<TIntSize>& designScreenOverride() {
  static std::optional<TIntSize> size;
  return size;
}

// Zero, negative, NaN and infinite resolutions fall back to the default.
float usableResolution(float resolution) {
  return (resolution > 0 && std::isfinite(resolution)) ? resolution : TGR32_PageFormat::kDefaultQuality;
}

qint32 capSide(double v) {
  // The negated test also turns NaN into 0.
  if (!(v > 0)) return 0;
  return qint32(std::min<double>(v, TGR32_PageFormat::kMaxPixelSide));
}

}  // namespace

// Every conversion goes through inches: 210 mm at 300 gives 8.2677 in, then 2480.3, rounded half
// to even to 2480 px; only pixel results are rounded.
float ConvertUnits(TGR32_PageFormatUnits From, TGR32_PageFormatUnits To, float Resolution, float Value) {
  const float resolution = usableResolution(Resolution);
  float inches = Value;
  switch (From) {
    case pfuPx:
      inches = Value / resolution;
      break;
    case pfuMm:
      inches = Value * 0.0393700787f;
      break;
    case pfuCm:
      inches = Value * 0.393700787f;
      break;
    case pfuInch:
      break;
  }
  switch (To) {
    case pfuPx:
      return float(roundHalfEven(double(inches * resolution)));
    case pfuMm:
      return inches * 25.4f;
    case pfuCm:
      return inches * 2.54f;
    case pfuInch:
      return inches;
  }
  return inches;
}

TIntSize DesignScreenSize() {
  if (designScreenOverride()) return *designScreenOverride();
  // The screen is asked only inside a GUI application, and is used only when both sides are
  // positive.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QSize s = screen->size();
      if (s.width() > 0 && s.height() > 0) return {s.width(), s.height()};
    }
  return {1920, 1080};
}

void SetDesignScreenSize(TIntSize Size) { designScreenOverride() = Size; }

const TGR32_PageFormat::Prop TGR32_PageFormat::kWidth{u".Width", &TGR32_PageFormat::FWidth, nullptr};
const TGR32_PageFormat::Prop TGR32_PageFormat::kHeight{u".Height", &TGR32_PageFormat::FHeight, nullptr};
const TGR32_PageFormat::Prop TGR32_PageFormat::kQuality{u".Quality", &TGR32_PageFormat::FQuality, nullptr};
const TRecordedProperty<TGR32_PageFormat, TGR32_PageFormatUnits> TGR32_PageFormat::kUnits{
    u".Units", &TGR32_PageFormat::FUnits, nullptr};
const TRecordedProperty<TGR32_PageFormat, TGR32_PageFormatOrientation> TGR32_PageFormat::kOrientation{
    u".Orientation", &TGR32_PageFormat::FOrientation, nullptr};

TGR32_PageFormat::TGR32_PageFormat(TGR32_History* History) : TGR32_Recordable(History) {}

bool TGR32_PageFormat::IsValidQuality(float Value) { return Value > 0 && std::isfinite(Value); }

void TGR32_PageFormat::SetWidth(float Value) {
  // Only NaN and infinity are refused; zero or negative widths pass, and OriginalSize then gives 0
  // for that side.
  if (!std::isfinite(Value)) throw EBadInput(QStringLiteral("Page width is not a number"));
  SetRecorded(kWidth, Value);
}

void TGR32_PageFormat::SetHeight(float Value) {
  if (!std::isfinite(Value)) throw EBadInput(QStringLiteral("Page height is not a number"));
  SetRecorded(kHeight, Value);
}

void TGR32_PageFormat::SetUnits(TGR32_PageFormatUnits Value) {
  if (Value > pfuInch) throw EBadInput(QStringLiteral("Unknown page units %1").arg(int(Value)));
  SetRecorded(kUnits, Value);
}

void TGR32_PageFormat::SetQuality(float Value) {
  if (!IsValidQuality(Value))
    throw EBadInput(QStringLiteral("Page resolution must be positive, got %1").arg(floatToText(Value)));
  SetRecorded(kQuality, Value);
}

void TGR32_PageFormat::SetOrientation(TGR32_PageFormatOrientation Value) {
  if (Value > pfoPortrait) throw EBadInput(QStringLiteral("Unknown page orientation %1").arg(int(Value)));
  SetRecorded(kOrientation, Value);
}

void TGR32_PageFormat::Assign(const TGR32_PageFormat* Source) {
  // The notification runs inside the change, so what it causes (every other page taking this
  // format) is undone together with it.
  TGR32_HistoryChange change(History(), this);
  // A null source changes nothing but still runs DoOnRebuild.
  if (Source) {
    const bool wasEnabled = RebuildEnable();
    // The five setters would each ask for a rebuild; they are silenced and one DoOnRebuild
    // follows, and the destructor restores the flag even when a setter throws.
    SetRebuildEnable(false);
    struct ReenableRebuild {
      TGR32_PageFormat* self;
      bool value;
      ~ReenableRebuild() { self->SetRebuildEnable(value); }
    } reenable{this, wasEnabled};
    SetWidth(Source->FWidth);
    SetHeight(Source->FHeight);
    SetUnits(Source->FUnits);
    SetQuality(Source->FQuality);
    SetOrientation(Source->FOrientation);
  }
  DoOnRebuild();
}

bool TGR32_PageFormat::isEqual(const TGR32_PageFormat& Other) const {
  return FWidth == Other.FWidth && FHeight == Other.FHeight && FUnits == Other.FUnits && FQuality == Other.FQuality &&
         FOrientation == Other.FOrientation;
}

void TGR32_PageFormat::OriginalSize(int& W, int& H) const { OriginalSize(W, H, FQuality); }

void TGR32_PageFormat::OriginalSize(int& W, int& H, float Resolution) const {
  // A Resolution of 0 or below uses the stored quality.
  const float resolution = Resolution > 0 ? Resolution : FQuality;
  double w = ConvertUnits(FUnits, pfuPx, resolution, FWidth);
  double h = ConvertUnits(FUnits, pfuPx, resolution, FHeight);
  w = capSide(w);
  h = capSide(h);
  // Both sides shrink by the same factor, keeping the shape: an area four times the limit gives k
  // = 0.5.
  if (w * h > double(kMaxPixelArea)) {
    const double k = std::sqrt(double(kMaxPixelArea) / (w * h));
    w = std::floor(w * k);
    h = std::floor(h * k);
  }
  W = int(w);
  H = int(h);
  // Width and height are stored in landscape order; portrait swaps them after capping.
  if (FOrientation == pfoPortrait) std::swap(W, H);
}

TIntSize TGR32_PageFormat::designShapeFit(TIntSize Box, bool ExchangeFirst) const {
  double w = FWidth, h = FHeight;
  // With ExchangeFirst the portrait shape itself is fitted into the box.
  if (ExchangeFirst && FOrientation == pfoPortrait) std::swap(w, h);
  const TIntSize fitted = FitSizeToShape(Box, w, h);
  return {std::clamp(fitted.Width, 0, kMaxPixelSide), std::clamp(fitted.Height, 0, kMaxPixelSide)};
}

void TGR32_PageFormat::DisignSize(int& W, int& H, int Percent) const {
  const TIntSize screen = DesignScreenSize();
  const int percent = std::max(Percent, 1);
  // Each screen side is divided by 100 before multiplying: 1920 x 1080 at 50 percent gives a 950 x
  // 500 box; percents below 1 count as 1.
  const TIntSize fitted = designShapeFit({percent * (screen.Width / 100), percent * (screen.Height / 100)}, true);
  W = fitted.Width;
  H = fitted.Height;
}

// The results come back as H then W; the landscape shape is fitted and then swapped for portrait.
void TGR32_PageFormat::DisignSizeCustomScreen(int ScreenWidth, int ScreenHeight, int Percent, int& H, int& W) const {
  const int percent = std::max(Percent, 1);
  const TIntSize fitted = designShapeFit({percent * (ScreenWidth / 100), percent * (ScreenHeight / 100)}, false);
  W = fitted.Width;
  H = fitted.Height;
  if (FOrientation == pfoPortrait) std::swap(W, H);
}

bool TGR32_PageFormat::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  const auto same = [this](float w, float h, TGR32_PageFormatUnits u, float q, TGR32_PageFormatOrientation o) {
    return FWidth == w && FHeight == h && FUnits == u && FQuality == q && FOrientation == o;
  };
  // Snapshot taken before Restore, so that a rebuild is asked for only when a value really
  // changed.
  const float w = FWidth, h = FHeight, q = FQuality;
  const TGR32_PageFormatUnits u = FUnits;
  const TGR32_PageFormatOrientation o = FOrientation;
  Restore(Note, kWidth);
  Restore(Note, kHeight);
  Restore(Note, kUnits);
  Restore(Note, kQuality);
  Restore(Note, kOrientation);
  // Every page shares one format: once the first page's format is back, the owner has given it to
  // all pages, and the others find nothing left to do.
  if (!same(w, h, u, q, o)) DoOnRebuild();
  // Returns false whatever was restored.
  return false;
}

}  // namespace larime
