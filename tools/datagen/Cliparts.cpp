// Data/Clipart: decorative pictures in groups (hearts, stars, flowers, speech bubbles, arrows,
// ribbons and corners), drawn as anti-aliased vector paths into PNG pictures with alpha.
#include "Generators.h"
#include "Output.h"
#include "ShapeArt.h"

#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace datagen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kSide = 256;

// Every path is drawn in a 0..1 box; these turn, scale and join them.
QPainterPath around(const QPainterPath& path, double degrees, double scale = 1) {
  // QTransform products apply left to right, so the path is first moved so the box centre sits at
  // the origin, then turned, scaled and moved back; rotation and scaling therefore pivot on (0.5,
  // 0.5). With scale 0.62 a path keeps its centre but shrinks to 62% of its size.
  return (QTransform::fromTranslate(-0.5, -0.5) * QTransform().rotate(degrees) * QTransform::fromScale(scale, scale) *
          QTransform::fromTranslate(0.5, 0.5))
      .map(path);
}

// fat scales only the horizontal offsets from the centre line x = 0.5, so 1.0 gives the base width
// and larger values a wider heart; the two mirrored halves meet at the bottom tip (0.5, 0.95) and
// at the top dip (0.5, 0.3).
QPainterPath heart(double fat) {
  QPainterPath p(QPointF(0.5, 0.95));
  p.cubicTo(0.5 - 0.55 * fat, 0.62, 0.5 - 0.6 * fat, 0.1, 0.5 - 0.24 * fat, 0.1);
  p.cubicTo(0.5 - 0.08 * fat, 0.1, 0.5, 0.2, 0.5, 0.3);
  p.cubicTo(0.5, 0.2, 0.5 + 0.08 * fat, 0.1, 0.5 + 0.24 * fat, 0.1);
  p.cubicTo(0.5 + 0.6 * fat, 0.1, 0.5 + 0.55 * fat, 0.62, 0.5, 0.95);
  p.closeSubpath();
  return p;
}

// Corners alternate between the outer radius 0.5 on even k and 0.5 * inner on odd k, starting
// straight up at -pi/2, so beams points give 2 * beams corners; for 5 beams each step is 36
// degrees. A positive rounding turns each outer-to-inner edge into a quadratic curve whose control
// point lies halfway in angle between the two corners, pushed out to (1 + rounding) times the
// inner radius.
QPainterPath star(int beams, double inner, double rounding = 0) {
  QPainterPath p;
  for (int k = 0; k < 2 * beams; ++k) {
    const double a = kPi * k / beams - kPi / 2;
    const double r = (k % 2 == 0 ? 0.5 : 0.5 * inner);
    const QPointF pt(0.5 + r * std::cos(a), 0.5 + r * std::sin(a));
    if (k == 0)
      p.moveTo(pt);
    else if (rounding > 0 && k % 2 == 1) {
      const double ac = kPi * (k - 0.5) / beams - kPi / 2;
      p.quadTo(QPointF(0.5 + 0.5 * inner * (1 + rounding) * std::cos(ac), 0.5 + 0.5 * inner * (1 + rounding) * std::sin(ac)), pt);
    } else
      p.lineTo(pt);
  }
  p.closeSubpath();
  return p;
}

// Each petal is an ellipse standing on the centre and reaching up by length, turned by a further
// 360 / petals degrees around the centre for each step; winding fill keeps overlaps filled, and
// simplified() merges petals and heart into one outline.
QPainterPath flower(int petals, double length, double width, double centre) {
  QPainterPath p;
  p.setFillRule(Qt::WindingFill);
  for (int k = 0; k < petals; ++k) {
    QPainterPath petal;
    petal.addEllipse(QRectF(0.5 - width / 2, 0.5 - length, width, length));
    p.addPath(around(petal, 360.0 * k / petals));
  }
  p.addEllipse(QPointF(0.5, 0.5), centre, centre);
  return p.simplified();
}

