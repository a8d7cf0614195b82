// The page commands, the page strip and the zoom of the main window, offscreen, with the delete
// question answered by a fake.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <deque>

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "engine/EngineTexts.h"
#include "engine/Layer.h"
#include "engine/Project.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/main/ZoomController.h"
#include "ui/main/ZoomSteps.h"
#include "ui/pages/PageCommands.h"
#include "ui/pages/PageStrip.h"
#include "ui/pages/PageThumbnailList.h"
#include "ui/shell/Prompts.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

// Records the questions and answers them from a queue (No when it runs out).
class QuestionPrompts : public CancellingPrompts {
 public:
  std::deque<QMessageBox::StandardButton> answers;
  QStringList asked;
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    asked << text;
    if (answers.empty()) return QMessageBox::No;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

class PageCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    folders.emplace();
    QFile::remove(TWLarimeMain::RecentProjectsFile());
    window = std::make_unique<TWLarimeMain>();
    auto fake = std::make_unique<QuestionPrompts>();
    prompts = fake.get();
    window->SetPrompts(std::move(fake));
    window->show();
    window->DoCreateProject(ptNormal);
    // Captions by history name would be unreadable: pages are named A, B, C, ... unrecorded.
    name(project().ActivePage(), "A");
  }
  void TearDown() override {
    window.reset();
    folders.reset();
  }

  TGR32_CoreProject& project() const { return window->Project(); }
  TGR32_PageCollection& pages() const { return project().Pages(); }
  PageThumbnailList& strip() const { return window->PanelPreviewContainer().Thumbnails(); }
  void name(TGR32_CorePage* page, const QString& caption) {
    TGR32_HistorySuspend quiet(project().History());
    page->SetCaption(caption);
  }
  // Blank pages B, C, ... after A; the last one is active.
  void addPages(int count) {
    for (int i = 0; i < count; ++i) {
      window->DoCreateNewPage(cnpmBlank);
      name(project().ActivePage(), QString(QChar('A' + pages().GetActivePagesCount() - 1)));
    }
  }
  QStringList order() const {
    QStringList o;
    for (int i = 0; i < pages().GetActivePagesCount(); ++i) o << pages().ActivePage(i)->Caption();
    return o;
  }
  // The pages the thumbnails stand for, top to bottom, and their captions.
  QStringList stripOrder() const {
    QStringList o;
    for (int i = 0; i < strip().count(); ++i)
      o << pages().PageByHistoryName(strip().item(i)->data(PageThumbnailList::kPageRole).toString())->Caption();
    return o;
  }
  QStringList stripCaptions() const {
    QStringList o;
    for (int i = 0; i < strip().count(); ++i) o << strip().item(i)->text();
    return o;
  }
  QString active() const { return project().ActivePage() ? project().ActivePage()->Caption() : QString(); }
  void activate(int activeIndex) { project().SetActivePage(pages().ActivePage(activeIndex)); }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<TWLarimeMain> window;
  QuestionPrompts* prompts = nullptr;
};

}  // namespace

TEST_F(PageCommands, DeletingTheOnlyPageAsksNothingAndDoesNothing) {
  window->DoDeletePage();
  EXPECT_TRUE(prompts->asked.isEmpty());
  EXPECT_EQ(order(), QStringList{"A"});
  EXPECT_EQ(active(), "A");
  EXPECT_FALSE(window->PanelPreviewContainer().WButtonPreviewPanelDeletePage()->isEnabled());
  EXPECT_FALSE(window->PanelPreviewContainer().DeleteAction()->isEnabled());
}

