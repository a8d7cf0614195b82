// The skin, marker, cursor and icon loaders on small made-up sets: what they apply, and how they
// fall back when a set is missing or broken.
#include "base/CursorFile.h"
#include "base/LookFiles.h"
#include "base/ManagerFolder.h"
#include "base/PaletteFile.h"
#include "base/SonFile.h"
#include "base/StippleFile.h"
#include "base/ZebLang.h"
#include "support/TestSupport.h"
#include "ui/shell/CursorSet.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/LarimeStyle.h"
#include "ui/shell/MarkerSet.h"
#include "ui/shell/Skins.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPixmap>

#include <functional>

using namespace larime;
using namespace larime::ui;

namespace {

// Saves the image into an in-memory buffer in the given format, and the bytes become a file's
// contents.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// A single-colour picture, so a size or pixel check shows which set supplied it.
QImage filled(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

// The palette uses window.lighter(110) as the button colour and window as the window colour, then
// is serialized as son tags.
QByteArray paletteBytes(QColor window) {
  SonTag root = paletteToTags(QPalette(window.lighter(110), window));
  return serializeSon(root);
}

// Resource roots "base/" (the program's) and "user/" below a fresh folder, made the process's
// roots for the test and restored afterwards.
class LookFixture : public ::testing::Test {
 public:
  // The counter gives each test its own folder below the sandbox, so files written by one test
  // never reach the next; the current roots are saved before being replaced by just "base" and
  // "user".
  void SetUp() override {
    static int counter = 0;
    root_ = test::sandboxDir() + QStringLiteral("/look-%1/").arg(++counter);
    saved_ = managerFolder();
    managerFolder().clearRoots();
    managerFolder().addBase(root_ + "base");
    managerFolder().addAdvance(root_ + "user");
    QDir().mkpath(root_ + "base");
    QDir().mkpath(root_ + "user");
  }
  // Puts the process's roots back as they were before SetUp.
  void TearDown() override { managerFolder() = saved_; }

  // Helpers are public so that the case tables' lambdas can call them.
  void write(const QString& relative, const QByteArray& bytes) { ASSERT_TRUE(test::writeFile(root_ + relative, bytes)); }

  // A complete skin whose window colour identifies it.
  void writeSkin(const QString& where, QColor window, bool withBackground = true) {
    // window.name() is the lowercase "#rrggbb" form, so kMineWindow (200, 220, 240) gives
    // "#c8dcf0", which the first skin test expects.
    write(where + "/Skin.qss", QByteArray("QMainWindow { background: ") + window.name().toLatin1() + "; }\n");
    write(where + "/Palette.son", paletteBytes(window));
    // Every complete skin's background is 64×32, which is how the tests tell a loaded background
    // from a null one.
    if (withBackground) write(where + "/Background.jpg", encoded(filled(64, 32, window), "JPG"));
  }

  // Ends with a slash, so relative paths are appended directly.
  QString root_;

 private:
  TManagerFolder saved_;
};

// Each skin gets its own window colour, so reading QPalette::Window after applySkin shows which
// skin was applied.
const QColor kDefaultWindow(40, 40, 44);
const QColor kMineWindow(200, 220, 240);
const QColor kUserMineWindow(10, 90, 10);

}  // namespace

using Skins = LookFixture;

TEST_F(Skins, AppliesPaletteStyleSheetAndBackground) {
  writeSkin("base/Skin/Office 2007 Black", kDefaultWindow);
  writeSkin("base/Skin/Mine", kMineWindow);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);

  // The setting uses backslashes and a trailing separator, yet the applied folder comes back as
  // "Skin/Mine".
  const AppliedSkin skin = applySkin(*app, "Skin\\Mine\\");
  EXPECT_EQ(skin.folder, QString("Skin/Mine"));
  EXPECT_FALSE(skin.fellBack());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), kMineWindow);
  // The style sheet is applied exactly as written, with no text added.
  EXPECT_EQ(app->styleSheet(), QString("QMainWindow { background: #c8dcf0; }\n"));
  EXPECT_EQ(skin.background.size(), QSize(64, 32));
}

