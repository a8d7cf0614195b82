// The shipped language files: Lang/Russian.ini (the localized text table with its built-in texts,
// for translators to start from) and Lang/English.ini (every text in English), and for each of the
// two the language folder's Language.son (display names of data folders and the labels that forms
// re-read at run time).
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

// Display names of filters (section "Filters", key = class name), from the one table the
// language files share.
struct NamedText {
  const char* key;
  const char* text;
  const char* english;
};
constexpr NamedText kFilterNames[] = {
#define LARIME_FILTER_NAME(key, text, english) {key, text, english},
#include "base/lang/FilterNames.inc"
#undef LARIME_FILTER_NAME
};

// Display names of data folders, keyed by the folder's path below Data/ (or the user folder), as
// the folder manager enumerates them. Extend this list when a recipe adds a folder that users see
// in a list. The loader removes " 2007" from what it shows.
constexpr NamedText kFolderNames[] = {
    {"Skin/Office 2007 Black", "Office 2007 Black", "Office 2007 Black"},
    {"Skin/Office 2007 Blue", "Office 2007 Blue", "Office 2007 Blue"},
    {"Skin/Office 2007 Silver", "Office 2007 Silver", "Office 2007 Silver"},
    {"Marker/Classic", "Классические", "Classic"},
    {"Marker/Modern", "Современные", "Modern"},
    {"Cursor/Standart", "Стандартные", "Standard"},
    {"Icon/Standart", "Стандартные", "Standard"},
    {"TemplatesEx/Wedding", "Свадьба", "Wedding"},
    {"TemplatesEx/Birthday", "День рождения", "Birthday"},
    {"TemplatesEx/Children", "Дети", "Children"},
    {"TemplatesEx/Family", "Семья", "Family"},
    {"TemplatesEx/Travel", "Путешествия", "Travel"},
    {"TemplatesEx/Holidays", "Праздники", "Holidays"},
    {"TemplatesEx/My", "Мои шаблоны", "My templates"},
    {"Frame/Classic", "Классические", "Classic"},
    {"Frame/Modern", "Современные", "Modern"},
    {"FramePages/Full", "Классические", "Classic"},
    {"FramePages/Fragments", "Лёгкие", "Light"},
    {"Mask/Simple", "Простые", "Simple"},
    {"Mask/Figured", "Фигурные", "Figured"},
    {"Clipart/Misc", "Разное", "Miscellaneous"},
    {"Clipart/Flowers", "Цветы", "Flowers"},
    {"Clipart/Hearts", "Сердечки", "Hearts"},
    {"Clipart/Holidays", "Праздники", "Holidays"},
    {"Clipart/Stars", "Звёзды", "Stars"},
    {"Clipart/Bubbles", "Облачка", "Speech bubbles"},
    {"Clipart/Arrows", "Стрелки", "Arrows"},
    {"Shape/Basic", "Простые", "Basic"},
    {"Shape/Stars", "Звёзды", "Stars"},
    {"Shape/Arrows", "Стрелки", "Arrows"},
    {"Background/Catalog/Nature", "Природа", "Nature"},
    {"Background/Catalog/Abstract", "Абстракция", "Abstract"},
    {"Background/Catalog/Holidays", "Праздники", "Holidays"},
    {"Background/Catalog/Paper", "Бумага", "Paper"},
    {"Background/Catalog/Fabric", "Ткань", "Fabric"},
    {"Collage/Grid", "Сетки", "Grids"},
    {"Collage/Mask", "Формы", "Shapes"},
    {"Collage/Text", "Текст", "Text"},
};

// The print dialog re-labels its unit list from here; the order is that of its items.
constexpr NamedText kPrintUnits[] = {{"0", "мм", "mm"}, {"1", "дюймы", "inches"}};

