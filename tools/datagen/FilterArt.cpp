// Data/Filter: the filter gallery's data, made with the filters themselves. A sample picture
// (sky, hills, coloured shapes, a skin-tone face) shows each class's first preset as the class's
// thumbnail "<class>.jpg"; "<class>.son" holds the class's presets, written by the filter chain's
// own SaveSon; "Preview/Preview.jpg" is the editor's picture for a filter without a photo; and
// "AncientPhoto/Big|Smile/<n>.jpg" are the old-photo filter's paper textures.
#include "ArtJobs.h"
#include "ArtNoise.h"
#include "Generators.h"

#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "base/ManagerFolder.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace datagen {

namespace {

using larime::TGR32_CoreFilter;
using larime::TGR32_FilterCollection;

struct Preset {
  const char* caption;
  std::vector<double> values;  // in the class's parameter order
};

struct ClassPresets {
  const char* className;
  std::vector<Preset> presets;
};

constexpr double kCream = 0xFFF2E2C2u, kWhite = 0xFFFFFFFFu;

// The first preset of each class is what a newly applied filter starts with.
const std::vector<ClassPresets>& presetTable() {
  static const std::vector<ClassPresets> table = {
      {"TGR32_AutoContrastFilter", {{"Автоконтраст", {}}}},
      {"TGR32_NegativeFilter", {{"Негатив", {}}}},
      {"TGR32_HSLCorrectFilter",
       {{"Тёплые тона", {15, 10, 5}},
        {"Холодные тона", {-25, 20, 0}},
        {"Осень", {30, 40, 0}},
        {"Бирюза", {-90, 30, 0}},
        {"Сочные краски", {0, 80, 10}},
        {"Приглушённые", {0, -120, 20}},
        {"Инверсия оттенков", {180, 0, 0}}}},
      {"TGR32_BCSCorrectFilter",
       {{"Ярче и чётче", {15, 10, 5}},
        {"Светлее", {35, 0, 0}},
        {"Контрастнее", {0, 35, 0}},
        {"Насыщеннее", {0, 0, 45}},
        {"Солнечный день", {20, 20, 30}},
        {"Выразительно", {10, 45, 15}}}},
      {"TGR32_GammaFilter",
       {{"Светлые тени", {1.4}}, {"Мягко светлее", {1.2}}, {"Глубокие тени", {0.7}}, {"Темнее", {0.85}},
        {"Высветлить", {1.8}}}},
      {"TGR32_ColorizeFilter",
       {{"Сепия", {35, 40, 1.0}},
        {"Синий тон", {215, 40, 1.0}},
        {"Зелёный тон", {120, 30, 1.0}},
        {"Красный тон", {0, 45, 1.0}},
        {"Фиолетовый", {280, 35, 1.0}},
        {"Золото", {48, 60, 0.95}}}},
      {"TGR32_SharpenFilter",
       {{"Резче", {20, 10}}, {"Слегка", {10, 6}}, {"Сильно", {40, 10}}, {"Крупные детали", {30, 20}},
        {"Мелкие детали", {60, 4}}}},
      {"TGR32_AncientPhotoFilter",
       {{"Старая бумага", {1, 1, kCream, 35, 40, 1.0}},
        {"Выцветшее фото", {2, 1, 0xFFEDE3CFu, 30, 25, 1.0}},
        {"Потёртости", {3, 1, kWhite, 40, 35, 0.95}},
        {"Рваные края", {1, 0, kWhite, 35, 45, 1.0}}}},
      {"TGR32_ContrastFilter", {{"Немного", {20}}, {"Средне", {40}}, {"Сильно", {65}}, {"Очень сильно", {85}}}},
      {"TGR32_SaturationFilter", {{"Немного", {25}}, {"Средне", {60}}, {"Сильно", {110}}, {"Очень сильно", {180}}}},
      {"TGR32_LightnessFilter", {{"Немного", {40}}, {"Средне", {80}}, {"Сильно", {130}}, {"Дымка", {180}}}},
      {"TGR32_DarknessFilter", {{"Немного", {40}}, {"Средне", {80}}, {"Сильно", {130}}, {"Сумерки", {180}}}},
      {"TGR32_GrayScaleFilter", {{"Чёрно-белое", {}}}},
      {"TGR32_MonochromeFilter",
       {{"Чёрно-белый", {127, kWhite, 0xFF000000u}},
        {"Сепия", {110, 0xFFF5E6C8u, 0xFF4A3220u}},
        {"Синька", {120, kWhite, 0xFF1F3A6Bu}},
        {"Поп-арт", {100, 0xFFFFE066u, 0xFFB02040u}},
        {"Светлый", {80, kWhite, 0xFF505050u}}}},
      {"TGR32_FishEyeFilter", {{"Рыбий глаз", {0.5}}}},
      {"TGR32_BloatFilter", {{"Раздуть", {0.3}}, {"Слегка", {0.15}}, {"Сильно", {0.5}}, {"Сжать", {-0.1}}}},
      {"TGR32_DisturbanceFilter",
       {{"Рябь", {3}}, {"Лёгкая рябь", {1.5}}, {"Волны", {6}}, {"Шторм", {11}}}},
      {"TGR32_TwirlFilter", {{"Вихрь", {0.15}}, {"Слегка", {0.05}}, {"Водоворот", {0.3}}, {"Сильно", {0.5}}}},
      {"TGR32_GausianBlurFilter",
       {{"Мягкий фокус", {0.2, 3}}, {"Слегка", {0.1, 3}}, {"Сильно", {0.4, 3}}, {"Очень сильно", {0.7, 3}},
        {"Туман", {1.0, 3}}}},
  };
  return table;
}

// A landscape with a portrait: sky gradient, sun, hills, a house, flowers and a skin-tone face,
// so every filter has colour, edges and smooth tones to show on.
QImage samplePicture(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  art::fillLinear(image, QColor(70, 130, 210), QColor(200, 228, 250), 90);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(w / 400.0, h / 300.0);
  QRadialGradient sun(QPointF(320, 60), 40);
  sun.setColorAt(0, QColor(255, 244, 170));
  sun.setColorAt(0.6, QColor(255, 214, 90));
  sun.setColorAt(1, QColor(255, 214, 90, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  p.drawEllipse(QPointF(320, 60), 40, 40);
  QPainterPath far;
  far.moveTo(0, 190);
  far.cubicTo(80, 150, 160, 170, 240, 185);
  far.cubicTo(300, 195, 360, 160, 400, 170);
  far.lineTo(400, 300);
  far.lineTo(0, 300);
  p.setBrush(QColor(96, 150, 84));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(0, 240);
  near.cubicTo(120, 210, 260, 250, 400, 225);
  near.lineTo(400, 300);
  near.lineTo(0, 300);
  QLinearGradient grass(0, 220, 0, 300);
  grass.setColorAt(0, QColor(120, 180, 70));
  grass.setColorAt(1, QColor(50, 110, 40));
  p.setBrush(grass);
  p.drawPath(near);
  // The house.
  p.setBrush(QColor(214, 70, 52));
  p.drawRect(QRectF(40, 170, 70, 55));
  p.setBrush(QColor(120, 60, 40));
  p.drawPolygon(QPolygonF({QPointF(32, 172), QPointF(75, 135), QPointF(118, 172)}));
  p.setBrush(QColor(250, 230, 120));
  p.drawRect(QRectF(55, 185, 16, 16));
  p.setBrush(QColor(70, 110, 200));
  p.drawRect(QRectF(82, 192, 16, 33));
  // Flowers.
  art::Random random(12);
  const QColor petals[] = {QColor(240, 80, 120), QColor(250, 200, 40), QColor(160, 90, 220), QColor(255, 255, 255)};
  for (int i = 0; i < 26; ++i) {
    const QPointF c(random.uniform(10, 390), random.uniform(250, 292));
    p.setBrush(petals[i % 4]);
    p.drawEllipse(c, 4.5, 4.5);
    p.setBrush(QColor(250, 220, 60));
    p.drawEllipse(c, 1.6, 1.6);
  }
  // The face: skin tones with a soft shade, hair, eyes and a smile.
  QRadialGradient skin(QPointF(262, 185), 52);
  skin.setColorAt(0, QColor(247, 214, 186));
  skin.setColorAt(0.7, QColor(232, 184, 150));
  skin.setColorAt(1, QColor(205, 150, 118));
  p.setBrush(QColor(90, 56, 36));
  p.drawEllipse(QPointF(270, 178), 50, 58);
  p.setBrush(skin);
  p.drawEllipse(QPointF(270, 190), 40, 48);
  p.setBrush(QColor(60, 90, 130));
  p.drawEllipse(QPointF(255, 182), 5, 4);
  p.drawEllipse(QPointF(285, 182), 5, 4);
  p.setPen(QPen(QColor(180, 70, 70), 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(255, 195, 30, 20), 200 * 16, 140 * 16);
  p.end();
  return image;
}

// Aged paper: warm grain and stains darkening toward worn edges; white is untouched paper, dark
// is where the old photo shows the paper colour (or, without paper, where it is torn away).
QImage paperTexture(int index, int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  const std::uint32_t seed = 40u + std::uint32_t(index);
  const double cell = w / 6.0;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w, v = double(y) / h;
      const double edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
      const double stain = art::fbm(x, y, cell, 5, seed);
      double light = 0.78 + 0.3 * stain;
      if (index == 3) light -= 0.25 * std::pow(art::fbm(x, y, cell / 6, 3, seed + 7), 3);  // scuffs
      const double wornEdge = index == 1 ? 0.07 : 0.04;
      const double ragged = wornEdge * (0.6 + 0.8 * art::fbm(x, y, cell / 4, 3, seed + 3));
      if (edge < ragged) light *= edge / ragged;
      const int g = std::clamp(int(light * 255), 0, 255);
      row[x] = qRgb(g, g, g);
    }
  }
  art::addGrain(image, 0.08, std::max(1.0, w / 400.0), 2, seed + 11);
  return image;
}

QImage applied(const QImage& picture, const TGR32_CoreFilter& filter) {
  QImage image = picture;
  if (const larime::TFilterPixelJob job = filter.PixelJob(nullptr, false)) job(image);
  return image;
}

// The contrast and saturation presets work through a photo's brightness/contrast/saturation
// filter, so their pictures are made that way too.
QImage presetPicture(const QImage& picture, const TGR32_CoreFilter& preset) {
  const QString name = preset.ClassName();
  if (name == QLatin1String("TGR32_ContrastFilter") || name == QLatin1String("TGR32_SaturationFilter")) {
    larime::TGR32_BCSCorrectFilter bcs;
    const int amount = int(preset.Value(0));
    bcs.InitValues(0, name == QLatin1String("TGR32_ContrastFilter") ? std::min(amount, 100) : 0,
                   name == QLatin1String("TGR32_SaturationFilter") ? amount : 0);
    return applied(picture, bcs);
  }
  return applied(picture, preset);
}

}  // namespace

bool generateFilterArt(const QString& stage) {
  const QString folder = stage + "/Data/Filter/";
  std::vector<art::PictureJob> jobs;
  // Drawn large and reduced, so the size-scaled filters (blur, warps) look as on a photo.
  const QImage sample = samplePicture(480, 360);
  jobs.push_back({"Data/Filter/Preview/Preview.jpg", [] { return samplePicture(400, 300); }});
  for (int index = 1; index <= 3; ++index) {
    jobs.push_back({QStringLiteral("Data/Filter/AncientPhoto/Big/%1.jpg").arg(index),
                    [index] { return paperTexture(index, 1800, 1350); }});
    jobs.push_back({QStringLiteral("Data/Filter/AncientPhoto/Smile/%1.jpg").arg(index),
                    [index] { return paperTexture(index, 600, 450); }});
  }
  if (!art::runPictureJobs(stage, jobs)) return false;
  // The old-photo thumbnails read the small textures just written.
  larime::managerFolder().addBase(stage + "/Data/");
  std::vector<art::PictureJob> thumbnails;
  for (const ClassPresets& entry : presetTable()) {
    const QString className = QString::fromLatin1(entry.className);
    TGR32_FilterCollection presets(nullptr);
    for (const Preset& preset : entry.presets) {
      TGR32_CoreFilter* filter = presets.CreateByClassName(className);
      if (!filter || filter->Parameters().size() != preset.values.size()) {
        std::fprintf(stderr, "datagen: the presets of %s do not fit the class\n", entry.className);
        return false;
      }
      filter->SetCaption(QString::fromUtf8(preset.caption));
      for (size_t i = 0; i < preset.values.size(); ++i) filter->SetValue(int(i), preset.values[i]);
    }
    QDir().mkpath(folder);
    if (!presets.SaveSon(folder + className + ".son")) {
      std::fprintf(stderr, "datagen: cannot write the presets of %s\n", entry.className);
      return false;
    }
    const QImage thumbnail = presetPicture(sample, *presets.Item(0))
                                 .scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    thumbnails.push_back({"Data/Filter/" + className + ".jpg", [thumbnail] { return thumbnail; }});
  }
  return art::runPictureJobs(stage, thumbnails);
}

}  // namespace datagen
