/*
 * Checks the table of interface texts: the list of entries and their sections, the built-in
 * defaults, the rules that turn values of a language INI file into texts, the log of missing keys,
 * and how the language file and folder are chosen. It also covers installing Qt's own
 * translations. A LangTable built without a file answers with its defaults; load takes either a
 * parsed IniFile or a program folder in which it looks for the language file picked by an index.
 * Most tests build the INI text in memory through tableFrom, while the file tests write into the
 * sandbox folder.
 */
#include "base/LangTable.h"
#include "base/QtTranslations.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTranslator>

using namespace larime;

namespace {

// Parses the text, failing the test if it is refused, and moves the IniFile into the table.
LangTable tableFrom(const QByteArray& iniText) {
  IniFile ini;
  EXPECT_TRUE(ini.parse(iniText));
  LangTable table;
  table.load(std::move(ini));
  return table;
}

// Collects the developer log lines of the text table while it lives.
class LogCapture {
 public:
  // Installs the capturing handler and clears lines kept by earlier captures; the previous handler
  // is saved so the destructor can put it back.
  LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handle); lines().clear(); }
  ~LogCapture() { qInstallMessageHandler(previous_); }
  // A function-local static, so the plain function pointer used as handler can reach the list
  // without an object.
  static QStringList& lines() {
    static QStringList captured;
    return captured;
  }

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Keeps only messages of the "larime.lang" category; all others are dropped, not passed on to
    // the previous handler.
    if (context.category && QByteArray(context.category) == "larime.lang") lines().append(message);
  }
  QtMessageHandler previous_;
};

}  // namespace

TEST(LangTable, HasEveryEntryInLoadingOrder) {
  const auto entries = langEntries();
  // 181 entries in all, matching the run sizes below: 7 + 75 + 53 + 13 + 33.
  ASSERT_EQ(entries.size(), 181u);

  // Sections come in one run each, in this order and with these sizes.
  QList<QPair<QString, int>> runs;
  QSet<QString> names;
  for (const LangEntry& e : entries) {
    const QString section = QString::fromLatin1(e.section);
    // A new run starts whenever the section differs from the previous entry's, so a section split
    // in two would show as an extra pair.
    if (runs.isEmpty() || runs.last().first != section) runs.append({section, 0});
    ++runs.last().second;
    EXPECT_STRNE(e.key, "") << e.section;
    // Section plus key must be unique across the whole list.
    EXPECT_FALSE(names.contains(section + '/' + e.key)) << "duplicate " << e.section << ' ' << e.key;
    names.insert(section + '/' + e.key);
  }
  const QList<QPair<QString, int>> expected = {
      {"VERSION237", 7}, {"VERSION400", 75}, {"VERSION500", 53}, {"VERSION700", 13}, {"VERSION900", 33}};
  EXPECT_EQ(runs, expected);

  // The typed ids point at their own entries.
  EXPECT_STREQ(langEntry(Text::LANG_WARNING).key, "LANG_WARNING");
  EXPECT_STREQ(langEntry(Text::CAPTION_CLEAR).key, "CAPTION_CLEAR");
  EXPECT_STREQ(langEntry(Text::LANG_NEXT_VERSION500).section, "VERSION500");
  EXPECT_STREQ(langEntry(Text::LANG_NEXT).section, "VERSION700");
}

TEST(LangTable, DefaultsAreUsedAsWritten) {
  const LangTable table;
  EXPECT_EQ(table.get(Text::LANG_MAIN_CAPTION), QString("Ларимэ"));
  // Trailing blanks of built-in defaults survive: the caller appends to them.
  EXPECT_EQ(table.get(Text::LANG_FILE_NOT_FOUND), QString("Файлы не найдены: "));
  EXPECT_EQ(table.get(Text::CAPTION_ACS_ColorDlgDecimal), QString("Десятичный - "));
  EXPECT_EQ(table.get(Text::CAPTION_ACS_ColorDlgHex), QString("Hex - "));
  // An entry whose built-in text is empty gives an empty string.
  EXPECT_EQ(table.get(Text::GR32_DefaultLayerCaption), QString());
  // The lookup by names ignores the case of section and key.
  EXPECT_EQ(table.get("VERSION400", "LANG_WARNING"), QString("Внимание"));
  EXPECT_EQ(table.get("version400", "lang_warning"), QString("Внимание"));
  // engine() holds a separate set of texts with their own defaults.
  EXPECT_EQ(table.engine().defaultProjectName, QString("Новый проект"));
  EXPECT_EQ(table.engine().layerLockHint, QString("Слой заблокирован"));
  EXPECT_EQ(table.engine().layersLockHint, QString("Некоторые слои заблокированы"));
  // An unknown key gives an empty string.
  EXPECT_EQ(table.get("VERSION400", "NO_SUCH_KEY"), QString());
}

