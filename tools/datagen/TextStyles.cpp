// The shipped text styles: Data/Text/Text.son with the textures of its texture fills in
// Data/Text/Images. Solid, gradient and texture fills, each with outline and shadow variants, in
// faces that all write Russian.
#include "ArtJobs.h"
#include "ArtNoise.h"
#include "Generators.h"

#include "engine/TextCollection.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {

namespace {

using art::mix;
using namespace larime;
// Every texture is a square of kTile pixels. Each noise period below is kTile divided by its cell
// size, so the noise repeats exactly once across the tile and the edges meet. For example, cell 64
// gives period 4 and cell 16 gives period 16.
constexpr int kTile = 256;

// --- Textures (tileable: every noise repeats with the tile) ------------------------------------

QImage noiseTile(const QColor& dark, const QColor& light, double cell, double contrast, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  // The period counts the noise cells across the tile, so fbm wraps at the tile edge: cell 64
  // gives 4 and cell 16 gives 16.
  const int period = int(kTile / cell);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const double n = art::fbm(x, y, cell, 4, seed, period);
      // Contrast stretches the noise about 0.5 before the clamp to 0..1 that makes it a mix
      // weight. With contrast 1.4, n = 0.8 becomes 0.92 and n = 0.2 becomes 0.08.
      image.setPixel(x, y, mix(dark, light, std::clamp((n - 0.5) * contrast + 0.5, 0.0, 1.0)).rgb());
    }
  return image;
}

// Metal: horizontal bands of light over fine grain, like a polished bar.
QImage metalTile(const QColor& dark, const QColor& light, std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // y/kTile*4π runs from 0 to 4π down the tile, giving two full light bands whose phase
      // matches at top and bottom. The fbm term, scaled by 2, bends the bands sideways.
      const double band = 0.5 + 0.5 * std::sin(y / double(kTile) * 4 * M_PI + art::fbm(x, y, 64, 2, seed, 4) * 2);
      // Fine grain uses cell 4 with period kTile/4 = 64, so it also tiles, and it adds at most a
      // quarter of its value.
      const double grain = art::valueNoise(x, y, 4, seed + 1, kTile / 4) * 0.25;
      // band*0.8 plus grain can pass 1, so the clamp keeps the weight in range for mix.
      image.setPixel(x, y, mix(dark, light, std::clamp(band * 0.8 + grain, 0.0, 1.0)).rgb());
    }
  return image;
}

QImage woodTile(std::uint32_t seed) {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  const QColor dark(92, 52, 24), light(196, 140, 84);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // The warp uses cell 64 with period 4, the same tiling rule as noiseTile, and shifts the
      // ring phase to make the rings wavy.
      const double warp = art::fbm(x, y, 64, 3, seed, kTile / 64) * 1.6;
      // sin(10π·y/kTile) has a period of 51.2 pixels, so five whole periods fit the tile. Squaring
      // the 0..1 value narrows the bright peaks into thin rings.
      const double ring = std::pow(std::sin((y / double(kTile) * 10 + warp) * M_PI) * 0.5 + 0.5, 2.0);
      // Sampling at x/8 and y*2 stretches the noise along x into long fibres. x/8 spans 32 units,
      // which is 8 cells of size 4, matching period 8.
      const double fibre = art::valueNoise(x / 8.0, y * 2.0, 4, seed + 5, kTile / 32) * 0.2;
      image.setPixel(x, y, mix(dark, light, std::clamp(ring * 0.8 + fibre, 0.0, 1.0)).rgb());
    }
  return image;
}

// Denim: a twill of diagonal threads with slubs.
QImage denimTile() {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  const QColor dark(28, 48, 92), light(120, 150, 196);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // (x+y)/kTile*64π makes diagonal stripes with 32 periods along each axis, so they continue
      // across the tile edges.
      const double twill = 0.5 + 0.5 * std::sin((x + y) / double(kTile) * 64 * M_PI);
      // The slub noise uses a fixed seed of 77, so the cloth is the same on every run.
      const double slub = art::fbm(x, y, 16, 2, 77, kTile / 16);
      image.setPixel(x, y, mix(dark, light, std::clamp(twill * 0.45 + slub * 0.4, 0.0, 1.0)).rgb());
    }
  return image;
}