// Every case must end on "Skin/Office 2007 Black", its palette and its 64×32 background, with
// fellBack() set.
TEST_F(Skins, UnusableSkinsFallBackToTheDefault) {
  writeSkin("base/Skin/Office 2007 Black", kDefaultWindow);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  const struct {
    const char* what;
    const char* setting;
    std::function<void(LookFixture&)> make;
  } cases[] = {
      {"missing folder", "Skin/Nowhere", [](LookFixture&) {}},
      {"no palette", "Skin/Mine", [](LookFixture& f) { f.write("base/Skin/Mine/Skin.qss", "QWidget {}"); }},
      {"no style sheet", "Skin/Mine", [](LookFixture& f) { f.write("base/Skin/Mine/Palette.son", paletteBytes(kMineWindow)); }},
      {"malformed palette", "Skin/Mine",
       [](LookFixture& f) {
         f.write("base/Skin/Mine/Skin.qss", "QWidget {}");
         // A Palette tag whose Window value is not a colour.
         f.write("base/Skin/Mine/Palette.son", "LarimeSon 1\n\"Palette\"\n  \"Window\"=\"grey\"\nend\n");
       }},
      {"palette file of another kind", "Skin/Mine",
       [](LookFixture& f) {
         f.write("base/Skin/Mine/Skin.qss", "QWidget {}");
         // A well-formed son file whose root tag is "Stripple" rather than "Palette".
         f.write("base/Skin/Mine/Palette.son", "LarimeSon 1\n\"Stripple\"\nend\n");
       }},
      {"style sheet over the limit", "Skin/Mine",
       [](LookFixture& f) {
         // One byte over kMaxStyleSheetBytes is enough to refuse the skin.
         f.write("base/Skin/Mine/Skin.qss", QByteArray(kMaxStyleSheetBytes + 1, ' '));
         f.write("base/Skin/Mine/Palette.son", paletteBytes(kMineWindow));
       }},
      {"setting that leaves the skin root", "Skin/../Skin/Mine",
       [](LookFixture& f) { f.writeSkin("base/Skin/Mine", kMineWindow); }},
      {"setting naming another root", "Marker/Mine", [](LookFixture& f) { f.writeSkin("base/Marker/Mine", kMineWindow); }},
  };
  for (const auto& c : cases) {
    // Clears what the previous case wrote, so each case sees only its own files.
    QDir(root_ + "base/Skin/Mine").removeRecursively();
    c.make(*this);
    const AppliedSkin skin = applySkin(*app, c.setting);
    EXPECT_EQ(skin.folder, QString("Skin/Office 2007 Black")) << c.what;
    EXPECT_TRUE(skin.fellBack()) << c.what;
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), kDefaultWindow) << c.what;
    EXPECT_EQ(skin.background.size(), QSize(64, 32)) << c.what;
  }
}

// The same folder name exists under both roots; the user's copy is applied first.
TEST_F(Skins, UsersCopyWinsAndABrokenOneGivesWayToTheProgramsCopy) {
  writeSkin("base/Skin/Office 2007 Black", kDefaultWindow);
  writeSkin("base/Skin/Mine", kMineWindow);
  writeSkin("user/Skin/Mine", kUserMineWindow);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  EXPECT_EQ(applySkin(*app, "Skin/Mine").folder, QString("Skin/Mine"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), kUserMineWindow);

  // With the user's palette unreadable, the folder name stays "Skin/Mine" but the palette comes
  // from the program's copy.
  write("user/Skin/Mine/Palette.son", "LarimeSon 1\n\"Palette\"\n  \"Window\"=\"$$\"\nend\n");
  EXPECT_EQ(applySkin(*app, "Skin/Mine").folder, QString("Skin/Mine"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), kMineWindow);
}

