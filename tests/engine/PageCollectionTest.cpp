/*
 * Tests for the page collection, run on the engine fixture. makePages creates pages captioned A,
 * B, C and so on. rawOrder lists every page, with deleted ones marked by an asterisk, while
 * activeOrder lists only the live pages. Deleting a page only flags it, so undo and redo act on
 * the same page objects. Moves are given in active indices. One page format is shared across the
 * collection, and layers rescale with it. Setters that change nothing record no history note.
 */
#include "EngineFixture.h"

#include <cmath>

using namespace larime;
using namespace larime::test;

namespace {
using PageCollectionTest = EngineTest;
}

// Deletion only flags the page, so the raw order still holds B at index 1; active-index lookups
// skip it, which makes active index 1 map to raw index 2 and gives B an active index of -1.
TEST_F(PageCollectionTest, DeleteFlagsThePageAndUndoBringsItBack) {
  makePages(3);
  TGR32_CorePage* b = pages().Page(1);
  b->Delete();
  EXPECT_EQ(rawOrder(), QStringList({"A", "B*", "C"}));
  EXPECT_EQ(activeOrder(), QStringList({"A", "C"}));
  EXPECT_EQ(pages().ActiveIndexToIndex(1), 2);
  EXPECT_EQ(pages().IndexInActivePages(b), -1);
  history().Undo();
  EXPECT_EQ(activeOrder(), QStringList({"A", "B", "C"}));
  // The test keeps the pointer b across undo and redo, so undo has to revive that same object
  // rather than build a replacement.
  EXPECT_EQ(pages().Page(1), b) << "the same page object";
  history().Redo();
  EXPECT_EQ(activeOrder(), QStringList({"A", "C"}));
}

// When the only page is deleted, the collection still counts it while the active count drops to 0,
// and ActivePage(0) returns null instead of handing back the flagged page.
TEST_F(PageCollectionTest, DeletingTheOnlyPageLeavesNoActivePages) {
  makePages(1);
  pages().Page(0)->Delete();
  EXPECT_EQ(pages().GetCount(), 1);
  EXPECT_EQ(pages().GetActivePagesCount(), 0);
  EXPECT_EQ(pages().ActivePage(0), nullptr);
  EXPECT_EQ(pages().ActiveIndexToIndex(0), 0);
  EXPECT_EQ(pages().ActiveIndexToIndex(3), 1);
  history().Undo();
  EXPECT_EQ(pages().GetActivePagesCount(), 1);
}

// makePages records each page's creation and its caption as separate notes, so two undos are
// needed to reach B's creation, and undoing that only flags the page. Any later change discards
// the redo branch, and the test expects this to free the flagged page, bringing the count from 2
// to 1.
TEST_F(PageCollectionTest, UndoOfPageCreationFlagsItAndANewChangeFreesIt) {
  makePages(2);
  TGR32_CorePage* b = pages().Page(1);
  history().Undo();  // B's caption
  history().Undo();  // B's creation
  EXPECT_TRUE(b->Deleted());
  EXPECT_EQ(pages().GetCount(), 2);
  pages().Page(0)->SetFillSolidColor(0xFF00FF00u);
  EXPECT_EQ(pages().GetCount(), 1) << "the discarded creation freed the page";
}

// Moves count in active indices and insert before the target; a deleted page (C) lies between.
// Undo must put this very page back, whatever lies between.
TEST_F(PageCollectionTest, MoveByActiveIndicesAndUndoAcrossADeletedPage) {
  // Each case gives the source and target in active indices, the expected active order, and the
  // active index the moved page ends at, which MovePageToNewIndex returns. The target is an
  // insertion point before the page there: moving A from 0 to 3 puts it before E, which is slot 2
  // once A has left slot 0.
  const struct {
    int from, to;
    QStringList active;
    int result;
  } cases[] = {{0, 3, {"B", "D", "A", "E"}, 2}, {0, 4, {"B", "D", "E", "A"}, 3}, {3, 0, {"E", "A", "B", "D"}, 0},
               {1, 3, {"A", "D", "B", "E"}, 2}, {2, 1, {"A", "D", "B", "E"}, 1}, {3, 9, {"A", "B", "D", "E"}, 3},
               {0, 1, {"A", "B", "D", "E"}, 0}};
  for (const auto& c : cases) {
    // The fixture's set-up runs again for each case, so every case starts from five fresh pages
    // with C deleted instead of inheriting the previous case's order and history.
    SetUp();
    makePages(5);
    pages().Page(2)->Delete();
    const QStringList before = rawOrder();
    const int notes = history().NoteCount();
    EXPECT_EQ(pages().MovePageToNewIndex(c.from, c.to), c.result) << c.from << "->" << c.to;
    EXPECT_EQ(activeOrder(), c.active) << c.from << "->" << c.to;
    const QStringList after = rawOrder();
    // A result equal to the source means nothing moved, as with 0 to 1 or with E from 3 to 9. Such
    // a move must add no note and leave the raw order untouched.
    if (c.result == c.from) {
      EXPECT_EQ(history().NoteCount(), notes) << "a move that changes nothing is not recorded";
      EXPECT_EQ(rawOrder(), before);
      continue;
    }
    // Undo and redo are compared on the raw order, so the deleted C has to return to its exact
    // slot as well, not only the active pages.
    history().Undo();
    EXPECT_EQ(rawOrder(), before) << "undo " << c.from << "->" << c.to;
    history().Redo();
    EXPECT_EQ(rawOrder(), after) << "redo " << c.from << "->" << c.to;
  }
}

