// Page backgrounds of the catalog (Data/Background/Catalog/<category>/) and the tileable textures
// (Data/Texture/): gradients, skies, bokeh, paper and fabric grain, geometric patterns. Drawn at a
// modest size; the page stretches or tiles them.
#include "ArtJobs.h"
#include "ArtNoise.h"
#include "Generators.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace datagen {

namespace {

using art::mix;
using art::Random;

// Page backgrounds are drawn at kW × kH (1200 / 848 ≈ 1.415), and every tileable texture is drawn
// at kTile × kTile. The tile helpers below pass periods such as kTile / 64 or kTile / 8, so those
// cell sizes must divide kTile exactly for the textures to wrap seamlessly.
constexpr int kW = 1200;
constexpr int kH = 848;
constexpr int kTile = 256;

// Every background starts on an opaque white ARGB32 image. The 32-bit format is what lets the
// per-pixel loops cast scanLine to QRgb*, and the white fill gives partial painters an opaque
// base.
QImage canvas(int w = kW, int h = kH) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

// Every helper that starts from a blend calls this with angle 90, except waves, which tilts it to
// 30.
QImage gradient(const QColor& a, const QColor& b, double angle) {
  QImage image = canvas();
  art::fillLinear(image, a, b, angle);
  return image;
}

// Out-of-focus lights: soft discs of several sizes over a dark-to-light blend.
QImage bokeh(const QColor& top, const QColor& bottom, const QList<QColor>& lights, std::uint32_t seed) {
  // The discs go on a separate transparent layer so they can be blurred together before they touch
  // the background.
  QImage image = gradient(top, bottom, 90);
  QImage discs(kW, kH, QImage::Format_ARGB32);
  discs.fill(Qt::transparent);
  {
    QPainter p(&discs);
    p.setRenderHint(QPainter::Antialiasing);
    Random rnd(seed);
    // There are 70 discs, with radius 18 to 80. Centres may fall up to 40 px outside the picture,
    // so some discs are cut by the edges.
    for (int i = 0; i < 70; ++i) {
      const double r = rnd.uniform(18, 80);
      const QPointF c(rnd.uniform(-40, kW + 40), rnd.uniform(-40, kH + 40));
      // lights must hold at least one colour, because the index is next() modulo its size.
      QColor color = lights[int(rnd.next() % lights.size())];
      // The draws from rnd come in a fixed order per disc (radius, x, y, colour, alpha), so
      // reordering them changes every picture built from the same seed.
      color.setAlphaF(float(rnd.uniform(0.12, 0.45)));
      QRadialGradient g(c, r);
      g.setColorAt(0, color);
      g.setColorAt(0.85, color);
      // The gradient holds the colour flat to 85 %, brightens into a rim at 93 % and fades out by
      // the edge. With alpha 0.4 the rim gets 0.56; alpha tops out at 0.45, giving 0.63, so the
      // cap at 1 is never reached here.
      color.setAlphaF(color.alphaF() * 1.4f > 1 ? 1 : color.alphaF() * 1.4f);
      g.setColorAt(0.93, color);
      g.setColorAt(1, Qt::transparent);
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(c, r, r);
    }
  }
  QPainter p(&image);
  // Screen mode gives 1 − (1 − dst)(1 − src) per channel, so the blurred discs can only lighten
  // the background, never darken it.
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  p.drawImage(0, 0, art::blurred(discs, 4));
  return image;
}

// Clouds are painted pixel by pixel over a vertical blend, lightening each pixel towards white by
// the cloud amount.
QImage sky(const QColor& top, const QColor& bottom, double cloudiness, std::uint32_t seed) {
  QImage image = gradient(top, bottom, 90);
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      // Scaling y by 2.2 makes the noise change faster vertically, so cloud shapes come out
      // flattened into horizontal banks.
      const double n = art::fbm(x, y * 2.2, 360, 5, seed);
      // Cloud appears only where the noise exceeds 1 − cloudiness, ramping up three times as fast
      // as the excess, and fades to half strength at the bottom. For cloudiness 0.45 and n = 0.7:
      // (0.7 − 0.55) × 3 = 0.45, which becomes 0.225 on the last row.
      const double cloud = std::clamp((n - (1 - cloudiness)) * 3, 0.0, 1.0) * (1 - 0.5 * y / double(kH));
      line[x] = mix(QColor::fromRgb(line[x]), QColor(255, 255, 255), cloud * 0.85).rgb();
    }
  }
  return image;
}

