// The page-format preset files of each language folder: "Preset.son" (paper, photo prints and
// screens for collages), "BookPreset.son" (photobook pages) and "PrintPreset.son" (the printer's
// sheets). Sizes are stored as the page format keeps them: the longer side as the width, the
// orientation saying how the page stands.
#include "Generators.h"
#include "Output.h"

#include "catalog/presets/ManagerPreset.h"
#include "catalog/presets/PresetFiles.h"

#include <QString>

namespace datagen {

namespace {

using larime::presets::TManagerPreset;

// The words of one language folder.
struct PresetLanguage {
  const char* folder;
  const char* units[4];  // px, mm, cm, inch
  const char* landscape;
  const char* portrait;
  const char* photo;   // "Фото 10x15 см"
  const char* screen;  // "Экран 1920x1080"
  const char* phone;
  const char* book;
  const char* cm;
  const char* inch;
};

constexpr PresetLanguage kLanguages[] = {
    {"Language/Rus", {"Пиксели", "Миллиметры", "Сантиметры", "Дюймы"}, "Альбомная", "Книжная", "Фото", "Экран",
     "Телефон", "Книга", "см", "дюйм."},
    {"Language/Eng", {"Pixels", "Millimetres", "Centimetres", "Inches"}, "Landscape", "Portrait", "Photo", "Screen",
     "Phone", "Book", "cm", "in"},
};

// Resolutions in pixels per inch. The third is what a new format in the editor starts with.
constexpr int kResolutions[] = {72, 96, 300, 600, 1200};

enum Unit { Px, Mm, Cm, Inch };
enum Stand { Landscape, Portrait };

struct Format {
  QString caption;
  double shortSide, longSide;
  Unit unit;
  int ppi;
  Stand stand;
  int group;
};

QString number(double value) {
  QString text = QString::number(value, 'f', 2);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text.replace(u'.', u',');
}

QString sizeName(double a, double b) { return number(a) + u'x' + number(b); }

class PresetWriter {
 public:
  explicit PresetWriter(const PresetLanguage& language) : lang_(language) {
    for (int unit = Px; unit <= Inch; ++unit)
      manager_.FUnits.push_back({QString::fromUtf8(lang_.units[unit]), larime::TGR32_PageFormatUnits(unit)});
    for (int ppi : kResolutions) manager_.FQuality.push_back({QStringLiteral("%1 dpi").arg(ppi), float(ppi)});
    manager_.FOrientation.push_back({QString::fromUtf8(lang_.landscape), larime::pfoLandscape});
    manager_.FOrientation.push_back({QString::fromUtf8(lang_.portrait), larime::pfoPortrait});
  }

  void add(const Format& f) {
    larime::presets::TManagerPagePreset page;
    page.FGroup = f.group;
    page.FCaption = f.caption;
    page.FWidth = number(f.longSide);
    page.FHeight = number(f.shortSide);
    page.FUnits = manager_.FUnits[f.unit].FCaption;
    page.FQuality = QStringLiteral("%1 dpi").arg(f.ppi);
    page.FOrientation = manager_.FOrientation[f.stand].FCaption;
    manager_.FPage.push_back(page);
  }

  // ISO A and B series in millimetres. Sheets whose long side would pass the editor's 10000 pixels
  // at 300 dpi are offered at 96 dpi, the next shipped resolution that fits.
  void isoSeries(int group, int firstA, int lastA, int firstB, int lastB) {
    static constexpr double a[][2] = {{841, 1189}, {594, 841}, {420, 594}, {297, 420}, {210, 297},
                                      {148, 210},  {105, 148}, {74, 105}};
    static constexpr double b[][2] = {{1000, 1414}, {707, 1000}, {500, 707}, {353, 500},
                                      {250, 353},   {176, 250},  {125, 176}};
    for (int i = firstA; i <= lastA; ++i) add({QStringLiteral("A%1").arg(i), a[i][0], a[i][1], Mm, fitting(a[i][1]), Portrait, group});
    for (int i = firstB; i <= lastB; ++i) add({QStringLiteral("B%1").arg(i), b[i][0], b[i][1], Mm, fitting(b[i][1]), Portrait, group});
  }

