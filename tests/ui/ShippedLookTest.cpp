// The look that datagen ships: every file of every skin, icon, marker and cursor set exists, loads
// through the program's loaders without a fallback, and has the sizes the drawing code expects.
#include "base/CursorFile.h"
#include "base/LangTable.h"
#include "base/LookFiles.h"
#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "base/ZebLang.h"
#include "ui/shell/CursorSet.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/MarkerSet.h"
#include "ui/shell/Skins.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace larime;
using namespace larime::ui;

namespace {

// Takes the folder from the LARIME_DATA_DIR environment variable, or else from the Data folder
// beside the executable's parent folder. It returns the canonical path with a trailing slash, so
// callers can append names directly. When that path is not a directory it returns an empty string,
// and SetUp takes that as the signal to skip.
QString shippedDataDir() {
  QString data = qEnvironmentVariable("LARIME_DATA_DIR");
  if (data.isEmpty()) data = QCoreApplication::applicationDirPath() + "/../Data";
  return QFileInfo(data).isDir() ? QFileInfo(data).canonicalFilePath() + '/' : QString();
}

// The shipped Data folder as the only resource root, with its language file.
class ShippedLook : public ::testing::Test {
 protected:
  // The folder manager is process-wide, so its state is copied before the roots are replaced and
  // copied back in TearDown. GTEST_SKIP leaves SetUp early, before the copy is taken.
  void SetUp() override {
    data_ = shippedDataDir();
    if (data_.isEmpty()) GTEST_SKIP() << "the Data folder has not been generated";
    saved_ = managerFolder();
    managerFolder().clearRoots();
    managerFolder().addBase(data_);
    ASSERT_TRUE(languageLoader().LoadSon(data_ + kDefaultLanguageFolder + "/Language.son"));
  }
  void TearDown() override {
    // After a skip, saved_ was never filled and the language was never loaded, so there is nothing
    // to put back.
    if (data_.isEmpty()) return;
    managerFolder() = saved_;
    // Resets the language loader to an empty tag so later tests do not see the shipped language.
    languageLoader().setSon(SonTag());
  }

  QString data_;
  TManagerFolder saved_;
};

// Counts only pixels with alpha above 128, so faint antialiased edges count as empty. A 24 x 24
// picture has 576 pixels in all.
int opaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 128;
  return count;
}

// Weighted sum of the 0..255 channels; the weights add up to 1, so black gives 0, white gives 255
// and green counts most.
double lightness(const QColor& c) { return 0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue(); }

// Style sheet problems are only reported as warnings, when widgets are polished.
QStringList g_styleSheetWarnings;
// Installed only while a skin is applied and painted. Messages not about style sheets are dropped
// rather than printed.
void collectWarnings(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.contains(QLatin1String("style sheet"), Qt::CaseInsensitive) ||
      message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
    g_styleSheetWarnings << message;
}

// Builds one of each common control kind, with Cyrillic captions, and renders it offscreen with
// grab(). Rendering polishes every widget, and polishing is when the skin's style sheet rules are
// matched and problems are warned about. The window owns all the widgets, so they are destroyed on
// return.
void paintControls() {
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("Файл"))->addAction(QStringLiteral("Выход"));
  window.addToolBar(QStringLiteral("bar"))->addAction(QStringLiteral("Новый"));
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  auto* tabs = new QTabWidget;
  tabs->addTab(new QPushButton(QStringLiteral("ОК")), QStringLiteral("Страница"));
  layout->addWidget(tabs);
  layout->addWidget(new QCheckBox(QStringLiteral("Фикс. пропорции")));
  layout->addWidget(new QComboBox);
  layout->addWidget(new QSlider(Qt::Horizontal));
  layout->addWidget(new QScrollBar(Qt::Vertical));
  layout->addWidget(new QProgressBar);
  window.setCentralWidget(central);
  window.statusBar()->addWidget(new QLabel(QStringLiteral("Слои:")));
  window.resize(500, 400);
  window.grab();
}

}  // namespace

