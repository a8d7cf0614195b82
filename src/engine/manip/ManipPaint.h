#pragma once
// Drawing helpers of the manipulators: dashed lines with a colour pattern, plain lines and handle
// pictures, on a QPainter over the view's buffer (control pixels).
#include "base/StippleFile.h"
#include "engine/EngineTypes.h"

class QImage;
class QPainter;

namespace larime {

// The pattern's colours follow each other along the line, one per pixel times the pattern's step,
// starting at its counter; AlphaScale dims the whole line (the guides use a quarter). An empty
// pattern draws a plain black line.
void DrawStippledLine(QPainter& Painter, TFloatPoint From, TFloatPoint To, const StipplePattern& Pattern,
                      float AlphaScale = 1);
void DrawSolidLine(QPainter& Painter, TFloatPoint From, TFloatPoint To, TColor32 Color);
// Outline of a polygon of four points, or of a rectangle.
void DrawSolidQuad(QPainter& Painter, const TFloatPoint (&Points)[4], TColor32 Color);
// A handle picture centred on At, mirrored on request and turned by Angle (program convention).
// A null picture draws nothing.
void DrawMarker(QPainter& Painter, const QImage& Picture, TFloatPoint At, bool FlipX, bool FlipY, float Angle);

// Saves the painter's state for one manipulator's drawing and restores it afterwards, so that
// manipulators sharing the view's painter do not see each other's pens and hints.
class PainterScope {
 public:
  explicit PainterScope(QPainter& Painter);
  ~PainterScope();
  PainterScope(const PainterScope&) = delete;
  PainterScope& operator=(const PainterScope&) = delete;

 private:
  QPainter& FPainter;
};

}  // namespace larime
