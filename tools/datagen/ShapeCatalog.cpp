// Data/Shape: the shape gallery (groups of stored shapes, each a ".son" with a thumbnail drawn by
// the engine from that very file's shape), and Data/Gradient: the gradient gallery (".son" preset
// with its ".png" preview).
#include "Generators.h"
#include "Output.h"

#include <QImage>

#include <functional>
#include <vector>

#include "engine/ShapeBuilders.h"
#include "engine/ShapeThumbnail.h"

namespace datagen {

namespace {

using namespace larime;

// Edge length in pixels of each gallery thumbnail handed to ShapeThumbnail.
constexpr int kThumb = 96;

// One gallery item: the group becomes the subfolder, the name becomes the file stem, and make
// configures a shape that starts blank.
struct ShapeEntry {
  const char* group;
  const char* name;
  std::function<void(TGR32_Shape&)> make;
};

// Fill and contour looks the entries share.
void solid(TGR32_Shape& s, TColor32 fill, TColor32 contour = 0xFF2A2A3A, float width = 0.3f) {
  // Default contour is dark grey at width 0.3; a fill with alpha 0, as the dashed frame uses,
  // leaves only the contour visible.
  s.SetFillMode(sfmSolid);
  s.SetFillSolid(fill);
  s.SetContureColor(contour);
  s.SetContureLength(width);
}

void gradient(TGR32_Shape& s, QVector<TColor32> stops, TGR32_GradientStyle style, TColor32 contour = 0xFF2A2A3A) {
  // No contour width is set here, so the shape keeps the 0.4 set before make runs unless the entry
  // sets its own.
  s.SetFillMode(sfmGradient);
  s.FillGradient().SetColors(stops);
  s.FillGradient().SetStyle(style);
  s.SetContureColor(contour);
}

template <class B>
B* builder(TGR32_Shape& s, const char* name) {
  // static_cast checks nothing, so B has to be a class the builder created under that name really
  // is; a null result stays null.
  return static_cast<B*>(s.CreateBuilder(QString::fromLatin1(name)));
}

std::vector<ShapeEntry> shapeEntries() {
  // The list order is the order files are written, and each entry's group and name together give
  // its path.
  return {
      {"Basic", "square", [](TGR32_Shape& s) { builder<TGR32_RectangleShape>(s, "TGR32_RectangleShape"); solid(s, 0xFF5B8DEF); }},
      {"Basic", "rounded",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_RectangleShape>(s, "TGR32_RectangleShape");
         b->SetRounded(true);
         b->SetRadius(25);
         gradient(s, {0xFFFFE08A, 0xFFF29C38}, gsLinearV);
       }},
      {"Basic", "circle", [](TGR32_Shape& s) { builder<TGR32_OvalShape>(s, "TGR32_OvalShape"); gradient(s, {0xFFFFFFFF, 0xFF4FB477}, gsRadialC); }},
      {"Basic", "triangle", [](TGR32_Shape& s) { builder<TGR32_TriangleShape>(s, "TGR32_TriangleShape"); solid(s, 0xFFE85D75); }},
      {"Basic", "right-triangle",
       [](TGR32_Shape& s) {
         builder<TGR32_TriangleShape>(s, "TGR32_TriangleShape")->SetTypes(tstRectangular);
         gradient(s, {0xFFB9A6F2, 0xFF5E3FBF}, gsDiagonalLF);
       }},
      {"Basic", "hexagon", [](TGR32_Shape& s) { builder<TGR32_HexagonShape>(s, "TGR32_HexagonShape"); solid(s, 0xFF43C6C6); }},
      {"Basic", "chamfered",
       [](TGR32_Shape& s) {
         // The name picks a different builder class than the one B names, and that builder is then
         // set up through the rectangle interface.
         builder<TGR32_RectangleShape>(s, "TGR32_RectangleSkosShape")->SetRadius(35);
         gradient(s, {0xFFF6F1E3, 0xFFC8B68E}, gsLinearV, 0xFF8A6D3B);
         s.SetContureType(sctDouble);
         s.SetContureLength(0.9f);
       }},
      {"Basic", "dashed-frame",
       [](TGR32_Shape& s) {
         builder<TGR32_RectangleShape>(s, "TGR32_RectangleShape");
         solid(s, 0x00FFFFFF, 0xFF3A4A6A, 0.6f);
         s.SetContureType(sctDashed);
       }},
      {"Stars", "star-5", [](TGR32_Shape& s) { builder<TGR32_StarShape>(s, "TGR32_StarShape"); gradient(s, {0xFFFFF3A0, 0xFFF2B705}, gsRadialC, 0xFF9A6A00); }},
      {"Stars", "star-6",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(6);
         b->SetCenterSize(55);
         solid(s, 0xFF4C7BD9);
       }},
      {"Stars", "star-8",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(8);
         b->SetCenterSize(45);
         gradient(s, {0xFFFF9AA2, 0xFFD6336C}, gsRadialC);
       }},
      {"Stars", "burst",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(16);
         b->SetCenterSize(75);
         solid(s, 0xFFFF6B35, 0xFFB23A00);
       }},
      {"Stars", "sun",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(24);
         b->SetCenterSize(80);
         gradient(s, {0xFFFFF8D0, 0xFFFFC300, 0xFFFF8C00}, gsRadialC, 0xFFCC6A00);
       }},
      {"Stars", "sparkle",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(5);
         b->SetCenterSize(25);
         solid(s, 0xFFA0E7FF, 0xFF1B6F8F);
       }},
      {"Stars", "seal",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_StarShape>(s, "TGR32_StarShape");
         b->SetBeamCount(30);
         b->SetCenterSize(88);
         gradient(s, {0xFFE8FFE0, 0xFF3C9D4E}, gsRadialC, 0xFF1F5E2A);
         s.SetContureType(sctDouble);
         s.SetContureLength(0.8f);
       }},
      {"Arrows", "arrow", [](TGR32_Shape& s) { builder<TGR32_ArrowShape>(s, "TGR32_ArrowShape"); solid(s, 0xFF3AAFA9); }},
      {"Arrows", "arrow-bold",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_ArrowShape>(s, "TGR32_ArrowShape");
         b->SetWidth(45);
         b->SetHeight(10);
         gradient(s, {0xFFFFB199, 0xFFE63946}, gsLinearH);
       }},
      {"Arrows", "arrow-slim",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_ArrowShape>(s, "TGR32_ArrowShape");
         b->SetWidth(25);
         b->SetHeight(35);
         solid(s, 0xFF264653);
       }},
      {"Arrows", "arrow-up",
       [](TGR32_Shape& s) {
         builder<TGR32_ArrowShape>(s, "TGR32_ArrowShape");
         // The arrow builder keeps its defaults; only the core angle on the shape and the fill set
         // this entry apart from "arrow".
         s.SetCoreAngle(90);
         gradient(s, {0xFFB7E4C7, 0xFF2D6A4F}, gsLinearV);
       }},
      {"Arrows", "arrow-dashed",
       [](TGR32_Shape& s) {
         auto* b = builder<TGR32_ArrowShape>(s, "TGR32_ArrowShape");
         b->SetWidth(35);
         solid(s, 0xFFFFD166, 0xFF7A5200, 0.6f);
         s.SetContureType(sctDashed);
       }},
      {"Arrows", "pennant",
       [](TGR32_Shape& s) {
         builder<TGR32_TriangleShape>(s, "TGR32_TriangleShape");
         s.SetCoreAngle(-90);
         gradient(s, {0xFFC77DFF, 0xFF7209B7}, gsLinearH);
       }},
  };
}

