// Openly licensed fonts from Debian packages, bundled as the program's private fonts.
#include "Generators.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace datagen {

bool generateFonts(const QString& stage) {
  const QString target = stage + "/Data/Fonts";
  QDir().mkpath(target);
  // Liberation Sans, Serif and Mono (SIL OFL) are the metric twins of "Arial", "Times New Roman"
  // and "Courier New"; DejaVu (free licence) stands in for the faces without a twin (the table in
  // content/text/FontMap.cpp). Every one of them writes Russian.
  const char* sources[] = {
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
  };
  for (const char* source : sources) {
    const QString from = QString::fromLatin1(source);
    const QString to = target + '/' + QFileInfo(from).fileName();
    if (!QFile::exists(from)) {
      std::fprintf(stderr, "datagen: missing %s (packages fonts-liberation2, fonts-dejavu-core, fonts-dejavu-extra)\n",
                   source);
      return false;
    }
    if (QFileInfo(to).size() == QFileInfo(from).size()) continue;
    QFile::remove(to);
    if (!QFile::copy(from, to)) return false;
  }
  return true;
}

}  // namespace datagen
