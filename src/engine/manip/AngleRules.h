#pragma once
// Angle rules of the manipulators: normalising, the cursor that turns with the frame, the rotate
// drag, snapping to the angle step and the angle magnet. Angles follow the program's convention
// (degrees, positive turns counter-clockwise on screen).
#include <optional>
#include <span>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

// Floored modulo into [0, 360): -90 -> 270, 725 -> 5. Any finite value, however large, costs the
// same (no subtraction loop); a value that is not finite gives 0.
float NormalizeAngle(float Angle);
// Floored modulo of Value by Modulus (Modulus > 0): the result has the sign of the modulus.
double FlooredMod(double Value, double Modulus);

// Angle of a frame dragged by its rotate handle: the frame turns by the angle from centre->handle
// to centre->pointer, so the handle follows the pointer. Result in [0, 360).
float RotateDragAngle(float FrameAngle, TFloatPoint Handle, TFloatPoint Centre, TFloatPoint Pointer);

// The nearest multiple k * Step (0 <= k <= round(360 / Step)) when Angle lies strictly within
// Noise of it; nothing when Step is not positive or no multiple is that close.
std::optional<float> SnapAngleToStep(float Angle, float Step, float Noise);

// Equal modulo 90 within Epsilon degrees (89.999 and 0.001 match).
bool AnglesMatchModulo90(float A, float B, float Epsilon = 0.01f);

struct TAngleMagnetResult {
  float Angle = 0;
  bool Snapped = false;
  // Indexes into the candidate list whose angle matches the result modulo 90 (to outline).
  std::vector<int> Matched;
};
// The angle magnet: the first candidate whose angle differs from Angle by less than 5 degrees
// modulo 90 (both reduced into [0, 90), no wrap-around) gives its angle modulo 90; without one, an
// angle within 5 degrees of 0, 45, ..., 315 becomes that multiple (357 stays: 360 is not among them).
TAngleMagnetResult AngleMagnet(float Angle, std::span<const float> CandidateAngles);

// The resize cursors, listed counter-clockwise from the top side: top, top-left, left,
// bottom-left, bottom, bottom-right, right, top-right. Position of a sizing state in that list, -1
// for other states.
int SizingHandleOrder(TGR32_TransformLayerDragState State);
// The cursor of a sizing handle on a frame turned by Angle: the list entry (handle position +
// floor(angle / 45)) modulo 8, the angle normalised first, so the cursors turn in 45-degree steps
// and any angle indexes inside the list.
TManipCursor SizingCursor(float Angle, TGR32_TransformLayerDragState State);

}  // namespace larime
