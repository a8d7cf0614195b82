// Painting of the single-layer manipulator: frame, handles, guides, and the magnet's marks.
#include <QImage>
#include <QPainter>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/manip/ManipPaint.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/TransformLayer.h"

namespace larime {

namespace {

// Drawn for every mark of what the magnet snapped to: contours of matched layers, size marks and
// snap lines.
constexpr TColor32 kSnapRed = 0xFFFF0000u;
// Outline of each layer the magnet compares against during a drag while that layer is not yet
// matched.
constexpr TColor32 kCandidateFrame = 0xFF7F7F00u;

// Ties a frame handle's position in the layout to its bit in FSettings.Handles and to the marker
// picture drawn for it.
struct HandleLook {
  TFrameHandle handle;
  TGR32_TransformLayerHandle bit;
  look::MarkerPicture picture;
};
// Listed clockwise from top-left, so each entry and the next (wrapping from BL to TL) are the two
// ends of one frame edge; the edge loop in paintHandles depends on this order.
constexpr HandleLook kCorners[4] = {{TFrameHandle::TL, tlhTLCorner, look::MarkerPicture::TransformLayerCornerTL},
                                    {TFrameHandle::TR, tlhTRCorner, look::MarkerPicture::TransformLayerCornerTR},
                                    {TFrameHandle::BR, tlhBRCorner, look::MarkerPicture::TransformLayerCornerBR},
                                    {TFrameHandle::BL, tlhBLCorner, look::MarkerPicture::TransformLayerCornerBL}};
constexpr HandleLook kSides[4] = {{TFrameHandle::T, tlhTopSide, look::MarkerPicture::TransformLayerSideT},
                                  {TFrameHandle::R, tlhRightSide, look::MarkerPicture::TransformLayerSideR},
                                  {TFrameHandle::B, tlhBottomSide, look::MarkerPicture::TransformLayerSideB},
                                  {TFrameHandle::L, tlhLeftSide, look::MarkerPicture::TransformLayerSideL}};

// Width mark under a box and height mark right of it, in control pixels.
void drawSizeMarks(QPainter& p, const TFloatRect& box, bool width, bool height) {
  // Example: a box from Left 100 to Right 200 with Bottom 50 gets a line at y 60 from x 105 to
  // 195, with ticks from y 55 to 65 at both ends.
  if (width) {
    const float y = box.Bottom + 10;
    DrawSolidLine(p, {box.Left + 5, y}, {box.Right - 5, y}, kSnapRed);
    DrawSolidLine(p, {box.Left + 5, box.Bottom + 5}, {box.Left + 5, box.Bottom + 15}, kSnapRed);
    DrawSolidLine(p, {box.Right - 5, box.Bottom + 5}, {box.Right - 5, box.Bottom + 15}, kSnapRed);
  }
  if (height) {
    const float x = box.Right + 10;
    DrawSolidLine(p, {x, box.Top + 5}, {x, box.Bottom - 5}, kSnapRed);
    DrawSolidLine(p, {box.Right + 5, box.Top + 5}, {box.Right + 15, box.Top + 5}, kSnapRed);
    DrawSolidLine(p, {box.Right + 5, box.Bottom - 5}, {box.Right + 15, box.Bottom - 5}, kSnapRed);
  }
}

}  // namespace

void TGR32_TransformLayer::Paint(QPainter& Painter) {
  // Without a layer there is no frame to lay out, so nothing is painted.
  if (!Visible() || !Layer()) return;
  paintHandles(Painter);
}

void TGR32_TransformLayer::paintHandles(QPainter& Painter) const {
  TGR32_CoreLayer* layer = Layer();
  TGR32_CorePage* page = ActivePage();
  const TViewMapping view = View();
  const TFrameHandleLayout l = Build();
  const bool enabled = !layer->Lock();
  const StipplePattern& pattern = Look().Stipple(look::MarkerStipple::TransformLayer);
  // A frame whose left lies right of its right (or top below its bottom) is mirrored, and every
  // handle marker is mirrored to match.
  const bool flipX = FLocation.Left > FLocation.Right, flipY = FLocation.Top > FLocation.Bottom;
  const auto has = [&](TGR32_TransformLayerHandle bit) { return (FSettings.Handles & bit) != 0; };
  PainterScope scope(Painter);
  QPainter& painter = Painter;

  // Guides are drawn only while the magnet is off; with the magnet on, its own lines and outlines
  // take their place.
  if (FSettings.MagnetMode == 0 && FSettings.GuideDraw)
    for (int i = 0; i < 8; ++i)
      DrawStippledLine(painter, l[TFrameHandleLayout::GuideStarts[size_t(i)]], l.GuideEnds[size_t(i)], pattern, 0.25f);

  if (has(tlhSubMove) && SubMoveAvailable())
    DrawMarker(painter, Look().Picture(look::MarkerPicture::TransformLayerSubMove, enabled), l[TFrameHandle::Center],
               flipX, flipY, FAngle);
  if (has(tlhRotate)) {
    // The stippled stalk joins the top side handle to the rotate handle and is drawn before the
    // marker, so the marker covers the line's end.
    DrawStippledLine(painter, l[TFrameHandle::T], l[TFrameHandle::Rotate], pattern);
    DrawMarker(painter, Look().Picture(look::MarkerPicture::TransformLayerRotate, enabled), l[TFrameHandle::Rotate],
               flipX, flipY, FAngle);
  }
  for (int i = 0; i < 4; ++i) {
    const HandleLook& a = kCorners[i];
    const HandleLook& b = kCorners[(i + 1) % 4];
    // A frame edge is drawn only when both corner handles it joins are enabled.
    if (has(a.bit) && has(b.bit)) DrawStippledLine(painter, l[a.handle], l[b.handle], pattern);
  }
  // Markers come after all the lines so they lie on top of them.
  for (const HandleLook& h : kCorners)
    if (has(h.bit)) DrawMarker(painter, Look().Picture(h.picture, enabled), l[h.handle], flipX, flipY, FAngle);
  for (const HandleLook& h : kSides)
    if (has(h.bit)) DrawMarker(painter, Look().Picture(h.picture, enabled), l[h.handle], flipX, flipY, FAngle);

  // What the magnet compares and what it snapped to.
  if (page) {
    // A locked layer can be pressed but not dragged: nothing is compared, nothing is outlined.
    const bool dragging = (FIsDrag || FIsRotate) && FDragState != tldsSubMove && !layer->Lock();
    // While turning or moving, a matched layer is outlined along its real turned corners; during
    // other drags, along its axis-aligned bounds.
    const bool outlineTurned = FIsRotate || FDragState == tldsMove;
    const bool candidatesShown = FSettings.MagnetMode != 0 && magnetFor(layer) && dragging;
    TGR32_LayerCollection& layers = page->Layers();
    for (int i = 0; i < layers.Count(); ++i) {
      const TGR32_CoreLayer* other = layers.Item(i);
      if (other->Deleted() || !other->Visible()) continue;
      // The manipulated layer is shown at its in-progress frame and angle, not at the location it
      // has stored.
      const TFloatRect r = other == layer ? FLocation : other->Location();
      const float angle = other == layer ? FAngle : other->Angle();
      const TFloatRect pageBox = RotatedBounds(r, angle);
      const TFloatPoint a = view.ToControl({pageBox.Left, pageBox.Top}),
                        b = view.ToControl({pageBox.Right, pageBox.Bottom});
      const TFloatRect box{a.X, a.Y, b.X, b.Y};
      const TFloatPoint boxPoints[4] = {
          {box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}};
      if (other->Highlight() & hlContour) {
        if (outlineTurned) {
          const TQuad q = FrameCorners(r, angle);
          const TFloatPoint turned[4] = {view.ToControl(q[0]), view.ToControl(q[1]), view.ToControl(q[2]),
                                         view.ToControl(q[3])};
          DrawSolidQuad(painter, turned, kSnapRed);
        } else if (dragging) {
          DrawSolidQuad(painter, boxPoints, kSnapRed);
        }
      } else if (candidatesShown) {
        DrawSolidQuad(painter, boxPoints, kCandidateFrame);
      }
      // Size marks are drawn for any layer flagged for width or height, whether or not a drag is
      // in progress.
      drawSizeMarks(painter, box, other->Highlight() & hlWidth, other->Highlight() & hlHeight);
    }
    const TIntSize size = page->GetSize();
    // The sum of the page's scaled sides is at least its diagonal in control pixels, so a line
    // reaching this far each way from any point on the page crosses the whole page; e.g. 1000×800
    // at scale 0.5 gives 900 against a diagonal of about 640.
    const float reach = size.Width * view.Scale.X + size.Height * view.Scale.Y;
    const TFloatPoint at = view.ToControl(FGuides.Point);
    const auto snapLine = [&](TFloatPoint pageDir) {
      // The page direction is scaled to control pixels before normalising, so the line keeps its
      // page angle when the X and Y scales differ.
      const TFloatPoint dir = Normalize({pageDir.X * view.Scale.X, pageDir.Y * view.Scale.Y});
      DrawSolidLine(painter, PointAlong(at, dir, -reach), PointAlong(at, dir, reach), kSnapRed);
    };
    if (FGuides.UseLine0) snapLine(FGuides.Dir0);
    if (FGuides.UseLine1) snapLine(FGuides.Dir1);
    if (FGuides.UsePoint)
      DrawMarker(painter, Look().Picture(look::MarkerPicture::TransformLayerHighlight, true), at, false, false, 0);
  }
}

}  // namespace larime
