#pragma once
// The magnet of the single-layer manipulator: a moved or resized frame snaps to the page and to
// other layers, and reports what it snapped to (the layers to outline, the snap point and the two
// snap lines) as data for painting. Everything is in page units.
#include <functional>
#include <span>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

// A layer the frame may snap to.
struct TSnapCandidate {
  TQuad Corners{};    // its turned corners
  float Angle = 0;    // its angle
  TFloatRect Bounds;  // the box around its turned corners
};

struct TSnapGuides {
  bool Snapped = false;
  bool UsePoint = false;
  TFloatPoint Point;
  // Line 0 belongs to the vertical family, line 1 to the horizontal one; both run through Point.
  bool UseLine0 = false;
  bool UseLine1 = false;
  TFloatPoint Dir0{0, 1};
  TFloatPoint Dir1{1, 0};
  // Candidates (indexes) to outline.
  std::vector<int> Contour;
};

struct TMoveSnap : TSnapGuides {
  TFloatPoint Shift;
};
// Move snapping, first rule that snaps wins. Threshold is the snap distance per axis (screen
// distance divided by the view scale); distances are compared squared against tx^2 + ty^2.
//  1. point snap: the closest pair of the frame's nine points and the nine points of the page or
//     of a candidate (page first, then candidates in order; a later pair must be strictly closer);
//  2. lines of candidates, the vertical and the horizontal family each on its own: the frame's
//     centre against the lines through a candidate's centre, and, when the candidate is turned like
//     the frame modulo 90 degrees, every frame point against the lines of the candidate's edges;
//  3. the page's edges and centre lines against every frame point.
TMoveSnap SnapMove(const TQuad& Frame, float FrameAngle, TFloatPoint PageSize,
                   std::span<const TSnapCandidate> Candidates, TFloatPoint Threshold);

struct TResizeSnapInput {
  // The frame (location rectangle) that a local delta gives, with every rule of the drag mode.
  std::function<TFloatRect(TFloatPoint)> FrameForDelta;
  TFloatPoint Delta;
  float Angle = 0;
  TGR32_TransformLayerDragState State = tldsNone;
  TFloatPoint PageSize;
  std::span<const TSnapCandidate> Candidates;
  TFloatPoint Threshold;
  bool BySize = false;
};

struct TResizeSnap : TSnapGuides {
  TFloatRect Rect;
  TFloatPoint Delta;
  // By-size marks: candidates whose box has the frame's box width (height) within 1 unit.
  std::vector<int> WidthMatches;
  std::vector<int> HeightMatches;
  bool OwnWidth = false;
  bool OwnHeight = false;
};
// Resize snapping on the box around the turned frame: the box sides that the dragged handle moves
// snap to the page's and then the candidates' left side, centre or right side (top, centre,
// bottom), the first within the threshold; with BySize a side that did not snap may match a
// target's width or height. The snapped sides are carried back onto the turned frame by solving
// for the local delta, so the drag mode's rules (proportion, centring, the fixed opposite handle)
// still hold; for an unturned frame the snapped edge is exactly the target.
TResizeSnap SnapResize(const TResizeSnapInput& Input);

}  // namespace larime
