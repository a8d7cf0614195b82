/*
 * Checks how gallery filters are added to a picture layer within a panel edit session. A second
 * application of the colour-correction class reuses the filter already there, while blur filters
 * stack a new one each time and an unknown class yields none. On Cancel the chain and its item
 * count are back as before, with no undo note, whether recording is on or off or the session has
 * no history at all.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/layers/PictureLayer.h"
#include "panels/EditSession.h"
#include "panels/FilterApplication.h"

using namespace larime;
using namespace larime::panels;

namespace {

class FilterApplicationTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TGR32_CorePage* page = addPage();
    TGR32_HistoryChange change(&history());
    photo = page->Layers().Add<TGR32_PictureLayer>();
  }
  // Filters marked deleted are skipped here, while the count check in the cancel test covers the
  // raw items too.
  QStringList chain() const {
    QStringList names;
    for (int i = 0; i < photo->Filters().Count(); ++i)
      if (!photo->Filters().Item(i)->Deleted()) names << photo->Filters().Item(i)->ClassName();
    return names;
  }
  TGR32_PictureLayer* photo = nullptr;
};

}  // namespace

TEST_F(FilterApplicationTest, ReusedClassesAndStackedOnes) {
  PanelEditSession session(&history());
  const QStringList before = chain();
  const FilterApplication first = ApplyGalleryFilter(*photo, "TGR32_BCSCorrectFilter", session);
  const FilterApplication again = ApplyGalleryFilter(*photo, "TGR32_BCSCorrectFilter", session);
  ASSERT_NE(first.Filter, nullptr);
  EXPECT_EQ(first.Filter, again.Filter);
  EXPECT_FALSE(again.Created);
  const FilterApplication blur1 = ApplyGalleryFilter(*photo, "TGR32_GausianBlurFilter", session);
  const FilterApplication blur2 = ApplyGalleryFilter(*photo, "TGR32_GausianBlurFilter", session);
  EXPECT_TRUE(blur1.Created && blur2.Created);
  EXPECT_NE(blur1.Filter, blur2.Filter);
  // Counting against the chain before the session keeps the test independent of any blur the layer
  // starts with.
  EXPECT_EQ(chain().count("TGR32_GausianBlurFilter"), before.count("TGR32_GausianBlurFilter") + 2);
  EXPECT_EQ(ApplyGalleryFilter(*photo, "NoSuchFilter", session).Filter, nullptr);
  session.Finish(true);
}

// Cancel after a new filter: the chain is as it was, with nothing left half-freed (run under a
// sanitizer this also shows no use after free), with and without the user's undo switched on.
TEST_F(FilterApplicationTest, CancelLeavesTheChainAsItWas) {
  for (const bool recording : {true, false}) {
    SCOPED_TRACE(recording);
    history().Clear();
    history().SetEnable(recording);
    const QStringList before = chain();
    {
      PanelEditSession session(&history());
      const FilterApplication applied = ApplyGalleryFilter(*photo, "TGR32_GrayScaleFilter", session);
      ASSERT_TRUE(applied.Created);
      EXPECT_EQ(chain().size(), before.size() + 1);
      session.Finish(false);
    }
    EXPECT_EQ(chain(), before);
    EXPECT_EQ(photo->Filters().Count(), before.size());
    EXPECT_EQ(history().NoteCount(), 0);
  }
  // Without any history at all the panel removes the filter itself, after the session ended.
  {
    // Even with a null history the Cancel still takes effect, and the count returning to its start
    // shows the new filter is gone.
    PanelEditSession none(nullptr);
    const int count = photo->Filters().Count();
    const FilterApplication applied = ApplyGalleryFilter(*photo, "TGR32_GrayScaleFilter", none);
    ASSERT_TRUE(applied.Created);
    none.Finish(false);
    EXPECT_EQ(photo->Filters().Count(), count);
  }
  history().SetEnable(true);
}
