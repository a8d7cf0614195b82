/*
 * Converts between a layer's rectangle in page coordinates and the text of its position fields in
 * page units. Value scales layer coordinates by output size over page size to printed pixels, then
 * converts them to units; Apply runs the same path backwards. ClampText and ClampSizeText rewrite
 * typed text to the bounds, while Apply refuses sizes outside them. The frame is captured once by
 * LocationFrameOf.
 */
#include "panels/LocationModel.h"

#include <cmath>

#include "base/Numbers.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"

namespace larime::panels {

// A layer off any page keeps the defaults: 96 dpi and zero sizes, which make both scales 1.
// Mirrored is read from reversed edges before that check.
LocationFrame LocationFrameOf(const TGR32_CoreLayer& Layer, TGR32_PageFormatUnits Units) {
  LocationFrame frame;
  frame.Units = Units;
  const TFloatRect& r = Layer.Location();
  frame.Mirrored = r.Right < r.Left || r.Bottom < r.Top;
  const TGR32_CorePage* page = Layer.Page();
  if (!page) return frame;
  const TGR32_PageFormat& format = page->PageFormat();
  frame.Resolution = format.Quality();
  frame.PageSize = {page->Width(), page->Height()};
  frame.OutputSize = frame.PageSize;
  const TGR32_CoreProject* project = page->Project();
  // Only a designed project maps to the format's original size; otherwise OutputSize equals
  // PageSize.
  if (project && project->Designed()) {
    int w = 0, h = 0;
    format.OriginalSize(w, h);
    frame.OutputSize = {w, h};
  }
  return frame;
}

LocationModel::LocationModel(const LocationFrame& Frame) : FFrame(Frame) {}

double LocationModel::ScaleX() const {
  // Ratio of output to page width, e.g. a 1000-wide design page printed 3000 wide gives 3. Any
  // non-positive size gives 1.
  if (FFrame.PageSize.Width <= 0 || FFrame.OutputSize.Width <= 0) return 1;
  return double(FFrame.OutputSize.Width) / FFrame.PageSize.Width;
}

double LocationModel::ScaleY() const {
  if (FFrame.PageSize.Height <= 0 || FFrame.OutputSize.Height <= 0) return 1;
  return double(FFrame.OutputSize.Height) / FFrame.PageSize.Height;
}

double LocationModel::Scale(LocationField Field) const {
  // Left and Width are horizontal and use ScaleX; Top and Height use ScaleY.
  return (Field == LocationField::Left || Field == LocationField::Width) ? ScaleX() : ScaleY();
}

// Pixels are kept fractional here: ConvertUnits rounds to whole pixels, which would make a
// millimetre value jump when it is shown again.
double LocationModel::ToPixels(double Value) const {
  // A non-positive or non-finite resolution falls back to 96. At 300 dpi, 10 mm gives 10 / 25.4 *
  // 300 ≈ 118.11 pixels.
  const double dpi = (FFrame.Resolution > 0 && std::isfinite(FFrame.Resolution)) ? FFrame.Resolution : 96;
  switch (FFrame.Units) {
    case pfuMm: return Value / 25.4 * dpi;
    case pfuCm: return Value / 2.54 * dpi;
    case pfuInch: return Value * dpi;
    case pfuPx: break;
  }
  return Value;
}

double LocationModel::FromPixels(double Pixels) const {
  const double dpi = (FFrame.Resolution > 0 && std::isfinite(FFrame.Resolution)) ? FFrame.Resolution : 96;
  switch (FFrame.Units) {
    case pfuMm: return Pixels * 25.4 / dpi;
    case pfuCm: return Pixels * 2.54 / dpi;
    case pfuInch: return Pixels / dpi;
    case pfuPx: break;
  }
  return Pixels;
}

QString LocationModel::FormatNumber(double Value) {
  // Below 0.005 in magnitude, a negative value would print as "-0,00". Otherwise 1.5 shows as
  // "1,50".
  if (std::abs(Value) < 0.005) Value = 0;  // no "-0,00"
  return QString::number(Value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

double LocationModel::Value(const TFloatRect& Rect, LocationField Field) const {
  double pixels = 0;
  switch (Field) {
    case LocationField::Left: pixels = Rect.Left; break;
    case LocationField::Top: pixels = Rect.Top; break;
    // Width and height come out negative for a mirrored rectangle.
    case LocationField::Width: pixels = Rect.Right - Rect.Left; break;
    case LocationField::Height: pixels = Rect.Bottom - Rect.Top; break;
  }
  return FromPixels(pixels * Scale(Field));
}

QString LocationModel::Show(const TFloatRect& Rect, LocationField Field) const {
  return FormatNumber(Value(Rect, Field));
}

QString LocationModel::ClampText(LocationField Field, const QString& Text) const {
  if (Field != LocationField::Left && Field != LocationField::Top) return Text;
  double value = 0;
  // Text that is not a finite number is returned as typed; Apply then refuses it.
  if (!tryTextToFloat(Text.trimmed(), &value) || !std::isfinite(value)) return Text;
  const double pixels = ToPixels(value);
  if (std::abs(pixels) <= kMaxPixels) return Text;
  // The bound is shown in the current units: 10000 pixels at 300 dpi is about 846.67 mm.
  return FormatNumber(FromPixels(pixels > 0 ? kMaxPixels : -kMaxPixels));
}

QString LocationModel::ClampSizeText(LocationField Field, const QString& Text) const {
  if (Field != LocationField::Width && Field != LocationField::Height) return Text;
  double value = 0;
  if (!tryTextToFloat(Text.trimmed(), &value) || !std::isfinite(value)) return Text;
  const double pixels = ToPixels(value);
  const double sign = (pixels < 0 && FFrame.Mirrored) ? -1 : 1;
  // Only a negative size is lifted here; a positive one below the smallest size stays for Apply to
  // refuse. At 300 dpi, 1 pixel is 0.0847 mm, shown as 0,09 so that it still gives at least 1
  // pixel.
  if (pixels < 0 && !FFrame.Mirrored) {
    // Rounded up, so that the text shown still gives at least the smallest size.
    return FormatNumber(std::ceil(FromPixels(kMinPixels) * 100) / 100);
  }
  if (std::abs(pixels) <= kMaxPixels) return Text;
  return FormatNumber(sign * FromPixels(kMaxPixels));
}

// Sizes whose magnitude lies outside kMinPixels..kMaxPixels are refused, as are negative sizes
// unless the frame is mirrored; positions beyond the bound are clamped and ShownText updated.
LocationEdit LocationModel::Apply(const TFloatRect& Rect, LocationField Field, const QString& Text) const {
  LocationEdit edit;
  edit.ShownText = Text;
  double value = 0;
  if (!tryTextToFloat(Text.trimmed(), &value) || !std::isfinite(value)) return edit;
  double pixels = ToPixels(value);
  const bool isSize = Field == LocationField::Width || Field == LocationField::Height;
  if (isSize) {
    if (std::abs(pixels) > kMaxPixels) return edit;
    if (std::abs(pixels) < kMinPixels) return edit;
    if (pixels < 0 && !FFrame.Mirrored) return edit;
  } else if (std::abs(pixels) > kMaxPixels) {
    // The bound itself, not the rounded text of it, so the layer lands exactly on it.
    pixels = pixels > 0 ? kMaxPixels : -kMaxPixels;
    edit.ShownText = FormatNumber(FromPixels(pixels));
  }
  // Back from printed pixels to layer coordinates: with scale 3, 300 pixels gives 100.
  const float layer = float(pixels / Scale(Field));
  edit.Rect = Rect;
  switch (Field) {
    case LocationField::Left: {
      // Moving keeps the current width, even a negative one.
      const float w = Rect.Right - Rect.Left;
      edit.Rect.Left = layer;
      edit.Rect.Right = layer + w;
      break;
    }
    case LocationField::Top: {
      const float h = Rect.Bottom - Rect.Top;
      edit.Rect.Top = layer;
      edit.Rect.Bottom = layer + h;
      break;
    }
    // A size sets the right or bottom edge from the unchanged left or top.
    case LocationField::Width: edit.Rect.Right = Rect.Left + layer; break;
    case LocationField::Height: edit.Rect.Bottom = Rect.Top + layer; break;
  }
  edit.Valid = true;
  return edit;
}

}  // namespace larime::panels