// One gradient preset; angle stays 0 unless an entry gives it, which only "autumn" does, with 30.
struct GradientEntry {
  const char* name;
  QVector<TColor32> stops;
  TGR32_GradientStyle style;
  float angle = 0;
};

// Each name becomes the stem of a ".son" and ".png" pair in Data/Gradient.
const GradientEntry kGradients[] = {
    {"dawn", {0xFFFFD6A5, 0xFFFF9CB0, 0xFF6C5B7B}, gsLinearV},
    {"sea", {0xFFE0F7FA, 0xFF4FC3F7, 0xFF01579B}, gsLinearV},
    {"meadow", {0xFFF1F8E9, 0xFF8BC34A, 0xFF33691E}, gsLinearV},
    {"sunset", {0xFF2E1A47, 0xFFB83B5E, 0xFFF08A5D, 0xFFF9ED69}, gsLinearV},
    {"glow", {0xFFFFFFFF, 0xFFFFE082, 0xFFFF8F00}, gsRadialC},
    {"night", {0xFF3949AB, 0xFF1A237E, 0xFF000033}, gsRadialC},
    {"silver", {0xFF9E9E9E, 0xFFFFFFFF, 0xFF9E9E9E}, gsReflectedH},
    {"gold", {0xFFB8860B, 0xFFFFF3B0, 0xFFB8860B}, gsReflectedV},
    {"candy", {0xFFFFC1E3, 0xFFB39DDB}, gsDiagonalLF},
    {"mint", {0xFFE0FFF4, 0xFF26A69A}, gsDiagonalRB},
    {"peach", {0xFFFFF3E0, 0xFFFFAB91}, gsRadialTL},
    {"lilac", {0xFFF3E5F5, 0xFF8E24AA}, gsRadialBR},
    {"rainbow", {0xFFE53935, 0xFFFB8C00, 0xFFFDD835, 0xFF43A047, 0xFF1E88E5, 0xFF8E24AA}, gsLinearH},
    {"diamond", {0xFFFFFFFF, 0xFF80DEEA, 0xFF006064}, gsDiamond},
    {"butterfly", {0xFFFFF59D, 0xFFF06292}, gsButterfly},
    {"chevron", {0xFFECEFF1, 0xFF546E7A}, gsArrowR},
    {"autumn", {0xFFFFE0B2, 0xFFE65100, 0xFF4E342E}, gsLinearV, 30},
    {"ice", {0xFFFFFFFF, 0xFFB3E5FC}, gsRadialT},
};

}  // namespace