// One shipped language: its INI file, its folder, and which column of the tables it takes.
struct ShippedLanguage {
  int languageIndex;
  const char* folder;
  bool english;
  const char* header;
};
constexpr ShippedLanguage kShipped[] = {
    {larime::kRussianLanguage, "Language/Rus", false,
     "; Тексты программы Ларимэ (русский язык).\n"
     "; Файл создан из встроенной таблицы текстов; каждое значение здесь равно встроенному.\n"
     "; Пустое значение или отсутствующий ключ - используется встроенный текст.\n"
     "; \"||\" в значении - перевод строки (только первое вхождение).\n"
     "; Значения обрезаются по краям; значение, совпадающее со встроенным текстом без\n"
     "; учёта пробелов по краям, сохраняет пробелы встроенного текста.\n"
     ";\n"
     "; Program texts. Generated from the built-in table; every value equals the built-in one.\n"
     "; Values are trimmed; a value equal to the built-in text but for its edge blanks keeps the\n"
     "; built-in text's blanks.\n"},
    {larime::kEnglishLanguage, "Language/Eng", true,
     "; Larime program texts in English.\n"
     "; Generated from the English column of the built-in tables. An empty value or a missing key\n"
     "; gives the built-in Russian text. \"||\" in a value is a line break (first one only).\n"
     "; Values are trimmed.\n"},
};

QString column(const char* russian, const char* english, bool wantEnglish) {
  return QString::fromUtf8(wantEnglish ? english : russian);
}

// A value as the language file writes it: a line break becomes "||".
QString iniValue(const QString& text) {
  QString value = text;
  value.replace(u'\n', QStringLiteral("||"));
  return value;
}

}  // namespace

namespace {

QString languageIni(const ShippedLanguage& language) {
  QString out = QString::fromUtf8(language.header);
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
          writeEntry(QString::fromLatin1(extra.key), column(extra.defaultText, extra.english, language.english));
      section = entrySection;
      out += u'\n' + QStringLiteral("[%1]\n").arg(section);
    }
    writeEntry(QString::fromLatin1(entry.key), column(entry.defaultText, entry.english, language.english));
  }
  out += QStringLiteral("\n[Filters]\n");
  for (const NamedText& filter : kFilterNames)
    writeEntry(QString::fromLatin1(filter.key), column(filter.text, filter.english, language.english));
  // The windows' texts, a section per window.
  section.clear();
  for (const larime::UiTextEntry& entry : larime::uiTextEntries()) {
    const QString entrySection = QString::fromLatin1(entry.section);
    if (entrySection != section) {
      section = entrySection;
      out += u'\n' + QStringLiteral("[%1]\n").arg(section);
    }
    writeEntry(QString::fromLatin1(entry.key), column(entry.defaultText, entry.english, language.english));
  }
  return out;
}

}  // namespace

bool generateLanguageIni(const QString& stage) {
  const QString folder = stage + "/Lang";
  QDir().mkpath(folder);
  for (const ShippedLanguage& language : kShipped)
    if (!writeIfChanged(folder + u'/' + larime::languageFileName(language.languageIndex),
                        languageIni(language).toUtf8()))
      return false;
  return true;
}

namespace {
larime::SonTag languageTree(bool english) {
  larime::SonTag root(QStringLiteral("Language"));
  larime::SonTag& folders = root.addChild(QStringLiteral("ManagerFolder"));
  for (const NamedText& folder : kFolderNames)
    folders.addChild(QString::fromUtf8(folder.key), column(folder.text, folder.english, english));
  larime::SonTag& units =
      root.addChild(QStringLiteral("Version_30")).addChild(QStringLiteral("WUnits")).addChild(QStringLiteral("Items"));
  for (const NamedText& unit : kPrintUnits)
    units.addChild(QString::fromLatin1(unit.key), column(unit.text, unit.english, english));
  return root;
}
}  // namespace

bool generateLanguageSon(const QString& stage) {
  for (const ShippedLanguage& language : kShipped) {
    const QString folder = stage + "/Data/" + QString::fromLatin1(language.folder);
    QDir().mkpath(folder);
    QString error;
    const QByteArray bytes = larime::serializeSon(languageTree(language.english), &error);
    if (bytes.isEmpty()) {
      std::fprintf(stderr, "datagen: Language.son: %s\n", qUtf8Printable(error));
      return false;
    }
    if (!writeIfChanged(folder + "/Language.son", bytes)) return false;
  }
  return true;
}

}  // namespace datagen