  // The printer's sheets, A4 first: the print dialog opens on the first entry.
  void printSheets(int group) {
    isoSeries(group, 4, 4, 0, -1);
    isoSeries(group, 3, 3, 0, -1);
    isoSeries(group, 5, 6, 4, 5);
  }

  void usPapers(int group) {
    add({QStringLiteral("US Letter"), 8.5, 11, Inch, 300, Portrait, group});
    add({QStringLiteral("US Legal"), 8.5, 14, Inch, 300, Portrait, group});
    add({QStringLiteral("Tabloid"), 11, 17, Inch, 300, Portrait, group});
  }

  void photoPrints(int group, Stand stand) {
    static constexpr double cm[][2] = {{9, 13}, {10, 15}, {13, 18}, {15, 21}, {20, 30}, {30, 40}, {30, 45}};
    for (const auto& s : cm)
      add({words(lang_.photo, sizeName(s[0], s[1]), lang_.cm), s[0], s[1], Cm, 300, stand, group});
    static constexpr double in[][2] = {{4, 6}, {5, 7}, {8, 10}};
    for (const auto& s : in)
      add({words(lang_.photo, sizeName(s[0], s[1]), lang_.inch), s[0], s[1], Inch, 300, stand, group});
  }

  void screens(int group) {
    static constexpr int sizes[][2] = {{1024, 768},  {1280, 720},  {1280, 1024}, {1366, 768}, {1440, 900},
                                       {1600, 900},  {1920, 1080}, {1920, 1200}, {2560, 1440}, {3840, 2160}};
    for (const auto& s : sizes)
      add({words(lang_.screen, sizeName(s[0], s[1]), nullptr), double(s[1]), double(s[0]), Px, 96, Landscape, group});
    for (const auto& s : {std::pair{1080, 1920}, std::pair{1170, 2532}})
      add({words(lang_.phone, sizeName(s.first, s.second), nullptr), double(s.first), double(s.second), Px, 96,
           Portrait, group});
  }

  void bookPages(int group) {
    // Square, landscape and portrait photobook pages.
    static constexpr double square[] = {15, 20, 25, 30};
    for (double side : square)
      add({words(lang_.book, sizeName(side, side), lang_.cm), side, side, Cm, 300, Landscape, group});
    static constexpr double oblong[][2] = {{15, 20}, {20, 30}, {30, 40}};
    for (const auto& s : oblong)
      add({words(lang_.book, sizeName(s[1], s[0]), lang_.cm), s[0], s[1], Cm, 300, Landscape, group});
    for (const auto& s : oblong)
      add({words(lang_.book, sizeName(s[0], s[1]), lang_.cm), s[0], s[1], Cm, 300, Portrait, group});
  }

  bool write(const QString& stage, larime::presets::PresetFile file) const {
    return writeSon(stage + "/Data/" + larime::presets::presetRelativePath(QString::fromLatin1(lang_.folder), file),
                    manager_.ToTag());
  }

 private:
  static int fitting(double longSideMm) { return longSideMm / 25.4 * 300 <= 10000 ? 300 : 96; }
  static QString words(const char* kind, const QString& size, const char* unit) {
    QString text = QString::fromUtf8(kind) + u' ' + size;
    if (unit) text += u' ' + QString::fromUtf8(unit);
    return text;
  }

  const PresetLanguage& lang_;
  TManagerPreset manager_;
};

}  // namespace

bool generatePresets(const QString& stage) {
  using larime::presets::PresetFile;
  for (const PresetLanguage& language : kLanguages) {
    PresetWriter pages(language);
    pages.isoSeries(0, 0, 7, 0, 6);
    pages.usPapers(0);
    pages.photoPrints(1, Portrait);
    pages.screens(2);
    PresetWriter book(language);
    book.bookPages(0);
    PresetWriter print(language);
    print.printSheets(0);
    print.usPapers(0);
    print.photoPrints(1, Portrait);
    if (!pages.write(stage, PresetFile::Pages) || !book.write(stage, PresetFile::Book) ||
        !print.write(stage, PresetFile::Print))
      return false;
  }
  return true;
}

}  // namespace datagen
