#pragma once
// How a control's integer position maps to a document value and back. One linear map covers the
// panels' controls (value = Offset + Factor x position); positions are whole numbers rounded halves
// to even and kept within the control's range.
#include "engine/EngineTypes.h"

namespace larime::panels {

struct ControlMap {
  int Min = 0;
  int Max = 100;
  double Factor = 1;
  double Offset = 0;

  double ToValue(int Position) const;
  // The position showing Value, rounded and clamped to the range.
  int ToPosition(double Value) const;
  int Clamp(int Position) const;
};

// The maps of the panels' controls, named after what they edit.
namespace maps {
inline constexpr ControlMap MasterAlpha{0, 255, 1, 0};
inline constexpr ControlMap Angle{0, 360, 1, 0};
inline constexpr ControlMap Brightness{0, 255, 1, 0};
inline constexpr ControlMap Saturation{0, 255, 1, 0};
inline constexpr ControlMap Contrast{0, 100, 1, 0};
inline constexpr ControlMap FrameSize{0, 25, 1, 0};
inline constexpr ControlMap ContourWidth{0, 40, 1, 0};
inline constexpr ControlMap ShadowLength{0, 100, 0.1, 0};
inline constexpr ControlMap ShadowSmooth{0, 100, 0.1, 0};
inline constexpr ControlMap ShadowAngle{-180, 180, 1, 0};
inline constexpr ControlMap RoundRadius{0, 45, 1, 0};
inline constexpr ControlMap BevelLength{0, 90, 1, 0};
inline constexpr ControlMap StarBeams{5, 55, 1, 0};
// The star's centre size grows as its beams get shorter: the control shows the beam length.
inline constexpr ControlMap StarCenterSize{0, 80, -1, 100};
// The lightness trackbar runs -150..150; its edit shows percent -100..100 of that.
inline constexpr ControlMap LightnessTrackbar{-150, 150, 1, 0};
inline constexpr ControlMap LightnessEdit{-100, 100, 1.5, 0};  // trackbar position of an edit value
inline constexpr ControlMap BackgroundBlur{0, 100, 0.01, 0};
inline constexpr ControlMap GradientShift{10, 210, 0.01, 0};
inline constexpr ControlMap GradientAngle{0, 360, 1, 0};
// "5%" .. "30%": the list index gives the texture scale.
inline constexpr ControlMap TextureScale{0, 5, 5, 5};
inline constexpr ControlMap PageBorderWidth{0, 16, 1, 0};
inline constexpr ControlMap PageFrameSize{0, 16, 1, 0};
}  // namespace maps

// The lightness edit value of a trackbar position and back: edit = round(100 x position / 150).
int LightnessEditOfTrackbar(int Position);
int LightnessTrackbarOfEdit(int EditValue);

// The one value shown for four side widths: their mean, rounded.
int MeanOfSides(const TIntRect& Sides);
bool SidesDiffer(const TIntRect& Sides);

}  // namespace larime::panels
