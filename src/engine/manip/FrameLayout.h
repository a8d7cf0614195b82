#pragma once
// Where the handles of a turned frame lie. A frame is a location rectangle in page units (Left >
// Right or Top > Bottom mirrors it) turned by its angle about its centre; "local" points are
// measured from its unturned top-left corner (0..w, 0..h).
#include <array>
#include <optional>

#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

enum class TFrameHandle : quint8 { TL, TR, BR, BL, T, R, B, L, Center, Rotate };
inline constexpr int kFrameHandleCount = int(TFrameHandle::Rotate) + 1;

// A local point of the frame in page units.
TFloatPoint FrameLocalToPage(const TFloatRect& Location, float Angle, TFloatPoint Local);
// Local position of a handle other than the rotate handle.
TFloatPoint FrameHandleLocal(const TFloatRect& Location, TFrameHandle Handle);
// The turned corners in page units: top-left, top-right, bottom-right, bottom-left.
TQuad FrameCorners(const TFloatRect& Location, float Angle);
// The nine points the magnet compares: four corners, the midpoints of the four edges (top, right,
// bottom, left), the centre.
std::array<TFloatPoint, 9> SnapPoints(const TQuad& Corners);
// Axis-aligned box around four points.
TFloatRect QuadBounds(const TQuad& Corners);
// Inside the quadrilateral (either triangle TL-TR-BR or TL-BR-BL), edges included.
bool PointInQuad(const TQuad& Corners, TFloatPoint P);

struct TFrameHandleLayout {
  // Control pixels, indexed by TFrameHandle.
  std::array<TFloatPoint, kFrameHandleCount> Points{};
  // Far ends of the eight edge-extension guides and the corner each starts from.
  std::array<TFloatPoint, 8> GuideEnds{};
  static constexpr std::array<TFrameHandle, 8> GuideStarts{TFrameHandle::TL, TFrameHandle::TR, TFrameHandle::TR,
                                                           TFrameHandle::BR, TFrameHandle::BR, TFrameHandle::BL,
                                                           TFrameHandle::BL, TFrameHandle::TL};
  TFloatPoint operator[](TFrameHandle Handle) const { return Points[size_t(Handle)]; }
  TQuad Corners() const { return {Points[0], Points[1], Points[2], Points[3]}; }
};
// The handles in control pixels. The rotate handle and the guide ends keep their distances
// (RotateOffset, GuideLength) in screen pixels whatever the zoom; the rotate handle stays outside
// the edge that is on top when the frame is upside down.
TFrameHandleLayout LayoutFrameHandles(const TFloatRect& Location, float Angle, const TViewMapping& View,
                                      float RotateOffset, float GuideLength);

// The handle a sizing state drags (nothing for other states).
std::optional<TFrameHandle> HandleOfState(TGR32_TransformLayerDragState State);
// After a resize of a turned frame from Before to After the centre moved, so every handle moved
// on screen; this shifts After so that Handle is where it was on Before.
TFloatRect KeepHandleFixed(const TFloatRect& Before, const TFloatRect& After, float Angle, TFrameHandle Handle);

}  // namespace larime