TEST_F(PageCommands, DeletingAPageAsksAndShowsThePageBeforeIt) {
  addPages(3);  // A B C D
  struct Case {
    int deleted;
    QString shownNext;
    QStringList left;
  } cases[] = {
      {0, "D", {"B", "C", "D"}},  // the first page: the search wraps to the last
      {2, "B", {"A", "B", "D"}},  // a middle page: the one before it
      {3, "C", {"A", "B", "C"}},  // the last page
  };
  for (const Case& c : cases) {
    activate(c.deleted);
    prompts->asked.clear();
    prompts->answers = {QMessageBox::No};
    window->DoDeletePage();
    EXPECT_EQ(prompts->asked, QStringList{texts().get(Text::LANG_DELETE_PAGE)});
    EXPECT_EQ(order().size(), 4) << "No keeps the page";

    prompts->answers = {QMessageBox::Yes};
    window->DoDeletePage();
    EXPECT_EQ(active(), c.shownNext) << c.deleted;
    EXPECT_EQ(order(), c.left) << c.deleted;
    EXPECT_EQ(stripOrder(), c.left) << c.deleted;
    EXPECT_EQ(strip().currentRow(), pages().GetActivePageActiveIndex());

    // One undo brings the page back and shows it again.
    project().Undo();
    EXPECT_EQ(order(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(active(), pages().ActivePage(c.deleted)->Caption());
  }
}

TEST_F(PageCommands, ACopiedBackgroundHasTheFormatAndBackgroundButNoLayersAndUndoesInOneStep) {
  TGR32_CorePage* source = project().ActivePage();
  source->PageFormat().SetWidth(1200);
  source->PageFormat().SetHeight(500);
  source->SetFillType(pftGradient);
  source->SetFillSolidColor(0xFF336699u);
  source->SetFillPictureGrayScaleFilterValue(true);
  source->SetContureEnable(true);
  source->SetContureColor(0xFFAA0000u);
  source->SetContureSize({5, 6, 7, 8});
  source->Frame().SetSize(9);
  {
    TGR32_HistoryChange change(project().History());
    source->Layers().Add<TGR32_CoreLayer>()->SetLocation({10, 10, 100, 80});
  }
  const int steps = project().History()->Index();

  window->DoCreateNewPage(cnpmCopyBackground);
  TGR32_CorePage* copy = project().ActivePage();
  ASSERT_NE(copy, source);
  EXPECT_EQ(pages().GetActivePagesCount(), 2);
  EXPECT_TRUE(copy->PageFormat().isEqual(source->PageFormat()));
  EXPECT_EQ(copy->FillType(), pftGradient);
  EXPECT_EQ(copy->FillSolidColor(), 0xFF336699u);
  EXPECT_TRUE(copy->FillPictureGrayScaleFilterValue());
  EXPECT_TRUE(copy->ContureEnable());
  EXPECT_EQ(copy->ContureColor(), 0xFFAA0000u);
  EXPECT_EQ(copy->ContureSize(), (TIntRect{5, 6, 7, 8}));
  EXPECT_EQ(copy->Frame().Size(), 9);
  EXPECT_EQ(copy->Layers().Count(), 0);
  EXPECT_NE(copy->Caption(), source->Caption());
  EXPECT_TRUE(window->PanelPreviewContainer().Shown()) << "two pages open the strip";
  EXPECT_EQ(project().History()->Index(), steps + 1);

  project().Undo();
  EXPECT_EQ(pages().GetActivePagesCount(), 1);
  EXPECT_EQ(project().ActivePage(), source);
  EXPECT_EQ(source->Layers().Count(), 1);
  project().Redo();
  EXPECT_EQ(project().ActivePage(), copy);
  EXPECT_EQ(pages().GetActivePagesCount(), 2);
}

TEST_F(PageCommands, ACopiedPageHasTheLayersAndTheTemplateModeMakesNothing) {
  {
    TGR32_HistoryChange change(project().History());
    project().ActivePage()->Layers().Add<TGR32_CoreLayer>()->SetLocation({10, 10, 100, 80});
  }
  const int steps = project().History()->Index();
  window->DoCreateNewPage(cnpmTemplate);
  EXPECT_EQ(pages().GetActivePagesCount(), 1);
  EXPECT_EQ(project().History()->Index(), steps);

  window->DoCreateNewPage(cnpmCopyAll);
  EXPECT_EQ(order(), QStringList({"A", "A"}));  // everything, the caption too
  EXPECT_EQ(project().ActivePage()->Layers().Count(), 1);
  EXPECT_EQ(project().History()->Index(), steps + 1);
  EXPECT_EQ(stripCaptions(), QStringList({"Страница 1", "Страница 2"}));
  EXPECT_EQ(strip().currentRow(), 1);
}

TEST_F(PageCommands, MovingAndDraggingThumbnailsReordersPagesAndStrip) {
  addPages(3);  // A B C D, D active
  activate(1);
  window->DoRefreshPages();
  ASSERT_EQ(strip().currentRow(), 1);

  window->DoMoveSelectedPageDown();
  EXPECT_EQ(order(), QStringList({"A", "C", "B", "D"}));
  EXPECT_EQ(stripOrder(), order());
  EXPECT_EQ(strip().currentRow(), 2) << "the moved page stays selected";
  window->DoMoveSelectedPageUp();
  window->DoMoveSelectedPageUp();
  EXPECT_EQ(order(), QStringList({"B", "A", "C", "D"}));
  EXPECT_EQ(stripOrder(), order());
  EXPECT_EQ(stripCaptions(), QStringList({"Страница 1", "Страница 2", "Страница 3", "Страница 4"}));

  // Drag the first thumbnail below the third: a press, a move past the drag distance, a release.
  strip().scrollToTop();
  QWidget* viewport = strip().viewport();
  const QPoint from = strip().visualItemRect(strip().item(0)).center();
  const QRect third = strip().visualItemRect(strip().item(2));
  const QPoint to(third.center().x(), third.center().y() + third.height() / 4);
  ASSERT_TRUE(viewport->rect().contains(to));
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  EXPECT_EQ(active(), "B") << "the press chose the page";
  QTest::mouseMove(viewport, from + QPoint(0, 2));
  EXPECT_FALSE(strip().FPreviewDragDrop) << "within the drag distance";
  QTest::mouseMove(viewport, to);
  EXPECT_TRUE(strip().FPreviewDragDrop);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  EXPECT_FALSE(strip().FPreviewDragDrop);
  EXPECT_EQ(order(), QStringList({"A", "C", "B", "D"}));
  EXPECT_EQ(stripOrder(), order());
  EXPECT_EQ(active(), "B");

  // Undoing the drag's move puts the strip back too.
  project().Undo();
  EXPECT_EQ(order(), QStringList({"B", "A", "C", "D"}));
  EXPECT_EQ(stripOrder(), order());
}

// One Del, routed by the focus: with a layer selected, the strip's Del asks about the page and
// leaves the layer; the editor's Del deletes the layer and asks nothing.
TEST_F(PageCommands, DelInTheStripDeletesAPageButNotWhenTheEditorHasTheFocus) {
  addPages(1);
  TGR32_CoreLayer* layer = nullptr;
  {
    TGR32_HistoryChange change(project().History());
    layer = project().ActivePage()->Layers().Add<TGR32_CoreLayer>();
    layer->SetLocation({10, 10, 60, 60});
  }
  project().SelectLayer(layer, false);
  window->DoRefresh();  // the menus follow the selection, as after a click
  ASSERT_EQ(project().ActivePage()->ActiveLayer(), layer);
  window->activateWindow();
  QApplication::setActiveWindow(window.get());
  strip().setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip().hasFocus(); }, 1000));
  prompts->answers = {QMessageBox::No};
  QTest::keyClick(&strip(), Qt::Key_Delete);
  EXPECT_EQ(prompts->asked, QStringList{texts().get(Text::LANG_DELETE_PAGE)});
  EXPECT_FALSE(layer->Deleted()) << "the strip's Del is about pages";

  prompts->asked.clear();
  QWidget* view = window->findChild<QScrollArea*>("WSB")->widget();
  view->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->hasFocus(); }, 1000));
  QTest::keyClick(view, Qt::Key_Delete);
  EXPECT_TRUE(prompts->asked.isEmpty()) << "Del outside the strip is the editor's";
  EXPECT_TRUE(layer->Deleted()) << "the editor's Del deletes the selected layer";
  EXPECT_EQ(order().size(), 2);
}