// A is deleted between two moves, so the second move's active index 0 refers to D. Undo must
// restore the raw order with A still flagged, and the two further undos restore both A's active
// state and the original order.
TEST_F(PageCollectionTest, MoveThenUndoAfterALaterDeletion) {
  makePages(4);
  pages().MovePageToNewIndex(3, 0);  // D A B C
  pages().Page(1)->Delete();         // D A* B C
  pages().MovePageToNewIndex(0, 2);  // A* B D C -> active B D C
  EXPECT_EQ(activeOrder(), QStringList({"B", "D", "C"}));
  history().Undo();
  EXPECT_EQ(rawOrder(), QStringList({"D", "A*", "B", "C"}));
  history().Undo();
  history().Undo();
  EXPECT_EQ(rawOrder(), QStringList({"A", "B", "C", "D"}));
}

TEST_F(PageCollectionTest, PageIndexSetterClampsAndUndoes) {
  makePages(3);
  // An index past the end is clamped to the last slot instead of failing, and the clamped move is
  // still a single undoable note.
  pages().Page(0)->SetIndex(10);
  EXPECT_EQ(rawOrder(), QStringList({"B", "C", "A"}));
  history().Undo();
  EXPECT_EQ(rawOrder(), QStringList({"A", "B", "C"}));
}

// One format for all pages: changing any page's format changes every page's and rescales all
// layers in proportion; one undo step takes it all back.
TEST_F(PageCollectionTest, FormatIsSharedByAllPagesAndLayersFollow) {
  makePages(3);
  std::vector<TGR32_CoreLayer*> layers;
  for (int i = 0; i < 3; ++i) layers.push_back(addLayer(pages().Page(i), {60, 48, 300, 240}));
  // The default design size is 600 x 450, so the layer's left edge at 60 is one tenth of the
  // width; that ratio is checked again after the reformat.
  EXPECT_EQ(pages().Page(0)->Width(), 600);
  EXPECT_EQ(pages().Page(0)->Height(), 450);
  const int notes = history().NoteCount();

  pages().Page(1)->PageFormat().SetHeight(400);  // 800 x 400: design 600 x 300
  // All three pages change, but the whole reformat is recorded as one note, which is why a single
  // undo later reverses everything.
  EXPECT_EQ(history().NoteCount(), notes + 1);
  for (int i = 0; i < 3; ++i) {
    const TGR32_CorePage* page = pages().Page(i);
    EXPECT_TRUE(page->PageFormat().isEqual(pages().Page(1)->PageFormat())) << i;
    EXPECT_EQ(page->Width(), 600);
    EXPECT_EQ(page->Height(), 300);
    const TFloatRect loc = layers[size_t(i)]->Location();
    // Layers scale per axis. The width stays 600, so left keeps 60, while top and bottom keep
    // their fractions of the old height 450 on the new height 300: bottom 240 becomes 240 / 450 *
    // 300 = 160.
    EXPECT_FLOAT_EQ(loc.Left / page->Width(), 0.1f) << i;
    EXPECT_FLOAT_EQ(loc.Top / page->Height(), 48.0f / 450) << i;
    EXPECT_FLOAT_EQ(loc.Bottom / page->Height(), 240.0f / 450) << i;
  }
  history().Undo();
  for (int i = 0; i < 3; ++i) {
    // Undo restores the format's own height of 600 in its units, the derived page height of 450,
    // and each layer's bottom edge at 240.
    EXPECT_EQ(pages().Page(i)->PageFormat().Height(), 600) << i;
    EXPECT_EQ(pages().Page(i)->Height(), 450) << i;
    EXPECT_NEAR(layers[size_t(i)]->Location().Bottom, 240, 1e-3) << i;
  }
}