TEST_F(ShippedLook, EverySkinLoadsAppliesCleanlyAndReads) {
  const QList<SkinEntry> skins = availableSkins();
  QStringList folders;
  for (const SkinEntry& s : skins) folders << s.folder + "=" + s.displayName;
  EXPECT_EQ(folders, QStringList({"Skin/Office 2007 Black=Office Black", "Skin/Office 2007 Blue=Office Blue",
                                  "Skin/Office 2007 Silver=Office Silver"}));
  // applySkin needs a QApplication; the cast yields null when the test runs under a bare
  // QCoreApplication.
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);

  for (const SkinEntry& entry : skins) {
    SCOPED_TRACE(entry.folder.toStdString());
    SkinData skin;
    QString error;
    ASSERT_TRUE(loadSkin(entry.folder, &skin, &error)) << error.toStdString();
    EXPECT_EQ(skin.background.size(), QSize(512, 512));
    EXPECT_TRUE(skin.backgroundProblem.isEmpty());

    // Text must stand out from what it is written on, in every group that shows text.
    const QPalette& p = skin.palette;
    // Each pair is a text role and the role it is drawn on. For example, white text (255) on a
    // window of lightness 150 differs by 105 and passes the threshold of 90.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button}, {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase}};
    for (const auto& [text, ground] : pairs)
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        EXPECT_GT(std::abs(lightness(p.color(group, text)) - lightness(p.color(group, ground))), 90)
            << int(group) << " " << int(text);
    // Disabled text is visible but quieter than normal text.
    const double normal = std::abs(lightness(p.color(QPalette::Active, QPalette::WindowText)) - lightness(p.color(QPalette::Window)));
    const double disabled =
        std::abs(lightness(p.color(QPalette::Disabled, QPalette::WindowText)) - lightness(p.color(QPalette::Window)));
    // The disabled text must differ from the window by more than 25 but by less than the normal
    // text does.
    EXPECT_GT(disabled, 25);
    EXPECT_LT(disabled, normal);

    // The handler covers only applySkin and paintControls, so each skin's warnings are collected
    // on their own; the previous handler is restored before the results are checked.
    g_styleSheetWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    const AppliedSkin applied = applySkin(*app, entry.folder);
    paintControls();
    qInstallMessageHandler(previous);
    EXPECT_EQ(applied.folder, entry.folder);
    EXPECT_FALSE(applied.fellBack()) << applied.problems.join("; ").toStdString();
    EXPECT_TRUE(g_styleSheetWarnings.isEmpty()) << g_styleSheetWarnings.join("\n").toStdString();
  }
  // The default skin is the dark one.
  SkinData dark;
  // loadSkin is called here without an error string.
  ASSERT_TRUE(loadSkin(look::kDefaultSkin, &dark));
  EXPECT_LT(lightness(dark.palette.color(QPalette::Window)), 80);
}

TEST_F(ShippedLook, MarkerSetsHaveEveryPictureAndPattern) {
  // The marker folders are listed in name order, and there must be exactly these two.
  EXPECT_EQ(listLookFolders(look::kMarkerRoot), QStringList({"Marker/Classic", "Marker/Modern"}));
  QString name;
  // The language file must hold a display name for the Modern marker folder.
  EXPECT_TRUE(languageLoader().LoadValue("ManagerFolder", "Marker\\Modern", name));

  for (const QString& folder : listLookFolders(look::kMarkerRoot)) {
    SCOPED_TRACE(folder.toStdString());
    const MarkerSet set = MarkerSet::load(folder);
    EXPECT_TRUE(set.problems().isEmpty()) << set.problems().join("\n").toStdString();
    for (int i = 0; i < look::kMarkerPictureCount; ++i) {
      const auto which = look::MarkerPicture(i);
      SCOPED_TRACE(look::markerPictureName(which).toStdString());
      const QImage& enabled = set.picture(which, true);
      const QImage& disabled = set.picture(which, false);
      ASSERT_FALSE(enabled.isNull());
      ASSERT_FALSE(disabled.isNull());
      EXPECT_EQ(enabled.size(), disabled.size());
      // Odd sides put the handle's point on a pixel centre; the hit square is twice the picture.
      EXPECT_EQ(enabled.width() % 2, 1);
      EXPECT_EQ(enabled.height() % 2, 1);
      // Sides stay between 5 and 31 pixels, so a hit square twice the picture is at most 62 wide.
      EXPECT_LE(std::max(enabled.width(), enabled.height()), 31);
      EXPECT_GE(std::min(enabled.width(), enabled.height()), 5);
      // Both states need a visible drawing of more than 8 opaque pixels, and the two states must
      // differ.
      EXPECT_GT(opaquePixels(enabled), 8);
      EXPECT_GT(opaquePixels(disabled), 8);
      EXPECT_NE(enabled, disabled);
      // The top-left pixel is transparent in both states or in neither.
      EXPECT_EQ(qAlpha(enabled.pixel(0, 0)) == 0, qAlpha(disabled.pixel(0, 0)) == 0);
    }
    // Each stipple needs at least two colours to alternate and a positive step, so that a dashed
    // line advances.
    for (int i = 0; i < look::kMarkerStippleCount; ++i) {
      const StipplePattern& pattern = set.stipple(look::MarkerStipple(i));
      EXPECT_GE(pattern.colors.size(), 2) << i;
      EXPECT_GT(pattern.step, 0) << i;
    }
  }
}

