/*
 * Snaps a dragged or resized frame toward the page and other frames. SnapMove tries three stages
 * in order and returns after the first that finds anything: point-to-point matches of the nine
 * snap points, candidate centre lines and edges, then the page's edges and middles. Distances are
 * compared squared against the threshold's squared length. SnapResize finds which sides of the
 * turned frame's bounding box the dragged handle moves, picks targets for them from the page and
 * candidate boxes, and solves for the delta that puts them there. Both fill guide flags, a guide
 * point and the contour of candidates involved.
 */
#include "engine/manip/MagnetSnap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "engine/Geometry.h"
#include "engine/manip/AngleRules.h"
#include "engine/manip/FrameLayout.h"

namespace larime {

namespace {

// The tolerance, in page units, for a handle point to count as lying on a side of the bounding
// box.
constexpr float kOnSide = 0.001f;
// Widths or heights within one page unit are reported as matching.
constexpr float kSizeMatch = 1.0f;

TQuad pageQuad(TFloatPoint size) { return {TFloatPoint{0, 0}, {size.X, 0}, {size.X, size.Y}, {0, size.Y}}; }

void addUnique(std::vector<int>& list, int index) {
  // A negative index (the page is -1) is never listed, and duplicates are kept out.
  if (index >= 0 && std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

// The best snap of one family of lines.
struct FamilyBest {
  // This starts at the squared limit, so only closer offers are accepted. Because the test is
  // strict, the first of equally close offers is kept.
  float distance;
  TFloatPoint shift;
  TFloatPoint onLine;  // where the snapped frame point lands
  TFloatPoint direction;
  int candidate = -1;
  bool found = false;
  void offer(TFloatPoint own, TFloatPoint target, TFloatPoint dir, int index) {
    const float d = DistanceSquared(own, target);
    if (d < distance) {
      distance = d;
      shift = {target.X - own.X, target.Y - own.Y};
      onLine = target;
      direction = dir;
      candidate = index;
      found = true;
    }
  }
};

// Fills the guides of a two-family snap and returns the total shift.
TFloatPoint finishFamilies(const FamilyBest& vertical, const FamilyBest& horizontal, TSnapGuides& guides) {
  TFloatPoint shift{0, 0};
  guides.Snapped = true;
  guides.UsePoint = true;
  // The two shifts add. The guide point is the last family's line point, or the crossing of both
  // lines when both snapped.
  if (vertical.found) {
    shift = vertical.shift;
    guides.UseLine0 = true;
    guides.Dir0 = vertical.direction;
    guides.Point = vertical.onLine;
    addUnique(guides.Contour, vertical.candidate);
  }
  if (horizontal.found) {
    shift = {shift.X + horizontal.shift.X, shift.Y + horizontal.shift.Y};
    guides.UseLine1 = true;
    guides.Dir1 = horizontal.direction;
    guides.Point = horizontal.onLine;
    addUnique(guides.Contour, horizontal.candidate);
  }
  if (vertical.found && horizontal.found) {
    TFloatPoint crossing;
    guides.Point =
        RayIntersection(vertical.onLine, vertical.direction, horizontal.onLine, horizontal.direction, crossing)
            ? crossing
            : vertical.onLine;
  }
  return shift;
}

enum Side : unsigned { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

unsigned sidesOf(TFloatPoint p, const TFloatRect& box) {
  unsigned sides = 0;
  // A corner of the box can lie on two sides at once, for example kLeft | kTop.
  if (std::abs(p.X - box.Left) <= kOnSide) sides |= kLeft;
  if (std::abs(p.X - box.Right) <= kOnSide) sides |= kRight;
  if (std::abs(p.Y - box.Top) <= kOnSide) sides |= kTop;
  if (std::abs(p.Y - box.Bottom) <= kOnSide) sides |= kBottom;
  return sides;
}

float sideValue(const TFloatRect& box, Side side) {
  switch (side) {
    case kLeft:
      return box.Left;
    case kRight:
      return box.Right;
    case kTop:
      return box.Top;
    case kBottom:
      return box.Bottom;
  }
  return 0;
}

// Handles numbered around the frame: TL 0, T 1, TR 2, R 3, BR 4, B 5, BL 6, L 7.
constexpr TFrameHandle kAround[8] = {TFrameHandle::TL, TFrameHandle::T, TFrameHandle::TR, TFrameHandle::R,
                                     TFrameHandle::BR, TFrameHandle::B, TFrameHandle::BL, TFrameHandle::L};

int aroundIndex(TFrameHandle h) {
  for (int i = 0; i < 8; ++i)
    if (kAround[i] == h) return i;
  // Returns -1 for Center and Rotate. SnapResize only passes handles from HandleOfState, which are
  // all in the table.
  return -1;
}

TFloatPoint handlePoint(const TFloatRect& r, float angle, TFrameHandle h) {
  return FrameLocalToPage(r, angle, FrameHandleLocal(r, h));
}

struct SideSnap {
  Side side;
  float value;
};

}  // namespace

TMoveSnap SnapMove(const TQuad& Frame, float FrameAngle, TFloatPoint PageSize,
                   std::span<const TSnapCandidate> Candidates, TFloatPoint Threshold) {
  TMoveSnap result;
  // A Threshold of (3,4) gives 25, so points within 5 units qualify.
  const float limit = Threshold.X * Threshold.X + Threshold.Y * Threshold.Y;
  const auto own = SnapPoints(Frame);

  // 1. Point to point.
  {
    float best = limit;
    // -2 means no target, because -1 already stands for the page.
    int target = -2;
    TFloatPoint shift, point;
    const auto tryTarget = [&](const TQuad& quad, int index) {
      for (const TFloatPoint& q : SnapPoints(quad))
        for (const TFloatPoint& p : own) {
          const float d = DistanceSquared(p, q);
          if (d < best) {
            best = d;
            target = index;
            shift = {q.X - p.X, q.Y - p.Y};
            point = q;
          }
        }
    };
    // The page is tried before the candidates; with the strict comparison, an earlier target wins
    // a tie.
    tryTarget(pageQuad(PageSize), -1);
    for (int i = 0; i < int(Candidates.size()); ++i) tryTarget(Candidates[size_t(i)].Corners, i);
    if (target != -2) {
      // A point match sets both guide lines and ends the search before the line stages.
      result.Snapped = result.UsePoint = result.UseLine0 = result.UseLine1 = true;
      result.Shift = shift;
      result.Point = point;
      addUnique(result.Contour, target);
      return result;
    }
  }

  // 2. Lines of the candidates.
  {
    FamilyBest vertical{limit, {}, {}, {0, 1}}, horizontal{limit, {}, {}, {1, 0}};
    // Index 8 of SnapPoints is the frame's centre.
    const TFloatPoint centre = own[8];
    for (int i = 0; i < int(Candidates.size()); ++i) {
      const TSnapCandidate& c = Candidates[size_t(i)];
      const TFloatPoint cc = MidPoint(c.Corners[0], c.Corners[2]);
      // Centre-to-centre lines are offered for every candidate, whatever its angle.
      vertical.offer(centre, {cc.X, centre.Y}, {0, 1}, i);
      horizontal.offer(centre, {centre.X, cc.Y}, {1, 0}, i);
      if (!AnglesMatchModulo90(c.Angle, FrameAngle)) continue;
      const float a = NormalizeAngle(c.Angle);
      // For a normalised angle below 90, or from 180 up to 270, the candidate's top and bottom
      // edges join the horizontal family; otherwise they join the vertical one.
      const bool topBottomHorizontal = a < 90 || (a >= 180 && a < 270);
      const struct {
        TFloatPoint a, b;
        bool topOrBottom;
      } edges[] = {{c.Corners[0], c.Corners[1], true},
                   {c.Corners[3], c.Corners[2], true},
                   {c.Corners[0], c.Corners[3], false},
                   {c.Corners[1], c.Corners[2], false}};
      for (const auto& e : edges) {
        FamilyBest& family = (e.topOrBottom == topBottomHorizontal) ? horizontal : vertical;
        const TFloatPoint dir = Direction(e.a, e.b);
        // Every own snap point is projected onto each edge's line, so a frame point can land
        // anywhere along the extended edge.
        for (const TFloatPoint& p : own) family.offer(p, ProjectOnLine(e.a, e.b, p), dir, i);
      }
    }
    if (vertical.found || horizontal.found) {
      result.Shift = finishFamilies(vertical, horizontal, result);
      return result;
    }
  }

  // 3. Lines of the page.
  {
    FamilyBest vertical{limit, {}, {}, {0, 1}}, horizontal{limit, {}, {}, {1, 0}};
    for (const TFloatPoint& p : own) {
      // For a page 200 wide, the vertical lines are at 0, 200 and 100.
      for (const float x : {0.0f, PageSize.X, PageSize.X / 2}) vertical.offer(p, {x, p.Y}, {0, 1}, -1);
      for (const float y : {0.0f, PageSize.Y, PageSize.Y / 2}) horizontal.offer(p, {p.X, y}, {1, 0}, -1);
    }
    if (vertical.found || horizontal.found) result.Shift = finishFamilies(vertical, horizontal, result);
  }
  return result;
}

TResizeSnap SnapResize(const TResizeSnapInput& In) {
  TResizeSnap result;
  result.Delta = In.Delta;
  // The result starts as the unsnapped frame for In.Delta, so each early return and each failed
  // snap hands that back.
  result.Rect = In.FrameForDelta(In.Delta);
  const std::optional<TFrameHandle> dragged = HandleOfState(In.State);
  // Only sizing states snap; the others return the plain frame.
  if (!dragged) return result;
  const auto boxOf = [&](const TFloatRect& r) { return QuadBounds(FrameCorners(r, In.Angle)); };
  const TFloatRect box = boxOf(result.Rect);

  // Which sides of the box the dragged handle moves.
  const int k = aroundIndex(*dragged);
  unsigned moving = sidesOf(handlePoint(result.Rect, In.Angle, kAround[k]), box);
  // An edge handle (odd index) that touches no box side, as happens when the frame is turned,
  // borrows the sides of its two neighbouring corners. For example, T at index 1 uses TL at 0 and
  // TR at 2.
  if (k % 2 == 1 && moving == 0)
    moving = sidesOf(handlePoint(result.Rect, In.Angle, kAround[k - 1]), box) |
             sidesOf(handlePoint(result.Rect, In.Angle, kAround[(k + 1) % 8]), box);
  // A corner touching a single side also moves both sides of the other axis. A corner on Left
  // alone adds Top and Bottom.
  if (k % 2 == 0 && std::popcount(moving) == 1)
    moving |= (moving & (kLeft | kRight)) ? (kTop | kBottom) : (kLeft | kRight);

  // Targets: the page, then the candidates' boxes.
  std::vector<TFloatRect> targets{{0, 0, In.PageSize.X, In.PageSize.Y}};
  for (const TSnapCandidate& c : In.Candidates) targets.push_back(c.Bounds);
  std::optional<SideSnap> snapX, snapY;
  // The loop stops once both axes are snapped, so earlier targets take precedence.
  for (int t = 0; t < int(targets.size()) && !(snapX && snapY); ++t) {
    const TFloatRect& target = targets[size_t(t)];
    bool tookPart = false;
    for (const Side side : {kLeft, kRight}) {
      if (snapX || !(moving & side)) continue;
      // Each moving side tries the target's near edge, centre and far edge, taking the first
      // within the threshold (strictly). Left is tried before right, so the first moving side
      // claims the axis.
      for (const float v : {target.Left, (target.Left + target.Right) / 2, target.Right})
        if (std::abs(sideValue(box, side) - v) < In.Threshold.X) {
          snapX = SideSnap{side, v};
          tookPart = true;
          break;
        }
    }
    for (const Side side : {kTop, kBottom}) {
      if (snapY || !(moving & side)) continue;
      for (const float v : {target.Top, (target.Top + target.Bottom) / 2, target.Bottom})
        if (std::abs(sideValue(box, side) - v) < In.Threshold.Y) {
          snapY = SideSnap{side, v};
          tookPart = true;
          break;
        }
    }
    if (tookPart) addUnique(result.Contour, t - 1);
  }
  // The size snap only fills an axis the side snaps left empty. It moves the dragged side so the
  // box matches a target's size. For example, a box 0..98 against a target 100 wide, threshold 3,
  // moving right, puts Right at 100.
  if (In.BySize) {
    for (const TFloatRect& target : targets) {
      if (snapX || !(moving & (kLeft | kRight))) break;
      if (std::abs(box.width() - target.width()) < In.Threshold.X)
        snapX = (moving & kRight) ? SideSnap{kRight, box.Left + target.width()}
                                  : SideSnap{kLeft, box.Right - target.width()};
    }
    for (const TFloatRect& target : targets) {
      if (snapY || !(moving & (kTop | kBottom))) break;
      if (std::abs(box.height() - target.height()) < In.Threshold.Y)
        snapY = (moving & kBottom) ? SideSnap{kBottom, box.Top + target.height()}
                                   : SideSnap{kTop, box.Bottom - target.height()};
    }
  }

  // Carry the snapped sides back: solve for the local delta that puts them on their targets.
  std::vector<SideSnap> equations;
  if (snapX) equations.push_back(*snapX);
  if (snapY) equations.push_back(*snapY);
  // T and B only change y and L and R only x, so only those delta components are solved for.
  const bool usesX = *dragged != TFrameHandle::T && *dragged != TFrameHandle::B;
  const bool usesY = *dragged != TFrameHandle::L && *dragged != TFrameHandle::R;
  std::vector<int> variables;
  if (usesX) variables.push_back(0);
  if (usesY) variables.push_back(1);
  TFloatPoint d = In.Delta;
  // Each residual is the signed distance of a snapped side of the trial frame's box from its
  // target value.
  const auto residuals = [&](TFloatPoint delta) {
    const TFloatRect b = boxOf(In.FrameForDelta(delta));
    std::vector<double> r;
    for (const SideSnap& e : equations) r.push_back(double(sideValue(b, e.side)) - e.value);
    return r;
  };
  const auto component = [](TFloatPoint& p, int v) -> float& { return v == 0 ? p.X : p.Y; };
  // At most four Newton steps, stopping once every residual is under 1e-4.
  for (int iteration = 0; iteration < 4 && !equations.empty(); ++iteration) {
    const std::vector<double> f = residuals(d);
    if (std::all_of(f.begin(), f.end(), [](double v) { return std::abs(v) < 1e-4; })) break;
    // Jacobian by unit steps: the rules are linear in the delta between kinks.
    double jac[2][2] = {{0, 0}, {0, 0}};
    for (size_t vi = 0; vi < variables.size(); ++vi) {
      TFloatPoint probe = d;
      component(probe, variables[vi]) += 1.0f;
      const std::vector<double> g = residuals(probe);
      for (size_t e = 0; e < equations.size(); ++e) jac[e][vi] = g[e] - f[e];
    }
    // With two equations and two unknowns, Cramer's rule solves J times step = -f.
    if (equations.size() == 2 && variables.size() == 2) {
      const double det = jac[0][0] * jac[1][1] - jac[0][1] * jac[1][0];
      if (std::abs(det) > 1e-6) {
        component(d, variables[0]) += float((-f[0] * jac[1][1] + f[1] * jac[0][1]) / det);
        component(d, variables[1]) += float((-f[1] * jac[0][0] + f[0] * jac[1][0]) / det);
        continue;
      }
    }
    // One equation at a time: the first one that some variable moves.
    bool stepped = false;
    for (size_t e = 0; e < equations.size() && !stepped; ++e) {
      size_t best = 0;
      for (size_t vi = 1; vi < variables.size(); ++vi)
        if (std::abs(jac[e][vi]) > std::abs(jac[e][best])) best = vi;
      if (variables.empty() || std::abs(jac[e][best]) < 1e-6) continue;
      component(d, variables[best]) += float(-f[e] / jac[e][best]);
      stepped = true;
    }
    if (!stepped) break;
  }
  const TFloatRect snapped = In.FrameForDelta(d);
  const std::vector<double> left = residuals(d);
  bool heldX = false, heldY = false;
  for (size_t e = 0; e < equations.size(); ++e) {
    // Sides still more than 0.01 off after iterating count as not held, and draw no guide line.
    if (std::abs(left[e]) > 0.01) continue;
    (equations[e].side & (kLeft | kRight) ? heldX : heldY) = true;
  }
  if (heldX || heldY) {
    result.Rect = snapped;
    result.Delta = d;
    result.Snapped = result.UsePoint = true;
    result.UseLine0 = heldX;
    result.UseLine1 = heldY;
    result.Point = handlePoint(snapped, In.Angle, *dragged);
  } else {
    result.Contour.clear();
  }

  // Size matches are checked against the final rect, snapped or not, and they re-add their
  // candidates to the contour even after it was cleared.
  if (In.BySize) {
    const TFloatRect now = boxOf(result.Rect);
    for (int i = 0; i < int(In.Candidates.size()); ++i) {
      const TFloatRect& b = In.Candidates[size_t(i)].Bounds;
      if (std::abs(now.width() - b.width()) <= kSizeMatch) {
        result.WidthMatches.push_back(i);
        addUnique(result.Contour, i);
        result.OwnWidth = true;
      }
      if (std::abs(now.height() - b.height()) <= kSizeMatch) {
        result.HeightMatches.push_back(i);
        addUnique(result.Contour, i);
        result.OwnHeight = true;
      }
    }
  }
  return result;
}

}  // namespace larime