// Page previews are rendered for the open strip only, after the change, and never again for a
// page whose preview is current.
TEST_F(PageCommands, PreviewsWaitForTheOpenStripAndAreNotRenderedTwice) {
  const auto edit = [&] {
    TGR32_HistoryChange change(project().History());
    TGR32_CoreLayer* layer = project().ActivePage()->Layers().Add<TGR32_CoreLayer>();
    layer->SetLocation({10, 10, 60, 60});
  };
  const auto renderView = [&] {
    project().Wait();  // a re-fit after a page command renders a moment later
    QWidget* view = window->findChild<QScrollArea*>("WSB")->widget();
    view->repaint();
    QApplication::processEvents();
  };
  // One page: the strip is closed, an edit renders the view and no preview.
  ASSERT_FALSE(window->PanelPreviewContainer().Shown());
  edit();
  renderView();
  EXPECT_FALSE(project().PreviewsPending()) << "nobody shows a preview";

  addPages(1);
  ASSERT_TRUE(window->PanelPreviewContainer().Shown());
  renderView();
  ASSERT_TRUE(project().WaitForPreviews(10000));
  EXPECT_FALSE(project().PreviewBitmap(pages().GetActivePageActiveIndex()).isNull());
  // A refresh of the strip with nothing changed: the current preview stays as it is.
  window->DoRefreshPages();
  renderView();
  EXPECT_FALSE(project().PreviewsPending()) << "the preview is current";
  // An edit: the preview follows, after the render.
  edit();
  renderView();
  EXPECT_TRUE(project().PreviewsPending());
  ASSERT_TRUE(project().WaitForPreviews(10000));
  // Closing the strip stops what waits.
  edit();
  renderView();
  window->PanelPreviewContainer().LabelOpenPreviewPanel()->click();
  EXPECT_FALSE(project().PreviewsPending());
}

