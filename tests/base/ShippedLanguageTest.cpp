// The language files that datagen ships must give back exactly the built-in texts.
#include "base/IniFile.h"
#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "base/ZebLang.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

using namespace larime;

namespace {
// LARIME_DATA_DIR, else the Data folder beside bin/ in the build tree (where datagen writes it).
QString shippedDataDir() {
  QString data = qEnvironmentVariable("LARIME_DATA_DIR");
  if (data.isEmpty()) data = QCoreApplication::applicationDirPath() + "/../Data";
  // The canonical path resolves the "..". An empty result means the folder is absent, and callers
  // turn that into a skip.
  return QFileInfo(data).isDir() ? QFileInfo(data).canonicalFilePath() : QString();
}
}  // namespace

TEST(ShippedLanguage, IniGivesBackEveryBuiltInText) {
  const QString data = shippedDataDir();
  if (data.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";
  // The program folder is the parent of Data, and Lang/Russian.ini is looked for there.
  const QString program = QFileInfo(data).absolutePath();

  LangTable table;
  ASSERT_TRUE(table.load(program)) << "missing " << qPrintable(program) << "/Lang/Russian.ini";
  // A default-constructed LangTable holds the built-in texts. Every entry of langEntries must read
  // back from the file exactly as it is built in.
  const LangTable builtIn;
  for (int i = 0; i < int(langEntries().size()); ++i)
    EXPECT_EQ(table.get(Text(i)), builtIn.get(Text(i))) << langEntries()[i].section << ' ' << langEntries()[i].key;
  EXPECT_EQ(table.get(Text::LANG_FILE_NOT_FOUND), QString("Файлы не найдены: "));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table.shellFolderName(i), builtIn.shellFolderName(i));
  EXPECT_EQ(table.engine().defaultProjectName, QString("Новый проект"));
  // The first argument is the filter's class name and the second is the fallback. For gamma the
  // fallback is x, so a match proves the file supplied the text.
  EXPECT_EQ(table.filterName("TGR32_SharpenFilter", "Sharpen"), QString("Резкость"));
  EXPECT_EQ(table.filterName("TGR32_GammaFilter", "x"), QString("Гамма"));
}

