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
  // Liberation Sans (SIL OFL) is the metric twin of "Arial", the default text font.
  const char* sources[] = {
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
  };
  for (const char* source : sources) {
    const QString from = QString::fromLatin1(source);
    const QString to = target + '/' + QFileInfo(from).fileName();
    if (!QFile::exists(from)) {
      std::fprintf(stderr, "datagen: missing %s (package fonts-liberation2)\n", source);
      return false;
    }
    if (QFileInfo(to).size() == QFileInfo(from).size()) continue;
    QFile::remove(to);
    if (!QFile::copy(from, to)) return false;
  }
  return true;
}

}  // namespace datagen