TEST_F(Skins, WithoutAnyUsableSkinPlainFusionIsUsed) {
  writeSkin("base/Skin/Mine", kMineWindow);
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // A good skin is applied first, so the checks below show that the failed apply clears its style
  // sheet and palette.
  applySkin(*app, "Skin/Mine");

  // The default skin has a style sheet but no palette, so it cannot be used either.
  write("base/Skin/Office 2007 Black/Skin.qss", "QWidget {}");  // no palette: broken too
  const AppliedSkin skin = applySkin(*app, "Skin/Nowhere");
  EXPECT_TRUE(skin.folder.isEmpty());
  // One problem for the requested skin and one for the default.
  EXPECT_EQ(skin.problems.size(), 2);
  EXPECT_TRUE(skin.background.isNull());
  EXPECT_TRUE(app->styleSheet().isEmpty());
  ASSERT_NE(qobject_cast<LarimeStyle*>(QApplication::style()), nullptr);
  // The palette is the standard palette of the LarimeStyle now in use.
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QApplication::style()->standardPalette().color(QPalette::Window));
}

TEST_F(Skins, MissingBackgroundKeepsTheSkin) {
  writeSkin("base/Skin/Office 2007 Black", kDefaultWindow);
  // Mine is written without a background; Plain's background file does not decode as a picture.
  writeSkin("base/Skin/Mine", kMineWindow, false);
  write("base/Skin/Plain/Skin.qss", "QWidget {}");
  write("base/Skin/Plain/Palette.son", paletteBytes(kMineWindow));
  write("base/Skin/Plain/Background.jpg", "not a picture");
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // In both cases the skin is kept, not replaced by the default, and only the background is null.
  for (const char* folder : {"Skin/Mine", "Skin/Plain"}) {
    const AppliedSkin skin = applySkin(*app, folder);
    EXPECT_EQ(skin.folder, QString(folder));
    EXPECT_FALSE(skin.fellBack()) << folder;
    EXPECT_TRUE(skin.background.isNull()) << folder;
  }
}

TEST_F(Skins, ListedWithTheirDisplayNames) {
  writeSkin("base/Skin/Office 2007 Black", kDefaultWindow);
  writeSkin("user/Skin/Mine", kMineWindow);
  // A language table that gives the default skin a display name; Mine has no entry and is shown by
  // its folder's last part.
  SonTag language("Language");
  language.addChild("ManagerFolder").addChild("Skin\\Office 2007 Black", "Office 2007 Black");
  languageLoader().setSon(language);
  const QList<SkinEntry> skins = availableSkins();
  // The language table is emptied at once, so later tests don't see it.
  languageLoader().setSon(SonTag());
  // One skin comes from each root, and the list has Mine first.
  ASSERT_EQ(skins.size(), 2);
  EXPECT_EQ(skins[0].folder, QString("Skin/Mine"));
  EXPECT_EQ(skins[0].displayName, QString("Mine"));
  EXPECT_EQ(skins[1].folder, QString("Skin/Office 2007 Black"));
  EXPECT_EQ(skins[1].displayName, QString("Office Black"));
}

// ---- marker sets -----------------------------------------------------------------------------

using Markers = LookFixture;

namespace {
// Writes an enabled (white) and a disabled (gray) side×side picture for each marker picture, and
// one stipple file per marker stipple whose first colour is dash, so the set a stipple came from
// shows in colors.first().
void writeMarkerSet(LookFixture& f, const QString& folder, int side, std::uint32_t dash) {
  for (int i = 0; i < look::kMarkerPictureCount; ++i)
    for (bool enabled : {true, false})
      f.write(folder + "/" + look::markerPictureFile(look::MarkerPicture(i), enabled),
              encoded(filled(side, side, enabled ? Qt::white : Qt::gray), "PNG"));
  for (int i = 0; i < look::kMarkerStippleCount; ++i) {
    SonTag root("Stripple");
    writeStippleTags(StipplePattern{{dash, 0xFFFFFFFF}, 1, 0}, root);
    f.write(folder + "/" + look::markerStippleFile(look::MarkerStipple(i)), serializeSon(root));
  }
}
}  // namespace