// kind is taken modulo 4. The ellipse and the rounded rectangle break out of the switch to get the
// shared tail triangle united at the lower left. The cloud returns early with two shrinking dots
// instead of a tail. The shout returns a 14-beam star squashed to 0.78 of its height, with no
// tail.
QPainterPath bubble(int kind) {
  QPainterPath p;
  switch (kind % 4) {
    case 0:
      p.addEllipse(QRectF(0.02, 0.08, 0.96, 0.68));
      break;
    case 1:
      p.addRoundedRect(QRectF(0.02, 0.06, 0.96, 0.66), 0.14, 0.14);
      break;
    case 2: {  // a cloud: a ring of circles
      p.addEllipse(QPointF(0.5, 0.42), 0.36, 0.26);
      for (int k = 0; k < 9; ++k) {
        const double a = 2 * kPi * k / 9;
        QPainterPath puff;
        puff.addEllipse(QPointF(0.5 + 0.34 * std::cos(a), 0.42 + 0.22 * std::sin(a)), 0.15, 0.15);
        // Uniting each puff in turn, rather than adding it, keeps the cloud a single outline with
        // no seams inside it.
        p = p.united(puff);
      }
      p.addEllipse(QPointF(0.2, 0.86), 0.06, 0.06);
      p.addEllipse(QPointF(0.1, 0.96), 0.035, 0.035);
      return p;
    }
    default: {  // a shout: a jagged star stretched wide
      return QTransform::fromScale(1, 0.78).map(star(14, 0.72));
    }
  }
  QPainterPath tail(QPointF(0.28, 0.6));
  tail.lineTo(0.14, 0.98);
  tail.lineTo(0.5, 0.66);
  tail.closeSubpath();
  return p.united(tail);
}

// kind is taken modulo 4; every case returns from inside the switch.
QPainterPath arrow(int kind) {
  QPainterPath p;
  switch (kind % 4) {
    case 0: {  // a bold straight arrow
      p.moveTo(0.02, 0.36);
      p.lineTo(0.56, 0.36);
      p.lineTo(0.56, 0.12);
      p.lineTo(0.98, 0.5);
      p.lineTo(0.56, 0.88);
      p.lineTo(0.56, 0.64);
      p.lineTo(0.02, 0.64);
      p.closeSubpath();
      return p;
    }
    case 1: {  // a curved arrow along an arc
      QPainterPath arc;
      arc.moveTo(0.1, 0.85);
      arc.cubicTo(0.1, 0.3, 0.45, 0.2, 0.7, 0.28);
      QPainterPathStroker stroker;
      stroker.setWidth(0.14);
      stroker.setCapStyle(Qt::FlatCap);
      // The stroker turns the open arc into a filled band 0.14 wide with flat ends, so it can be
      // united with the triangular head like any other area.
      p = stroker.createStroke(arc);
      QPainterPath head(QPointF(0.6, 0.08));
      head.lineTo(0.98, 0.34);
      head.lineTo(0.58, 0.5);
      head.closeSubpath();
      return p.united(head);
    }
    case 2: {  // a chevron
      p.moveTo(0.1, 0.05);
      p.lineTo(0.55, 0.05);
      p.lineTo(0.95, 0.5);
      p.lineTo(0.55, 0.95);
      p.lineTo(0.1, 0.95);
      p.lineTo(0.5, 0.5);
      p.closeSubpath();
      return p;
    }
    default: {  // a round arrow sign
      p.addEllipse(QRectF(0, 0, 1, 1));
      QPainterPath inner;
      inner.moveTo(0.2, 0.42);
      inner.lineTo(0.52, 0.42);
      inner.lineTo(0.52, 0.24);
      inner.lineTo(0.82, 0.5);
      inner.lineTo(0.52, 0.76);
      inner.lineTo(0.52, 0.58);
      inner.lineTo(0.2, 0.58);
      inner.closeSubpath();
      // Subtracting the inner arrow leaves it cut out of the disc as a hole.
      return p.subtracted(inner);
    }
  }
}