TEST_F(ShippedLook, CursorsHaveBothSizesWithTheHotSpotOnTheirCentre) {
  const QStringList folders = lookFolderCandidates(look::kDefaultCursorSet);
  // The default cursor set must resolve to exactly one folder.
  ASSERT_EQ(folders.size(), 1);
  for (int i = 0; i < look::kTransformCursorCount; ++i) {
    const QString file = look::transformCursorFile(look::TransformCursor(i));
    SCOPED_TRACE(file.toStdString());
    QList<CursorImage> pictures;
    QString error;
    ASSERT_TRUE(readCursorFile(folders.first() + file, &pictures, &error)) << error.toStdString();
    ASSERT_EQ(pictures.size(), 2);
    for (const CursorImage& c : pictures) {
      const int size = c.image.width();
      EXPECT_TRUE(size == look::kCursorSize || size == look::kCursorSizeLarge);
      EXPECT_EQ(c.image.height(), size);
      // The hot spot is the integer centre, for example (16, 16) in a 32-pixel picture.
      EXPECT_EQ(c.hotspot, QPoint(size / 2, size / 2));
      // A centre pixel with alpha above zero means the click point is on the drawn shape.
      EXPECT_GT(qAlpha(c.image.pixel(c.hotspot)), 0) << "the hot spot lies on the drawing";
    }
    EXPECT_NE(pictures[0].image.width(), pictures[1].image.width());
  }
  const CursorSet set = CursorSet::load(look::kDefaultCursorSet);
  EXPECT_TRUE(set.problems().isEmpty()) << set.problems().join("\n").toStdString();
  // The loaded set builds a bitmap cursor rather than falling back to a standard shape.
  EXPECT_EQ(set.cursor(look::TransformCursor::Rotate).shape(), Qt::BitmapCursor);
  EXPECT_EQ(set.cursor(look::TransformCursor::Rotate).hotSpot(), QPoint(16, 16));
}

TEST_F(ShippedLook, EveryCommandHasItsIconAtBothSizes) {
  const QStringList folders = lookFolderCandidates(look::kDefaultIconSet);
  // Only one icon folder may match, so the files checked directly are the same ones the IconSet
  // loads.
  ASSERT_EQ(folders.size(), 1);
  const IconSet set(look::kDefaultIconSet);
  for (int i = 0; i < look::kCommandIconCount; ++i) {
    const auto which = look::CommandIcon(i);
    SCOPED_TRACE(look::commandIconName(which).toStdString());
    for (bool large : {false, true}) {
      const int size = large ? look::kIconSizeLarge : look::kIconSize;
      const QImage image(folders.first() + look::commandIconFile(which, large));
      ASSERT_EQ(image.size(), QSize(size, size));
      EXPECT_TRUE(image.hasAlphaChannel());
      // For a 24-pixel icon, more than 72 and fewer than 576 of its pixels must be opaque.
      EXPECT_GT(opaquePixels(image), size * size / 8) << "a picture, not an empty square";
      EXPECT_LT(opaquePixels(image), size * size) << "a shape, not a filled square";
    }
    const QIcon icon = set.icon(which);
    // The icon built by the set offers exactly the two sizes, small first.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(24, 24), QSize(48, 48)}));
  }
}