bool generateShapeGallery(const QString& stage) {
  const QString root = stage + QStringLiteral("/Data/Shape/");
  for (const ShapeEntry& e : shapeEntries()) {
    TGR32_Shape shape;
    // Set before make so entries that only call gradient() keep this width, while solid() and
    // explicit setters replace it.
    shape.SetContureLength(0.4f);
    e.make(shape);
    // No builder means the class name was not taken; the whole run stops before this entry writes
    // anything.
    if (!shape.Builder()) return false;
    SonTag file(QStringLiteral("TGR32_Shape"));
    shape.SaveSonTags(file);
    const QString stem = root + QString::fromLatin1(e.group) + u'/' + QString::fromLatin1(e.name);
    // The ".son" is written first; the first failure stops the loop, and entries already written
    // stay on disk.
    if (!writeSon(stem + QStringLiteral(".son"), file) || !writePng(stem + QStringLiteral(".png"), ShapeThumbnail(shape, kThumb)))
      return false;
  }
  return true;
}

bool generateGradients(const QString& stage) {
  const QString root = stage + QStringLiteral("/Data/Gradient/");
  for (const GradientEntry& e : kGradients) {
    TGR32_Gradient g;
    g.SetColors(e.stops);
    g.SetStyle(e.style);
    g.SetAngle(e.angle);
    SonTag file(QStringLiteral("Gradient"));
    g.SaveSonTags(file);
    // An opaque white canvas, so stops with transparency show against white in the preview.
    QImage preview(96, 64, QImage::Format_ARGB32);
    preview.fill(0xFFFFFFFF);
    // The gradient is drawn over the whole 96x64 preview rectangle.
    g.Draw(preview, TIntRect{0, 0, preview.width(), preview.height()});
    const QString stem = root + QString::fromLatin1(e.name);
    if (!writeSon(stem + QStringLiteral(".son"), file) || !writePng(stem + QStringLiteral(".png"), preview)) return false;
  }
  return true;
}

}  // namespace datagen
