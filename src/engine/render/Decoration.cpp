/*
 * Draws a one-pixel stippled line by stepping along the longer axis from A to B. Each pixel inside
 * the buffer takes its pattern colour from the floored counter, which advances by the pattern's
 * step on every step, whether or not that pixel is drawn.
 */
#include "engine/render/Decoration.h"

#include "base/Numbers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime {

void drawStippleLine(QImage& Buffer, TFloatPoint A, TFloatPoint B, const TGR32_BitmapStripple& Stipple) {
  const QVector<TColor32>& pattern = Stipple.Pattern();
  if (Buffer.isNull() || pattern.isEmpty()) return;
  const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
  // Bounded: a line far outside the buffer is not walked pixel by pixel.
  const int steps = int(std::min(std::max(std::abs(dx), std::abs(dy)), 65536.0));
  QPainter p(&Buffer);
  double counter = Stipple.Counter();
  const double step = Stipple.Step();
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0 : double(i) / steps;
    const int x = int(roundHalfEven(A.X + dx * t)), y = int(roundHalfEven(A.Y + dy * t));
    if (x >= 0 && y >= 0 && x < Buffer.width() && y < Buffer.height()) {
      const int n = int(pattern.size());
      // The double modulo keeps a negative counter in range: counter -1.5 with n 4 gives floor -2,
      // then -2 % 4 is -2, plus 4 is 2, so index 2.
      const int index = ((int(std::floor(counter)) % n) + n) % n;
      p.fillRect(x, y, 1, 1, QColor::fromRgba(pattern[index]));
    }
    counter += step;
  }
}

}  // namespace larime
