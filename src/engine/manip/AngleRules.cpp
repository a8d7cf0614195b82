/*
 * Angle arithmetic for the manipulators, built on floored modulo: normalising, the rotate drag,
 * step snapping, the magnet and the turning resize cursors. The magnet tries the candidates modulo
 * 90 first and then falls back to the multiples of 45. The cursor index combines the handle's
 * place in the counter-clockwise list with the frame's turn in 45-degree steps.
 */
#include "engine/manip/AngleRules.h"

#include <cmath>

#include "engine/Geometry.h"

namespace larime {

namespace {

constexpr float kMagnetTolerance = 5.0f;

}  // namespace

double FlooredMod(double Value, double Modulus) {
  const double r = std::fmod(Value, Modulus);
  // std::fmod keeps the dividend's sign: fmod(-90, 360) is -90, which is shifted to 270.
  return r < 0 ? r + Modulus : r;
}

float NormalizeAngle(float Angle) {
  if (!std::isfinite(Angle)) return 0;
  const float r = float(FlooredMod(Angle, 360.0));
  // A tiny negative value rounds up to exactly 360 in single precision.
  return r >= 360.0f ? 0.0f : r;
}

float RotateDragAngle(float FrameAngle, TFloatPoint Handle, TFloatPoint Centre, TFloatPoint Pointer) {
  return NormalizeAngle(FrameAngle + AngleBetween(Handle, Centre, Pointer));
}

std::optional<float> SnapAngleToStep(float Angle, float Step, float Noise) {
  if (!(Step > 0) || !(Noise > 0) || !std::isfinite(Angle)) return std::nullopt;
  // A step of 15 gives last 24, so 360 itself can be a target.
  const double last = std::round(360.0 / Step);
  const double k = std::round(double(Angle) / Step);
  // The two multiples around the angle; the nearer one is tried first.
  for (const double m : {k, k - 1, k + 1}) {
    if (m < 0 || m > last) continue;
    const double target = m * Step;
    // The bounds are strict: with Step 15 and Noise 2, an angle of 16.9 snaps to 15 but 17 does
    // not.
    if (target - Noise < Angle && Angle < target + Noise) return float(target);
  }
  return std::nullopt;
}

bool AnglesMatchModulo90(float A, float B, float Epsilon) {
  const double d = FlooredMod(double(A) - double(B), 90.0);
  return d <= Epsilon || 90.0 - d <= Epsilon;
}

TAngleMagnetResult AngleMagnet(float Angle, std::span<const float> CandidateAngles) {
  TAngleMagnetResult result;
  result.Angle = Angle;
  const double own = FlooredMod(Angle, 90.0);
  for (const float candidate : CandidateAngles) {
    const double difference = own - FlooredMod(candidate, 90.0);
    if (std::abs(difference) < kMagnetTolerance) {
      // Angle 93 against a candidate of 2: own is 3, the difference is 1, and the result is 92.
      result.Angle = float(Angle - difference);
      result.Snapped = true;
      break;
    }
  }
  if (result.Snapped) {
    // Every candidate that matches the snapped angle is listed, not only the one that caused the
    // snap.
    for (int i = 0; i < int(CandidateAngles.size()); ++i)
      if (AnglesMatchModulo90(result.Angle, CandidateAngles[size_t(i)])) result.Matched.push_back(i);
    return result;
  }
  for (int k = 0; k < 8; ++k) {
    const float multiple = 45.0f * float(k);
    if (std::abs(Angle - multiple) < kMagnetTolerance) {
      result.Angle = multiple;
      result.Snapped = true;
      break;
    }
  }
  return result;
}

int SizingHandleOrder(TGR32_TransformLayerDragState State) {
  switch (State) {
    case tldsSizeT:
      return 0;
    case tldsSizeTL:
      return 1;
    case tldsSizeL:
      return 2;
    case tldsSizeBL:
      return 3;
    case tldsSizeB:
      return 4;
    case tldsSizeBR:
      return 5;
    case tldsSizeR:
      return 6;
    case tldsSizeTR:
      return 7;
    default:
      return -1;
  }
}

TManipCursor SizingCursor(float Angle, TGR32_TransformLayerDragState State) {
  static constexpr TManipCursor kList[8] = {
      TManipCursor::SideNS, TManipCursor::CornerNWSE, TManipCursor::SideEW, TManipCursor::CornerNESW,
      TManipCursor::SideNS, TManipCursor::CornerNWSE, TManipCursor::SideEW, TManipCursor::CornerNESW};
  const int order = SizingHandleOrder(State);
  if (order < 0) return TManipCursor::Default;
  // Angle 100 gives turn 2, so the top handle (order 0) shows SideEW and the left handle (order 2)
  // shows SideNS.
  const int turn = int(std::floor(NormalizeAngle(Angle) / 45.0f));
  return kList[int(FlooredMod(turn + order, 8))];
}

}  // namespace larime