TEST(LangTable, ReadingRules) {
  // Values from the file are trimmed, blank ones fall back to the default, and "||" turns into a
  // line break, as the cases below show one by one.
  const LangTable table = tableFrom(
      "[VERSION400]\n"
      "LANG_WARNING=Warning||second line||third\n"
      "LANG_PLEASE_WAIT=   \n"
      "LANG_FILE_NOT_FOUND=Files not found: \n"
      "LANG_CLOSE=  Close  \n"
      "LANG_EMPTY=\n"
      "LANG_CONTINE=Go on, please\n"
      "LANG_PAGE=  ||Page  \n"
      "LANG_KB=||\n"
      "[VERSION900]\n"
      "CAPTION_CLEAR=Clear\n");
  const struct {
    Text id;
    const char* expected;
  } cases[] = {
      {Text::LANG_WARNING, "Warning\nsecond line||third"},  // only the first "||" breaks the line
      {Text::LANG_PLEASE_WAIT, "Пожалуйста, подождите"},    // blanks only: the default
      {Text::LANG_FILE_NOT_FOUND, "Files not found:"},      // values from the file are trimmed
      {Text::LANG_CLOSE, "Close"},
      {Text::LANG_EMPTY, "Пусто"},                          // empty: the default
      {Text::LANG_CONTINE, "Go on, please"},                // commas stay
      {Text::LANG_PAGE, "Page"},                            // the break is trimmed away with the blanks
      {Text::LANG_KB, "Кб"},                                // nothing but a break: the default
      {Text::LANG_MAIN_CAPTION, "Ларимэ"},                  // absent: the default
      {Text::CAPTION_CLEAR, "Clear"},
      {Text::CAPTION_NEW_PROJECT, "Новый проект"},          // absent section
      {Text::CAPTION_ACS_ColorDlgHex, "Hex - "},            // absent: the default, not trimmed
  };
  for (const auto& c : cases)
    EXPECT_EQ(table.get(c.id), QString::fromUtf8(c.expected)) << langEntry(c.id).key;
}

// The VERSION700 value replaces the VERSION500 one only when it is not blank.
TEST(LangTable, LaterLangNextWinsOnlyWithAValue) {
  const struct {
    const char* name;
    QByteArray ini;
    const char* expected;
  } cases[] = {
      {"neither", "[VERSION400]\nLANG_WARNING=x\n", "Далее"},
      {"500 only", "[VERSION500]\nLANG_NEXT=Next 500\n", "Next 500"},
      {"both", "[VERSION500]\nLANG_NEXT=Next 500\n[VERSION700]\nLANG_NEXT=Next 700\n", "Next 700"},
      {"700 only", "[VERSION700]\nLANG_NEXT=Next 700\n", "Next 700"},
      {"700 blank", "[VERSION500]\nLANG_NEXT=Next 500\n[VERSION700]\nLANG_NEXT=  \n", "Next 500"},
      {"500 with break", "[VERSION500]\nLANG_NEXT=Go||on\n", "Go\non"},
  };
  for (const auto& c : cases) {
    const LangTable table = tableFrom(c.ini);
    EXPECT_EQ(table.get(Text::LANG_NEXT), QString::fromUtf8(c.expected)) << c.name;
    // The lookup by names of VERSION700/LANG_NEXT gives the same resolved text as the typed id.
    EXPECT_EQ(table.get("VERSION700", "LANG_NEXT"), QString::fromUtf8(c.expected)) << c.name;
  }
}

TEST(LangTable, MissingKeyIsLoggedWithItsDefault) {
  LogCapture log;
  // Loading a file that holds a single key logs every other entry as missing, together with its
  // default text.
  const LangTable table = tableFrom("[VERSION400]\nLANG_WARNING=Attention\n");
  EXPECT_EQ(table.get(Text::LANG_WARNING), QString("Attention"));
  const QStringList& lines = LogCapture::lines();
  EXPECT_TRUE(lines.contains("Missing LANG-resource string: [VERSION400] LANG_PLEASE_WAIT=Пожалуйста, подождите"))
      << lines.mid(0, 3).join('\n').toStdString();
  // The key present in the file is not logged.
  EXPECT_FALSE(lines.filter("LANG_WARNING=").size());
  // The 180 other entries and the on-demand project name, less the three whose built-in text is
  // empty: an empty text read as empty is not missing.
  EXPECT_EQ(lines.filter("Missing LANG-resource string").size(), 178);
}