// Even kinds give the banner and odd kinds the corner ornament.
QPainterPath ribbon(int kind) {
  QPainterPath p;
  if (kind % 2 == 0) {  // a banner with folded ends
    p.moveTo(0.14, 0.3);
    p.cubicTo(0.4, 0.22, 0.6, 0.38, 0.86, 0.3);
    p.lineTo(0.86, 0.62);
    p.cubicTo(0.6, 0.7, 0.4, 0.54, 0.14, 0.62);
    p.closeSubpath();
    QPainterPath left(QPointF(0.16, 0.42));
    left.lineTo(0.0, 0.44);
    left.lineTo(0.07, 0.56);
    left.lineTo(0.0, 0.7);
    left.lineTo(0.2, 0.72);
    left.closeSubpath();
    // The matrix maps x to 1 - x, mirroring the left fold into the right one, which is then raised
    // by 0.06.
    const QPainterPath right = QTransform(-1, 0, 0, 1, 1, 0).map(left).translated(0, -0.06);
    return p.united(left).united(right);
  }
  // A corner ornament: a quarter of scrolls along two edges.
  QPainterPath line;
  line.moveTo(0.02, 0.98);
  line.lineTo(0.02, 0.02);
  line.lineTo(0.98, 0.02);
  QPainterPath curl;
  curl.moveTo(0.02, 0.5);
  curl.cubicTo(0.2, 0.5, 0.32, 0.32, 0.32, 0.2);
  curl.cubicTo(0.32, 0.08, 0.2, 0.08, 0.16, 0.16);
  // The second moveTo starts a separate curl from the top edge that mirrors the first across the
  // diagonal; both end at (0.16, 0.16), where the dot added below covers the join.
  curl.moveTo(0.5, 0.02);
  curl.cubicTo(0.5, 0.2, 0.32, 0.32, 0.2, 0.32);
  curl.cubicTo(0.08, 0.32, 0.08, 0.2, 0.16, 0.16);
  QPainterPathStroker stroker;
  stroker.setWidth(0.05);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  // Round caps and joins turn the open lines into areas 0.05 wide; simplified() then merges these
  // and the dot into one outline.
  p = stroker.createStroke(line).united(stroker.createStroke(curl));
  p.addEllipse(QPointF(0.16, 0.16), 0.06, 0.06);
  return p.simplified();
}

// The two colours handed to paintClipart for each picture.
struct Palette {
  QColor top, bottom;
};

// Eight palettes, one per picture index; generateCliparts picks them modulo 8.
const Palette kPalettes[] = {
    {QColor(255, 120, 140), QColor(200, 20, 60)},   {QColor(255, 210, 90), QColor(230, 130, 20)},
    {QColor(140, 200, 255), QColor(30, 100, 200)},  {QColor(170, 240, 150), QColor(40, 150, 60)},
    {QColor(230, 170, 255), QColor(130, 50, 190)},  {QColor(255, 180, 120), QColor(210, 80, 30)},
    {QColor(250, 250, 250), QColor(170, 180, 195)}, {QColor(120, 230, 220), QColor(20, 140, 150)},
};

// One folder of clipart: folder names the subdirectory, stem the file prefix, path builds picture
// i for i in 0..7, and paletteShift offsets which palette picture 0 takes.
struct Group {
  const char* folder;
  const char* stem;
  std::function<QPainterPath(int)> path;
  int paletteShift;
};

}  // namespace

