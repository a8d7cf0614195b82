// The document side of the text panels: edits as one undo step, the size indicator, the add
// button's rule, styles applied from the grid, and the user's style file.
#include <gtest/gtest.h>

#include "base/ManagerFolder.h"
#include "engine/EngineFixture.h"
#include "engine/TextCollection.h"
#include "engine/layers/TextLayer.h"
#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/TextProperties.h"
#include "panels/TextStyleCatalog.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using namespace larime;
using namespace larime::panels;

namespace {

// Each test starts with an active page holding one text layer reading "Привет". TearDown clears
// the history before the base fixture tears the engine down.
class TextPanelsTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    page = addPage();
    project->SetActivePage(page);
    TGR32_HistoryChange change(&history());
    layer = AddTextLayer(*page, QStringLiteral("Привет"));
  }
  void TearDown() override {
    history().Clear();
    EngineTest::TearDown();
  }
  TGR32_CorePage* page = nullptr;
  TGR32_TextLayer* layer = nullptr;
};

}  // namespace

TEST_F(TextPanelsTest, DialogEditsAreOneUndoStepOnOkAndNoneOnCancel) {
  // Clears what SetUp left in the history, so the count at the end holds only what the two
  // sessions add.
  history().Clear();
  const QString before = layer->Text().FontName();
  // The same five edits run twice, first cancelled and then accepted, in one test, so the note
  // count covers both passes.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    PanelEditSession session(&history());
    TextPropertyEditor editor(*layer);
    auto timer = std::make_unique<larime::test::FakePanelTimer>();
    // With a fake timer nothing fires on its own; FlushAll runs the pending changes at once, each
    // posted under its own key.
    ChangeScheduler scheduler(ApplyPolicy::Debounced, 500, std::move(timer));
    scheduler.Post("font", [&] { editor.SetFontName(QStringLiteral("Times New Roman")); });
    scheduler.Post("fill", [&] { editor.SetFillMode(tfmSolid); });
    scheduler.Post("contour", [&] { editor.SetContourWidth(30); });
    scheduler.Post("shadow", [&] { editor.SetShadowEnable(true); });
    scheduler.Post("text", [&] { editor.SetText(QStringLiteral("Две\nстроки")); });
    scheduler.FlushAll();
    EXPECT_EQ(layer->Text().FontName(), QStringLiteral("Times New Roman"));
    // A contour width of 30 given to the editor is stored on the text as 3.
    EXPECT_FLOAT_EQ(layer->Text().ContureLength(), 3);
    EXPECT_EQ(layer->Text().Lines().size(), 2);
    // Finish(false) undoes every edit of the session; Finish(true) keeps them as one history step.
    session.Finish(ok);
    if (!ok) {
      EXPECT_EQ(layer->Text().FontName(), before) << "Cancel takes everything back";
      EXPECT_EQ(layer->Text().Text(), QStringLiteral("Привет"));
      EXPECT_FALSE(layer->Shadow().Enable());
    }
  }
  // One note in all: the cancelled pass leaves none behind.
  EXPECT_EQ(history().NoteCount(), 1);
  history().Undo();
  EXPECT_EQ(layer->Text().FontName(), before);
  // Gradient fill is the layer's starting fill; undoing the single step brings it back together
  // with the font and text.
  EXPECT_EQ(layer->Text().FillMode(), tfmGradient);
  EXPECT_EQ(layer->Text().Text(), QStringLiteral("Привет"));
}

// The indicator is the absolute layer height divided by 3.5 (times 14/49): a height of 245 shows
// 70.
TEST_F(TextPanelsTest, TheSizeIndicatorFollowsTheLayerHeight) {
  layer->SetLocation({0, 0, 300, 245});
  EXPECT_EQ(TextSizeIndicator(*layer), 70);
  // Top and bottom swapped give a height of -245; the indicator uses its absolute value.
  layer->SetLocation({0, 245, 300, 0});
  EXPECT_EQ(TextSizeIndicator(*layer), 70) << "a mirrored layer shows its unmirrored size";

  // At the text's natural height, 35 halves it.
  layer->UpdateLocation(1);
  // UpdateLocation(1) first sets the layer to the text's natural height, the base for the size
  // change below.
  const float natural = std::abs(layer->Location().height());
  TextPropertyEditor editor(*layer);
  const int shown = TextSizeIndicator(*layer);
  editor.SetSize(shown / 2);
  // The expected height is the requested size times 3.5, whatever the natural height is. For
  // example, SetSize(35) gives a height of 122.5.
  EXPECT_NEAR(std::abs(layer->Location().height()), natural * float(shown / 2) / (natural * 14 / 49), 0.5);
  EXPECT_EQ(TextSizeIndicator(*layer), shown / 2);
  editor.SetSize(1000);
  // Sizes above the top of the range are clamped, so 1000 shows as kSizeMax.
  EXPECT_EQ(TextSizeIndicator(*layer), kSizeMax) << "clamped to 100";

  layer->SetLocation({10, 10, 100, 10});
  const TFloatRect flat = layer->Location();
  editor.SetSize(50);
  EXPECT_EQ(layer->Location(), flat) << "a layer of no height is left alone";
}

