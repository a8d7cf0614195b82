/*
 * Tests the project object against a FakeSurface that counts repaints. It covers the
 * BeginUpdate/EndUpdate counter that defers refreshing, refreshes after edits inside and outside
 * history commands, and the saved and modified flags driven by the history. It also covers
 * active-page undo, fitting the page into the control, destruction order, Clear, Assign, the
 * working folder, the class registry and the shell-settable texts. Tests that count repaints reset
 * surface.invalidations first, so repaints during setup are not counted.
 */
#include "EngineFixture.h"

#include "base/ManagerFolder.h"
#include "engine/ClassNames.h"
#include "engine/ClassRegistry.h"
#include "engine/EngineTexts.h"
#include "engine/ProjectTempFolder.h"
#include "engine/ZebException.h"
#include "engine/layers/PictureLayer.h"
#include "engine/Gradient.h"
#include "engine/layers/TextLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/FilterCollection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace larime;
using namespace larime::test;

namespace {

class ProjectTest : public EngineTest {
 protected:
  // Attaches the fake surface before each test so its counters see every repaint request.
  void SetUp() override {
    EngineTest::SetUp();
    project->SetSurface(&surface);
  }
  // Detaches the surface before the base teardown. project may already be null where a test reset
  // it.
  void TearDown() override {
    if (project) project->SetSurface(nullptr);
    EngineTest::TearDown();
  }
  FakeSurface surface;
};

}  // namespace

// Only the outermost EndUpdate refreshes: nested commands never repaint half-way.
TEST_F(ProjectTest, UpdateBracketRefreshesOnlyAtTheOutermostEnd) {
  // Three opens and two closes leave the counter at 1 with no repaint, and only the third close
  // repaints. A further close must not push the counter below zero, and closing with false renders
  // at once instead of invalidating.
  surface.invalidations = 0;
  project->BeginUpdate();
  project->BeginUpdate();
  project->BeginUpdate();
  project->EndUpdate(true);
  project->EndUpdate(true);
  EXPECT_EQ(surface.invalidations, 0);
  EXPECT_EQ(project->UpdateCount(), 1);
  project->EndUpdate(true);
  EXPECT_EQ(surface.invalidations, 1);
  project->EndUpdate(true);  // unbalanced: the counter stays at 0
  EXPECT_EQ(project->UpdateCount(), 0);
  project->BeginUpdate();
  project->EndUpdate(false);
  EXPECT_EQ(surface.immediateRenders, 1);
}

TEST_F(ProjectTest, ACommandOfManyChangesRefreshesOnce) {
  makePages(1);
  TGR32_CorePage* page = pages().Page(0);
  surface.invalidations = 0;
  project->BeginUpdate();
  {
    // All three edits fall inside one history command within an open update, so none of them
    // repaints before EndUpdate.
    TGR32_HistoryChange command(&history(), project.get());
    page->SetFillType(pftGradient);
    page->SetContureEnable(true);
    addLayer(page);
  }
  EXPECT_EQ(surface.invalidations, 0);
  project->EndUpdate(true);
  EXPECT_EQ(surface.invalidations, 1);
}

TEST_F(ProjectTest, RenderingStopsWhileDisabledAndTheSurfaceAsksWhenItPaints) {
  project->SetRenderedEnable(false);
  project->BeginUpdate();
  project->EndUpdate(true);
  EXPECT_EQ(surface.invalidations, 0);
  project->SetRenderedEnable(true);
  int refreshed = 0;
  project->SetOnRefresh([&](TGR32_RebuildEvent&) { ++refreshed; });
  // The refresh callback for a raised rebuild runs when the buffer is painted. After that the
  // buffer counts as current, and painting again renders no new frame.
  project->RefreshEvent().Rebuild(QStringLiteral("Test"));
  project->PaintBuffer();
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(project->BufferCurrent());
  const int frames = project->RenderedFrame();
  project->PaintBuffer();
  EXPECT_EQ(project->RenderedFrame(), frames) << "a current buffer is not rendered again";
}

// "Modified" comes from the history: every recorded change, and undo and redo too.
TEST_F(ProjectTest, ModifiedFollowsTheHistory) {
  makePages(1);
  // Both flags are reset before each step so that each expectation reflects only the next step.
  // Undo clears Saved too, while an edit under HistorySuspend leaves Saved set.
  project->SetSaved(true);
  project->SetModifed(false);
  pages().Page(0)->SetFillSolidColor(0xFF000000u);
  EXPECT_FALSE(project->Saved());
  EXPECT_TRUE(project->Modifed());
  project->SetSaved(true);
  project->SetModifed(false);
  history().Undo();
  EXPECT_FALSE(project->Saved()) << "the document no longer matches its file";
  project->SetSaved(true);
  {
    TGR32_HistorySuspend loading(&history());
    pages().Page(0)->SetCaption(QStringLiteral("loaded"));
  }
  EXPECT_TRUE(project->Saved()) << "unrecorded changes (loading) leave it saved";
}