// Layered hills or mountains in fading tones, the farthest palest.
QImage hills(const QColor& skyTop, const QColor& skyBottom, const QColor& nearColor, bool sun, std::uint32_t seed) {
  QImage image = gradient(skyTop, skyBottom, 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (sun) {
    // The sun glow is centred at 70 % across and 42 % down, with a radius of half the height. It
    // is filled over the whole rect before the ridges, so the hills cover its lower part.
    QRadialGradient g(QPointF(kW * 0.7, kH * 0.42), kH * 0.5);
    g.setColorAt(0, QColor(255, 250, 220, 240));
    g.setColorAt(0.12, QColor(255, 236, 170, 200));
    g.setColorAt(1, Qt::transparent);
    p.fillRect(image.rect(), g);
  }
  // The layers are drawn back to front. Their bases sit at 48 %, 60 %, 72 % and 84 % of the
  // height, and each ridge rises up to 22 % of the height above its base.
  for (int layer = 0; layer < 4; ++layer) {
    const double base = kH * (0.48 + layer * 0.12);
    QPainterPath path;
    path.moveTo(0, kH);
    for (int x = 0; x <= kW; x += 6) {
      // Holding the noise y at layer × 97 reads a one-dimensional slice of the noise for each
      // ridge. The cell shrinks from 300 to 180 as layers come nearer, and the seed is offset per
      // layer so the ridges differ.
      const double n = art::fbm(x, layer * 97.0, 300 - layer * 40, 4, seed + std::uint32_t(layer));
      // x steps by 6 up to and including kW. Since 1200 is a multiple of 6, the last ridge point
      // lands exactly on the right edge.
      path.lineTo(x, base - n * kH * 0.22);
    }
    path.lineTo(kW, kH);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    // The colour weights are 0.3, 0.53, 0.76 and 0.99. The nearest layer is almost nearColor and
    // the farthest stays closest to the horizon colour.
    p.setBrush(mix(skyBottom, nearColor, 0.3 + layer * 0.23));
    p.drawPath(path);
  }
  return image;
}

QImage stars(std::uint32_t seed) {
  // The night sky has a fixed dark blend. Only the star placement depends on seed.
  QImage image = gradient(QColor(8, 12, 38), QColor(38, 44, 96), 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(seed);
  for (int i = 0; i < 700; ++i) {
    // Raising the draw to the sixth power keeps most stars tiny. u = 0.5 gives a radius of about
    // 0.54, and only draws near 1 reach the 3.1 maximum.
    const double r = std::pow(rnd.uniform(), 6) * 2.6 + 0.5;
    const QPointF c(rnd.uniform(0, kW), rnd.uniform(0, kH));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240, int(rnd.uniform(120, 255))));
    p.drawEllipse(c, r, r);
  }
  return image;
}

// The sea fixes all its seeds, so it takes no parameters. It reuses sky for the upper part and
// then overwrites every pixel from the horizon down.
QImage sea() {
  QImage image = sky(QColor(92, 150, 214), QColor(214, 232, 246), 0.35, 17);
  QPainter p(&image);
  // Integer arithmetic puts the horizon at row 848 × 58 / 100 = 491.
  const int horizon = kH * 58 / 100;
  for (int y = horizon; y < kH; ++y) {
    const double t = double(y - horizon) / (kH - horizon);
    for (int x = 0; x < kW; ++x) {
      // Stretching y by 6 turns the noise into thin horizontal crests.
      const double wave = art::fbm(x, y * 6.0, 120, 3, 23);
      const QColor water = mix(QColor(70, 140, 180), QColor(20, 70, 110), t);
      // Foam appears only where the noise passes 0.62. Its weight reaches at most (1 − 0.62) × 1.6
      // ≈ 0.61, over water that darkens from horizon to bottom as t goes from 0 to 1.
      image.setPixel(x, y, mix(water, QColor(230, 245, 250), std::max(0.0, wave - 0.62) * 1.6).rgb());
    }
  }
  return image;
}

// The meadow uses the sunlit hills and then scatters grass blades over them.
QImage meadow() {
  QImage image = hills(QColor(150, 200, 240), QColor(236, 244, 220), QColor(60, 110, 40), true, 31);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(77);
  for (int i = 0; i < 1600; ++i) {
    // Blades are rooted in the bottom fifth of the picture and up to 10 px below it, so no bare
    // strip shows at the lower edge.
    const double x = rnd.uniform(0, kW), y = rnd.uniform(kH * 0.8, kH + 10);
    const double h = rnd.uniform(18, 60);
    // Each blade draws from rnd in a fixed order: position, height, colour, then lean. It is 18 to
    // 60 px tall and leans up to 10 px either way.
    p.setPen(QPen(mix(QColor(70, 130, 40), QColor(150, 190, 70), rnd.uniform()), 2));
    p.drawLine(QPointF(x, y), QPointF(x + rnd.uniform(-10, 10), y - h));
  }
  return image;
}

// Soft diagonal waves of light over a two-colour blend.
QImage waves(const QColor& a, const QColor& b, std::uint32_t seed) {
  QImage image = gradient(a, b, 30);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(seed);
  // The picture has seven translucent white bands, each filled from its sine edge down past the
  // bottom. Where bands overlap, their 22-alpha whites add up, so the lower part ends brighter.
  for (int i = 0; i < 7; ++i) {
    QPainterPath path;
    const double y0 = rnd.uniform(0, kH), amp = rnd.uniform(40, 140), len = rnd.uniform(500, 1100);
    path.moveTo(-10, y0);
    // The phase offset i keeps bands drawn with similar random values from lining up.
    for (int x = 0; x <= kW + 10; x += 10) path.lineTo(x, y0 + amp * std::sin(x / len * 2 * M_PI + i));
    path.lineTo(kW + 10, kH + 10);
    path.lineTo(-10, kH + 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawPath(path);
  }
  return image;
}

QImage radialGlow(const QColor& centre, const QColor& edge) {
  QImage image = canvas();
  QPainter p(&image);
  // The glow radius is 70 % of the width, or 840 px. The corners are only about 735 px from the
  // centre, so even they stop short of the pure edge colour.
  QRadialGradient g(QPointF(kW / 2.0, kH / 2.0), kW * 0.7);
  g.setColorAt(0, centre);
  g.setColorAt(1, edge);
  p.fillRect(image.rect(), g);
  return image;
}

QImage stripes(const QColor& a, const QColor& b, double width, double angle) {
  QImage image = canvas();
  // x·dx + y·dy projects each pixel onto the stripe direction.
  const double r = angle * M_PI / 180, dx = std::cos(r), dy = std::sin(r);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Taking the modulus over 2 × width gives one stripe of each colour per period. fabs mirrors
      // the pattern where the projection turns negative.
      const double t = std::fmod(std::fabs(x * dx + y * dy), 2 * width);
      // This is the distance to the nearest period boundary minus width/2, clamped to ±1, which
      // leaves a two-pixel soft edge. With width 28: t = 5 gives colour a, t = 14 gives an even
      // 0.5 mix, and t = 28 gives colour b.
      const double edge = std::clamp(std::min(t, 2 * width - t) - width / 2, -1.0, 1.0) * 0.5 + 0.5;
      image.setPixel(x, y, mix(a, b, edge).rgb());
    }
  return image;
}