TEST(ShippedLanguage, TagFileNamesFoldersAndPrintUnits) {
  const QString data = shippedDataDir();
  if (data.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";

  TZeb_Lang lang;
  // Loads the tag-tree language file from the default language folder. ManagerFolder maps folder
  // keys to display names.
  ASSERT_TRUE(lang.LoadSon(QDir(data).filePath(QString(kDefaultLanguageFolder) + "/Language.son")));
  QString name;
  EXPECT_TRUE(lang.LoadValue("ManagerFolder", "Skin\\Office 2007 Black", name));
  EXPECT_EQ(name, QString("Office Black"));
  EXPECT_TRUE(lang.LoadValue("ManagerFolder", "Marker\\Classic", name));
  EXPECT_EQ(name, QString("Классические"));

  // The object carries the name and the items and currentIndex properties that LoadComponent reads
  // under section Version_30. The items are translated, and the selected index stays at 1.
  QObject units;
  units.setObjectName("WUnits");
  units.setProperty("items", QStringList{"mm", "inch"});
  units.setProperty("currentIndex", 1);
  EXPECT_TRUE(lang.LoadComponent("Version_30", &units));
  EXPECT_EQ(units.property("items").toStringList(), QStringList({"мм", "дюймы"}));
  EXPECT_EQ(units.property("currentIndex").toInt(), 1);
}

TEST(ShippedLanguage, IniGivesBackEveryWindowText) {
  const QString data = shippedDataDir();
  if (data.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";
  LangTable table;
  ASSERT_TRUE(table.load(QFileInfo(data).absolutePath()));
  const LangTable builtIn;
  for (const UiTextEntry& entry : uiTextEntries()) {
    const QString section = QString::fromLatin1(entry.section), key = QString::fromLatin1(entry.key);
    // A ? fallback on the file side would show any key the file lacks. The built-in side falls
    // back to the entry's own default text.
    EXPECT_EQ(table.read(section, key, "?"), builtIn.read(section, key, QString::fromUtf8(entry.defaultText)))
        << entry.section << ' ' << entry.key;
  }
}

TEST(WindowTexts, EverySectionAndKeyOnce) {
  // Any section/key pair listed twice is caught by the set, and every default text must contain
  // more than blanks.
  QSet<QString> seen;
  for (const UiTextEntry& entry : uiTextEntries()) {
    const QString name = QString::fromLatin1(entry.section) + '/' + QString::fromLatin1(entry.key);
    EXPECT_FALSE(seen.contains(name)) << qPrintable(name) << " is listed twice";
    seen.insert(name);
    EXPECT_FALSE(QString::fromUtf8(entry.defaultText).trimmed().isEmpty()) << qPrintable(name);
  }
}

// Every text the Russian file gives has an English one: a key missing there would show Russian in
// the English interface.
TEST(ShippedLanguage, EnglishFileTranslatesEveryKeyOfTheRussianOne) {
  const QString data = shippedDataDir();
  if (data.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";
  const QString lang = QFileInfo(data).absolutePath() + "/Lang/";
  QFile russian(lang + languageFileName(kRussianLanguage));
  ASSERT_TRUE(russian.open(QIODevice::ReadOnly));
  IniFile english;
  ASSERT_TRUE(english.load(lang + languageFileName(kEnglishLanguage)));
  QString section;
  int keys = 0;
  // The Russian file is read as raw lines, so every key it lists gets checked. Blank lines and
  // lines starting with ; are skipped, and a bracketed line sets the section. Any other line must
  // have = after a non-empty key.
  for (const QByteArray& raw : russian.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith(u';')) continue;
    if (line.startsWith(u'[')) {
      section = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    ASSERT_GT(equals, 0) << line.toStdString();
    const QString key = line.left(equals), value = line.mid(equals + 1);
    ++keys;
    if (value.isEmpty()) continue;  // texts that are empty on purpose (default captions)
    EXPECT_FALSE(english.value(section, key).trimmed().isEmpty()) << '[' << section.toStdString() << "] " << key.toStdString();
  }
  // Requiring more than 200 keys means that a file read as nearly empty cannot pass by having
  // nothing to check.
  EXPECT_GT(keys, 200);
}

TEST(ShippedLanguage, EnglishInterfaceReadsTheEnglishFile) {
  const QString data = shippedDataDir();
  if (data.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";
  LangTable table;
  // interfaceLanguage turns a language setting into an index. Eng selects English, rus matches in
  // any letter case, and an unknown name falls back to Russian.
  ASSERT_TRUE(table.load(QFileInfo(data).absolutePath(), interfaceLanguage("Language/Eng").languageIndex));
  EXPECT_EQ(table.get(Text::LANG_WARNING), "Warning");
  EXPECT_EQ(table.get(Text::CAPTION_DLG_CANCEL), "Cancel");
  EXPECT_EQ(table.filterName("TGR32_SharpenFilter", "x"), "Sharpen");
  EXPECT_EQ(table.engine().defaultProjectName, "New project");
  EXPECT_EQ(interfaceLanguage("language/rus").languageIndex, kRussianLanguage);
  EXPECT_EQ(interfaceLanguage("Language/Unknown").languageIndex, kRussianLanguage);
}

// The tables themselves: no Russian text without its English one, and no English text that is
// still Russian.
TEST(ShippedLanguage, EveryBuiltInTextHasAnEnglishOne) {
  // Any character from U+0400 to U+04FF, the Unicode Cyrillic block, counts as Russian.
  const auto cyrillic = [](const QString& text) {
    for (QChar c : text)
      if (c.unicode() >= 0x400 && c.unicode() <= 0x4FF) return true;
    return false;
  };
  for (const LangEntry& entry : langEntries()) {
    const QString russian = QString::fromUtf8(entry.defaultText), english = QString::fromUtf8(entry.english);
    // A built-in text may be empty only when its English counterpart is empty too.
    EXPECT_EQ(russian.isEmpty(), english.isEmpty()) << entry.key;
    EXPECT_FALSE(cyrillic(english)) << entry.key;
  }
  for (const UiTextEntry& entry : uiTextEntries()) {
    // Window texts have no such exception: each needs a non-blank English text.
    EXPECT_FALSE(QString::fromUtf8(entry.english).trimmed().isEmpty()) << entry.section << ' ' << entry.key;
    EXPECT_FALSE(cyrillic(QString::fromUtf8(entry.english))) << entry.section << ' ' << entry.key;
  }
}