TEST_F(Markers, BrokenOrMissingFilesComeFromTheDefaultSet) {
  // Classic uses 9-pixel pictures and Mine uses 5, so a picture's size tells which set supplied
  // it.
  writeMarkerSet(*this, "base/Marker/Classic", 9, 0xFF000000);
  writeMarkerSet(*this, "base/Marker/Mine", 5, 0xFF0000FF);
  // Four defects follow: a missing file, a 300×300 picture, a file that is not a picture and a
  // stipple with a bad pattern; each shows up as one problem.
  QFile::remove(root_ + "base/Marker/Mine/Enabled/TransformLayerRotate.png");
  write("base/Marker/Mine/Disabled/TransformLayerRotate.png", encoded(filled(300, 300, Qt::red), "PNG"));
  write("base/Marker/Mine/Enabled/TransformShapePoint.png", "broken");
  write("base/Marker/Mine/TransformShapeStipple.son", "LarimeSon 1\n\"Stripple\"\n  \"Pattern\"=\"x\"\nend\n");

  const MarkerSet set = MarkerSet::load("Marker\\Mine");
  EXPECT_EQ(set.folder(), QString("Marker/Mine"));
  using M = look::MarkerPicture;
  EXPECT_EQ(set.picture(M::TransformLayerCornerTL, true).size(), QSize(5, 5));
  // Files that are intact still come from Mine, disabled ones included.
  EXPECT_EQ(set.picture(M::TransformLayerCornerTL, false).pixel(0, 0), QColor(Qt::gray).rgb());
  EXPECT_EQ(set.picture(M::TransformLayerRotate, true).size(), QSize(9, 9));   // missing
  EXPECT_EQ(set.picture(M::TransformLayerRotate, false).size(), QSize(9, 9));  // too large
  EXPECT_EQ(set.picture(M::TransformShapePoint, true).size(), QSize(9, 9));    // not a picture
  // The layer stipple is intact in Mine; the shape stipple is taken from Classic.
  EXPECT_EQ(set.stipple(look::MarkerStipple::TransformLayer).colors.first(), 0xFF0000FFu);
  EXPECT_EQ(set.stipple(look::MarkerStipple::TransformShape).colors.first(), 0xFF000000u);
  EXPECT_EQ(set.problems().size(), 4);
}

TEST_F(Markers, UnusableSettingOrEmptyRootsNeverCrash) {
  writeMarkerSet(*this, "base/Marker/Classic", 9, 0xFF000000);
  // A setting that leaves the Marker root is replaced by Marker/Classic and counts as one problem.
  const MarkerSet outside = MarkerSet::load("Marker/../../etc");
  EXPECT_EQ(outside.folder(), QString("Marker/Classic"));
  EXPECT_EQ(outside.picture(look::MarkerPicture::TransformLayerSideT, true).size(), QSize(9, 9));
  EXPECT_EQ(outside.problems().size(), 1);

  // With no marker set on disk at all, the load yields null pictures and empty stipples instead of
  // failing.
  QDir(root_ + "base/Marker").removeRecursively();
  const MarkerSet nothing = MarkerSet::load("Marker/Classic");
  EXPECT_TRUE(nothing.picture(look::MarkerPicture::TransformLayerSideT, true).isNull());
  EXPECT_TRUE(nothing.stipple(look::MarkerStipple::TransformLayer).colors.isEmpty());
  EXPECT_FALSE(nothing.problems().isEmpty());
}

// ---- cursor sets -----------------------------------------------------------------------------

using Cursors = LookFixture;

