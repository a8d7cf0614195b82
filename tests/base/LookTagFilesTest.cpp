// The tag files of the look: dash patterns ("Stripple") and skin palettes.
#include "base/PaletteFile.h"
#include "base/SonFile.h"
#include "base/StippleFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMetaEnum>

using namespace larime;

namespace {

// Returns the sandbox folder for these files with a trailing '/', creating it on each call.
QString folder() {
  const QString path = test::sandboxDir() + "/look-tags/";
  QDir().mkpath(path);
  return path;
}

// Writes raw text under that folder and returns its path, so a test can feed hand-made files to
// the readers.
QString writeSon(const QString& name, const QByteArray& text) {
  const QString path = folder() + name;
  test::writeFile(path, text);
  return path;
}

// Names of the direct children in order, so a test checks both which tags were written and their
// sequence.
QStringList childNames(const SonTag& tag) {
  QStringList names;
  for (int i = 0; i < tag.childCount(); ++i) names << tag.child(i).name();
  return names;
}

}  // namespace

TEST(StippleFile, WritesOneTagPerColourThenStepAndCounter) {
  // Three colours, step 0.5 and counter 2.0; colours are written as "$" plus eight hex digits.
  const StipplePattern pattern{{0xFF000000, 0xFF000000, 0x80FFFFFF}, 0.5f, 2.0f};
  const QString path = folder() + "written.son";
  ASSERT_TRUE(saveStippleFile(path, pattern));
  SonTag root;
  ASSERT_TRUE(loadSonFile(path, root));
  EXPECT_EQ(root.name(), QString("Stripple"));
  // One Pattern tag per colour in list order, then Step and Counter.
  EXPECT_EQ(childNames(root), QStringList({"Pattern", "Pattern", "Pattern", "Step", "Counter"}));
  EXPECT_EQ(root.child(0).value(), QString("$FF000000"));
  EXPECT_EQ(root.child(2).value(), QString("$80FFFFFF"));
  // The step is written with a comma as decimal separator: 0.5 becomes "0,5".
  EXPECT_EQ(root.childValue("Step"), QString("0,5"));

  StipplePattern back;
  ASSERT_TRUE(loadStippleFile(path, back));
  // Reading back gives an equal pattern, so the comma format costs no precision for these values.
  EXPECT_EQ(back, pattern);
}

TEST(StippleFile, ReadingReplacesThePatternAndIgnoresOtherTags) {
  // Step comes before Pattern, an unknown Future tag sits between, one colour has six hex digits
  // and another is decimal.
  const QString path = writeSon("read.son",
                                "LarimeSon 1\n\"Stripple\"\n"
                                "  \"Step\"=\"0.25\"\n"
                                "  \"Pattern\"=\"$FF0000\"\n"
                                "  \"Future\"=\"x\"\n"
                                "  \"Pattern\"=\"4278190335\"\n"
                                "  \"Counter\"=\"1,5\"\n"
                                "end\n");
  // The earlier content, four colours and 9 for both numbers, must be replaced, not merged.
  StipplePattern pattern{{1, 2, 3, 4}, 9, 9};
  ASSERT_TRUE(loadStippleFile(path, pattern));
  // "$FF0000" reads as 0x00FF0000 with no alpha added, and decimal 4278190335 equals 0xFF0000FF;
  // "1,5" reading as 1.5 shows a comma is accepted too.
  EXPECT_EQ(pattern.colors, QList<std::uint32_t>({0x00FF0000, 0xFF0000FF}));
  EXPECT_FLOAT_EQ(pattern.step, 0.25f);
  EXPECT_FLOAT_EQ(pattern.counter, 1.5f);
}