QImage hexagons(const QColor& bg, const QColor& line) {
  QImage image = canvas();
  image.fill(bg);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The hexagons are pointy-topped, with circumradius s. Centres sit √3·s ≈ 79.7 px apart across
  // and 1.5·s = 69 px apart down.
  const double s = 46, w = std::sqrt(3.0) * s;
  Random rnd(5);
  // Rows and columns start at −1 and run a cell past the edge, so partial hexagons fill every
  // border.
  for (int row = -1; row * 1.5 * s < kH + s; ++row)
    for (int col = -1; col * w < kW + w; ++col) {
      // Odd rows shift by half a cell. Row −1 also counts as shifted, because −1 % 2 is −1, which
      // is non-zero.
      const QPointF c(col * w + (row % 2 ? w / 2 : 0), row * 1.5 * s);
      QPolygonF hex;
      for (int k = 0; k < 6; ++k) hex << c + QPointF(s * std::cos((60 * k + 30) * M_PI / 180), s * std::sin((60 * k + 30) * M_PI / 180));
      // The fixed seed 5 gives each cell a repeatable lightening of up to 25 % towards white.
      p.setBrush(mix(bg, Qt::white, rnd.uniform(0, 0.25)));
      p.setPen(QPen(line, 2.5));
      p.drawPolygon(hex);
    }
  return image;
}

QImage lowPoly(const QColor& a, const QColor& b, std::uint32_t seed) {
  QImage image = canvas();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const int cols = 12, rows = 9;
  Random rnd(seed);
  // The grid holds 13 × 10 points. Points on the picture border move only along that border, so
  // the triangles always cover the whole canvas.
  QPointF grid[rows + 1][cols + 1];
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      const bool edgeX = i == 0 || i == cols, edgeY = j == 0 || j == rows;
      grid[j][i] = QPointF(kW * i / double(cols) + (edgeX ? 0 : rnd.uniform(-35, 35)),
                           kH * j / double(rows) + (edgeY ? 0 : rnd.uniform(-35, 35)));
    }
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i)
      for (int half = 0; half < 2; ++half) {
        QPolygonF t;
        if (half == 0) t << grid[j][i] << grid[j][i + 1] << grid[j + 1][i];
        else t << grid[j][i + 1] << grid[j + 1][i + 1] << grid[j + 1][i];
        const QPointF c = (t[0] + t[1] + t[2]) / 3;
        // The shade follows the triangle centroid's position along the top-left to bottom-right
        // diagonal, plus up to ±0.08 of jitter so neighbouring facets differ.
        const double k = (c.x() / kW + c.y() / kH) / 2 + rnd.uniform(-0.08, 0.08);
        const QColor color = mix(a, b, k);
        // Outlining each triangle in its own fill colour hides the hairline seams that
        // antialiasing would leave between neighbours.
        p.setPen(QPen(color, 1));
        p.setBrush(color);
        p.drawPolygon(t);
      }
  return image;
}

QImage circles(const QColor& bg, const QColor& ring) {
  QImage image = canvas();
  image.fill(bg);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // This draws 35 rings (radius 30, 64, …, 1186), all centred low on the left. Each ring's colour
  // moves towards bg in proportion to r / kW, so the outer rings fade out.
  for (double r = 30; r < kW; r += 34) {
    p.setPen(QPen(mix(ring, bg, r / kW), 10));
    p.drawEllipse(QPointF(kW * 0.3, kH * 0.7), r, r);
  }
  return image;
}

QImage dots(const QColor& bg, const QColor& dot, double step, double radius) {
  QImage image = canvas();
  image.fill(bg);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  // The dots sit on a staggered grid, with odd rows shifted half a step. Both loops overshoot by
  // one step so the edges are covered.
  for (int row = 0; row * step < kH + step; ++row)
    for (int col = 0; col * step < kW + step; ++col)
      p.drawEllipse(QPointF(col * step + (row % 2 ? step / 2 : 0), row * step), radius, radius);
  return image;
}

QImage chevrons(const QColor& a, const QColor& b) {
  QImage image = canvas();
  const double band = 60, period = 240;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // tri is a triangle wave of x, running from 120 down to 0 and back over every 240 px.
      const double tri = std::fabs(std::fmod(x, period) - period / 2);
      // Adding tri bends the horizontal bands into V shapes. The +10000 only shifts the phase, by
      // 10000 mod 120 = 40 px: at x = 0, y = 0, v = 40, which is below 60, so that pixel gets
      // colour a.
      const double v = std::fmod(y + tri + 10000, 2 * band);
      image.setPixel(x, y, (v < band ? a : b).rgb());
    }
  return image;
}