TEST_F(Cursors, HotSpotsComeFromTheFileAtTheScreensDensity) {
  // One cursor file holding a 32-pixel image with hot spot (3, 5) and a 64-pixel image with hot
  // spot (10, 12), copied to every transform cursor's file.
  const QByteArray mine = encodeCursor({{filled(32, 32, Qt::black), QPoint(3, 5)}, {filled(64, 64, Qt::black), QPoint(10, 12)}});
  for (int i = 0; i < look::kTransformCursorCount; ++i)
    write("base/Cursor/Mine/" + look::transformCursorFile(look::TransformCursor(i)), mine);

  // At density 1 the 32-pixel image is chosen and its hot spot is used unchanged.
  const CursorSet normal = CursorSet::load("Cursor\\Mine", 1);
  EXPECT_TRUE(normal.problems().isEmpty());
  const QCursor& move = normal.cursor(look::TransformCursor::Move);
  EXPECT_EQ(move.shape(), Qt::BitmapCursor);
  EXPECT_EQ(move.hotSpot(), QPoint(3, 5));
  EXPECT_EQ(move.pixmap().width(), 32);

  // At density 2 the 64-pixel image is chosen with a pixel ratio of 2, so the hot spot (10, 12)
  // becomes (5, 6).
  const CursorSet dense = CursorSet::load("Cursor/Mine", 2);
  const QCursor& big = dense.cursor(look::TransformCursor::SideEW);
  EXPECT_EQ(big.pixmap().width(), 64);
  EXPECT_DOUBLE_EQ(big.pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(big.hotSpot(), QPoint(5, 6));  // in device-independent pixels
}

TEST_F(Cursors, BrokenFilesComeFromTheDefaultSetThenFromTheSystem) {
  const QByteArray standard = encodeCursor({{filled(32, 32, Qt::black), QPoint(16, 16)}});
  // Only Move exists in the default set; Mine has a Move file cut to 30 bytes and a 2 MiB Rotate
  // file of filler.
  write("base/Cursor/Standart/TransformMove.cur", standard);
  write("base/Cursor/Mine/TransformMove.cur", standard.left(30));  // cut short
  write("base/Cursor/Mine/TransformRotate.cur", QByteArray(2 * 1024 * 1024, 'x'));

  const CursorSet set = CursorSet::load("Cursor/Mine");
  // The broken Move of Mine is replaced by the default set's Move, with its hot spot (16, 16).
  EXPECT_EQ(set.cursor(look::TransformCursor::Move).shape(), Qt::BitmapCursor);
  EXPECT_EQ(set.cursor(look::TransformCursor::Move).hotSpot(), QPoint(16, 16));
  for (int i = 1; i < look::kTransformCursorCount; ++i) {
    const auto which = look::TransformCursor(i);
    // Cursors found in neither set use the shape CursorSet::standInShape gives for them.
    EXPECT_EQ(set.cursor(which).shape(), CursorSet::standInShape(which)) << i;
  }
  EXPECT_FALSE(set.problems().isEmpty());
}

// ---- icon sets -------------------------------------------------------------------------------

using Icons = LookFixture;

TEST_F(Icons, MissingOrMisSizedPicturesComeFromTheDefaultSet) {
  const QString standard = "base/Icon/Standart/";
  for (look::CommandIcon c : {look::CommandIcon::New, look::CommandIcon::Open}) {
    // The default set gets a 24- and a 48-pixel blue picture for both New and Open.
    write(standard + look::commandIconFile(c, false), encoded(filled(24, 24, Qt::blue), "PNG"));
    write(standard + look::commandIconFile(c, true), encoded(filled(48, 48, Qt::blue), "PNG"));
  }
  // The user's Mine set has a red New at 24×24 and a red Open at 30×30, which is the wrong size
  // for the 24 slot.
  write("user/Icon/Mine/24/New.png", encoded(filled(24, 24, Qt::red), "PNG"));
  write("user/Icon/Mine/24/Open.png", encoded(filled(30, 30, Qt::red), "PNG"));

  const IconSet set("Icon\\Mine");
  const QIcon icon = set.icon(look::CommandIcon::New);
  EXPECT_EQ(icon.pixmap(QSize(24, 24)).toImage().pixel(5, 5), QColor(Qt::red).rgb());
  // The icon combines sizes from both sets: red 24 from Mine and blue 48 from the default set.
  EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixel(5, 5), QColor(Qt::blue).rgb());
  // The mis-sized Open is dropped in favour of the default set's blue one.
  EXPECT_EQ(set.icon(look::CommandIcon::Open).pixmap(QSize(24, 24)).toImage().pixel(5, 5), QColor(Qt::blue).rgb());
  // With no Print picture in either set, the icon is null.
  EXPECT_TRUE(set.icon(look::CommandIcon::Print).isNull());
  // A path outside the Icon root falls back to "Icon/Standart".
  EXPECT_EQ(IconSet("/etc").folder(), QString("Icon/Standart"));
}