TEST_F(ProjectTest, HeadlessRefreshFiresOnceAfterTheChange) {
  // Without a surface the refresh waits for the event loop. ProcessPendingRender first drains what
  // makePages raised, so the two edits below fire one refresh whose keys name both.
  project->SetSurface(nullptr);
  makePages(1);
  project->ProcessPendingRender();
  QStringList keys;
  int firings = 0;
  project->SetOnRefresh([&](TGR32_RebuildEvent& e) {
    ++firings;
    keys = e.Keys();
  });
  pages().Page(0)->SetFillType(pftTexture);
  pages().Page(0)->SetContureColor(0xFF0000FFu);
  EXPECT_EQ(firings, 0) << "deferred like a widget's paint";
  QCoreApplication::processEvents();
  EXPECT_EQ(firings, 1);
  EXPECT_TRUE(keys.contains(QStringLiteral("Page.FillType")));
  EXPECT_TRUE(keys.contains(QStringLiteral("Page.ContureColor")));
}

// Editors change a layer's parts on their own, outside any command: the view must still follow
// (a filter of a photo, a shadow, a shape's fill, a text's font, a shape's gradient).
TEST_F(ProjectTest, APartOfALayerChangedOnItsOwnRefreshesTheView) {
  makePages(1);
  TGR32_LayerCollection& layers = pages().Page(0)->Layers();
  auto* photo = layers.Add<TGR32_PictureLayer>();
  auto* shape = layers.Add<TGR32_ShapeLayer>();
  auto* text = layers.Add<TGR32_TextLayer>();
  TGR32_CoreFilter* filter = photo->Filters().CreateByClassName(QStringLiteral("TGR32_ColorizeFilter"));
  ASSERT_NE(filter, nullptr);
  // Each edit changes a part of a layer directly, with no command open, and must invalidate the
  // surface exactly once.
  const std::vector<std::pair<const char*, std::function<void()>>> edits = {
      {"filter value", [&] { filter->SetValue(0, 120); }},
      {"filter switched off", [&] { filter->SetEnable(false); }},
      {"photo shadow", [&] { photo->Shadow().SetLength(17); }},
      {"shape fill", [&] { shape->ContentShape().SetFillSolid(0xFF123456u); }},
      {"shape gradient", [&] { shape->ContentShape().FillGradient().SetAngle(33); }},
      {"text font", [&] { text->Text().SetFontHeight(40); }},
  };
  for (const auto& [what, edit] : edits) {
    surface.invalidations = 0;
    edit();
    EXPECT_EQ(surface.invalidations, 1) << what;
  }
  // A filter collection with a null owner belongs to no page, so its edits must reach no surface.
  TGR32_FilterCollection loose(nullptr);
  surface.invalidations = 0;
  loose.CreateByClassName(QStringLiteral("TGR32_ColorizeFilter"))->SetValue(0, 10);
  EXPECT_EQ(surface.invalidations, 0) << "a chain of no photo belongs to no view";
}

TEST_F(ProjectTest, ActivePageChangesUndo) {
  makePages(2);
  TGR32_CorePage* a = pages().Page(0);
  TGR32_CorePage* b = pages().Page(1);
  // Both activations are recorded: undo returns to a, redo to b, and the change raises the
  // Project.ActivePage key.
  project->SetActivePage(a);
  project->SetActivePage(b);
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("Project.ActivePage")));
  history().Undo();
  EXPECT_EQ(project->ActivePage(), a);
  history().Redo();
  EXPECT_EQ(project->ActivePage(), b);
}

TEST_F(ProjectTest, AFreedActivePageIsNotKept) {
  makePages(1);
  TGR32_CorePage* b = addPage();
  {
    // Activating b unrecorded leaves only its creation for the undo below to take back.
    TGR32_HistorySuspend quiet(&history());
    project->SetActivePage(b);
  }
  history().Undo();  // b's creation: flagged deleted, still the active page
  EXPECT_EQ(project->ActivePage(), b);
  // A new recorded change drops the undone creation from the history and frees b, so the active
  // page must become null.
  pages().Page(0)->SetFillSolidColor(5);  // discards the creation: b is freed
  EXPECT_EQ(pages().GetCount(), 1);
  EXPECT_EQ(project->ActivePage(), nullptr);
}

