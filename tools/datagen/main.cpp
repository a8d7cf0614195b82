// datagen STAGE: builds STAGE/Data and STAGE/Lang. Output is deterministic for the same sources.
#include "Generators.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <utility>

int main(int argc, char** argv) {
  // The application object is made first, because the generators paint images and use fonts, which
  // need a QGuiApplication to exist.
  QGuiApplication app(argc, argv);
  // Wrong usage returns 2, a failed recipe returns 1 and success returns 0.
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen STAGE_FOLDER\n");
    return 2;
  }
  // A relative stage folder is made absolute, so every recipe gets the same full path.
  const QString stage = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(stage + "/Data");
  QDir().mkpath(stage + "/Lang");

  // Recipes run in this order. The first that returns false stops the run, and the ones after it
  // are not called.
  const std::pair<const char*, std::function<bool(const QString&)>> recipes[] = {
      {"fonts", datagen::generateFonts},
      {"icons", datagen::generateIcons},
      {"skins", datagen::generateSkins},
      {"command-icons", datagen::generateCommandIcons},
      {"markers", datagen::generateMarkers},
      {"cursors", datagen::generateCursors},
      {"language-ini", datagen::generateLanguageIni},
      {"language-son", datagen::generateLanguageSon},
      {"config", datagen::generateConfig},
      {"pictures", datagen::generatePictures},
      {"layer-shapes", datagen::generateLayerShapes},
      {"backgrounds", datagen::generateBackgrounds},
      {"masks", datagen::generateMasks},
      {"frames", datagen::generateFrames},
      {"text-styles", datagen::generateTextStyles},
      {"presets", datagen::generatePresets},
      {"filters", datagen::generateFilterArt},
      {"cliparts", datagen::generateCliparts},
      {"shape-gallery", datagen::generateShapeGallery},
      {"gradients", datagen::generateGradients},
  };
  for (const auto& [name, recipe] : recipes) {
    if (!recipe(stage)) {
      std::fprintf(stderr, "datagen: recipe '%s' failed\n", name);
      return 1;
    }
  }
  return 0;
}