TEST_F(PageCollectionTest, NewPageTakesTheProjectFormatWhenAssigned) {
  makePages(1);
  pages().Page(0)->PageFormat().SetUnits(pfuMm);
  TGR32_CorePage* added = addPage();
  // Assign copies the first page's format, millimetre units included, so the new page ends up
  // equal to it.
  added->PageFormat().Assign(&pages().Page(0)->PageFormat());
  EXPECT_TRUE(added->PageFormat().isEqual(pages().Page(0)->PageFormat()));
}

// A page whose size drops to 0 x 0 (no screen yet) must not divide by that size later: its layers
// stay valid for the last real size and follow the next real one.
TEST_F(PageCollectionTest, ReformattingThroughAZeroSizeKeepsLayers) {
  makePages(1);
  TGR32_CorePage* page = pages().Page(0);
  project->SetActivePage(page);
  TGR32_CoreLayer* layer = addLayer(page, {60, 45, 300, 225});
  // With a 0 x 0 design screen, AdjustPageSize gives the page a 0 x 0 size. The layer's location
  // must stay exactly as it was rather than be scaled by a zero ratio.
  SetDesignScreenSize({0, 0});
  project->AdjustPageSize(-1);
  EXPECT_EQ(page->GetSize(), (TIntSize{0, 0}));
  EXPECT_EQ(layer->Location(), (TFloatRect{60, 45, 300, 225}));
  // The next real size scales from the last nonzero size, 600 x 450, to 1200 x 900, which doubles
  // every coordinate: 60 becomes 120 and 225 becomes 450.
  SetDesignScreenSize({2000, 1600});  // design 1200 x 900
  project->AdjustPageSize(-1);
  EXPECT_EQ(page->Width(), 1200);
  EXPECT_EQ(layer->Location(), (TFloatRect{120, 90, 600, 450}));
}

TEST_F(PageCollectionTest, PageSizeModes) {
  // A page outside any collection takes its pixel size straight from the format: 100 mm at 254 per
  // inch is 100 / 25.4 * 254 = 1000 pixels.
  TGR32_CorePage loose(nullptr);  // outside a collection: the format's pixel size
  loose.PageFormat().SetUnits(pfuMm);
  loose.PageFormat().SetWidth(100);
  loose.PageFormat().SetHeight(50);
  loose.PageFormat().SetQuality(254);
  EXPECT_EQ(loose.GetSize(), (TIntSize{1000, 500}));
  EXPECT_EQ(loose.Width(), 1000) << "its layers follow the format";

  // A page in a collection with no project has no design screen to size against, so it reports 0 x
  // 0.
  TGR32_PageCollection orphan(nullptr, nullptr);  // in a collection without project: 0 x 0
  EXPECT_EQ(orphan.CreatePage<TGR32_CorePage>()->GetSize(), (TIntSize{0, 0}));

  makePages(1);
  EXPECT_EQ(pages().Page(0)->GetSize(), (TIntSize{600, 450}));
  // Leaving design mode switches GetSize from the design size 600 x 450 to the format's own pixel
  // size of 800 x 600.
  project->SetDesigned(false);
  EXPECT_EQ(pages().Page(0)->GetSize(), (TIntSize{800, 600}));
}

// The caption is set to the value it already holds, A, so no note may be added.
TEST_F(PageCollectionTest, UnchangedCaptionRecordsNothing) {
  makePages(1);
  const int notes = history().NoteCount();
  pages().Page(0)->SetCaption(QStringLiteral("A"));
  EXPECT_EQ(history().NoteCount(), notes);
}

// Each note holds its own copy of the placeholder list: nothing is shared, nothing dangles.
TEST_F(PageCollectionTest, ReservedPictureListIsHeldByValue) {
  // Two setter calls make two notes. Undoing both empties the list, and redoing both brings back
  // the latest one. Clearing the history destroys every note, and the page's current list must
  // come through that unchanged.
  makePages(1);
  TGR32_CorePage* page = pages().Page(0);
  page->SetReservedPictureLayers({"1", "2"});
  page->SetReservedPictureLayers({"3"});
  history().Undo();
  EXPECT_EQ(page->ReservedPictureLayers(), QStringList({"1", "2"}));
  history().Undo();
  EXPECT_TRUE(page->ReservedPictureLayers().isEmpty());
  history().Redo();
  history().Redo();
  EXPECT_EQ(page->ReservedPictureLayers(), QStringList({"3"}));
  history().Clear();
  EXPECT_EQ(page->ReservedPictureLayers(), QStringList({"3"}));
}