TEST_F(PageCommands, HundredPercentAfterTwoHundredRestoresTheFitAndAResizeFitsAgain) {
  ZoomController& zoom = window->Zoom();
  auto* box = window->findChild<QScrollArea*>("WSB");
  const auto expectedFit = [&] {
    return zoom::FitSize(box->maximumViewportSize(), 0, ZoomController::kViewMargin);
  };
  const QSize fit = zoom.LastOptimalSize();
  EXPECT_EQ(fit, expectedFit());
  EXPECT_EQ(zoom.ViewSize(), fit);
  EXPECT_FALSE(zoom.scaleFit100Btn()->isEnabled());

  const auto shownPageWidth = [&] { return project().GetPageRect(-1).width(); };
  const int fittedPage = shownPageWidth();
  zoom.scaleComboBox()->setCurrentIndex(2);  // "200%": the page itself twice as large
  EXPECT_NEAR(shownPageWidth(), 2 * fittedPage, 2);
  EXPECT_EQ(zoom.ViewSize(), zoom::ViewSize(2, fit, QSizeF(800, 600), project().PageMargin()));
  EXPECT_TRUE(zoom.scaleFit100Btn()->isEnabled());
  zoom.scaleComboBox()->setCurrentIndex(zoom::kFitIndex);
  EXPECT_EQ(zoom.ViewSize(), fit);

  // Plus and minus walk the list and stop at its ends.
  for (int i = 0; i < 6; ++i) zoom.scalePlusBtn()->click();
  EXPECT_EQ(zoom.scaleComboBox()->currentIndex(), 0);
  EXPECT_FALSE(zoom.scalePlusBtn()->isEnabled());
  EXPECT_NEAR(shownPageWidth(), 3 * fittedPage, 3);
  zoom.scaleMinusBtn()->click();
  EXPECT_EQ(zoom.scaleComboBox()->currentText(), "250%");

  // A smaller window: a second later the fit is computed anew and the chosen step applied to it.
  zoom.scaleComboBox()->setCurrentIndex(2);
  window->resize(window->width() - 200, window->height() - 100);
  ASSERT_TRUE(QTest::qWaitFor([&] { return zoom.LastOptimalSize() != fit; }, 3000));
  EXPECT_EQ(zoom.LastOptimalSize(), expectedFit());
  EXPECT_EQ(zoom.ViewSize(), zoom::ViewSize(2, expectedFit(), QSizeF(800, 600), project().PageMargin()));
}

