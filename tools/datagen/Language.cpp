// The shipped language files: Lang/Russian.ini (the localized text table with its built-in texts,
// for translators to start from) and Data/Language/Rus/Language.son (display names of data folders
// and the labels that forms re-read at run time).
#include "Generators.h"
#include "Output.h"

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "base/SonFile.h"
#include "base/SonTree.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace datagen {

namespace {

// Display names of filters (section "Filters", key = class name). The class names are those stored
// in project files; the texts are what the filter gallery shows.
struct NamedText {
  const char* key;
  const char* text;
};
constexpr NamedText kFilterNames[] = {
    {"TGR32_AutoContrastFilter", "Автоконтраст"},
    {"TGR32_NegativeFilter", "Негатив"},
    {"TGR32_HSLCorrectFilter", "Оттенки"},
    {"TGR32_BCSCorrectFilter", "Яркость..."},
    {"TGR32_GammaFilter", "Гамма"},
    {"TGR32_ColorizeFilter", "Колоризация"},
    {"TGR32_SharpenFilter", "Резкость"},
    {"TGR32_AncientPhotoFilter", "Старинное фото"},
    {"TGR32_ContrastFilter", "Контраст"},
    {"TGR32_SaturationFilter", "Насыщенность"},
    {"TGR32_LightnessFilter", "Осветлить"},
    {"TGR32_DarknessFilter", "Затемнить"},
    {"TGR32_GrayScaleFilter", "Обесцветить"},
    {"TGR32_MonochromeFilter", "Монохромный"},
    {"TGR32_FishEyeFilter", "Рыбий глаз"},
    {"TGR32_BloatFilter", "Раздуть"},
    {"TGR32_DisturbanceFilter", "Волнение"},
    {"TGR32_TwirlFilter", "Закручивание"},
    {"TGR32_GausianBlurFilter", "Размытие"},
};

// Display names of data folders, keyed by the folder's path below Data/ (or the user folder), as
// the folder manager enumerates them. Extend this list when a recipe adds a folder that users see
// in a list. The loader removes " 2007" from what it shows.
constexpr NamedText kFolderNames[] = {
    {"Skin/Office 2007 Black", "Office 2007 Black"},
    {"Skin/Office 2007 Blue", "Office 2007 Blue"},
    {"Skin/Office 2007 Silver", "Office 2007 Silver"},
    {"Marker/Classic", "Классические"},
    {"Marker/Modern", "Современные"},
    {"Cursor/Standart", "Стандартные"},
    {"Icon/Standart", "Стандартные"},
    {"TemplatesEx/Wedding", "Свадьба"},
    {"TemplatesEx/Birthday", "День рождения"},
    {"TemplatesEx/Children", "Дети"},
    {"TemplatesEx/Family", "Семья"},
    {"TemplatesEx/Travel", "Путешествия"},
    {"TemplatesEx/Holidays", "Праздники"},
    {"TemplatesEx/My", "Мои шаблоны"},
    {"Frame/Classic", "Классические"},
    {"Frame/Modern", "Современные"},
    {"FramePages/Full", "Классические"},
    {"FramePages/Fragments", "Лёгкие"},
    {"Mask/Simple", "Простые"},
    {"Mask/Figured", "Фигурные"},
    {"Clipart/Misc", "Разное"},
    {"Clipart/Flowers", "Цветы"},
    {"Clipart/Hearts", "Сердечки"},
    {"Clipart/Holidays", "Праздники"},
    {"Clipart/Stars", "Звёзды"},
    {"Clipart/Bubbles", "Облачка"},
    {"Clipart/Arrows", "Стрелки"},
    {"Shape/Basic", "Простые"},
    {"Shape/Stars", "Звёзды"},
    {"Shape/Arrows", "Стрелки"},
    {"Background/Catalog/Nature", "Природа"},
    {"Background/Catalog/Abstract", "Абстракция"},
    {"Background/Catalog/Holidays", "Праздники"},
    {"Background/Catalog/Paper", "Бумага"},
    {"Background/Catalog/Fabric", "Ткань"},
    {"Collage/Grid", "Сетки"},
    {"Collage/Mask", "Формы"},
    {"Collage/Text", "Текст"},
};

// The print dialog re-labels its unit list from here; the order is that of its items.
constexpr const char* kPrintUnits[] = {"мм", "дюймы"};

// A value as the language file writes it: a line break becomes "||".
QString iniValue(const QString& text) {
  QString value = text;
  value.replace(u'\n', QStringLiteral("||"));
  return value;
}

}  // namespace

