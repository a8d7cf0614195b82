#include "content/text/FontMap.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace larime::content {

namespace {

// Windows face -> shipped family (Data/Fonts, from the Debian packages fonts-liberation2 and
// fonts-dejavu-core; both cover Cyrillic).
// - The Liberation families are metric twins of Arial, Times New Roman and Courier New: the same
//   advance widths, so lines break where they did.
// - "Modern" is a plotter-style single-stroke face of even weight without a twin; DejaVu Sans
//   Condensed keeps its narrow, even look.
// - The other common faces go to the DejaVu family of the same kind (sans, serif, mono).
struct Twin {
  const char* windows;
  const char* shipped;
};
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Modern", "DejaVu Sans Condensed"},
    {"Tahoma", "DejaVu Sans"},
    {"Verdana", "DejaVu Sans"},
    {"Segoe UI", "DejaVu Sans"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"Calibri", "DejaVu Sans"},
    {"Trebuchet MS", "DejaVu Sans"},
    {"Comic Sans MS", "DejaVu Sans"},
    {"Impact", "DejaVu Sans Condensed"},
    {"Georgia", "DejaVu Serif"},
    {"Cambria", "DejaVu Serif"},
    {"Book Antiqua", "DejaVu Serif"},
    {"Palatino Linotype", "DejaVu Serif"},
    {"Consolas", "DejaVu Sans Mono"},
    {"Lucida Console", "DejaVu Sans Mono"},
};

}  // namespace

QString fontFamilyFor(const QString& Name) {
  // Asked on every measure and draw, from render threads too: the answers are kept.
  static QMutex mutex;
  static QHash<QString, QString> known;
  QMutexLocker lock(&mutex);
  if (auto it = known.constFind(Name); it != known.constEnd()) return *it;
  QString family = Name;
  if (!QFontDatabase::hasFamily(Name)) {
    for (const Twin& twin : kTwins) {
      if (Name.compare(QLatin1String(twin.windows), Qt::CaseInsensitive) == 0) {
        family = QString::fromLatin1(twin.shipped);
        break;
      }
    }
  }
  known.insert(Name, family);
  return family;
}

FontKind fontKindOf(const QString& Name) {
  struct Known {
    const char* family;
    FontKind kind;
  };
  // The shipped families, which every Windows face of the table resolves to.
  static constexpr Known kKnown[] = {
      {"Liberation Sans", FontKind::Sans},          {"DejaVu Sans", FontKind::Sans},
      {"Liberation Serif", FontKind::Serif},        {"DejaVu Serif", FontKind::Serif},
      {"Liberation Mono", FontKind::Mono},          {"DejaVu Sans Mono", FontKind::Mono},
      {"Liberation Sans Narrow", FontKind::Condensed}, {"DejaVu Sans Condensed", FontKind::Condensed},
  };
  const QString family = fontFamilyFor(Name);
  for (const Known& k : kKnown)
    if (family.compare(QLatin1String(k.family), Qt::CaseInsensitive) == 0) return k.kind;
  if (QFontDatabase::hasFamily(family) && QFontDatabase::isFixedPitch(family)) return FontKind::Mono;
  return FontKind::Unknown;
}

QStringList offeredFontFamilies(bool CyrillicOnly) {
  QStringList families =
      CyrillicOnly ? QFontDatabase::families(QFontDatabase::Cyrillic) : QFontDatabase::families();
  families.removeIf([](const QString& f) { return QFontDatabase::isPrivateFamily(f); });
  // The default face is offered under its own name even where only its twin is installed.
  if (!families.contains(QStringLiteral("Arial"))) families.prepend(QStringLiteral("Arial"));
  return families;
}

}  // namespace larime::content