TEST_F(PageCollectionTest, BackgroundFilterValuesDriveTheFilters) {
  makePages(1);
  TGR32_CorePage* page = pages().Page(0);
  const struct {
    qint32 value;
    bool light, dark;
    qint32 amount;
  } cases[] = {{50, true, false, 50}, {-30, false, true, 30}, {0, false, false, -1}};
  for (const auto& c : cases) {
    page->SetFillPictureLightnessOrDarknessValue(c.value);
    EXPECT_EQ(page->FillPictureLightnessFilter().Enable(), c.light) << c.value;
    EXPECT_EQ(page->FillPictureDarknessFilter().Enable(), c.dark) << c.value;
    if (c.light) {
      EXPECT_EQ(page->FillPictureLightnessFilter().Amount(), c.amount);
    }
    if (c.dark) {
      EXPECT_EQ(page->FillPictureDarknessFilter().Amount(), c.amount);
    }
  }
  page->SetFillPictureGaussianBlurValue(0.4f);
  page->SetFillPictureGrayScaleFilterValue(true);
  EXPECT_TRUE(page->FillPictureGaussianBlur().Enable());
  EXPECT_FLOAT_EQ(page->FillPictureGaussianBlur().Radius(), 0.4f);
  EXPECT_TRUE(page->FillPictureGrayScaleFilter().Enable());
  // The three undos reverse grey scale, the blur, and the value 0 from the loop, in that order,
  // which leaves the -30 step with only the darkness filter on.
  history().Undo();
  history().Undo();
  history().Undo();  // back to lightness or darkness -30
  EXPECT_FALSE(page->FillPictureGaussianBlur().Enable());
  EXPECT_FALSE(page->FillPictureGrayScaleFilter().Enable());
  EXPECT_TRUE(page->FillPictureDarknessFilter().Enable());
  EXPECT_EQ(page->FillPictureDarknessFilter().Amount(), 30);
}

TEST_F(PageCollectionTest, FillChangesRaiseKeysAndRebuildTheBackground) {
  makePages(1);
  TGR32_CorePage* page = pages().Page(0);
  // The refresh event is rebuilt first and the page's rebuild count taken as the baseline; each of
  // the two fill setters must then add exactly one rebuild and raise its own key.
  project->RefreshEvent().DoRebuild();
  const int pending = page->RebuildCount();
  page->SetFillType(pftGradient);
  page->SetContureSize({1, 2, 3, 4});
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("Page.FillType")));
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("Page.ContureSize")));
  EXPECT_EQ(page->RebuildCount(), pending + 2);
  // A negative gradient angle is stored wrapped, so -90 reads back as 270.
  page->FillGradient().SetAngle(-90);
  EXPECT_EQ(page->FillGradient().Angle(), 270);
  EXPECT_TRUE(project->RefreshEvent().IsKey(QStringLiteral("Page.FillGradientRebuild")));
  history().Undo();
  // Undo runs newest first: the gradient angle returns to 0, then the contour size returns to its
  // earlier 2, 2, 2, 2.
  EXPECT_EQ(page->FillGradient().Angle(), 0);
  history().Undo();
  EXPECT_EQ(page->ContureSize(), (TIntRect{2, 2, 2, 2}));
}

TEST_F(PageCollectionTest, CopyTakesTheBackgroundOnlyAndAssignEverything) {
  makePages(2);
  TGR32_CorePage* a = pages().Page(0);
  TGR32_CorePage* b = pages().Page(1);
  a->SetFillType(pftTexture);
  a->SetContureEnable(true);
  a->FillTexture().SetName(QStringLiteral("/tmp/t.png"));
  addLayer(a);
  // Copy takes only the background: the fill type and texture come across, but B keeps its own
  // contour flag, its empty layer list and its caption.
  b->Copy(*a);
  EXPECT_EQ(b->FillType(), pftTexture);
  EXPECT_EQ(b->FillTexture().Name(), QStringLiteral("/tmp/t.png"));
  EXPECT_FALSE(b->ContureEnable());
  EXPECT_EQ(b->Layers().Count(), 0);
  EXPECT_EQ(b->Caption(), QStringLiteral("B"));
  // Assign takes everything, caption and layers included. It is one note, so a single undo both
  // flags the copied layer as deleted and restores B's contour flag.
  b->Assign(*a);
  EXPECT_TRUE(b->ContureEnable());
  EXPECT_EQ(b->Layers().Count(), 1);
  EXPECT_EQ(b->Caption(), QStringLiteral("A"));
  history().Undo();
  EXPECT_EQ(b->Layers().Item(0)->Deleted(), true) << "the copied layer's creation is undone";
  EXPECT_FALSE(b->ContureEnable());
}
