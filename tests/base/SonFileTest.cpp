/*
 * Checks the tag-tree text format. SonTag trees of named nodes with optional values are written by
 * serializeSon and read by parseSon, and saveSonFile and loadSonFile wrap those for disk. The
 * tests round-trip awkward strings, pin the exact bytes written, and list malformed inputs with
 * the reason each error must contain. They also check that the SonLimits on depth, node count,
 * string length and file size are enforced by both writer and reader. A failed parse must leave
 * the target tree as it was.
 */
#include "base/SonFile.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace larime;

namespace {

// Builds a QString from raw UTF-16 code units, so that NUL and unpaired surrogates can be placed
// exactly.
QString units(std::initializer_list<char16_t> list) {
  QString s;
  for (char16_t c : list) s += QChar(c);
  return s;
}

// Every C0 control from 0 to 0x1F, plus DEL and the C1 controls from 0x7F to 0x9F.
QString allControls() {
  QString s;
  for (char16_t c = 0; c < 0x20; ++c) s += QChar(c);
  for (char16_t c = 0x7F; c <= 0x9F; ++c) s += QChar(c);
  return s;
}

struct HostileString {
  const char* label;
  QString text;
};

// These strings aim at the escaping and the line grammar: quotes and literal escape text, every
// kind of line end, surrounding blanks, broken and valid surrogate pairs, text that looks like the
// magic line or the end word, and a string of 100000 characters.
std::vector<HostileString> hostileStrings() {
  return {
      {"empty", QString()},
      {"plain", "Left"},
      {"quotes and backslashes", R"(say "hi" \ \\ \" \u0041 \n)"},
      {"newlines", "one\ntwo\r\nthree\rfour"},
      {"blanks around", "  leading and trailing  \t"},
      {"only blanks", "   "},
      {"NUL inside", units({u'a', 0, u'b', 0})},
      {"every control character", allControls()},
      {"lone high surrogate", units({u'x', 0xD800})},
      {"lone low surrogate", units({0xDC00, u'y'})},
      {"reversed pair", units({0xDC00, 0xD800})},
      {"valid pair", units({0xD83D, 0xDE00})},
      {"high surrogate then letter", units({0xD83D, u'a'})},
      {"Cyrillic", QStringLiteral("Ларимэ — «проект»")},
      {"invisible separators", units({0x2028, 0x2029, 0xFEFF, 0xFFFE, 0xFFFF, 0xFFFD, 0x200B})},
      {"looks like syntax", R"("a"="b")"},
      {"the end word", "end"},
      {"the magic line", "LarimeSon 1"},
      {"equals signs", "=="},
      {"long", QString(100'000, QChar(u'ж'))},
  };
}

QString tempPath(const QString& name) {
  const QString dir = larime::test::sandboxDir() + "/son";
  QDir().mkpath(dir);
  return dir + "/" + name;
}

}  // namespace

TEST(SonFile, HostileStringsRoundTripAsNamesAndValues) {
  SonTag root("Root");
  for (const auto& s : hostileStrings()) {
    // Each string is used as a tag name, as a child name with the same value, as a leaf value, and
    // as a value under a fixed name, so it is tried in every position on a line.
    SonTag& asName = root.addChild(s.text, "v");
    asName.addChild(s.text, s.text).addChild("leaf", s.text);
    root.addChild("value", s.text);
  }
  const QByteArray bytes = serializeSon(root);
  ASSERT_FALSE(bytes.isEmpty());
  SonTag back;
  QString error;
  ASSERT_TRUE(parseSon(bytes, back, &error)) << error.toStdString();
  EXPECT_EQ(back, root);

  // Each string on its own too, so that a failure names the case.
  for (const auto& s : hostileStrings()) {
    SonTag one(s.text, s.text);
    one.addChild(s.text, s.text);
    SonTag read;
    ASSERT_TRUE(parseSon(serializeSon(one), read, &error)) << s.label << ": " << error.toStdString();
    EXPECT_EQ(read, one) << s.label;
  }
}

// Same-named siblings, repeated children and valueless tags must come back in the same order. In
// the check below, child(0).child(2).child(1) is the third page's second Caption.
TEST(SonFile, KeepsOrderDuplicatesAndShape) {
  SonTag root("TGR32_ZebProjectView");
  SonTag& pages = root.addChild("Pages");
  for (int i = 0; i < 3; ++i) {
    SonTag& page = pages.addChild("TGR32_CorePage");
    page.addChild("Caption", QString::number(i));
    page.addChild("Caption", "again");
    page.addChild("Empty");
  }
  root.addChild("ActivePage", "1");
  root.addChild("Pages");  // a second, empty group of the same name
  SonTag back;
  ASSERT_TRUE(parseSon(serializeSon(root), back));
  EXPECT_EQ(back, root);
  EXPECT_EQ(back.child(0).child(2).child(1).value(), "again");
}

// Pins the encoding: files written today must stay readable, and the grammar document matches.
TEST(SonFile, WritesTheDocumentedForm) {
  SonTag root("Root");
  SonTag& group = root.addChild("Group");
  group.addChild("Name", "a \"b\"\n\\");
  group.addChild("Ctl", units({0x01, 0xD800}));
  root.addChild("", "Ж");
  const QByteArray expected =
      "LarimeSon 1\n"
      "\"Root\"\n"
      "  \"Group\"\n"
      "    \"Name\"=\"a \\\"b\\\"\\n\\\\\"\n"
      "    \"Ctl\"=\"\\u0001\\uD800\"\n"
      "  \"\"=\"\xD0\x96\"\n"
      "end\n";
  EXPECT_EQ(serializeSon(root), expected);
}

TEST(SonFile, ToleratesWindowsLineEndsByteOrderMarkAndMissingFinalNewline) {
  const QByteArray text =
      "\xEF\xBB\xBFLarimeSon 1\r\n\"R\"=\"\"\r\n  \"a\"=\"1\\u00e9\"\r\n    \"b\"\r\n  \"c\"\r\nend";
  SonTag root;
  QString error;
  ASSERT_TRUE(parseSon(text, root, &error)) << error.toStdString();
  SonTag expected("R");
  expected.addChild("a", QStringLiteral("1é")).addChild("b");
  expected.addChild("c");
  EXPECT_EQ(root, expected);
}

TEST(SonFile, RefusesMalformedInput) {
  const struct {
    const char* label;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "empty"},
      {"wrong magic", "LarimeSan 1\n\"R\"\nend\n", "not a tag-tree file"},
      {"other version", "LarimeSon 2\n\"R\"\nend\n", "version"},
      {"magic only", "LarimeSon 1\n", "truncated"},
      {"end without root", "LarimeSon 1\nend\n", "no root"},
      {"no end line", "LarimeSon 1\n\"R\"\n  \"a\"=\"b\"\n", "truncated"},
      {"cut inside a string", "LarimeSon 1\n\"R\"\n  \"a\"=\"b", "unterminated string"},
      {"cut inside an escape", "LarimeSon 1\n\"R\"=\"\\", "unterminated escape"},
      {"cut after equals", "LarimeSon 1\n\"R\"=", "expected a quoted string"},
      {"unknown escape", "LarimeSon 1\n\"R\"=\"\\x41\"\nend\n", "unknown escape"},
      {"short \\u", "LarimeSon 1\n\"R\"=\"\\u12\"\nend\n", "four hexadecimal"},
      {"non-hex \\u", "LarimeSon 1\n\"R\"=\"\\uZZZZ\"\nend\n", "four hexadecimal"},
      {"raw tab in string", "LarimeSon 1\n\"R\"=\"a\tb\"\nend\n", "control character"},
      {"raw NUL in string", QByteArray("LarimeSon 1\n\"R\"=\"a\0b\"\nend\n", 24), "control character"},
      {"raw carriage return in string", "LarimeSon 1\n\"R\"=\"a\rb\"\nend\n", "control character"},
      {"odd indentation", "LarimeSon 1\n\"R\"\n \"a\"\nend\n", "multiple of two"},
      {"two levels at once", "LarimeSon 1\n\"R\"\n    \"a\"\nend\n", "more than one level"},
      {"second root", "LarimeSon 1\n\"R\"\n\"S\"\nend\n", "second root"},
      {"indented root", "LarimeSon 1\n  \"R\"\nend\n", "must not be indented"},
      {"tab indentation", "LarimeSon 1\n\"R\"\n\t\"a\"\nend\n", "quoted tag name"},
      {"empty line", "LarimeSon 1\n\"R\"\n\nend\n", "empty line"},
      {"blank line", "LarimeSon 1\n\"R\"\n  \nend\n", "empty line"},
      {"data after end", "LarimeSon 1\n\"R\"\nend\n\"S\"\n", "after the end"},
      {"blank after end", "LarimeSon 1\n\"R\"\nend\n\n", "after the end"},
      {"unquoted", "LarimeSon 1\nR=b\nend\n", "quoted tag name"},
      {"blank around equals", "LarimeSon 1\n\"R\" = \"b\"\nend\n", "expected \"=\""},
      {"text after value", "LarimeSon 1\n\"R\"=\"b\"x\nend\n", "after the value"},
      {"invalid UTF-8 byte", "LarimeSon 1\n\"R\xFF\"\nend\n", "UTF-8"},
      {"UTF-8 cut at line end", "LarimeSon 1\n\"R\xD0\n\"\nend\n", "UTF-8"},
      {"overlong UTF-8", "LarimeSon 1\n\"\xC0\xAF\"\nend\n", "UTF-8"},
      {"encoded surrogate", "LarimeSon 1\n\"\xED\xA0\x80\"\nend\n", "UTF-8"},
  };
  for (const auto& c : cases) {
    // Every case starts from the same prepared tree, which must be unchanged after the failed
    // parse. The raw NUL case passes its length, 24, because the literal would otherwise stop at
    // the NUL.
    SonTag root("untouched", "kept");
    root.addChild("child");
    const SonTag before = root;
    QString error;
    EXPECT_FALSE(parseSon(c.bytes, root, &error)) << c.label;
    EXPECT_FALSE(error.isEmpty()) << c.label;
    EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.label << ": " << error.toStdString();
    EXPECT_EQ(root, before) << c.label;
  }
}

TEST(SonFile, EnforcesLimits) {
  SonLimits limits;
  // The limits are three levels below the root, six nodes, four characters per string and 200
  // bytes. atLimit uses all three levels and a four-character value, but only five of the six
  // nodes.
  limits.maxDepth = 3;
  limits.maxNodes = 6;
  limits.maxStringLength = 4;
  limits.maxFileBytes = 200;

  SonTag atLimit("R");
  atLimit.addChild("a").addChild("b").addChild("c", "1234");
  // This name is backslash, backslash, quote, newline: four characters but eight bytes once
  // escaped. Its acceptance shows that string length is counted before escaping.
  atLimit.addChild("\\\\\"\n");  // four characters, each written as an escape
  QString error;
  const QByteArray bytes = serializeSon(atLimit, &error, limits);
  ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
  SonTag back;
  ASSERT_TRUE(parseSon(bytes, back, &error, limits)) << error.toStdString();
  EXPECT_EQ(back, atLimit);

  const struct {
    const char* label;
    std::function<void(SonTag&)> breakIt;
  } cases[] = {
      {"depth", [](SonTag& t) { t.child(0).child(0).child(0).addChild("d"); }},
      {"nodes", [](SonTag& t) { t.addChild("x"); t.addChild("y"); }},
      {"value length", [](SonTag& t) { t.child(0).setValue("12345"); }},
      {"name length with escapes", [](SonTag& t) { t.child(0).setName("\\\\\\\\\\"); }},
      {"file size",
       [](SonTag& t) {
         // Every name and value four characters long, each written as a six-byte escape.
         const QString controls(4, QChar(0x1));
         for (SonTag* tag : {&t, &t.child(0), &t.child(0).child(0), &t.child(0).child(0).child(0), &t.child(1)}) {
           tag->setName(controls);
           tag->setValue(controls);
         }
       }},
  };
  SonLimits loose;
  // A default SonLimits writes the broken tree anyway, so the limited reader can be shown the same
  // bytes and must refuse them.
  for (const auto& c : cases) {
    SonTag tree = atLimit;
    c.breakIt(tree);
    // The writer refuses what the reader would refuse...
    EXPECT_TRUE(serializeSon(tree, &error, limits).isEmpty()) << c.label;
    // ...and the reader refuses it when written without those limits.
    SonTag read;
    EXPECT_FALSE(parseSon(serializeSon(tree, nullptr, loose), read, &error, limits)) << c.label;
  }
}

TEST(SonFile, DefaultLimitsRefuseTooDeepTrees) {
  SonTag root("R");
  SonTag* tag = &root;
  // A chain of 256 children below the root is the deepest tree the default limits accept. Adding
  // one more child makes the writer return empty bytes.
  for (int i = 0; i < 256; ++i) tag = &tag->addChild("n");
  SonTag back;
  ASSERT_TRUE(parseSon(serializeSon(root), back));
  EXPECT_EQ(back, root);
  tag->addChild("one too many");
  QString error;
  EXPECT_TRUE(serializeSon(root, &error).isEmpty());
  // Hand-made file one level deeper than allowed.
  QByteArray text = "LarimeSon 1\n\"R\"\n";
  // The hand-made file indents level d by 2*d spaces, for levels 1 to 257, one past the default
  // depth.
  for (int depth = 1; depth <= 257; ++depth) text += QByteArray(depth * 2, ' ') + "\"n\"\n";
  text += "end\n";
  EXPECT_FALSE(parseSon(text, back, &error));
  EXPECT_TRUE(error.contains("deeper")) << error.toStdString();
}

TEST(SonFile, FileSaveIsAtomicAndLoadReadsOnlyRegularFiles) {
  const QString path = tempPath("tree.son");
  SonTag first("Root", "first");
  first.addChild("a", "1");
  QString error;
  // A save writes the whole file or nothing.
  ASSERT_TRUE(saveSonFile(path, first, &error)) << error.toStdString();
  SonTag loaded;
  ASSERT_TRUE(loadSonFile(path, loaded, &error)) << error.toStdString();
  EXPECT_EQ(loaded, first);

  // A tree the reader could not take back is not written, and the old file stays.
  SonTag tooDeep("Root");
  SonTag* tag = &tooDeep;
  for (int i = 0; i < 300; ++i) tag = &tag->addChild("n");
  // A tree too deep to read back is refused, the earlier file still loads unchanged, and no
  // temporary file is left next to it.
  EXPECT_FALSE(saveSonFile(path, tooDeep, &error));
  ASSERT_TRUE(loadSonFile(path, loaded, &error)) << error.toStdString();
  EXPECT_EQ(loaded, first);
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"tree.son"});

  // Each of these fails: a save into a missing folder, and loads of a missing path, a folder, and
  // /dev/zero, which is not a regular file. None of these failures changes loaded.
  EXPECT_FALSE(saveSonFile(tempPath("missing/folder/x.son"), first, &error));
  EXPECT_FALSE(loadSonFile(tempPath("nothing.son"), loaded, &error));
  EXPECT_FALSE(loadSonFile(QFileInfo(path).absolutePath(), loaded, &error));  // a folder
  EXPECT_FALSE(loadSonFile("/dev/zero", loaded, &error));                      // would never end
  EXPECT_EQ(loaded, first);

  SonLimits small;
  small.maxFileBytes = 10;
  // A maxFileBytes of 10 is below the saved file's size, so the load is refused with an error
  // saying the file is larger.
  EXPECT_FALSE(loadSonFile(path, loaded, &error, small));
  EXPECT_TRUE(error.contains("larger")) << error.toStdString();
}