TEST(StippleFile, BadFilesLeaveThePatternAlone) {
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"another root", "LarimeSon 1\n\"Gradient\"\n  \"Pattern\"=\"$FF000000\"\nend\n"},
      {"malformed colour", "LarimeSon 1\n\"Stripple\"\n  \"Pattern\"=\"$XYZ\"\nend\n"},
      {"malformed step", "LarimeSon 1\n\"Stripple\"\n  \"Pattern\"=\"$FF000000\"\n  \"Step\"=\"fast\"\nend\n"},
      {"not a tag file", "Stripple\n"},
  };
  // Each bad file must make load fail with a message and leave the old pattern exactly as it was.
  for (const auto& c : cases) {
    const StipplePattern before{{0xFF112233}, 1, 0};
    StipplePattern pattern = before;
    QString error;
    EXPECT_FALSE(loadStippleFile(writeSon("bad.son", c.text), pattern, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_EQ(pattern, before) << c.what;
  }
  StipplePattern pattern;
  EXPECT_FALSE(loadStippleFile(folder() + "missing.son", pattern));
}

TEST(StippleFile, OverlongPatternIsRefused) {
  SonTag root("Stripple");
  // kMaxStippleColors + 1 Pattern tags, one more than allowed, written through the generic tag
  // writer.
  for (int i = 0; i <= kMaxStippleColors; ++i) root.addChild("Pattern", "$FF000000");
  const QString path = folder() + "long.son";
  ASSERT_TRUE(saveSonFile(path, root));
  StipplePattern pattern;
  EXPECT_FALSE(loadStippleFile(path, pattern));
  // The refused load leaves the default pattern's colour list empty.
  EXPECT_TRUE(pattern.colors.isEmpty());
}

TEST(PaletteFile, EveryRoleOfEveryGroupSurvivesARoundTrip) {
  // The two-colour constructor derives every role from button and window colours; some roles are
  // then set per group, one with alpha 200, so the groups differ.
  QPalette palette(QColor(60, 60, 66), QColor(45, 45, 48));
  palette.setColor(QPalette::All, QPalette::Highlight, QColor(224, 150, 46));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(180, 120, 37));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(116, 116, 122, 200));
  palette.setColor(QPalette::All, QPalette::PlaceholderText, QColor(133, 133, 140));
  const QString path = folder() + "Palette.son";
  ASSERT_TRUE(savePaletteFile(path, palette));

  QPalette back;
  QString error;
  ASSERT_TRUE(loadPaletteFile(path, &back, &error)) << error.toStdString();
  // Every role except NoRole in all three groups must match, alpha included, since rgba() carries
  // all four channels.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      EXPECT_EQ(back.color(group, QPalette::ColorRole(role)).rgba(),
                palette.color(group, QPalette::ColorRole(role)).rgba())
          << QMetaEnum::fromType<QPalette::ColorGroup>().valueToKey(group) << " "
          << QMetaEnum::fromType<QPalette::ColorRole>().valueToKey(role);
    }
}

TEST(PaletteFile, MissingRolesAreDerivedAndGroupsOverride) {
  SonTag root("Palette");
  root.addChild("Window", "$FF203040");
  root.addChild("Button", "$FF405060");
  root.addChild("Text", "$FFEEEEEE");
  root.addChild("Sparkle", "$FF000000");  // a role this program does not know
  // A Disabled child holds overrides for that group only.
  root.addChild("Disabled").addChild("Text", "$FF777777");
  QPalette palette;
  ASSERT_TRUE(paletteFromTags(root, &palette));
  // A palette built from the same button and window colours supplies the expected values of roles
  // the file leaves out, such as Dark.
  const QPalette derived(QColor(0x40, 0x50, 0x60), QColor(0x20, 0x30, 0x40));
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::Dark), derived.color(QPalette::Active, QPalette::Dark));
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(0xEE, 0xEE, 0xEE));
  // A top-level role applies to every group, so Inactive Text is $FFEEEEEE as well, while the
  // Disabled group's own Text wins there.
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Text), QColor(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x77, 0x77, 0x77));
}

TEST(PaletteFile, BadFilesLeaveThePaletteAlone) {
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"another root", "LarimeSon 1\n\"Colours\"\n  \"Window\"=\"$FF000000\"\nend\n"},
      {"malformed colour", "LarimeSon 1\n\"Palette\"\n  \"Window\"=\"dark grey\"\nend\n"},
      {"malformed colour in a group", "LarimeSon 1\n\"Palette\"\n  \"Disabled\"\n    \"Text\"=\"$\"\nend\n"},
  };
  for (const auto& c : cases) {
    // The palette starts red; each failure must leave Button red, so nothing from a half-read file
    // reaches it.
    QPalette palette(Qt::red);
    QString error;
    EXPECT_FALSE(loadPaletteFile(writeSon("bad-palette.son", c.text), &palette, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_EQ(palette.color(QPalette::Button), QColor(Qt::red)) << c.what;
  }
}