TEST_F(ProjectTest, PageIsFittedIntoTheControl) {
  makePages(1);
  // With a zero-size control the scale stays 1:1.
  surface.size = {0, 0};
  project->SetActivePage(pages().Page(0));
  EXPECT_EQ(project->Scale(), (TFloatPoint{1, 1}));
  // The scale is the smaller fit, min(1300 / 600, 900 / 450) = 2, giving 1200x900 centred with
  // (1300 - 1200) / 2 = 50 on the left. The page caches the same rectangle, and clearing the
  // active page restores 1:1.
  surface.size = {1300, 900};  // page 600 x 450
  project->AdjustPageSize(-1);
  EXPECT_FLOAT_EQ(project->Scale().X, 2);
  EXPECT_EQ(project->ShiftPoint(), (TFloatPoint{50, 0}));
  EXPECT_EQ(project->GetPageSize(-1), (TIntSize{1200, 900}));
  EXPECT_EQ(project->GetPageRect(-1), (TIntRect{50, 0, 1250, 900}));
  EXPECT_EQ(pages().Page(0)->CachedRect(), (TIntRect{50, 0, 1250, 900}));
  project->SetActivePage(nullptr);
  EXPECT_EQ(project->Scale(), (TFloatPoint{1, 1}));
}

// The history goes before the pages: the notes still see every page and layer alive when they are
// freed, and nothing is reached after it was destroyed.
TEST_F(ProjectTest, DestructionFreesTheHistoryBeforeThePages) {
  TrackedLayer::reset();
  makePages(2);
  // Each page gets one TrackedLayer in its own command. The second is then deleted and the
  // deletion undone, so history notes still refer to both layers when the project is destroyed.
  for (int i = 0; i < 2; ++i) {
    TGR32_HistoryChange change(&history());
    pages().Page(i)->Layers().Add<TrackedLayer>()->SetAngle(10);
  }
  pages().Page(1)->Layers().Item(0)->Delete();
  history().Undo();
  project->SetSurface(nullptr);
  // Destroying the project must destroy each layer once, free the notes while the layers still
  // live, and call nothing on a layer after its death.
  project.reset();
  EXPECT_EQ(TrackedLayer::destroyed(), 2);
  EXPECT_GE(TrackedLayer::destroyEventsWhileAlive(), 2) << "the notes were freed while the layers lived";
  EXPECT_EQ(TrackedLayer::callsAfterDeath(), 0);
}

TEST_F(ProjectTest, ClearEmptiesTheDocument) {
  makePages(2);
  project->SetPath(QStringLiteral("/x/y.cpf"));
  project->SetBookStyleName(QStringLiteral("style"));
  project->SetActivePage(pages().Page(1));
  // Clear removes the pages, the active page, the history notes, the path and the style name, and
  // leaves recording switched on.
  project->Clear(false);
  EXPECT_EQ(pages().GetCount(), 0);
  EXPECT_EQ(project->ActivePage(), nullptr);
  EXPECT_EQ(history().NoteCount(), 0);
  EXPECT_TRUE(history().Enable()) << "recording resumes";
  EXPECT_TRUE(project->Path().isEmpty());
  EXPECT_TRUE(project->BookStyleName().isEmpty());
}

TEST_F(ProjectTest, AssignCopiesPagesAndActivatesTheSameCaption) {
  // A separate project with its history on holds three pages, and its second page is active with
  // one layer at a set location.
  TGR32_CoreProject source;
  source.History()->SetEnable(true);
  for (const char* caption : {"one", "two", "three"})
    source.Pages().CreatePage<TGR32_CorePage>()->SetCaption(QString::fromLatin1(caption));
  source.Pages().Page(1)->Layers().Add<TGR32_CoreLayer>()->SetLocation({1, 2, 3, 4});
  source.SetActivePage(source.Pages().Page(1));
  makePages(1);
  // Assign copies the pages in order and activates the copy whose caption matches the source's
  // active page. It is one undoable step, and undo restores the single page made by makePages.
  project->Assign(source);
  EXPECT_EQ(activeOrder(), QStringList({"one", "two", "three"}));
  ASSERT_NE(project->ActivePage(), nullptr);
  EXPECT_EQ(project->ActivePage()->Caption(), QStringLiteral("two"));
  EXPECT_EQ(project->ActivePage()->Layers().Item(0)->Location(), (TFloatRect{1, 2, 3, 4}));
  history().Undo();
  EXPECT_EQ(activeOrder(), QStringList({"A"}));
}

