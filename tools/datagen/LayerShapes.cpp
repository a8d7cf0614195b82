// Data/LayerShape: the photo shapes the photo properties offer, each a thumbnail and the stored
// shape beside it (same name, ".son"). Only shapes whose builders exist are written; new builders
// add their entries here.
#include "Generators.h"
#include "Output.h"

#include <QImage>

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

#include "engine/Shape.h"

namespace datagen {

namespace {

constexpr int kThumb = 96;

struct Entry {
  const char* name;
  bool rounded;
  float radius;  // the builder's radius, percent of the shorter side
};

// A photo-shaped swatch: the shape filled with a soft landscape, on a light ground.
QImage thumbnail(const Entry& e) {
  QImage image(kThumb, kThumb, QImage::Format_ARGB32);
  image.fill(QColor(238, 240, 243));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(12, 20, kThumb - 24, kThumb - 40);
  const double r = e.rounded ? std::min(box.width(), box.height()) * e.radius / 100.0 : 0;
  QPainterPath path;
  path.addRoundedRect(box, r, r);
  QLinearGradient sky(box.topLeft(), box.bottomLeft());
  sky.setColorAt(0, QColor(110, 170, 230));
  sky.setColorAt(0.6, QColor(190, 220, 245));
  sky.setColorAt(0.61, QColor(90, 150, 80));
  sky.setColorAt(1, QColor(60, 110, 55));
  p.fillPath(path, sky);
  p.setPen(QPen(QColor(70, 80, 95), 2));
  p.drawPath(path);
  return image;
}

}  // namespace

bool generateLayerShapes(const QString& stage) {
  const Entry entries[] = {
      {"Rectangle", false, 0},
      {"RoundedSmall", true, 10},
      {"RoundedMedium", true, 22},
      {"RoundedLarge", true, 40},
  };
  const QString folder = stage + QStringLiteral("/Data/LayerShape/");
  for (const Entry& e : entries) {
    larime::TGR32_Shape shape;
    auto* builder = static_cast<larime::TGR32_RectangleShape*>(shape.CreateBuilder(QStringLiteral("TGR32_RectangleShape")));
    if (!builder) return false;
    builder->SetRounded(e.rounded);
    builder->SetRadius(e.radius);
    larime::SonTag root(QStringLiteral("Shape"));
    shape.SaveSonTags(root);
    const QString stem = folder + QString::fromLatin1(e.name);
    if (!writePng(stem + QStringLiteral(".png"), thumbnail(e)) || !writeSon(stem + QStringLiteral(".son"), root))
      return false;
  }
  return true;
}

}  // namespace datagen
