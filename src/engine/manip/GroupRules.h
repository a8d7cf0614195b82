#pragma once
// Geometry of the group manipulator: the hit test over its members, and the centre and align
// commands as pure functions of the members' locations and turned boxes.
#include <span>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

struct TGroupMember {
  TFloatRect Location;  // unturned location rectangle (may be mirrored)
  TFloatRect Bounds;    // box around the turned location
};

// Smallest left and top, largest right and bottom.
TFloatRect UnionOfBounds(std::span<const TGroupMember> Members);

// The shift that centres the group as a whole on the page (members keep their distances).
TFloatPoint GroupCenteringShift(std::span<const TGroupMember> Members, TFloatPoint PageSize,
                                TGR32_TransformGroupLayerCenteredMode Mode);

// The new location of each member. Edges are aligned by the turned boxes; sizes are equalised on
// the unturned locations about each member's own centre, keeping a mirrored member mirrored.
std::vector<TFloatRect> AlignGroup(std::span<const TGroupMember> Members, TGR32_TransformGroupLayerAlignedMode Mode);

struct TGroupHitMember {
  TQuad Corners{};  // control pixels: top-left, top-right, bottom-right, bottom-left
};
struct TGroupHit {
  TGR32_TransformGroupLayerDragState State = tgldsNone;
  TManipCursor Cursor = TManipCursor::Default;
  int Member = -1;
};
// Member by member in list order: inside the turned quadrilateral is a move; then each present
// corner marker that holds the point gives its corner state (a later one wins). The first member
// with a result ends the search. CornerHalfSizes are by corner: TL, TR, BR, BL.
TGroupHit HitTestGroup(std::span<const TGroupHitMember> Members, const std::array<float, 4>& CornerHalfSizes,
                       TGR32_TransformGroupLayerHandles Handles, int X, int Y);

}  // namespace larime
