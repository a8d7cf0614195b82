/*
 * Checks the INI reader: how sections, keys and values are read from memory and from disk, which
 * lines are skipped, tolerance of byte order marks, every line end and bad bytes, and the size and
 * line limits that make parse and load refuse input. The parsed() helper records a test failure
 * when parse returns false, so each test using it also checks that the text was accepted.
 */
#include "base/IniFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace larime;

namespace {
IniFile parsed(const QByteArray& text) {
  IniFile ini;
  EXPECT_TRUE(ini.parse(text));
  return ini;
}
}  // namespace

TEST(IniFile, ReadsSectionsKeysAndValuesAsWritten) {
  const IniFile ini = parsed(
      "; a comment\n"
      "orphan=before any section\n"
      "[Main]\n"
      "  Plain = Text with, commas, and \"quotes\" \\ kept  \n"
      "Equation=a=b\n"
      "Inline=x ; not a comment\n"
      "# another comment\n"
      "Empty=\n"
      "no equals sign here\n"
      "=no key\n"
      "[ Second ]\n"
      "key=second\n");
  // Lines before the first header, lines with no '=' and lines with an empty key are dropped, and
  // comment lines start with ';' or '#'; the two headers give two sections.
  EXPECT_EQ(ini.sectionCount(), 2);
  // Keys are trimmed, but values are kept exactly, with their blanks; only the first '=' splits
  // the line, and a ';' after the value is not a comment.
  EXPECT_EQ(ini.value("Main", "Plain"), QString(" Text with, commas, and \"quotes\" \\ kept  "));
  EXPECT_EQ(ini.value("Main", "Equation"), QString("a=b"));
  EXPECT_EQ(ini.value("Main", "Inline"), QString("x ; not a comment"));
  EXPECT_TRUE(ini.contains("Main", "Empty"));
  EXPECT_EQ(ini.value("Main", "Empty"), QString());
  EXPECT_FALSE(ini.contains("Main", "orphan"));
  EXPECT_FALSE(ini.contains("Main", "# another comment"));
  EXPECT_EQ(ini.value("second", "KEY"), QString("second"));  // names ignore case, headers are trimmed
  EXPECT_EQ(ini.value("Missing", "key"), QString());
}

TEST(IniFile, FirstOccurrenceWinsAlsoAcrossRepeatedSections) {
  // A repeated key keeps its first value, and a header met again ([s] matches [S] ignoring case)
  // adds new keys to the earlier section without replacing existing ones.
  const IniFile ini = parsed("[S]\nk=first\nk=second\n[T]\nk=other\n[s]\nK=third\nnew=added\n");
  EXPECT_EQ(ini.value("S", "k"), QString("first"));
  EXPECT_EQ(ini.value("S", "new"), QString("added"));
  EXPECT_EQ(ini.value("T", "k"), QString("other"));
}

TEST(IniFile, ToleratesBomAndEveryLineEnd) {
  const struct {
    const char* name;
    QByteArray text;
  } cases[] = {
      {"LF", "[S]\na=1\nb=Привет\n"},
      {"CRLF", "[S]\r\na=1\r\nb=Привет\r\n"},
      {"CR", "[S]\ra=1\rb=Привет\r"},
      {"BOM+CRLF", "\xEF\xBB\xBF[S]\r\na=1\r\nb=Привет"},
  };
  for (const auto& c : cases) {
    const IniFile ini = parsed(c.text);
    EXPECT_EQ(ini.value("S", "a"), QString("1")) << c.name;
    EXPECT_EQ(ini.value("S", "b"), QString("Привет")) << c.name;
  }
}

TEST(IniFile, BrokenHeaderSkipsItsLinesAndBadBytesDoNotStopParsing) {
  // The unclosed "[Broken" header makes b=2 disappear until the next valid header; the invalid
  // UTF-8 bytes in c still let the rest of the line through.
  const IniFile ini = parsed("[S]\na=1\n[Broken\nb=2\n[S2]\nc=\xFF\xFE ok\n");
  EXPECT_EQ(ini.value("S", "a"), QString("1"));
  EXPECT_FALSE(ini.contains("S", "b"));
  EXPECT_TRUE(ini.value("S2", "c").endsWith(" ok"));
}

TEST(IniFile, RefusesOversizedInput) {
  IniFile ini;
  QString error;
  EXPECT_FALSE(ini.parse(QByteArray(IniFile::kMaxFileSize + 1, 'x'), &error));
  EXPECT_FALSE(error.isEmpty());
  // The header line plus kMaxLines newlines exceed the line limit by one; the refused parse leaves
  // the object empty.
  EXPECT_FALSE(ini.parse(QByteArray("[S]\n") + QByteArray(IniFile::kMaxLines, '\n')));
  EXPECT_TRUE(ini.isEmpty());

  const QString path = test::sandboxDir() + "/big.ini";
  // The eight bytes of "[S]\na=1\n" push the file past kMaxFileSize, so load applies the same
  // limit as parse.
  ASSERT_TRUE(test::writeFile(path, QByteArray("[S]\na=1\n") + QByteArray(IniFile::kMaxFileSize, ';')));
  EXPECT_FALSE(ini.load(path, &error));
  EXPECT_TRUE(ini.isEmpty());
}

TEST(IniFile, LoadsFromDiskAndReportsMissingFile) {
  IniFile ini;
  QString error;
  EXPECT_FALSE(ini.load(test::sandboxDir() + "/nowhere.ini", &error));
  // A missing file is reported with "not found" in the message.
  EXPECT_TRUE(error.contains("not found"));

  const QString path = test::sandboxDir() + "/small.ini";
  ASSERT_TRUE(test::writeFile(path, "[S]\r\nkey=value\r\n"));
  ASSERT_TRUE(ini.load(path));
  EXPECT_EQ(ini.value("S", "key"), QString("value"));
}