// The heart starts at the bottom tip, 0.35·s below c. Two mirrored cubics run up to the notch
// 0.45·s above c and back down.
QPainterPath heartPath(QPointF c, double s) {
  QPainterPath path;
  path.moveTo(c + QPointF(0, s * 0.35));
  path.cubicTo(c + QPointF(-s * 1.1, -s * 0.35), c + QPointF(-s * 0.45, -s * 1.05), c + QPointF(0, -s * 0.45));
  path.cubicTo(c + QPointF(s * 0.45, -s * 1.05), c + QPointF(s * 1.1, -s * 0.35), c + QPointF(0, s * 0.35));
  return path;
}

// The star has 2 × points vertices, alternating between the outer and inner radius, spaced 180 /
// points degrees apart (36° for five points). turn = −90 puts the first tip straight up, because y
// grows downwards.
QPainterPath starPath(QPointF c, double outer, double inner, int points, double turn = -90) {
  QPainterPath path;
  for (int k = 0; k < points * 2; ++k) {
    const double r = k % 2 ? inner : outer;
    const double a = (turn + k * 180.0 / points) * M_PI / 180;
    const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
    if (k == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// Shapes scattered over a background: confetti, hearts, stars, snow.
enum class Scatter { Confetti, Hearts, Stars, Snow, Balloons };
// colors must be non-empty, for the same modulo reason as in bokeh. Every shape kind consumes rnd
// draws in its own fixed order, so changing one branch changes the layout of that kind only.
QImage scattered(const QColor& top, const QColor& bottom, Scatter kind, const QList<QColor>& colors, int count,
                 std::uint32_t seed) {
  QImage image = gradient(top, bottom, 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    // Centres can fall 20 px outside the picture, so shapes run off the edges.
    const QPointF c(rnd.uniform(-20, kW + 20), rnd.uniform(-20, kH + 20));
    QColor color = colors[int(rnd.next() % colors.size())];
    p.setPen(Qt::NoPen);
    switch (kind) {
      case Scatter::Confetti: {
        // save and restore undo the per-piece translate and rotate before the next shape is drawn.
        p.save();
        p.translate(c);
        p.rotate(rnd.uniform(0, 180));
        p.setBrush(color);
        // About one piece in three is a 6 px dot; the rest are 18 × 8 strips.
        if (rnd.next() % 3 == 0) p.drawEllipse(QPointF(0, 0), 6, 6);
        else p.drawRect(QRectF(-9, -4, 18, 8));
        p.restore();
        break;
      }
      case Scatter::Hearts:
        color.setAlphaF(float(rnd.uniform(0.35, 0.9)));
        p.setBrush(color);
        p.drawPath(heartPath(c, rnd.uniform(14, 46)));
        break;
      case Scatter::Stars:
        color.setAlphaF(float(rnd.uniform(0.5, 1)));
        p.setBrush(color);
        // Drawing the turn from −100 to −80 tilts each star up to 10° off upright.
        p.drawPath(starPath(c, rnd.uniform(8, 30), rnd.uniform(3, 7), 5, rnd.uniform(-100, -80)));
        break;
      case Scatter::Snow: {
        // Cubing the draw skews flakes small: radii run from 1.5 to 10.5.
        const double r = std::pow(rnd.uniform(), 3) * 9 + 1.5;
        color.setAlphaF(float(rnd.uniform(0.5, 0.95)));
        p.setBrush(color);
        p.drawEllipse(c, r, r);
        break;
      }
      case Scatter::Balloons: {
        const double r = rnd.uniform(34, 70);
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
        // The string is drawn before the body, from 1.2·r below the centre (just under the 1.05·r
        // bottom of the oval) down to 4·r. The balloon then covers the string's top end.
        p.drawLine(c + QPointF(0, r * 1.2), c + QPointF(rnd.uniform(-30, 30), r * 4));
        // The gradient centre sits up and to the left of the body, which gives the highlight.
        QRadialGradient g(c - QPointF(r * 0.35, r * 0.45), r * 1.4);
        g.setColorAt(0, mix(color, Qt::white, 0.55));
        g.setColorAt(1, color);
        // The pen is cleared again so the balloon body has no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r * 0.85, r * 1.05);
        break;
      }
    }
  }
  return image;
}

QImage garland() {
  QImage image = gradient(QColor(20, 24, 44), QColor(44, 30, 60), 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QList<QColor> colors = {QColor(255, 210, 90), QColor(255, 120, 120), QColor(130, 220, 255), QColor(170, 255, 150)};
  // Four wires hang at y = 80, 280, 480 and 680. Each sags ±40 px on a sine with a 400 px period,
  // phase-shifted per row.
  for (int row = 0; row < 4; ++row) {
    const double y0 = 80 + row * 200;
    QPainterPath wire;
    wire.moveTo(0, y0);
    for (int x = 0; x <= kW; x += 8) wire.lineTo(x, y0 + 40 * std::sin(x / 200.0 * M_PI + row));
    p.setPen(QPen(QColor(20, 60, 30), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wire);
    // Sixteen bulbs sit at x = 40, 115, …, 1165, each 14 px below the wire at that x. The (k +
    // row) colour index staggers the colours from row to row.
    for (int k = 0; k < 16; ++k) {
      const double x = 40 + k * 75;
      const QPointF c(x, y0 + 40 * std::sin(x / 200.0 * M_PI + row) + 14);
      const QColor color = colors[(k + row) % colors.size()];
      // A 46 px translucent glow is drawn first, then a small 8 × 12 bulb lightened 40 % towards
      // white on top of it.
      QRadialGradient g(c, 46);
      QColor glow = color;
      glow.setAlpha(110);
      g.setColorAt(0, glow);
      g.setColorAt(1, Qt::transparent);
      p.setPen(Qt::NoPen);
      p.setBrush(g);
      p.drawEllipse(c, 46, 46);
      p.setBrush(mix(color, Qt::white, 0.4));
      p.drawEllipse(c, 8, 12);
    }
  }
  return image;
}

// Paper: a base colour, fibre grain and soft blotches; optional ruling.
enum class Ruling { None, Lines, Grid };
QImage paper(const QColor& base, double grain, double blotches, Ruling ruling, std::uint32_t seed, double vignetteStrength = 0) {
  QImage image = canvas();
  image.fill(base);
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      // The blot and fibre terms are each centred near zero, so f scales every channel around 1.
      const double blot = art::fbm(x, y, 260, 4, seed) - 0.5;
      // Scaling y by 8 gives the fibre noise an effective cell of 0.75 px vertically against 6 px
      // across, which produces short horizontal fibres.
      const double fibre = art::valueNoise(x, y * 8.0, 6, seed + 7) - 0.5;
      const double speck = art::hash01(x, y, seed + 3);
      double f = 1 + blot * blotches + fibre * grain;
      // Roughly 0.06 % of the 1,017,600 pixels, about 610, become dark specks at 70 % brightness.
      if (speck > 0.9994) f *= 0.7;
      const QRgb c = line[x];
      auto ch = [f](int v) { return std::clamp(int(std::lround(v * f)), 0, 255); };
      // Channels are clamped to 0–255. qRgb writes an opaque pixel, so the base's alpha is not
      // kept.
      line[x] = qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
    }
  }
  QPainter p(&image);
  // Ruling is drawn after the grain so the lines stay crisp. Lines gives rules every 36 px from y
  // = 90 plus a margin line at x = 130; Grid gives 24 px squares.
  if (ruling == Ruling::Lines) {
    p.setPen(QPen(QColor(120, 160, 210, 150), 1.5));
    for (int y = 90; y < kH; y += 36) p.drawLine(0, y, kW, y);
    p.setPen(QPen(QColor(220, 110, 110, 170), 2));
    p.drawLine(130, 0, 130, kH);
  } else if (ruling == Ruling::Grid) {
    p.setPen(QPen(QColor(110, 150, 200, 90), 1));
    for (int y = 0; y < kH; y += 24) p.drawLine(0, y, kW, y);
    for (int x = 0; x < kW; x += 24) p.drawLine(x, 0, x, kH);
  }
  // The painter is ended before vignette works on the pixels directly.
  p.end();
  if (vignetteStrength > 0) art::vignette(image, vignetteStrength);
  return image;
}

// The watercolour starts from lightly grained paper, then lays a single wash whose shape comes
// from one noise field.
QImage watercolor(const QColor& wash, const QColor& paperColor, std::uint32_t seed) {
  QImage image = paper(paperColor, 0.05, 0.04, Ruling::None, seed);
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      const double n = art::fbm(x, y, 380, 5, seed + 11);
      // Pigment starts at n = 0.38 and is full by about n = 0.835.
      const double pigment = std::clamp((n - 0.38) * 2.2, 0.0, 1.0);
      // A narrow band where n is within 0.025 of 0.42 gets up to 0.25 extra colour, which mimics
      // pigment pooling at the wash edge. At n = 0.42 the weight is 0.088 × 0.7 + 0.25 ≈ 0.31,
      // while at n = 0.5 it is only 0.264 × 0.7 ≈ 0.18.
      const double edge = std::clamp(1 - std::fabs(n - 0.42) * 40, 0.0, 1.0) * 0.25;
      line[x] = mix(QColor::fromRgb(line[x]), wash, pigment * 0.7 + edge).rgb();
    }
  }
  return image;
}

// Woven cloth: warp and weft threads as two sine fields with slub noise, optionally a twill shift.
QImage weave(int w, int h, const QColor& warp, const QColor& weft, double pitch, bool twill, double slub,
             std::uint32_t seed, int period = 0) {
  // The image is not filled, but the loops below write every pixel.
  QImage image(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // cx and cy index the thread crossings, one per pitch × pitch square.
      const int cx = int(x / pitch), cy = int(y / pitch);
      // Plain weave alternates on a checkerboard. Twill's (cx + cy) % 4 < 2 gives a two-over-two
      // pattern that steps diagonally.
      const bool over = twill ? ((cx + cy) % 4 < 2) : ((cx + cy) % 2 == 0);
      const double u = std::fmod(x, pitch) / pitch, v = std::fmod(y, pitch) / pitch;
      // Shade follows a sine across the thread that is on top: 1 at its middle and 0 at its edges.
      // Thread edges are therefore darkened up to 35 % towards black.
      const double shade = over ? std::sin(v * M_PI) : std::sin(u * M_PI);
      // Tiles take isotropic noise that repeats with the tile; large pictures take streaky slubs.
      const double n = period ? art::valueNoise(x, y, 8, seed, period)
                              : art::valueNoise(over ? x * 0.2 : x * 3.0, over ? y * 3.0 : y * 0.2, 8, seed);
      const QColor base = over ? warp : weft;
      // For tiles, pitch and the 8 px noise cell must divide the picture size. The callers use
      // pitch 4 or 8 on 256, with period 256 / 8 = 32 cells.
      line[x] = mix(mix(base, Qt::black, 0.35 * (1 - shade)), Qt::white, (n - 0.5) * slub + 0.02).rgb();
    }
  }
  return image;
}

