#pragma once
// Drawing of a multi-stop colour ramp in one of the 23 layouts. The ramp is evaluated 256 times
// into a table, laid out on a small work picture of a fixed size per style (at most 512 pixels a
// side), optionally turned, and stretched onto the target: the cost does not grow with the target.
#include <QImage>
#include <QRect>
#include <QVector>

#include <array>

namespace larime::content {

// Layout numbers as stored (radial centre, top, bottom, left, right, four corners, linear,
// reflected, four diagonals, four arrows, diamond, butterfly).
enum GradientLayout : int {
  glRadialC,
  glRadialT,
  glRadialB,
  glRadialL,
  glRadialR,
  glRadialTL,
  glRadialTR,
  glRadialBL,
  glRadialBR,
  glLinearH,
  glLinearV,
  glReflectedH,
  glReflectedV,
  glDiagonalLF,
  glDiagonalLB,
  glDiagonalRF,
  glDiagonalRB,
  glArrowL,
  glArrowR,
  glArrowU,
  glArrowD,
  glDiamond,
  glButterfly,
  glLayoutCount
};

// Plain copy of a gradient's values, safe to hand to another thread.
struct GradientData {
  QVector<quint32> colors{0xFF000000u, 0xFFFFFFFFu};  // ARGB, not premultiplied
  int style = glLinearV;
  float shift = 1;
  float angle = 0;  // degrees; positive turns counter-clockwise on screen
  bool reverse = false;
};

// Colour of the ramp at x (0 = first stop, 1 = last), each channel interpolated and truncated.
// No stops give transparent black.
quint32 rampColor(const QVector<quint32>& stops, float x);
// The 256-entry table: entry i is the ramp at shift × i / 256.
std::array<quint32, 256> rampTable(const GradientData& gradient);
// The style's work picture filled from the table (ARGB32, not premultiplied).
QImage gradientWorkImage(const GradientData& gradient);
// The work picture turned by the gradient's angle about its centre into its bounding box; the
// corners repeat the pattern (wrap-around sampling). The work picture itself when the angle is 0.
QImage turnedGradientImage(const GradientData& gradient);
// Stretches the (turned) work picture onto rect of dest, blended by the stops' alpha. Nothing for
// an empty rect.
void drawGradient(QImage& dest, const QRect& rect, const GradientData& gradient);

}  // namespace larime::content
