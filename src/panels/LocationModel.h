#pragma once
// The position edits of a layer: the rectangle shown in the page's units at the page's own
// resolution (a page shown at design size is first mapped to its printed pixel size, so the
// numbers are those of the printed page), the bounds of what may be typed, and the rectangle a
// typed value gives.
#include <QString>

#include "engine/EngineTypes.h"
#include "engine/PageFormat.h"

namespace larime {
class TGR32_CoreLayer;
}

namespace larime::panels {

enum class LocationField { Left, Top, Width, Height };

struct LocationFrame {
  TGR32_PageFormatUnits Units = pfuPx;
  float Resolution = 96;   // of the page format, pixels per inch
  TIntSize PageSize;       // the size the layer's coordinates refer to (the design size when designed)
  TIntSize OutputSize;     // the format's own pixel size; equal to PageSize when not designed
  bool Mirrored = false;   // width and height may then be negative
};

// The frame of a layer's position edits in Units: its page's resolution and sizes; a layer off
// any page is shown in plain pixels.
LocationFrame LocationFrameOf(const TGR32_CoreLayer& Layer, TGR32_PageFormatUnits Units);

struct LocationEdit {
  bool Valid = false;      // false: show "Недопустимое значение" and leave the layer alone
  TFloatRect Rect;         // the layer's new rectangle when valid
  QString ShownText;       // the text the edit should show (a clamped left or top)
};

class LocationModel {
 public:
  // Pixels of the printed page beyond which no position or size is accepted.
  static constexpr float kMaxPixels = 10000;
  // The smallest size, in printed pixels: a layer of no width can neither be seen nor grabbed.
  static constexpr float kMinPixels = 1;

  explicit LocationModel(const LocationFrame& Frame);

  // The field of Rect in the frame's units, two decimals, decimal comma.
  QString Show(const TFloatRect& Rect, LocationField Field) const;
  double Value(const TFloatRect& Rect, LocationField Field) const;
  // Left and top: a number beyond the bounds is replaced by the bound, in the current units
  // (returned unchanged otherwise, also when it is not a number).
  QString ClampText(LocationField Field, const QString& Text) const;
  // Width and height: a number below the smallest size (a negative one unless mirrored) is
  // replaced by the smallest size, one beyond the bound by the bound, in the current units
  // (returned unchanged otherwise, also when it is not a number).
  QString ClampSizeText(LocationField Field, const QString& Text) const;
  // Applies a typed value to Rect: left and top move it keeping its size, width and height set the
  // right or bottom edge from the left or top one.
  LocationEdit Apply(const TFloatRect& Rect, LocationField Field, const QString& Text) const;

  const LocationFrame& Frame() const { return FFrame; }
  static QString FormatNumber(double Value);

 private:
  double ScaleX() const;
  double ScaleY() const;
  double Scale(LocationField Field) const;
  double ToPixels(double Value) const;    // frame units -> printed pixels
  double FromPixels(double Pixels) const;  // printed pixels -> frame units

  LocationFrame FFrame;
};

}  // namespace larime::panels