QImage tartan(const QColor& base, const QColor& a, const QColor& b) {
  QImage image = canvas();
  // band repeats every 160 px. Pixels 0–49 get a, 50–57 and 101–105 get b, and the rest get base.
  auto band = [&](int v) -> QColor {
    const int m = v % 160;
    if (m < 50) return a;
    if (m < 58 || (m > 100 && m < 106)) return b;
    return base;
  };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The ((x + y) / 3) % 2 pattern picks the vertical or horizontal thread colour along 3 px
      // diagonal steps, like a twill. The result is then pulled 45 % towards the average of both,
      // which softens the crossings.
      const QColor c = ((x + y) / 3) % 2 ? band(x) : band(y);
      image.setPixel(x, y, mix(c, mix(band(x), band(y), 0.5), 0.45).rgb());
    }
  art::addGrain(image, 0.06, 3, 2, 41);
  return image;
}

QImage silk(const QColor& a, const QColor& b) {
  QImage image = canvas();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The fold sine advances with 0.6·x + 0.9·y, giving diagonal bands. It is warped by up to 2
      // radians of broad noise so the bands meander.
      const double fold = std::sin((x * 0.6 + y * 0.9) / 140.0 + 2 * art::fbm(x, y, 500, 3, 61)) * 0.5 + 0.5;
      // Squaring fold skews the blend towards a, leaving narrower highlights in b.
      image.setPixel(x, y, mix(a, b, fold * fold).rgb());
    }
  art::addGrain(image, 0.02, 2, 1, 63);
  return image;
}