TEST_F(PageCommands, AnOldPlaceholderFolderInTheBackgroundNameIsReplacedUnrecorded) {
  TGR32_CorePage* page = project().ActivePage();
  {
    TGR32_HistorySuspend quiet(project().History());
    page->FillPictureFromFile().SetName("/data/lara420imebb174/Back/one.jpg");
  }
  project().SetSaved(true);
  const int steps = project().History()->Index();
  ReplaceLegacyBackgroundFolder(project());
  EXPECT_EQ(page->FillPictureFromFile().Name(), "/data/Larime/Back/one.jpg");
  EXPECT_TRUE(project().Saved());
  EXPECT_EQ(project().History()->Index(), steps);
}

TEST_F(PageCommands, TheStripOpensFromTwoPagesAndItsLabelClosesAndOpensIt) {
  PageStrip& panel = window->PanelPreviewContainer();
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(panel.width(), PageStrip::kHiddenWidth);
  addPages(1);
  EXPECT_TRUE(panel.Shown());
  EXPECT_EQ(panel.width(), PageStrip::kShownWidth);
  EXPECT_EQ(panel.LabelOpenPreviewPanel()->text(), "›\n›\n›\n›\n›");
  EXPECT_EQ(panel.LabelOpenPreviewPanel()->toolTip(), texts().get(Text::LANG_HINT_HIDE_PAGE_LIST));

  panel.LabelOpenPreviewPanel()->click();
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(panel.LabelOpenPreviewPanel()->text(), "‹\n‹\n‹\n‹\n‹");
  EXPECT_EQ(panel.LabelOpenPreviewPanel()->toolTip(), texts().get(Text::LANG_HINT_SHOW_PAGE_LIST));
  panel.LabelOpenPreviewPanel()->click();
  EXPECT_TRUE(panel.Shown());

  // Back to one page: the strip closes again.
  prompts->answers = {QMessageBox::Yes};
  window->DoDeletePage();
  EXPECT_FALSE(panel.Shown());
  EXPECT_EQ(stripCaptions(), QStringList{"Страница 1"});
}

TEST_F(PageCommands, NewPagesNeverTakeACaptionThePagesAlreadyHave) {
  // Pages read from a file keep stored numbers that may lie ahead of this run's page counter; the
  // active page is found again by its caption, so the counter steps over the numbers taken.
  const QString prefix = EngineTexts().DefaultPageCaption;
  window->DoCreateNewPage(cnpmBlank);
  const int next = active().mid(prefix.size()).toInt() + 1;
  name(pages().ActivePage(0), prefix + QString::number(next));
  name(pages().ActivePage(1), prefix + QString::number(next + 1));
  for (int i = 0; i < 3; ++i) window->DoCreateNewPage(cnpmBlank);
  QStringList captions = order();
  EXPECT_EQ(captions.size(), 5);
  EXPECT_EQ(captions.removeDuplicates(), 0) << order().join(' ').toStdString();
}