// Night sky: deep blue noise with scattered stars, wrapping at the edges.
QImage starsTile() {
  // The base is noiseTile at cell 64, which is tileable. The stars are painted over it.
  QImage image = noiseTile(QColor(8, 10, 40), QColor(40, 30, 90), 64, 1.4, 21);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // A fixed seed keeps star positions, sizes and tints the same on every run.
  art::Random random(2024);
  for (int i = 0; i < 90; ++i) {
    const QPointF at(random.uniform(0, kTile), random.uniform(0, kTile));
    const double r = random.uniform(0.6, 2.2);
    const QColor c = mix(QColor(255, 255, 255), QColor(255, 230, 160), random.uniform());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Each star is drawn at nine offsets of ±kTile. A star cut by one edge reappears on the
    // opposite edge, and copies outside the image are clipped.
    for (int dx : {-kTile, 0, kTile})
      for (int dy : {-kTile, 0, kTile}) p.drawEllipse(at + QPointF(dx, dy), r, r);
  }
  return image;
}

// Candy stripes at 45 degrees, period dividing the tile.
QImage candyTile() {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      // t repeats every 64 units of x+y. 512 units span the tile diagonal, which is eight whole
      // periods, so the stripes tile.
      const double t = std::fmod((x + y) / 32.0, 2.0);
      // The weight is clamp(|t-1|*4 - 1.5). It is 0 while |t-1| < 0.375, it is 1 above 0.625, and
      // it ramps between. For example, t = 0.5 gives 0.5, an even mix.
      const double edge = std::clamp(std::min(std::fabs(t - 1), 2 - std::fabs(t - 1)) * 4 - 1.5, 0.0, 1.0);
      image.setPixel(x, y, mix(QColor(230, 30, 70), QColor(255, 245, 245), edge).rgb());
    }
  return image;
}

QImage grassTile() {
  QImage image = noiseTile(QColor(30, 90, 20), QColor(150, 210, 70), 16, 1.6, 55);
  art::addGrain(image, 0.2, 4, 2, 56, kTile / 4);
  return image;
}

QImage lavaTile() {
  QImage image(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const double n = art::fbm(x, y, 64, 5, 31, kTile / 64);
      // The square root lifts small values (0.25 becomes 0.5), so the weight stays near its high
      // end except close to where 3n is a whole number. That is where the thin veins of the other
      // colour appear.
      const double v = std::pow(std::fabs(std::sin(n * 3 * M_PI)), 0.5);
      image.setPixel(x, y, mix(QColor(255, 230, 80), QColor(150, 20, 10), v).rgb());
    }
  return image;
}

// A texture recipe pairs an output file name under Data/Text/Images with a function that paints
// it. The capture-less lambdas in kTextures convert to this function pointer.
struct TextureRecipe {
  const char* name;
  QImage (*draw)();
};
// Each texture file named in styles() below has an entry here, so the images it refers to are
// written before Text.son.
const TextureRecipe kTextures[] = {
    {"Gold.jpg", [] { return metalTile(QColor(130, 84, 10), QColor(255, 226, 120), 3); }},
    {"Silver.jpg", [] { return metalTile(QColor(90, 96, 108), QColor(245, 248, 252), 4); }},
    {"Wood.jpg", [] { return woodTile(11); }},
    {"Marble.jpg", [] { return art::marbleTile(QColor(236, 232, 226), QColor(90, 90, 100), 12); }},
    {"Malachite.jpg", [] { return art::marbleTile(QColor(20, 130, 90), QColor(4, 50, 36), 13); }},
    {"Denim.jpg", denimTile},
    {"Stars.jpg", starsTile},
    {"Candy.jpg", candyTile},
    {"Grass.jpg", grassTile},
    {"Lava.jpg", lavaTile},
};

// --- Styles -------------------------------------------------------------------------------------

struct Shadow {
  // The shadow is off by default, so a style built with the default Shadow{} gets no shadow from
  // generateTextStyles.
  bool on = false;
  TColor32 color = 0xFF000000u;
  float length = 5, smooth = 4, angle = 45;
};