QImage felt(const QColor& base, std::uint32_t seed) {
  QImage image = canvas();
  image.fill(base);
  // Felt gets two grain passes: fine fibres (cell 3, 12 %) and broad mottling (cell 60, 8 %).
  art::addGrain(image, 0.12, 3, 3, seed);
  art::addGrain(image, 0.08, 60, 3, seed + 1);
  return image;
}

QImage polkaFabric() {
  QImage image = weave(kW, kH, QColor(46, 70, 120), QColor(40, 60, 110), 4, false, 0.15, 71);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(245, 240, 225, 230));
  // Cream dots are placed every 70 px on a staggered grid over a fine plain weave.
  for (int row = 0; row * 70 < kH + 70; ++row)
    for (int col = 0; col * 70 < kW + 70; ++col) p.drawEllipse(QPointF(col * 70 + (row % 2 ? 35 : 0), row * 70), 12, 12);
  return image;
}

// --- Tileable textures (period = picture size) ----------------------------------------------

QImage tileNoise(const QColor& dark, const QColor& light, double cell, int octaves, double contrast, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_ARGB32);
  // period is truncated to an integer, so the texture wraps only when cell divides kTile. The
  // callers use cells of 8, 16, 32 and 64.
  const int period = int(kTile / cell);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const double n = art::fbm(x, y, cell, octaves, seed, period);
      // contrast stretches the noise around 0.5 before clamping. With contrast 1.6, for example, n
      // = 0.7 maps to 0.82.
      image.setPixel(x, y, mix(dark, light, std::clamp((n - 0.5) * contrast + 0.5, 0.0, 1.0)).rgb());
    }
  return image;
}

QImage woodTile(const QColor& dark, const QColor& light, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_ARGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // Rings follow y, warped by noise that repeats across the tile.
      const double warp = art::fbm(x, y, 64, 3, seed, kTile / 64) * 1.6;
      // y / kTile × 14 spans seven full periods of sin(π·…) down the tile, so the rings meet
      // themselves at the seam. The power of 2.5 narrows the light bands.
      const double ring = std::pow(std::sin((y / double(kTile) * 14 + warp) * M_PI) * 0.5 + 0.5, 2.5);
      // Scaling y by 16 makes a streaky grain. The scaled y reaches 16 × 256, a multiple of the 4
      // × 64 = 256 unit period, so the grain still wraps.
      const double fibre = art::valueNoise(x, y * 16.0, 4, seed + 5, kTile / 4) * 0.25;
      image.setPixel(x, y, mix(dark, light, ring * 0.75 + fibre).rgb());
    }
  return image;
}

QImage brushedTile(const QColor& base) {
  QImage image(kTile, kTile, QImage::Format_ARGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // hash01(0, y) is constant along each row, which draws one horizontal brush streak per row.
      // Rows are independent, so the top and bottom seam looks like any other row boundary.
      const double n = art::hash01(0, y, 93) * 0.7 + art::valueNoise(x, y, 64, 91, kTile / 64) * 0.3;
      const double periodic = art::valueNoise(x, y, 32, 95, kTile / 32);
      // darker(125) and lighter(120) set the range to about 80 % to 120 % of the base brightness.
      image.setPixel(x, y, mix(base.darker(125), base.lighter(120), n * 0.8 + periodic * 0.2).rgb());
    }
  return image;
}