bool generateLanguageIni(const QString& stage) {
  QString out;
  out += QStringLiteral(
      "; Тексты программы Ларимэ (русский язык).\n"
      "; Файл создан из встроенной таблицы текстов; каждое значение здесь равно встроенному.\n"
      "; Пустое значение или отсутствующий ключ - используется встроенный текст.\n"
      "; \"||\" в значении - перевод строки (только первое вхождение).\n"
      "; Значения обрезаются по краям; значение, совпадающее со встроенным текстом без\n"
      "; учёта пробелов по краям, сохраняет пробелы встроенного текста.\n"
      ";\n"
      "; Program texts. Generated from the built-in table; every value equals the built-in one.\n"
      "; Values are trimmed; a value equal to the built-in text but for its edge blanks keeps the\n"
      "; built-in text's blanks.\n");
  QString section;
  const auto writeEntry = [&out](const QString& key, const QString& text) {
    out += key + u'=' + iniValue(text).trimmed() + u'\n';
  };
  for (const larime::LangEntry& entry : larime::langEntries()) {
    const QString entrySection = QString::fromLatin1(entry.section);
    if (entrySection != section) {
      // The texts read on demand belong to VERSION400; they close that section.
      if (section == QLatin1String("VERSION400"))
        for (const larime::LangEntry& extra : larime::langOnDemandEntries())
          writeEntry(QString::fromLatin1(extra.key), QString::fromUtf8(extra.defaultText));
      section = entrySection;
      out += u'\n' + QStringLiteral("[%1]\n").arg(section);
    }
    writeEntry(QString::fromLatin1(entry.key), QString::fromUtf8(entry.defaultText));
  }
  out += QStringLiteral("\n[Filters]\n");
  for (const NamedText& filter : kFilterNames)
    writeEntry(QString::fromLatin1(filter.key), QString::fromUtf8(filter.text));
  // The windows' texts, a section per window.
  section.clear();
  for (const larime::UiTextEntry& entry : larime::uiTextEntries()) {
    const QString entrySection = QString::fromLatin1(entry.section);
    if (entrySection != section) {
      section = entrySection;
      out += u'\n' + QStringLiteral("[%1]\n").arg(section);
    }
    writeEntry(QString::fromLatin1(entry.key), QString::fromUtf8(entry.defaultText));
  }

  const QString folder = stage + "/Lang";
  QDir().mkpath(folder);
  return writeIfChanged(folder + u'/' + larime::languageFileName(larime::kRussianLanguage), out.toUtf8());
}

namespace {
larime::SonTag languageTree() {
  larime::SonTag root(QStringLiteral("Language"));
  larime::SonTag& folders = root.addChild(QStringLiteral("ManagerFolder"));
  for (const NamedText& folder : kFolderNames)
    folders.addChild(QString::fromUtf8(folder.key), QString::fromUtf8(folder.text));
  larime::SonTag& units =
      root.addChild(QStringLiteral("Version_30")).addChild(QStringLiteral("WUnits")).addChild(QStringLiteral("Items"));
  for (int i = 0; i < int(std::size(kPrintUnits)); ++i)
    units.addChild(QString::number(i), QString::fromUtf8(kPrintUnits[i]));
  return root;
}
}  // namespace

bool generateLanguageSon(const QString& stage) {
  const QString folder = stage + "/Data/" + QString::fromLatin1(larime::kDefaultLanguageFolder);
  QDir().mkpath(folder);
  QString error;
  const QByteArray bytes = larime::serializeSon(languageTree(), &error);
  if (bytes.isEmpty()) {
    std::fprintf(stderr, "datagen: Language.son: %s\n", qUtf8Printable(error));
    return false;
  }
  return writeIfChanged(folder + "/Language.son", bytes);
}

}  // namespace datagen
