// Photo masks of the catalog (Data/Mask/<group>/): grey pictures whose white keeps the photo and
// whose black removes it. Soft-edged shapes in "Simple", torn, brushed and figured edges in
// "Figured". Each mask is also its own gallery thumbnail.
#include "ArtJobs.h"
#include "ArtNoise.h"
#include "Generators.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace datagen {

namespace {

// Every mask is 600x450, a 4:3 picture; all shape coordinates below are derived from these two
// constants.
constexpr int kW = 600;
constexpr int kH = 450;

// Samples keep(x, y) at each pixel, maps it from 0..1 to 0..255 with rounding and clamping, and
// stores an opaque grey. For example, 0.5 becomes lround(127.5) = 128, and values below 0 or above
// 1 clamp to black or white.
QImage grey(const std::function<double(int, int)>& keep) {
  QImage image(kW, kH, QImage::Format_ARGB32);
  for (int y = 0; y < kH; ++y) {
    // Format_ARGB32 stores one 32-bit QRgb per pixel, so a scan line can be addressed as a QRgb
    // array.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      const int v = std::clamp(int(std::lround(keep(x, y) * 255)), 0, 255);
      line[x] = qRgb(v, v, v);
    }
  }
  return image;
}

// Returns 0 at or outside an edge and rises linearly to 1 over feather pixels. For example, a
// distance of 35 with a feather of 70 gives 0.5.
double ramp(double distance, double feather) { return std::clamp(distance / feather, 0.0, 1.0); }

// A white shape on black, its edge softened by a blur of `soft` pixels.
QImage shape(const QPainterPath& path, int soft) {
  QImage image(kW, kH, QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path, Qt::white);
  p.end();
  return art::blurred(image, soft);
}

// The inset is a fraction of each dimension. A negative inset makes the ellipse larger than the
// picture: -0.05 spans (-30, -22.5) with size 660x495, so only its middle falls inside and the
// corners stay dark for the vignette.
QPainterPath ellipse(double inset) {
  QPainterPath path;
  path.addEllipse(QRectF(kW * inset, kH * inset, kW * (1 - 2 * inset), kH * (1 - 2 * inset)));
  return path;
}

QPainterPath heart() {
  const double w = kW, h = kH;
  QPainterPath path;
  path.moveTo(w * 0.5, h * 0.93);
  path.cubicTo(w * 0.05, h * 0.62, w * 0.1, h * 0.08, w * 0.5, h * 0.27);
  path.cubicTo(w * 0.9, h * 0.08, w * 0.95, h * 0.62, w * 0.5, h * 0.93);
  return path;
}

QPainterPath star(int points, double innerRatio) {
  QPainterPath path;
  const QPointF c(kW / 2.0, kH * 0.53);
  const double outer = kH * 0.5;
  // Alternates outer and inner vertices, 2*points in all, starting straight up at -90 degrees and
  // stepping 180/points degrees. For five points that is 10 vertices 36 degrees apart, with an
  // inner radius of 0.45 * 225 = 101.25. The factor 1.25 widens x to suit the wide picture.
  for (int k = 0; k < points * 2; ++k) {
    const double r = k % 2 ? outer * innerRatio : outer;
    const double a = (-90 + k * 180.0 / points) * M_PI / 180;
    const QPointF pt = c + QPointF(r * std::cos(a) * 1.25, r * std::sin(a));
    if (k == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

QPainterPath cloud() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);  // overlapping puffs add up instead of cancelling
  const struct {
    double x, y, r;
  } puffs[] = {{0.30, 0.55, 0.22}, {0.45, 0.40, 0.26}, {0.62, 0.42, 0.24}, {0.75, 0.57, 0.2},
               {0.55, 0.62, 0.24}, {0.38, 0.66, 0.2},  {0.22, 0.62, 0.15}, {0.84, 0.64, 0.12}};
  // Puff positions are fractions of the picture and radii are fractions of kH. Each puff is 1.2
  // times wider than tall; simplified() below merges them into one outline.
  for (const auto& p : puffs) path.addEllipse(QPointF(kW * p.x, kH * p.y), kH * p.r * 1.2, kH * p.r);
  return path.simplified();
}

QPainterPath scallops() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const double r = 22, inset = 40;
  path.addRect(QRectF(inset, inset, kW - 2 * inset, kH - 2 * inset));
  // Circles of radius 22 are centred every 44 pixels along the inset rectangle's edges, so
  // neighbours just touch and their outer halves form the scallops. Along x the centres are 40,
  // 84, …, 524; along y they are 40, 84, …, 392.
  for (double x = inset; x <= kW - inset + 1; x += 2 * r) {
    path.addEllipse(QPointF(x, inset), r, r);
    path.addEllipse(QPointF(x, kH - inset), r, r);
  }
  for (double y = inset; y <= kH - inset + 1; y += 2 * r) {
    path.addEllipse(QPointF(inset, y), r, r);
    path.addEllipse(QPointF(kW - inset, y), r, r);
  }
  return path.simplified();
}