// Fields left at these defaults are still written for every style. This includes textureScale,
// which no helper changes, and the solid colour of gradient and texture styles.
struct Style {
  const char* font = "Arial";
  quint8 fontStyle = 1;  // bold
  TGR32_TextFillMode fill = tfmSolid;
  TColor32 solid = 0xFF000000u;
  QVector<TColor32> gradient;
  TGR32_GradientStyle gradientStyle = gsLinearV;
  const char* texture = nullptr;
  float textureScale = 45;
  bool outline = false;
  float outlineLength = 5;
  TColor32 outlineColor = 0xFF1A1A1Au;
  Shadow shadow;
};

// Each helper fills only the fields of its fill kind and appends one Style. The call order below
// is the order of the styles in the collection.
std::vector<Style> styles() {
  std::vector<Style> s;
  // Only this helper takes a font style. Gradient and texture styles keep the default of 1.
  auto solid = [&](const char* font, quint8 fs, TColor32 c, bool outline, float len, TColor32 oc, Shadow sh = {}) {
    Style st;
    st.font = font;
    st.fontStyle = fs;
    st.solid = c;
    st.outline = outline;
    st.outlineLength = len;
    st.outlineColor = oc;
    st.shadow = sh;
    s.push_back(st);
  };
  auto gradient = [&](const char* font, QVector<TColor32> colors, larime::TGR32_GradientStyle gs, bool outline,
                      float len, TColor32 oc, Shadow sh = {}) {
    Style st;
    st.font = font;
    st.fill = larime::tfmGradient;
    st.gradient = std::move(colors);
    st.gradientStyle = gs;
    st.outline = outline;
    st.outlineLength = len;
    st.outlineColor = oc;
    st.shadow = sh;
    s.push_back(st);
  };
  auto texture = [&](const char* font, const char* file, bool outline, float len, TColor32 oc, Shadow sh = {}) {
    Style st;
    st.font = font;
    st.fill = larime::tfmTexture;
    st.texture = file;
    st.outline = outline;
    st.outlineLength = len;
    st.outlineColor = oc;
    st.shadow = sh;
    s.push_back(st);
  };
  // These are three shadows reused by several styles. glow has length 0 and the widest smooth, 10.
  const Shadow soft{true, 0xFF000000u, 6, 5, 45};
  const Shadow glow{true, 0xFFFFD040u, 0, 10, 0};
  const Shadow far{true, 0xFF303060u, 12, 2, 30};
  // Solid fills.
  solid("Arial", 0, 0xFF202020u, false, 0, 0);
  solid("Times New Roman", 2, 0xFF1C2E6Bu, false, 0, 0);
  solid("Arial", 1, 0xFFFFFFFFu, true, 8, 0xFF202020u);
  solid("Arial", 1, 0xFFE02030u, true, 6, 0xFFFFFFFFu, soft);
  solid("Modern", 1, 0xFFFFD23Cu, true, 8, 0xFF000000u, soft);
  solid("Courier New", 1, 0xFF1E7A3Au, false, 0, 0, far);
  solid("Georgia", 3, 0xFF7A1E5Cu, true, 3, 0xFFF4D8EAu);
  solid("Arial", 1, 0xFF101010u, true, 4, 0xFFFFFFFFu, glow);
  // Gradient fills.
  gradient("Arial", {0xFFFF97CBu, 0xFF400080u}, larime::gsLinearV, true, 5, 0xFF1A1A1Au);
  gradient("Times New Roman", {0xFFFFF1A0u, 0xFFE0A000u, 0xFF8A5200u}, larime::gsLinearV, true, 4, 0xFF4A2A00u, soft);
  gradient("Arial", {0xFFBFE9FFu, 0xFF1A73C8u}, larime::gsLinearV, true, 6, 0xFFFFFFFFu);
  gradient("Modern", {0xFFFFC040u, 0xFFFF5A36u, 0xFFB0207Au}, larime::gsLinearH, false, 0, 0, soft);
  gradient("Arial", {0xFFFFFFFFu, 0xFF9098A8u, 0xFFFFFFFFu}, larime::gsReflectedV, true, 5, 0xFF404858u);
  gradient("Georgia", {0xFFFFF060u, 0xFFFF3010u}, larime::gsLinearV, true, 5, 0xFF3A0800u, glow);
  gradient("Arial", {0xFF66F0FFu, 0xFF003070u}, larime::gsReflectedH, false, 0, 0, far);
  gradient("Arial", {0xFFFF3030u, 0xFFFFA030u, 0xFFFFF040u, 0xFF40D040u, 0xFF3080FFu, 0xFF8040E0u},
           larime::gsLinearH, true, 4, 0xFF202020u);
  gradient("Times New Roman", {0xFFFFFFFFu, 0xFFFFB6D9u}, larime::gsRadialC, true, 6, 0xFFC0306Au);
  // Texture fills.
  texture("Arial", "Gold.jpg", true, 4, 0xFF5A3A00u, soft);
  texture("Times New Roman", "Silver.jpg", true, 4, 0xFF303846u);
  texture("Arial", "Wood.jpg", true, 5, 0xFF3A1E08u);
  texture("Georgia", "Marble.jpg", true, 3, 0xFF505050u, soft);
  texture("Arial", "Malachite.jpg", true, 4, 0xFFE8D080u);
  texture("Modern", "Denim.jpg", true, 6, 0xFFF0E0C0u, far);
  texture("Arial", "Stars.jpg", true, 5, 0xFFFFE070u);
  texture("Arial", "Candy.jpg", true, 6, 0xFFFFFFFFu, soft);
  texture("Arial", "Grass.jpg", true, 4, 0xFF1A3A10u);
  texture("Arial", "Lava.jpg", false, 0, 0, glow);
  return s;
}

}  // namespace