// A memo can be added only if it holds a character other than spaces, tabs and line breaks.
TEST(TextMemo, OnlyAMemoWithSomethingToShowCanBeAdded) {
  const struct {
    const char* memo;
    bool addable;
  } cases[] = {{"", false}, {" ", false}, {"   \n \n", false}, {"\t", false}, {"Текст", true}, {" \nа", true}};
  for (const auto& c : cases) EXPECT_EQ(TextCanBeAdded(QString::fromUtf8(c.memo)), c.addable) << c.memo;
  // Each line is cut to 128 characters: the 200-character first line shrinks and the second line
  // is kept as it is.
  EXPECT_EQ(TextCutToLineLimit(QString(200, u'x') + "\nab"), QString(128, u'x') + "\nab");
}

// ApplyStyle moves a style's shadow onto the layer's own shadow object, and a style with no shadow
// turns that shadow off. ShowsStyle tells whether the layer's look matches a given style.
TEST_F(TextPanelsTest, AStyleWithoutShadowSwitchesTheLayersShadowOff) {
  layer->Shadow().SetEnable(true);
  TGR32_Text withShadow, without;
  withShadow.SetFillMode(tfmSolid);
  // EnsureShadow creates the style's shadow if it has none, so Shadow() below is not null.
  withShadow.EnsureShadow().SetColor(0xFF102030u);
  withShadow.Shadow()->SetEnable(true);
  TextPropertyEditor editor(*layer);
  const float height = std::abs(layer->Location().height());
  editor.ApplyStyle(withShadow);
  EXPECT_NEAR(std::abs(layer->Location().height()), height, height * 0.1) << "the layer keeps its size";
  EXPECT_TRUE(layer->Shadow().Enable());
  EXPECT_EQ(layer->Shadow().Color(), 0xFF102030u);
  EXPECT_EQ(layer->Text().Shadow(), nullptr) << "the layer draws with its own shadow";
  EXPECT_TRUE(editor.ShowsStyle(withShadow));
  EXPECT_EQ(layer->Text().Text(), QStringLiteral("Привет"));
  // A default-built TGR32_Text carries no shadow.
  editor.ApplyStyle(without);
  EXPECT_FALSE(layer->Shadow().Enable());
  EXPECT_TRUE(editor.ShowsStyle(without));
  EXPECT_FALSE(editor.ShowsStyle(withShadow));
}

TEST_F(TextPanelsTest, SavingAStyleAddsItToTheUsersFileAndLeavesTheLayerAlone) {
  const QString root = larime::test::sandboxDir() + "/text-styles";
  TManagerFolder folders;
  folders.addBase(root + "/program/");
  folders.addAdvance(root + "/user/");
  const QString userFile = UserTextStyleFile(folders);
  // The user style file sits under the user ("advance") root, at Text/Text.son.
  EXPECT_EQ(userFile, root + "/user/Text/Text.son");

  layer->Shadow().SetEnable(true);
  layer->Text().SetFillSolid(0xFF00FF00u);
  QString error;
  ASSERT_TRUE(SaveLayerStyle(*layer, userFile, &error)) << error.toStdString();
  // Saving twice adds two identical user styles. Together with the one program style below, that
  // gives the count of 3.
  ASSERT_TRUE(SaveLayerStyle(*layer, userFile, &error)) << error.toStdString();
  EXPECT_EQ(layer->Text().Shadow(), nullptr) << "no temporary shadow stays on the layer's text";

  // A program style beside it: both show, only the user's may be deleted.
  TGR32_TextCollection program;
  // One default style in the program's file, written next to the user's.
  program.Add(TGR32_Text());
  QDir().mkpath(root + "/program/Text");
  ASSERT_TRUE(program.SaveSon(root + "/program/Text/Text.son"));
  TGR32_TextCollection all;
  LoadTextStyleCatalog(folders, all);
  ASSERT_EQ(all.Count(), 3);
  // Source tells which file a style came from; IsUserTextStyle checks it against the user root.
  EXPECT_FALSE(IsUserTextStyle(folders, all.Source(0))) << "the program's come first";
  EXPECT_TRUE(IsUserTextStyle(folders, all.Source(1)));
  EXPECT_NE(all[1].Shadow(), nullptr) << "the layer's shadow travels with the style";
  EXPECT_EQ(all[1].FillSolid(), 0xFF00FF00u);

  // Removes the style at index 1, the first user copy, from the user file; the program style and
  // the second copy remain.
  ASSERT_TRUE(RemoveUserTextStyles(all, {1}, userFile));
  LoadTextStyleCatalog(folders, all);
  EXPECT_EQ(all.Count(), 2);

  // A user file that exists but cannot be read is not overwritten: its styles would be lost.
  QFile broken(userFile);
  // Replaces the user file with bytes that cannot be parsed as a style collection.
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
  broken.write("not a style file");
  broken.close();
  EXPECT_FALSE(SaveLayerStyle(*layer, userFile, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile check(userFile);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray("not a style file"));
}

// Loads the styles shipped in the folder named by LARIME_DATA_DIR, expects at least 24 of them,
// and renders each on a 160 x 60 sample.
TEST(TextStylePreview, EveryShippedStyleDrawsItsSample) {
  TGR32_TextCollection styles;
  ASSERT_TRUE(styles.LoadSon(QString::fromLocal8Bit(qgetenv("LARIME_DATA_DIR")) + "/Text/Text.son", true));
  EXPECT_GE(styles.Count(), 24);
  for (int i = 0; i < styles.Count(); ++i) {
    const QImage preview = RenderTextStylePreview(styles[i], QSize(160, 60), QStringLiteral("Текст"));
    int inked = 0;
    for (int y = 0; y < preview.height(); ++y)
      for (int x = 0; x < preview.width(); ++x) inked += qAlpha(preview.pixel(x, y)) > 128;
    EXPECT_GT(inked, 300) << "style " << i;
  }
}