QImage leatherTile(const QColor& base, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_ARGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // Cell pattern: distance to jittered points on a repeating 16 × 16 lattice.
      const double cell = 16;
      const int cx = int(x / cell), cy = int(y / cell);
      // The search finds the nearest jittered point in the 3 × 3 neighbouring cells of a 16-px
      // lattice.
      double best = 1e9;
      for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
          const int gx = cx + i, gy = cy + j;
          // Wrapping the indices into 0–15 with the +16 keeps negative cells (gx = −1) valid. The
          // jitter then repeats every 16 cells, which is exactly the 256-px tile.
          const int wx = ((gx % 16) + 16) % 16, wy = ((gy % 16) + 16) % 16;
          const double px = (gx + art::hash01(wx, wy, seed)) * cell, py = (gy + art::hash01(wx, wy, seed + 1)) * cell;
          best = std::min(best, std::hypot(px - x, py - y));
        }
      const double crease = std::clamp(best / cell, 0.0, 1.0);
      // Pixels are dark at each point and lighter away from it. sqrt lifts the middle, so a
      // distance of 4 px gives crease 0.25 and a shade weight of 0.5.
      image.setPixel(x, y, mix(base.darker(150), base.lighter(115), std::sqrt(crease)).rgb());
    }
  return image;
}

QImage corkTile() {
  QImage image = tileNoise(QColor(150, 105, 60), QColor(215, 170, 115), 32, 5, 1.6, 101);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x)
      if (art::hash01(x, y, 103) > 0.985) image.setPixel(x, y, QColor(90, 60, 35).rgb());
  return image;
}

}  // namespace