TEST(LangTable, LoadsTheLanguageFileFromTheProgramFolder) {
  const QString program = test::sandboxDir() + "/program";
  // The file has a BOM, CRLF line ends, a comment line, a value with "||" and a [Filters] section
  // with a padded value.
  ASSERT_TRUE(test::writeFile(program + "/Lang/Russian.ini",
                              "\xEF\xBB\xBF; generated\r\n[VERSION400]\r\nLANG_WARNING=Осторожно\r\n"
                              "GR32_LayerLockHint=Заперт\r\nGR32_DefaultProjectName=Проект||1\r\n"
                              "REG_NAME_SHELL_2=Картинки\r\n[Filters]\r\nTGR32_SharpenFilter= Резкость \r\n"));
  LangTable table;
  // Without an index, load reads Lang/Russian.ini below the given program folder.
  EXPECT_TRUE(table.load(program));
  EXPECT_TRUE(table.hasLanguageFile());
  EXPECT_EQ(table.get(Text::LANG_WARNING), QString("Осторожно"));
  EXPECT_EQ(table.engine().layerLockHint, QString("Заперт"));
  EXPECT_EQ(table.engine().defaultProjectName, QString("Проект\n1"));
  // Index 2 comes from REG_NAME_SHELL_2; 0 and 3 keep built-in names, and 4 has no name, giving an
  // empty string.
  EXPECT_EQ(table.shellFolderName(2), QString("Картинки"));
  EXPECT_EQ(table.shellFolderName(0), QString("Видео"));
  EXPECT_EQ(table.shellFolderName(3), QString("Музыка"));
  EXPECT_EQ(table.shellFolderName(4), QString());
  // filterName gives the trimmed value of the key in [Filters], or the given fallback when the key
  // is absent.
  EXPECT_EQ(table.filterName("TGR32_SharpenFilter", "Sharpen"), QString("Резкость"));
  EXPECT_EQ(table.filterName("TGR32_GammaFilter", "Гамма"), QString("Гамма"));

  // Reloading engine texts keeps the file's value where there is one and the default elsewhere.
  table.reloadEngineTexts();
  EXPECT_EQ(table.engine().layerLockHint, QString("Заперт"));
  EXPECT_EQ(table.engine().layersLockHint, QString("Некоторые слои заблокированы"));

  // Another language index looks for another file; without it every text is the default again.
  EXPECT_FALSE(table.load(program, 2));
  EXPECT_FALSE(table.hasLanguageFile());
  EXPECT_EQ(table.get(Text::LANG_WARNING), QString("Внимание"));
  EXPECT_EQ(table.get(Text::LANG_FILE_NOT_FOUND), QString("Файлы не найдены: "));
  EXPECT_EQ(table.engine().defaultProjectName, QString("Новый проект"));
}

TEST(LangTable, MissingFileLeavesEveryDefault) {
  LangTable table;
  EXPECT_FALSE(table.load(test::sandboxDir() + "/no-program-here"));
  const LangTable defaults;
  // Text(i) turns a position in the entry list into the matching id.
  for (int i = 0; i < int(langEntries().size()); ++i)
    EXPECT_EQ(table.get(Text(i)), defaults.get(Text(i))) << langEntries()[i].key;
}

TEST(LangTable, LanguageFileNamesAndFolders) {
  const struct {
    int index;
    const char* file;
  } names[] = {{1, "French.ini"}, {2, "German.ini"}, {3, "Italian.ini"}, {4, "Polish.ini"}, {5, "Russian.ini"},
               {6, "Spanish.ini"}, {999, "Custom.ini"}, {0, "English.ini"}, {7, "English.ini"}, {-1, "English.ini"}};
  for (const auto& n : names) EXPECT_EQ(languageFileName(n.index), QString(n.file)) << n.index;

  const QString data = test::sandboxDir() + "/LangData";
  QDir().mkpath(data + "/Language/Rus");
  QDir().mkpath(data + "/Language/Eng");
  const struct {
    const char* setting;
    const char* folder;
  } folders[] = {{"Language\\Rus", "Language/Rus"},   {"Language/Eng/", "Language/Eng"},
                 {"Language\\Fra", "Language/Rus"},   {"", "Language/Rus"},
                 {"../LangData/Language/Eng", "Language/Rus"}, {"/etc", "Language/Rus"},
                 {"C:\\Language\\Eng", "Language/Rus"}};
  for (const auto& f : folders)
    EXPECT_EQ(resolveLanguageFolder(QString::fromUtf8(f.setting), data), QString(f.folder)) << f.setting;
}

TEST(QtTranslations, InstallsQtBaseRussianWhenPresent) {
  // A missing translations folder makes installation fail; afterwards the test is skipped when the
  // system has no Russian qtbase catalogue.
  EXPECT_FALSE(installQtTranslations(QCoreApplication::instance(), QStringLiteral("qtbase_ru"), test::sandboxDir() + "/no-translations"));
  const QString folder = qtTranslationsFolder();
  if (!QFile::exists(folder + "/qtbase_ru.qm")) GTEST_SKIP() << "qt6-translations-l10n is not installed";

  // With only the application given, the catalogue is found by the defaults; the translated
  // "Cancel" shows it was installed.
  ASSERT_TRUE(installQtTranslations(QCoreApplication::instance()));
  // A button text of Qt's own dialogs, as QMessageBox and QDialogButtonBox look it up.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Отмена"));
  // Removes every translator attached to the application and schedules its deletion, so later
  // tests see untranslated Qt texts.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    t->deleteLater();
  }
}