TEST_F(ProjectTest, WorkingFolderLivesBelowThePrivateRoot) {
  project->SetCompanyName(QStringLiteral("ORV Software"));
  project->SetProgramName(QStringLiteral("Larime"));
  // The folder lies below ProjectTempRoot and ends in the company name, then the program name with
  // this prefix appended.
  project->prefixTempFolder = QStringLiteral("0");
  project->Clear(true);
  const QString folder = project->TempFolder();
  EXPECT_TRUE(folder.startsWith(ProjectTempRoot()));
  EXPECT_TRUE(folder.endsWith(QStringLiteral("/ORV Software/Larime0/")));
  ASSERT_TRUE(QFileInfo(folder).isDir());
  // While the project lives the folder is listed in managerFolder. ClearTemp recreates it empty,
  // and destroying the project removes it from disk and from the list.
  EXPECT_TRUE(managerFolder().FTemp.contains(folder)) << "stored names resolve to the unpacked files";
  QFile stale(folder + QStringLiteral("stale.txt"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  project->ClearTemp();
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("stale.txt"))) << "re-created empty";
  project->SetSurface(nullptr);
  project.reset();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "removed with the project";
  EXPECT_FALSE(managerFolder().FTemp.contains(folder));
}

TEST_F(ProjectTest, WorkingFolderNamesCannotLeaveTheRoot) {
  // Company names that are dot segments or contain either slash, and a prefix holding "..", must
  // throw EGR32_ZebException before any path is built. An empty company name makes no folder and
  // throws nothing.
  for (const char* company : {"..", "a/b", "a\\b", "."}) {
    project->SetCompanyName(QString::fromLatin1(company));
    project->SetProgramName(QStringLiteral("Larime"));
    EXPECT_THROW(project->ClearTemp(), EGR32_ZebException) << company;
  }
  project->SetCompanyName(QStringLiteral("ORV Software"));
  project->prefixTempFolder = QStringLiteral("/../x");
  EXPECT_THROW(project->ClearTemp(), EGR32_ZebException);
  project->SetCompanyName(QString());
  EXPECT_NO_THROW(project->ClearTemp()) << "without names there is no folder to make";
}

TEST(ClassRegistry, KeepsTheStoredNamesInTheirOrder) {
  // After registration the stored order of layer class names must match this list. Every name in
  // it must create a layer that reports that class name.
  RegisterEngineClasses();
  EXPECT_EQ(LayerClasses().KnownOrder(),
            QStringList({"TGR32_CoreLayer", "TGR32_CropLayer", "TGR32_ImageLayer", "TGR32_ClipartLayer",
                         "TGR32_PictureLayer", "TGR32_TextLayer", "TGR32_ShapeLayer", "TGR32_CurveLayer"}));
  EXPECT_EQ(LayerClasses().ClassNames(), LayerClasses().KnownOrder()) << "every layer class is registered";
  EXPECT_EQ(PageClasses().ClassNames(), QStringList({"TGR32_CorePage"}));
  EXPECT_TRUE(LayerClasses().IsRegistered(classname::CoreLayer));
  EXPECT_FALSE(LayerClasses().Find(QStringLiteral("TGR32_Unknown")));
  TGR32_CoreProject project;
  TGR32_CorePage* page = project.Pages().CreatePageByClassName(classname::CorePage);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ClassName(), classname::CorePage);
  EXPECT_EQ(page->Layers().AddByClassName(classname::CoreLayer)->ClassName(), classname::CoreLayer);
  for (const QString& name : LayerClasses().KnownOrder()) {
    TGR32_CoreLayer* layer = page->Layers().AddByClassName(name);
    ASSERT_NE(layer, nullptr) << name.toStdString();
    EXPECT_EQ(layer->ClassName(), name);
  }
}

TEST(EngineTexts, DefaultsAreSettableByTheShell) {
  // EngineTexts is assignable shared state, so the copy taken here is written back at the end to
  // restore the defaults for later tests. A page built in between takes its caption from
  // DefaultPageCaption.
  const TGR32_EngineTexts saved = EngineTexts();
  EXPECT_EQ(EngineTexts().DefaultProjectName, QStringLiteral("Новый проект"));
  EngineTexts().DefaultPageCaption = QStringLiteral("Страница ");
  TGR32_CorePage page(nullptr);
  EXPECT_TRUE(page.Caption().startsWith(QStringLiteral("Страница ")));
  EngineTexts() = saved;
}