bool generateCliparts(const QString& stage) {
  const std::vector<Group> groups{
      {"Hearts", "heart",
       [](int i) {
         switch (i) {
           case 3: return around(heart(1.0), -18);
           // A heart with a copy shrunk to 62% about its centre cut out of it, leaving an outline
           // shape.
           case 4: return QPainterPath(heart(1.0)).subtracted(around(heart(1.0), 0, 0.62));
           case 5: return around(heart(1.0), 16);
           case 6: return heart(1.15);
           case 7: {
             // Shrunk and raised by 0.1 so the thin rectangle from y 0.8 to 1.0 hangs below it.
             QPainterPath p = around(heart(1.0), 0, 0.78).translated(0, -0.1);
             QPainterPath string;
             string.addRect(QRectF(0.49, 0.8, 0.02, 0.2));
             return p.united(string);
           }
           // Cases 0 to 2 land here and grow wider: fat 0.82, 0.94 and 1.06.
           default: return heart(0.82 + 0.12 * i);
         }
       },
       0},
      {"Stars", "star",
       [](int i) {
         switch (i) {
           case 0: return star(5, 0.45);
           case 1: return star(5, 0.55, 0.35);
           case 2: return star(6, 0.55);
           case 3: return star(8, 0.5);
           case 4: return star(4, 0.3);
           // A hollow star: the same star at 55% size removed from its middle.
           case 5: return QPainterPath(star(5, 0.45)).subtracted(around(star(5, 0.45), 0, 0.55));
           case 6: return star(12, 0.7);
           default: {
             QPainterPath tail;
             tail.moveTo(0.0, 0.98);
             tail.lineTo(0.5, 0.42);
             tail.lineTo(0.62, 0.56);
             tail.closeSubpath();
             // A small star moved toward the upper right, with a thin triangle trailing down to
             // the lower left corner.
             return around(star(5, 0.45), 12, 0.62).translated(0.18, -0.18).united(tail);
           }
         }
       },
       1},
      {"Flowers", "flower",
       [](int i) {
         // Both tables hold eight entries, one for each index 0..7 that generateCliparts passes;
         // odd indices also get the larger centre 0.12.
         static const int petals[] = {5, 6, 8, 12, 5, 7, 10, 16};
         static const double width[] = {0.34, 0.28, 0.22, 0.14, 0.4, 0.3, 0.18, 0.1};
         return flower(petals[i], 0.48, width[i], i % 2 ? 0.12 : 0.09);
       },
       3},
      {"Bubbles", "bubble", [](int i) { return i < 4 ? bubble(i) : QTransform(-1, 0, 0, 1, 1, 0).map(bubble(i)); }, 6},
      {"Arrows", "arrow",
       [](int i) { return i < 4 ? arrow(i) : around(arrow(i), i % 2 ? -45.0 : 90.0, i % 2 ? 0.85 : 1.0); }, 2},
      {"Misc", "ornament",
       [](int i) {
         // Odd indices give the corner ornament turned by 90 * (i / 2) with integer division: 0,
         // 90, 180 and 270 degrees for 1, 3, 5 and 7.
         if (i % 2 == 1) return around(ribbon(1), 90.0 * (i / 2));
         // Even indices give the banner: plain for 0, tilted -8 degrees for 2, +8 for 4, and
         // unturned at 80% size for 6.
         return i == 0 ? ribbon(0) : around(ribbon(0), i == 2 ? -8.0 : (i == 4 ? 8.0 : 0.0), i == 6 ? 0.8 : 1.0);
       },
       4},
  };
  const QString root = stage + QStringLiteral("/Data/Clipart/");
  for (const Group& g : groups) {
    for (int i = 0; i < 8; ++i) {
      // Example: Flowers has shift 3, so picture i = 6 takes palette (6 + 3) % 8 = 1.
      const Palette& c = kPalettes[(i + g.paletteShift) % 8];
      const QImage picture = paintClipart(QSize(kSide, kSide), g.path(i), c.top, c.bottom);
      // The first arg() fills %1 to %3 and leaves %4, which the second fills with i + 1 padded to
      // two digits, giving for example Hearts/heart_01.png under root.
      const QString name = QStringLiteral("%1%2/%3_%4.png").arg(root, QString::fromLatin1(g.folder),
                                                               QString::fromLatin1(g.stem)).arg(i + 1, 2, 10, QLatin1Char('0'));
      // Stops at the first failed write and returns false; pictures written before it are not
      // removed here.
      if (!writePng(name, picture)) return false;
    }
  }
  return true;
}

}  // namespace datagen