bool generateBackgrounds(const QString& stage) {
  using art::PictureJob;
  const QString cat = QStringLiteral("Data/Background/Catalog/");
  // Each job pairs an output path with a lambda, so nothing is drawn while the list is built.
  // Every picture has its own fixed seed, and changing a seed changes only that picture.
  std::vector<PictureJob> jobs = {
      // Nature
      {cat + "Nature/Sky.jpg", [] { return sky(QColor(70, 130, 210), QColor(200, 225, 250), 0.45, 1); }},
      {cat + "Nature/Sunset.jpg", [] { return hills(QColor(250, 140, 90), QColor(255, 214, 150), QColor(70, 40, 70), true, 3); }},
      {cat + "Nature/Mountains.jpg", [] { return hills(QColor(120, 160, 210), QColor(225, 232, 240), QColor(40, 60, 90), false, 5); }},
      {cat + "Nature/GreenBokeh.jpg", [] { return bokeh(QColor(20, 50, 20), QColor(90, 140, 50), {QColor(200, 255, 150), QColor(255, 250, 190), QColor(120, 200, 90)}, 7); }},
      {cat + "Nature/GoldenBokeh.jpg", [] { return bokeh(QColor(60, 30, 10), QColor(150, 90, 30), {QColor(255, 210, 120), QColor(255, 240, 200), QColor(255, 170, 80)}, 9); }},
      {cat + "Nature/NightSky.jpg", [] { return stars(11); }},
      {cat + "Nature/Sea.jpg", [] { return sea(); }},
      {cat + "Nature/Meadow.jpg", [] { return meadow(); }},
      // Abstract
      {cat + "Abstract/BlueWaves.jpg", [] { return waves(QColor(30, 80, 160), QColor(90, 190, 220), 13); }},
      {cat + "Abstract/PinkWaves.jpg", [] { return waves(QColor(220, 90, 140), QColor(250, 190, 150), 15); }},
      {cat + "Abstract/Glow.jpg", [] { return radialGlow(QColor(255, 245, 220), QColor(170, 120, 80)); }},
      {cat + "Abstract/Stripes.jpg", [] { return stripes(QColor(240, 236, 226), QColor(200, 220, 226), 28, 45); }},
      {cat + "Abstract/Hexagons.jpg", [] { return hexagons(QColor(60, 140, 150), QColor(230, 245, 245)); }},
      {cat + "Abstract/LowPoly.jpg", [] { return lowPoly(QColor(60, 40, 120), QColor(240, 130, 110), 17); }},
      {cat + "Abstract/Circles.jpg", [] { return circles(QColor(250, 244, 232), QColor(230, 150, 90)); }},
      {cat + "Abstract/Dots.jpg", [] { return dots(QColor(38, 52, 70), QColor(236, 196, 120), 56, 9); }},
      {cat + "Abstract/Chevrons.jpg", [] { return chevrons(QColor(245, 242, 235), QColor(120, 170, 190)); }},
      // Holidays
      {cat + "Holidays/Confetti.jpg", [] { return scattered(QColor(255, 252, 245), QColor(250, 240, 230), Scatter::Confetti, {QColor(240, 80, 90), QColor(60, 170, 220), QColor(250, 200, 50), QColor(120, 200, 110), QColor(190, 110, 220)}, 900, 19); }},
      {cat + "Holidays/Hearts.jpg", [] { return scattered(QColor(255, 225, 232), QColor(250, 190, 205), Scatter::Hearts, {QColor(230, 40, 80), QColor(255, 255, 255), QColor(240, 110, 140)}, 160, 21); }},
      {cat + "Holidays/Stars.jpg", [] { return scattered(QColor(16, 30, 80), QColor(40, 70, 140), Scatter::Stars, {QColor(255, 220, 110), QColor(255, 250, 230)}, 140, 23); }},
      {cat + "Holidays/Snow.jpg", [] { return scattered(QColor(40, 90, 160), QColor(170, 210, 240), Scatter::Snow, {QColor(255, 255, 255)}, 900, 25); }},
      {cat + "Holidays/Balloons.jpg", [] { return scattered(QColor(120, 190, 240), QColor(230, 245, 255), Scatter::Balloons, {QColor(230, 60, 70), QColor(250, 190, 40), QColor(60, 160, 230), QColor(150, 90, 210)}, 26, 27); }},
      {cat + "Holidays/Sparkle.jpg", [] { return bokeh(QColor(40, 10, 30), QColor(120, 40, 60), {QColor(255, 220, 150), QColor(255, 180, 200)}, 29); }},
      {cat + "Holidays/Garland.jpg", [] { return garland(); }},
      {cat + "Holidays/Candy.jpg", [] { return stripes(QColor(250, 250, 250), QColor(220, 50, 60), 36, 60); }},
      // Paper
      {cat + "Paper/Kraft.jpg", [] { return paper(QColor(190, 150, 105), 0.10, 0.10, Ruling::None, 31); }},
      {cat + "Paper/Cream.jpg", [] { return paper(QColor(245, 238, 220), 0.04, 0.05, Ruling::None, 33); }},
      {cat + "Paper/OldPaper.jpg", [] { return paper(QColor(230, 208, 165), 0.06, 0.22, Ruling::None, 35, 0.45); }},
      {cat + "Paper/Notebook.jpg", [] { return paper(QColor(250, 250, 246), 0.03, 0.03, Ruling::Lines, 37); }},
      {cat + "Paper/Squared.jpg", [] { return paper(QColor(248, 248, 244), 0.03, 0.03, Ruling::Grid, 39); }},
      {cat + "Paper/Recycled.jpg", [] { return paper(QColor(214, 210, 198), 0.14, 0.06, Ruling::None, 41); }},
      {cat + "Paper/WatercolorBlue.jpg", [] { return watercolor(QColor(110, 160, 210), QColor(250, 248, 242), 43); }},
      {cat + "Paper/WatercolorRose.jpg", [] { return watercolor(QColor(230, 140, 160), QColor(250, 246, 240), 45); }},
      // Fabric
      {cat + "Fabric/Linen.jpg", [] { return weave(kW, kH, QColor(212, 198, 172), QColor(196, 182, 156), 3, false, 0.35, 47); }},
      {cat + "Fabric/Denim.jpg", [] { return weave(kW, kH, QColor(52, 82, 140), QColor(200, 205, 215), 3, true, 0.4, 49); }},
      {cat + "Fabric/Burlap.jpg", [] { return weave(kW, kH, QColor(165, 130, 85), QColor(140, 105, 65), 7, false, 0.5, 51); }},
      {cat + "Fabric/Canvas.jpg", [] { return weave(kW, kH, QColor(236, 232, 220), QColor(226, 220, 206), 2.5, false, 0.25, 53); }},
      {cat + "Fabric/Felt.jpg", [] { return felt(QColor(150, 40, 50), 55); }},
      {cat + "Fabric/Silk.jpg", [] { return silk(QColor(120, 20, 60), QColor(230, 140, 170)); }},
      {cat + "Fabric/Tartan.jpg", [] { return tartan(QColor(40, 80, 50), QColor(150, 30, 40), QColor(240, 210, 80)); }},
      {cat + "Fabric/Polka.jpg", [] { return polkaFabric(); }},
  };
  const QString tex = QStringLiteral("Data/Texture/");
  const std::vector<PictureJob> textures = {
      {tex + "Wood.jpg", [] { return woodTile(QColor(110, 66, 34), QColor(190, 135, 80), 201); }},
      {tex + "LightWood.jpg", [] { return woodTile(QColor(196, 160, 115), QColor(235, 210, 170), 203); }},
      {tex + "Marble.jpg", [] { return art::marbleTile(QColor(240, 238, 234), QColor(120, 120, 128), 205); }},
      {tex + "GreenMarble.jpg", [] { return art::marbleTile(QColor(40, 90, 70), QColor(200, 230, 210), 207); }},
      {tex + "Kraft.jpg", [] { return tileNoise(QColor(170, 130, 88), QColor(205, 165, 118), 16, 5, 1.3, 209); }},
      {tex + "Stone.jpg", [] { return tileNoise(QColor(105, 105, 100), QColor(185, 182, 175), 64, 6, 1.8, 211); }},
      {tex + "Linen.jpg", [] { return weave(kTile, kTile, QColor(212, 198, 172), QColor(196, 182, 156), 4, false, 0.3, 213, kTile / 8); }},
      {tex + "Denim.jpg", [] { return weave(kTile, kTile, QColor(52, 82, 140), QColor(200, 205, 215), 4, true, 0.35, 215, kTile / 8); }},
      {tex + "Burlap.jpg", [] { return weave(kTile, kTile, QColor(165, 130, 85), QColor(140, 105, 65), 8, false, 0.45, 217, kTile / 8); }},
      {tex + "BrushedMetal.jpg", [] { return brushedTile(QColor(170, 175, 182)); }},
      {tex + "Leather.jpg", [] { return leatherTile(QColor(120, 70, 40), 219); }},
      {tex + "Cork.jpg", [] { return corkTile(); }},
      {tex + "Sand.jpg", [] { return tileNoise(QColor(205, 180, 135), QColor(240, 222, 185), 8, 4, 1.4, 221); }},
  };
  // The textures are appended after the catalog pictures, and both go to runPictureJobs in one
  // list with the same stage. Its result is returned as is.
  jobs.insert(jobs.end(), textures.begin(), textures.end());
  return art::runPictureJobs(stage, jobs);
}

}  // namespace datagen
