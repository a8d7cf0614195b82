// Photo frames of the catalog (Data/Frame/<group>/) and page frames (Data/FramePages/Full and
// Fragments): each entry is a ".son" frame file with its pieces beside it (the frame picture
// "<name>.frame", masks "<name>_a.mask" and "<name>_b.mask", grey JPEGs whose white keeps) and a
// thumbnail "<name>.jpg" drawn by the engine's own frame drawing over Image/Framebackground.jpg.
// Also the frame editor's pictures: Image/Framebackground.jpg and Image/Empty.jpg.
#include "ArtJobs.h"
#include "ArtNoise.h"
#include "Generators.h"
#include "Output.h"

#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/image/FrameGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtConcurrent/QtConcurrentMap>

#include <cmath>
#include <functional>

namespace datagen {

namespace {

using art::mix;

// Full frame pictures and their masks are all kW by kH pixels, and place() turns a frame's window
// fractions into pixel borders against these two sizes.
constexpr int kW = 800;  // full frame pictures
constexpr int kH = 600;
// An extensible frame tile is kTile pixels square: its rows run from the outer edge at the top row
// to the inner edge at the bottom row.
constexpr int kTile = 128;  // extensible frame tiles
// Thumbnails and the small preview landscape share this size, so drawFullFrame gets every piece
// and the preview at one scale.
constexpr QSize kThumb(240, 180);

// --- The landscape frames are previewed with ---------------------------------------------------

QImage landscape(QSize size) {
  // Hills are painted back to front in four layers, each base lower than the last (0.5, 0.62, 0.74
  // and 0.86 of the height). Noise x is scaled by 800 / w, so the thumbnail preview and the
  // 800-pixel background show the same skyline.
  const int w = size.width(), h = size.height();
  QImage image(size, QImage::Format_ARGB32);
  art::fillLinear(image, QColor(96, 156, 222), QColor(236, 226, 200), 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient sun(QPointF(w * 0.72, h * 0.34), h * 0.45);
  sun.setColorAt(0, QColor(255, 250, 225, 255));
  sun.setColorAt(0.08, QColor(255, 240, 190, 230));
  sun.setColorAt(1, Qt::transparent);
  p.fillRect(image.rect(), sun);
  const QColor tones[] = {QColor(150, 170, 190), QColor(104, 140, 120), QColor(70, 112, 70), QColor(46, 84, 44)};
  for (int layer = 0; layer < 4; ++layer) {
    QPainterPath path;
    path.moveTo(0, h);
    const double base = h * (0.5 + layer * 0.12);
    // The skyline is sampled every w / 200 pixels but never finer than 2: 4 pixels for w = 800, 2
    // for the 240-pixel thumbnail.
    for (int x = 0; x <= w; x += std::max(2, w / 200))
      path.lineTo(x, base - art::fbm(x * 800.0 / w, layer * 50.0, 260, 4, 401u + std::uint32_t(layer)) * h * 0.25);
    path.lineTo(w, h);
    path.closeSubpath();
    p.fillPath(path, tones[layer]);
  }
  return image;
}

// --- Full frames --------------------------------------------------------------------------------

// Where a pixel lies in a rectangular moulding: its depth t from the outer edge (0) to the window
// (1), its position s along the side, and which side (0 top, 1 right, 2 bottom, 3 left; mitred).
struct Place {
  // The default Place is the window itself, and place() returns it unchanged for any pixel inside
  // the window.
  double t = 1, s = 0;
  int side = 0;
  bool inWindow = true;
};

Place place(int x, int y, const QRectF& window) {
  const double l = window.left() * kW, r = (1 - window.right()) * kW;
  const double tp = window.top() * kH, b = (1 - window.bottom()) * kH;
  const double dl = x / l, dr = (kW - 1 - x) / r, dt = y / tp, db = (kH - 1 - y) / b;
  Place p;
  const double m = std::min({dl, dr, dt, db});
  // All four ratios at 1 or more means the pixel lies inside the window.
  if (m >= 1) return p;
  p.inWindow = false;
  p.t = m;
  // On a tie the top side wins, then right, bottom and left; s is x on horizontal sides and y on
  // vertical ones.
  if (m == dt) p.side = 0, p.s = x;
  else if (m == dr) p.side = 1, p.s = y;
  else if (m == db) p.side = 2, p.s = x;
  else p.side = 3, p.s = y;
  return p;
}

using Profile = std::function<QColor(const Place&, int x, int y)>;

// The profile is called only for border pixels. Window pixels get flat mid grey, since the mask
// covers them there.
QImage moulding(const QRectF& window, const Profile& profile) {
  QImage image(kW, kH, QImage::Format_ARGB32);
  for (int y = 0; y < kH; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kW; ++x) {
      const Place p = place(x, y, window);
      line[x] = p.inWindow ? qRgb(128, 128, 128) : profile(p, x, y).rgb();
    }
  }
  return image;
}

// Light falls from the top left: the top and left sides are lit, the others shaded.
double sideLight(int side) { return side == 0 ? 1.12 : side == 3 ? 1.05 : side == 1 ? 0.9 : 0.82; }

// Each channel is scaled by f and clamped to 0..255; the alpha of c is not carried over.
QColor lit(const QColor& c, double f) {
  return QColor(std::clamp(int(c.red() * f), 0, 255), std::clamp(int(c.green() * f), 0, 255),
                std::clamp(int(c.blue() * f), 0, 255));
}

// A moulding cross-section: rounded outer lip, a cove, a bead run and an inner lip.
double mouldingShade(double t) {
  // The cross-section is a sum of Gaussian bumps on a base of 0.85: a lip around t = 0.12 (+0.55),
  // a cove dip around 0.42 (-0.35) and an inner lip around 0.9 (+0.45). At t = 0.12 the total is
  // about 1.39.
  const double lip = std::exp(-std::pow((t - 0.12) / 0.09, 2)) * 0.55;
  const double cove = -std::exp(-std::pow((t - 0.42) / 0.16, 2)) * 0.35;
  const double inner = std::exp(-std::pow((t - 0.9) / 0.06, 2)) * 0.45;
  return 0.85 + lip + cove + inner;
}

// Brightness is the section shade times the side light. In the band t 0.64..0.78 a positive
// beadPitch adds a row of elliptic beads, each beadPitch pixels long along the side, with its
// highlight shifted toward smaller s by the -u term. A pitch of 0 turns the beads off, as for
// Silver.
QColor metal(const Place& p, const QColor& dark, const QColor& light, double beadPitch) {
  double f = mouldingShade(p.t) * sideLight(p.side);
  if (beadPitch > 0 && p.t > 0.64 && p.t < 0.78) {
    const double u = std::fmod(p.s, beadPitch) / beadPitch - 0.5, v = (p.t - 0.71) / 0.07;
    const double r = std::sqrt(u * u * 4 + v * v);
    if (r < 1) f = 0.75 + (1 - r) * 0.7 - u * 0.4;
  }
  // f is mapped to a dark-to-light blend and clamped. For example, the lit top lip (1.39 × 1.12 ≈
  // 1.56) clamps to the light colour, while the shaded bottom side at 0.85 × 0.82 ≈ 0.70 blends
  // only 0.2 toward light.
  return mix(dark, light, std::clamp((f - 0.5) / 1.0, 0.0, 1.0));
}

// A top or bottom side runs along x, a left or right side along y, so the grain stripes follow
// each side and meet at the mitres. The sine gives one stripe every 18 pixels across the side,
// bent by the fbm warp.
QColor wood(const Place& p, int x, int y, const QColor& dark, const QColor& light, std::uint32_t seed) {
  // Grain runs along each side.
  const double along = p.side % 2 == 0 ? x : y, across = p.side % 2 == 0 ? y : x;
  const double warp = art::fbm(along, across, 90, 3, seed) * 5;
  const double grain = std::sin((across / 9.0 + warp) * M_PI) * 0.5 + 0.5;
  QColor c = mix(dark, light, grain * 0.6 + art::valueNoise(along * 0.1, across * 3.0, 4, seed + 1) * 0.3);
  // Past t = 0.88 a gilded fillet replaces the wood. Its blend rises from 0 to 1 and falls back to
  // 0 at the window edge.
  if (p.t > 0.88) c = mix(QColor(150, 110, 40), QColor(235, 200, 110), std::sin((p.t - 0.88) / 0.12 * M_PI));
  return lit(c, sideLight(p.side) * (0.9 + 0.2 * std::sin(p.t * M_PI)));
}

// The mask is white everywhere except a black rectangle over the window, converted from fractions
// to pixels.
QImage rectMask(const QRectF& window) {
  QImage mask(kW, kH, QImage::Format_ARGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  p.fillRect(QRectF(window.left() * kW, window.top() * kH, window.width() * kW, window.height() * kH), Qt::black);
  return mask;
}

// The pieces are held as functions so generateFrames can draw them in parallel. An empty maskB
// means the frame has no second mask.
struct FullFrame {
  QString name;
  QRectF window;
  std::function<QImage()> picture, maskA, maskB;
};

// Everything is captured by value, because the lambdas run later on worker threads after this
// function has returned.
FullFrame goldFrame(const QString& name, const QColor& dark, const QColor& light, double beads) {
  const QRectF w(0.11, 0.145, 0.78, 0.71);
  return {name, w, [=] { return moulding(w, [=](const Place& p, int, int) { return metal(p, dark, light, beads); }); },
          [=] { return rectMask(w); }, {}};
}

// The wood uses a fixed seed, so the grain comes out the same on every run.
FullFrame woodFrame() {
  const QRectF w(0.1, 0.13, 0.8, 0.74);
  return {QStringLiteral("Walnut"), w,
          [=] { return moulding(w, [](const Place& p, int x, int y) { return wood(p, x, y, QColor(60, 34, 18), QColor(130, 80, 45), 411); }); },
          [=] { return rectMask(w); }, {}};
}

// From outside in: a dark rim shaded by a half sine over t < 0.12, a cream mat speckled by a
// coordinate hash, and a bevel for t > 0.95. The bevel takes the opposite side's light because a
// cut into the mat faces the other way.
FullFrame passePartout() {
  const QRectF w(0.2, 0.22, 0.6, 0.56);
  return {QStringLiteral("PassePartout"), w,
          [=] {
            QImage image = moulding(w, [](const Place& p, int x, int y) {
              if (p.t < 0.12) return lit(QColor(34, 34, 36), sideLight(p.side) * (0.8 + 0.5 * std::sin(p.t / 0.12 * M_PI)));
              if (p.t > 0.95) return lit(QColor(238, 232, 214), sideLight((p.side + 2) % 4));  // the bevel cut
              return QColor(246, 243, 236).darker(100 + int(art::hash01(x, y, 421) * 4));
            });
            return image;
          },
          [=] { return rectMask(w); }, {}};
}

// The card is plain grain with a 2-pixel grey line drawn one pixel outside the window.
FullFrame polaroid() {
  const QRectF w(0.065, 0.07, 0.87, 0.72);
  return {QStringLiteral("Polaroid"), w,
          [=] {
            QImage image(kW, kH, QImage::Format_ARGB32);
            image.fill(QColor(250, 249, 244));
            art::addGrain(image, 0.02, 3, 2, 431);
            QPainter p(&image);
            p.setPen(QPen(QColor(200, 198, 190), 2));
            p.drawRect(QRectF(w.left() * kW - 1, w.top() * kH - 1, w.width() * kW + 2, w.height() * kH + 2));
            return image;
          },
          [=] { return rectMask(w); }, {}};
}

// A gold gradient ring 14 pixels wide is drawn 6 pixels outside the oval, with a thin dark line
// further out; the mask is a black ellipse exactly on the oval.
FullFrame ovalVelvet() {
  const QRectF w(0.16, 0.14, 0.68, 0.72);
  const QRectF oval(w.left() * kW, w.top() * kH, w.width() * kW, w.height() * kH);
  return {QStringLiteral("OvalVelvet"), w,
          [=] {
            QImage image(kW, kH, QImage::Format_ARGB32);
            image.fill(QColor(34, 70, 52));
            art::addGrain(image, 0.1, 2, 2, 441);
            art::vignette(image, 0.35);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QLinearGradient g(oval.topLeft(), oval.bottomRight());
            g.setColorAt(0, QColor(250, 225, 140));
            g.setColorAt(0.5, QColor(170, 120, 40));
            g.setColorAt(1, QColor(240, 210, 120));
            p.setPen(QPen(QBrush(g), 14));
            p.drawEllipse(oval.adjusted(-6, -6, 6, 6));
            p.setPen(QPen(QColor(40, 40, 20, 140), 2));
            p.drawEllipse(oval.adjusted(-14, -14, 14, 14));
            return image;
          },
          [=] {
            QImage mask(kW, kH, QImage::Format_ARGB32);
            mask.fill(Qt::white);
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(oval);
            return mask;
          },
          {}};
}

// The holes lambda draws the perforations in both the picture and the mask, so they line up: light
// in the picture, black in the mask. It places holes every 50 pixels from x = 18 while x < 790,
// which is 16 per row, in rows 26..62 and 538..574.
FullFrame filmStrip() {
  const QRectF w(0.05, 0.16, 0.9, 0.68);
  const auto holes = [](QPainter& p, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (double x = 18; x < kW - 10; x += 50) {
      p.drawRoundedRect(QRectF(x, 26, 26, 36), 5, 5);
      p.drawRoundedRect(QRectF(x, kH - 62, 26, 36), 5, 5);
    }
  };
  return {QStringLiteral("FilmStrip"), w,
          [=] {
            QImage image(kW, kH, QImage::Format_ARGB32);
            image.fill(QColor(22, 20, 18));
            art::addGrain(image, 0.25, 2, 2, 451);
            QPainter p(&image);
            holes(p, QColor(200, 200, 200));
            return image;
          },
          [=] {
            QImage mask = rectMask(w);
            QPainter p(&mask);
            holes(p, Qt::black);
            return mask;
          },
          {}};
}

// Deckle is the only frame with a second mask. It is black at the edges and turns white a jagged
// distance inside, the jag being 6 plus 18 times the fbm value.
FullFrame deckle() {
  const QRectF w(0.08, 0.1, 0.84, 0.8);
  return {QStringLiteral("Deckle"), w,
          [=] {
            QImage image(kW, kH, QImage::Format_ARGB32);
            image.fill(QColor(252, 250, 245));
            art::addGrain(image, 0.03, 4, 3, 461);
            return image;
          },
          [=] { return rectMask(w); },
          [] {
            QImage mask(kW, kH, QImage::Format_ARGB32);
            for (int y = 0; y < kH; ++y)
              for (int x = 0; x < kW; ++x) {
                const double edge = std::min({double(x), double(kW - 1 - x), double(y), double(kH - 1 - y)});
                const double jag = 6 + art::fbm(x + y, x - y, 14, 3, 463) * 18;
                // Multiplying by 128 makes the black-to-white ramp about two pixels wide: edge -
                // jag = 1 gives 128, and 2 or more clamps to 255.
                const int v = std::clamp(int((edge - jag) * 128), 0, 255);
                mask.setPixel(x, y, qRgb(v, v, v));
              }
            return mask;
          }};
}

// --- Extensible frame tiles: the top row is the outer edge, the pattern repeats across ----------

using TileShade = std::function<QColor(double t, int x)>;

// t = y / (kTile - 1), so the top row gets t = 0 and the bottom row exactly 1.
QImage tile(const TileShade& shade) {
  QImage image(kTile, kTile, QImage::Format_ARGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) image.setPixel(x, y, shade(y / double(kTile - 1), x).rgb());
  return image;
}

struct ExtFrame {
  QString name;
  std::function<QImage()> picture;
};

// The patterns repeat along x with periods that divide 128: GoldMoulding has beads of 16, Rope a
// period of 32, Meander 64 and Checker 16.
std::vector<ExtFrame> extFrames() {
  return {
      {QStringLiteral("GoldMoulding"),
       [] {
         return tile([](double t, int x) {
           // The Place is built as a top side with s = x, so the tile is lit like a top side and
           // beads run along x.
           return metal({t, double(x), 0, false}, QColor(110, 70, 20), QColor(255, 236, 160), 16);
         });
       }},
      {QStringLiteral("WalnutMoulding"),
       [] {
         return tile([](double t, int x) {
           return wood({t, double(x), 0, false}, x, int(t * kTile), QColor(60, 34, 18), QColor(130, 80, 45), 471);
         });
       }},
      {QStringLiteral("BlackGold"),
       [] {
         return tile([](double t, int) {
           // There are two gold rules, around t = 0.2 and t = 0.85, and between them black lacquer
           // brightened toward the middle of the depth.
           const bool line = std::fabs(t - 0.2) < 0.035 || std::fabs(t - 0.85) < 0.05;
           const QColor base = lit(QColor(28, 28, 30), 0.8 + 0.6 * std::sin(t * M_PI));
           return line ? mix(QColor(170, 120, 40), QColor(250, 220, 130), std::sin(t * 9 * M_PI) * 0.5 + 0.5) : base;
         });
       }},
      {QStringLiteral("WhiteWood"),
       [] {
         return tile([](double t, int x) {
           const double grain = art::valueNoise(x, t * 900, 8, 481, kTile / 8) * 0.08;
           const double wear = art::fbm(x, t * kTile, 32, 3, 483, kTile / 32) > 0.68 ? 0.25 : 0.0;
           return mix(lit(QColor(246, 244, 238), 0.86 + 0.16 * mouldingShade(t) - grain), QColor(150, 120, 90), wear);
         });
       }},
      {QStringLiteral("Rope"),
       [] {
         return tile([](double t, int x) {
           // Twisted strands: diagonal bands across the rope's round section.
           const double band = std::fmod(x + t * 64 + 1000, 32) / 32;
           const double round = std::sin(std::clamp((t - 0.1) / 0.8, 0.0, 1.0) * M_PI);
           const double strand = std::sin(band * M_PI);
           const QColor c = mix(QColor(120, 90, 50), QColor(226, 196, 140), strand * round);
           return t < 0.1 || t > 0.9 ? QColor(70, 50, 30) : c;
         });
       }},
      {QStringLiteral("Meander"),
       [] {
         return tile([](double t, int x) {
           // A Greek key band between two rules, in gold on deep blue.
           const QColor blue(24, 40, 92), gold(222, 184, 90);
           if (t < 0.08 || t > 0.92) return gold;
           if (t < 0.14 || t > 0.86) return blue;
           // u is the column of the 8 × 8 key in 8-pixel cells, repeating every 64 pixels; v maps
           // t 0.14..0.86 to rows 0..8, and the clamp folds the row 8 reached at t = 0.86 back to
           // 7.
           const int u = (x % 64) / 8, v = int((t - 0.14) / 0.72 * 8);
           static const char* key[8] = {"XXXXXXX.", "......X.", ".XXXX.X.", ".X..X.X.",
                                        ".X....X.", ".XXXXXX.", "........", "XXXXXXXX"};
           return key[std::clamp(v, 0, 7)][u] == 'X' ? gold : blue;
         });
       }},
      {QStringLiteral("Checker"),
       [] {
         return tile([](double t, int x) {
           // The squares are 16 pixels along x and 8 rows deep, alternating by the parity of
           // column plus row.
           const bool dark = ((x / 16) + int(t * 8)) % 2 == 0;
           return lit(dark ? QColor(40, 40, 44) : QColor(240, 240, 236), 0.9 + 0.15 * std::sin(t * M_PI));
         });
       }},
  };
}

// --- Writing entries ------------------------------------------------------------------------------

QImage onWhite(const QImage& image) {
  // The thumbnail is composed onto light grey, so any transparent pixels are not stored dark in
  // the alpha-less JPEG.
  QImage out(image.size(), QImage::Format_ARGB32);
  out.fill(QColor(244, 244, 244));
  QPainter p(&out);
  p.drawImage(0, 0, image);
  return out;
}

// Types is 1 for an extensible tile and 0 for a full frame. Rect holds the window as left, top,
// right and bottom fractions, not as width and height.
larime::SonTag frameTree(bool extensible, const QString& frame, const QString& maskA, const QString& maskB,
                         const QRectF& window, double size) {
  larime::SonTag root(QStringLiteral("TGR32_FrameBitmap"));
  larime::son::AddI(root, QStringLiteral("Types"), extensible ? 1 : 0);
  larime::son::AddB(root, QStringLiteral("Enable"), true);
  // "Frame" first: reading it clears the masks' names.
  for (const auto& [tag, name] : {std::pair{QStringLiteral("Frame"), frame}, std::pair{QStringLiteral("MaskA"), maskA},
                                  std::pair{QStringLiteral("MaskB"), maskB}})
    larime::son::AddS(root.addChild(tag), QStringLiteral("Name"), name);
  larime::son::AddR(root, QStringLiteral("Rect"), {window.left(), window.top(), window.right(), window.bottom()});
  larime::son::AddF(root, QStringLiteral("Size"), size);
  return root;
}

struct DrawnFull {
  QImage picture, maskA, maskB;
};

// ok short-circuits, so after a failed write the rest of this entry is skipped. The thumbnail is
// made by the engine's own drawFullFrame from the pieces scaled to the thumbnail size.
bool writeFull(const QString& folder, const FullFrame& f, const DrawnFull& d, const QImage& preview) {
  const QString base = folder + f.name;
  bool ok = writeJpeg(base + ".frame", d.picture, 92) && writeJpeg(base + "_a.mask", d.maskA, 95);
  // Without a second mask no "_b.mask" file is written, and the .son stores an empty MaskB name.
  if (!d.maskB.isNull()) ok = ok && writeJpeg(base + "_b.mask", d.maskB, 95);
  const auto scaled = [](const QImage& i) { return i.scaled(kThumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); };
  const QImage thumb = larime::engine::drawFullFrame(preview, scaled(d.picture), {scaled(d.maskA), false},
                                                     {d.maskB.isNull() ? QImage() : scaled(d.maskB), false}, f.window);
  ok = ok && writeJpeg(base + ".jpg", onWhite(thumb), 90);
  return ok && writeSon(base + ".son", frameTree(false, f.name + ".frame", f.name + "_a.mask",
                                                 d.maskB.isNull() ? QString() : f.name + "_b.mask", f.window, 5));
}

// The tile is passed to drawExtensibleFrame unscaled with 7. The size argument goes into the .son:
// 5 for the catalog and 4 for page fragments.
bool writeExt(const QString& folder, const QString& name, const QImage& picture, const QImage& preview, double size) {
  const QString base = folder + name;
  const QImage thumb = larime::engine::drawExtensibleFrame(preview, picture, 7);
  return writeJpeg(base + ".frame", picture, 94) && writeJpeg(base + ".jpg", onWhite(thumb), 90) &&
         writeSon(base + ".son", frameTree(true, name + ".frame", QString(), QString(), QRectF(0, 0, 1, 1), size));
}

}  // namespace

// Everything is drawn first, full frames and tiles each in parallel, and then written one by one.
// The `... && ok` order runs every write even after a failure and still returns false if any write
// failed.
bool generateFrames(const QString& stage) {
  const QString data = stage + "/Data/";
  const QImage preview = landscape(kThumb);
  bool ok = writeJpeg(data + "Image/Framebackground.jpg", landscape(QSize(kW, kH)), 90);
  // The frame editor's empty photo and its "no mask yet" inner mask: plain white keeps everything.
  QImage empty(64, 48, QImage::Format_ARGB32);
  empty.fill(Qt::white);
  ok = writeJpeg(data + "Image/Empty.jpg", empty, 95) && ok;

  const std::vector<FullFrame> full = {
      goldFrame(QStringLiteral("Gold"), QColor(120, 76, 18), QColor(255, 232, 150), 14),
      goldFrame(QStringLiteral("Silver"), QColor(70, 72, 78), QColor(245, 246, 250), 0),
      goldFrame(QStringLiteral("Bronze"), QColor(70, 38, 20), QColor(220, 150, 90), 20),
      woodFrame(), ovalVelvet(), passePartout(), polaroid(), filmStrip(), deckle()};
  // blockingMapped keeps the input order, so drawn[i] belongs to full[i], and the tiles below
  // likewise follow ext.
  const QList<DrawnFull> drawn = QtConcurrent::blockingMapped<QList<DrawnFull>>(full, [](const FullFrame& f) {
    return DrawnFull{f.picture(), f.maskA(), f.maskB ? f.maskB() : QImage()};
  });
  const std::vector<ExtFrame> ext = extFrames();
  const QList<QImage> tiles =
      QtConcurrent::blockingMapped<QList<QImage>>(ext, [](const ExtFrame& f) { return f.picture(); });

  // Classic mouldings and mats in one group, lighter modern looks in the other.
  const QStringList classic = {"Gold", "Silver", "Bronze", "Walnut", "OvalVelvet", "GoldMoulding", "WalnutMoulding", "BlackGold", "Meander"};
  // A name in the classic list goes to Frame/Classic, and any other name to Frame/Modern.
  const auto group = [&](const QString& name) { return data + (classic.contains(name) ? "Frame/Classic/" : "Frame/Modern/"); };
  for (std::size_t i = 0; i < full.size(); ++i) ok = writeFull(group(full[i].name), full[i], drawn[int(i)], preview) && ok;
  for (std::size_t i = 0; i < ext.size(); ++i) ok = writeExt(group(ext[i].name), ext[i].name, tiles[int(i)], preview, 5) && ok;

  // Page frames: the same art, full ones under "Классические", extensible ones under "Лёгкие".
  const QStringList pageFull = {"Gold", "Walnut", "PassePartout", "Deckle"};
  // Page frames reuse the images already drawn and write them a second time into the FramePages
  // folders.
  for (std::size_t i = 0; i < full.size(); ++i)
    if (pageFull.contains(full[i].name)) ok = writeFull(data + "FramePages/Full/", full[i], drawn[int(i)], preview) && ok;
  const QStringList pageExt = {"GoldMoulding", "Rope", "Checker", "WhiteWood"};
  for (std::size_t i = 0; i < ext.size(); ++i)
    if (pageExt.contains(ext[i].name)) ok = writeExt(data + "FramePages/Fragments/", ext[i].name, tiles[int(i)], preview, 4) && ok;
  return ok;
}

}  // namespace datagen