// Brush strokes: horizontal strokes whose ends fray into bristle streaks at the left and right,
// with gently wavy top and bottom edges.
double brushed(int x, int y) {
  // Each row gets its own left and right end from noise. The hash term changes every two rows
  // (y/2), which gives the bristle streaks. d is the distance to the nearest of the four edges,
  // ramped over 3 pixels.
  const double left = 40 + 70 * art::fbm(0, y, 40, 5, 301) + 30 * art::hash01(0, y / 2, 303);
  const double right = kW - 40 - 70 * art::fbm(1000, y, 40, 5, 305) - 30 * art::hash01(1, y / 2, 307);
  const double top = 40 + 40 * art::fbm(x, 0, 150, 3, 309);
  const double bottom = kH - 40 - 40 * art::fbm(x, 1000, 150, 3, 311);
  const double d = std::min({x - left, right - x, y - top, bottom - y});
  // Dry brush: a few gaps in the streaks near the ends.
  const double dry = art::valueNoise(x * 0.3, y * 4.0, 6, 313) > 0.78 && d < 60 ? 0.0 : 1.0;
  return ramp(d, 3) * dry;
}

// Torn paper: a jagged edge, coarse and fine tears together.
double torn(int x, int y) {
  const double jag = [&] {
    // The coarse tear samples noise along the diagonals x+y and x-y. The fine term changes per 3x3
    // block and adds small jags.
    const double coarse = art::fbm(x + y, x - y, 90, 3, 321) * 46;
    const double fine = art::hash01(x / 3, y / 3, 323) * 8;
    return 34 + coarse + fine;
  }();
  // The distance to the nearest picture border minus the local tear depth. The 1.5-pixel ramp
  // gives an almost hard edge.
  const double d = std::min({double(x), double(kW - 1 - x), double(y), double(kH - 1 - y)}) - jag;
  return ramp(d, 1.5);
}

// Grunge: a border eaten by noise with scattered specks inside it.
double grunge(int x, int y) {
  const double edge = std::min({double(x), double(kW - 1 - x), double(y), double(kH - 1 - y)});
  const double n = art::fbm(x, y, 40, 5, 331);
  // keep rises with the distance from the border, shifted by noise, and is sharpened by 4. With n
  // = 0.5, a pixel 25 pixels in gives 0 (black) and one 42.5 pixels in gives 0.25 * 4 = 1 (white).
  const double keep = (edge - 25) / 70 + (n - 0.5) * 1.6;
  // Specks come in 2x2 blocks and subtract 1 only within 90 pixels of the border; grey() clamps
  // the sum back into 0..1.
  const double speck = art::hash01(x / 2, y / 2, 333) > 0.995 ? -1 : 0;
  return std::clamp(keep * 4, 0.0, 1.0) + (edge < 90 ? speck : 0);
}

// A watercolour wash: a blob with a noisy rim, darker at the rim as pigment gathers there.
double watercolor(int x, int y) {
  // dx and dy are normalised so that r = 1 at 0.44 of each dimension from the centre. The noise
  // moves the rim in and out, and the factor 6 sharpens it. Pixels with v below 0.12, nearest the
  // rim, are dimmed to 0.85: for example, v = 0.1 gives 0.6 * 0.85 = 0.51.
  const double dx = (x - kW / 2.0) / (kW * 0.44), dy = (y - kH / 2.0) / (kH * 0.44);
  const double r = std::sqrt(dx * dx + dy * dy);
  const double n = art::fbm(x, y, 110, 5, 341);
  const double v = 1.15 - r + (n - 0.5) * 0.55;
  return std::clamp(v * 6, 0.0, 1.0) * (v < 0.12 ? 0.85 : 1.0);
}