// The texture images are written first, then Text.son. A failure at either step returns false, and
// main then stops all recipes.
bool generateTextStyles(const QString& stage) {
  const QString folder = stage + "/Data/Text";
  const QString images = folder + "/" + larime::TGR32_TextCollection::kImagesFolder;
  std::vector<art::PictureJob> jobs;
  for (const TextureRecipe& t : kTextures)
    jobs.push_back({QStringLiteral("Data/Text/Images/") + QString::fromLatin1(t.name), t.draw, false});
  if (!art::runPictureJobs(stage, jobs)) return false;

  larime::TGR32_TextCollection collection;
  for (const Style& st : styles()) {
    larime::TGR32_Text text;
    text.SetFontName(QString::fromLatin1(st.font));
    text.SetFontStyle(st.fontStyle);
    text.SetFillMode(st.fill);
    text.SetFillSolid(st.solid);
    // Gradient colours and style are set only for styles that list colours. The solid colour is
    // set for every style.
    if (!st.gradient.isEmpty()) {
      text.FillGradient().SetColors(st.gradient);
      text.FillGradient().SetStyle(st.gradientStyle);
    }
    // The stored texture name is a full path, the images folder plus the file name.
    if (st.texture) text.FillTexture().SetName(images + "/" + QString::fromLatin1(st.texture));
    text.SetFillTextureScale(st.textureScale);
    text.SetContureEnable(st.outline);
    // A disabled outline gets the same length and colour as the Style defaults, not the zeros
    // given to the helpers.
    text.SetContureLength(st.outline ? st.outlineLength : 5);
    text.SetContureColor(st.outline ? st.outlineColor : 0xFF1A1A1Au);
    // The shadow is obtained and filled only for styles whose shadow is on.
    if (st.shadow.on) {
      larime::TGR32_SoftShadow& shadow = text.EnsureShadow();
      shadow.SetEnable(true);
      shadow.SetColor(st.shadow.color);
      shadow.SetLength(st.shadow.length);
      shadow.SetSmooth(st.shadow.smooth);
      shadow.SetAngle(st.shadow.angle);
    }
    collection.Add(text);
  }
  QString error;
  // On failure the error text goes to stderr under the "text styles" prefix.
  if (!collection.SaveSon(folder + "/Text.son", &error)) {
    std::fprintf(stderr, "datagen: text styles: %s\n", qPrintable(error));
    return false;
  }
  return true;
}

}  // namespace datagen
