// Data/LayerShape: the photo shapes the photo properties offer, each a thumbnail and the stored
// shape beside it (same name, ".son"). The thumbnails are cut by the engine's own shape code from
// a small painted landscape, exactly as a photo would be.
#include "Generators.h"
#include "Output.h"
#include "ShapeArt.h"

#include <QImage>

#include "content/ShapePaint.h"
#include "engine/ShapeBuilders.h"

namespace datagen {

namespace {

// Side of each square thumbnail in pixels. The painted landscape is 80 by 72 (kThumb - 16 by
// kThumb - 24), which leaves a grey margin around the cut photo once it is centred.
constexpr int kThumb = 96;

// Pairs a file stem with a function that installs a builder into a fresh shape. The stem names
// both the .png thumbnail and the .son file written for that shape.
struct Entry {
  const char* name;
  std::function<void(larime::TGR32_Shape&)> make;
};

// Paints the landscape, builds the shape's outline over the landscape's own rectangle and masks
// the photo with it, the way a photo layer is cut. The result is centred on a grey kThumb square.
QImage thumbnail(const larime::TGR32_Shape& shape) {
  QImage photo = paintLandscape(QSize(kThumb - 16, kThumb - 24), 7);
  larime::TShapeSnapshot s = shape.Snapshot();
  // The contour length is changed on the snapshot that builds the thumbnail's outline, not through
  // the shape that is saved to the .son file.
  s.contureLength = 0.5f;
  const larime::content::ShapeRect rect{0, 0, double(photo.width()), double(photo.height())};
  larime::content::applyShapeMask(photo, s.build(rect), true, 0xFFF4F4F4);
  QImage image(kThumb, kThumb, QImage::Format_ARGB32);
  image.fill(QColor(226, 230, 236));
  drawCentred(image, photo);
  return image;
}

}  // namespace

bool generateLayerShapes(const QString& stage) {
  using namespace larime;
  // Returns a maker for the round-rectangle builder. Rounding is switched on only for a radius
  // above zero, so rounded(0) would give square corners with radius 0.
  auto rounded = [](float radius) {
    return [radius](TGR32_Shape& s) {
      auto* b = static_cast<TGR32_RectangleShape*>(s.CreateBuilder(QStringLiteral("TGR32_RoundRectangleShape")));
      b->SetRounded(radius > 0);
      b->SetRadius(radius);
    };
  };
  // Returns a maker for the star builder. For example, star(5, 50) sets five beams and a centre
  // size of 50.
  auto star = [](int beams, float centre) {
    return [beams, centre](TGR32_Shape& s) {
      auto* b = static_cast<TGR32_StarShape*>(s.CreateBuilder(QStringLiteral("TGR32_StarShape")));
      b->SetBeamCount(beams);
      b->SetCenterSize(centre);
    };
  };
  // Files are written in table order. A failure stops the run at that entry, and files already
  // written for earlier entries stay on disk.
  const Entry entries[] = {
      {"Rectangle", [](TGR32_Shape& s) { s.CreateBuilder(QStringLiteral("TGR32_RectangleShape")); }},
      {"RoundedSmall", rounded(10)},
      {"RoundedMedium", rounded(22)},
      {"RoundedLarge", rounded(40)},
      {"Oval", [](TGR32_Shape& s) { s.CreateBuilder(QStringLiteral("TGR32_OvalShape")); }},
      {"Star5", star(5, 50)},
      {"Star8", star(8, 65)},
      {"Sun", star(24, 82)},
      {"Hexagon", [](TGR32_Shape& s) { s.CreateBuilder(QStringLiteral("TGR32_HexagonShape")); }},
      {"Chamfered",
       [](TGR32_Shape& s) {
         static_cast<TGR32_RectangleShape*>(s.CreateBuilder(QStringLiteral("TGR32_RectangleSkosShape")))->SetRadius(30);
       }},
      {"Triangle", [](TGR32_Shape& s) { s.CreateBuilder(QStringLiteral("TGR32_TriangleShape")); }},
      {"Arrow", [](TGR32_Shape& s) { s.CreateBuilder(QStringLiteral("TGR32_ArrowShape")); }},
  };
  const QString folder = stage + QStringLiteral("/Data/LayerShape/");
  for (const Entry& e : entries) {
    TGR32_Shape shape;
    e.make(shape);
    // No builder means CreateBuilder produced none for the class name given, so the run fails
    // instead of saving a shape without one.
    if (!shape.Builder()) return false;
    SonTag root(QStringLiteral("Shape"));
    shape.SaveSonTags(root);
    const QString stem = folder + QString::fromLatin1(e.name);
    // The PNG is written first; if it fails, the SON file is not attempted.
    if (!writePng(stem + QStringLiteral(".png"), thumbnail(shape)) || !writeSon(stem + QStringLiteral(".son"), root))
      return false;
  }
  return true;
}

}  // namespace datagen