double waves(int x, int y) {
  // Each edge is a sine of amplitude 18 with a period of about 239 pixels (2π * 38). The phases
  // differ so the four edges do not swell together.
  const double top = 40 + 18 * std::sin(x / 38.0), bottom = kH - 40 + 18 * std::sin(x / 38.0 + 1.3);
  const double left = 40 + 18 * std::sin(y / 38.0 + 0.6), right = kW - 40 + 18 * std::sin(y / 38.0 + 2.1);
  return ramp(std::min({y - top, bottom - y, x - left, right - x}), 2);
}

// The distance to a rectangle inset by a fraction of each side, ramped over feather pixels. With
// inset 0.04 and feather 70, the left edge turns fully white at 24 + 70 = 94 pixels.
double softRect(int x, int y, double inset, double feather) {
  const double d = std::min({x - kW * inset, kW * (1 - inset) - x, y - kH * inset, kH * (1 - inset) - y});
  return ramp(d, feather);
}

QPainterPath roundedRect() {
  QPainterPath path;
  // The corner radius of 60 is in pixels, since no size mode is given.
  path.addRoundedRect(QRectF(kW * 0.06, kH * 0.08, kW * 0.88, kH * 0.84), 60, 60);
  return path;
}

QPainterPath circle() {
  QPainterPath path;
  path.addEllipse(QPointF(kW / 2.0, kH / 2.0), kH * 0.46, kH * 0.46);
  return path;
}

QPainterPath diamond() {
  QPainterPath path;
  path.moveTo(kW / 2.0, kH * 0.04);
  path.lineTo(kW * 0.96, kH / 2.0);
  path.lineTo(kW / 2.0, kH * 0.96);
  path.lineTo(kW * 0.04, kH / 2.0);
  path.closeSubpath();
  return path;
}

}  // namespace

// Output names are relative to the stage folder. Each job holds a lambda, so a picture is drawn
// only when runPictureJobs calls it.
bool generateMasks(const QString& stage) {
  const QString simple = QStringLiteral("Data/Mask/Simple/");
  const QString figured = QStringLiteral("Data/Mask/Figured/");
  const std::vector<art::PictureJob> jobs = {
      {simple + "SoftOval.jpg", [] { return shape(ellipse(0.07), 44); }},
      {simple + "SoftRectangle.jpg", [] { return grey([](int x, int y) { return softRect(x, y, 0.04, 70); }); }},
      {simple + "Vignette.jpg", [] { return shape(ellipse(-0.05), 110); }},
      {simple + "RoundedCorners.jpg", [] { return shape(roundedRect(), 3); }},
      {simple + "Oval.jpg", [] { return shape(ellipse(0.04), 2); }},
      {simple + "Circle.jpg", [] { return shape(circle(), 2); }},
      {simple + "Heart.jpg", [] { return shape(heart(), 3); }},
      {simple + "Star.jpg", [] { return shape(star(5, 0.45), 2); }},
      {simple + "Diamond.jpg", [] { return shape(diamond(), 2); }},
      {figured + "BrushStrokes.jpg", [] { return art::blurred(grey(brushed), 1); }},
      {figured + "TornPaper.jpg", [] { return grey(torn); }},
      {figured + "Grunge.jpg", [] { return art::blurred(grey(grunge), 1); }},
      {figured + "Watercolor.jpg", [] { return art::blurred(grey(watercolor), 1); }},
      {figured + "Scallops.jpg", [] { return shape(scallops(), 2); }},
      {figured + "Cloud.jpg", [] { return shape(cloud(), 12); }},
      {figured + "Waves.jpg", [] { return grey(waves); }},
  };
  return art::runPictureJobs(stage, jobs);
}

}  // namespace datagen
