// The zoom arithmetic and the page strip's command rules, as tables.
#include <gtest/gtest.h>

#include "ui/main/ZoomSteps.h"
#include "ui/pages/StripRules.h"

using namespace larime::ui;

TEST(ZoomSteps, TheListRunsFromThreeHundredToTwentyFivePercentWithTheFitInTheMiddle) {
  EXPECT_EQ(zoom::EntryTexts(), QStringList({"300%", "250%", "200%", "150%", "100%", "75%", "50%", "25%"}));
  EXPECT_EQ(zoom::EntryTexts().at(zoom::kFitIndex), "100%");
  EXPECT_EQ(zoom::EntryFactor(zoom::kFitIndex), 1.0);
}

TEST(ZoomSteps, ViewSizesAtEachStep) {
  // The fitted view has the scroll box's proportions, not the page's: "100%" must give it back
  // exactly, every other step scales its width and takes the height from the page.
  const QSize fit(1000, 600);
  const QSizeF page(800, 600);  // 4:3
  struct Case {
    int index;
    QSize expected;
  } cases[] = {
      {0, {3000, 2250}},  // 300 %
      {1, {2500, 1875}},  // 250 %
      {2, {2000, 1500}},  // 200 %: twice the fitted width, height from the aspect
      {3, {1500, 1125}},  // 150 %
      {4, {1000, 600}},   // 100 %: the fit itself
      {5, {750, 562}},    // 75 %: 562,5 rounds to even
      {6, {500, 375}},    // 50 %
      {7, {250, 188}},    // 25 %: 187,5 rounds to even
  };
  for (const Case& c : cases) EXPECT_EQ(zoom::ViewSize(c.index, fit, page), c.expected) << c.index;

  // A page without a size keeps the fitted proportions rather than dividing by zero.
  EXPECT_EQ(zoom::ViewSize(2, fit, QSizeF()), QSize(2000, 1200));
  // Out of the list: the fit.
  EXPECT_EQ(zoom::ViewSize(-1, fit, page), fit);
}

TEST(ZoomSteps, HundredPercentAfterTwoHundredIsExactlyTheFit) {
  const QSize fit = zoom::FitSize({1183, 731}, 17, 10);
  const QSizeF page(2480, 3508);  // A4 portrait
  const QSize zoomed = zoom::ViewSize(2, fit, page);
  EXPECT_EQ(fit, QSize(1146, 694));
  EXPECT_EQ(zoomed, QSize(2292, 3242));  // 2292 x 3508 / 2480 = 3242,0
  EXPECT_EQ(zoom::ViewSize(zoom::kFitIndex, fit, page), fit);
}

TEST(ZoomSteps, TheFitLeavesRoomForScrollBarsAndMarginsAndIsNeverEmpty) {
  EXPECT_EQ(zoom::FitSize({1000, 700}, 17, 10), QSize(963, 663));
  EXPECT_EQ(zoom::FitSize({0, 0}, 17, 10), QSize(1, 1));
  EXPECT_EQ(zoom::FitSize({30, 800}, 17, 10), QSize(1, 763));
}

TEST(ZoomSteps, PlusMinusAndTheirEnabling) {
  struct Case {
    int index;
    int plus;
    int minus;
    zoom::ControlStates states;
  } cases[] = {
      {-1, 4, 4, {false, true, true}},                                  // nothing chosen: both choose "100%"
      {0, 0, 1, {false, true, true}},                                   // 300 %: nothing larger
      {3, 2, 4, {true, true, true}},   {4, 3, 5, {true, true, false}},  // at "100%" there is nothing to fit
      {7, 6, 7, {true, false, true}},                                   // 25 %: nothing smaller
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zoom::PlusIndex(c.index), c.plus) << c.index;
    EXPECT_EQ(zoom::MinusIndex(c.index), c.minus) << c.index;
    EXPECT_EQ(zoom::ControlStatesFor(c.index), c.states) << c.index;
  }
}

TEST(ZoomSteps, ScrollPositionsTravelAsFractions) {
  EXPECT_EQ(zoom::ScrollFraction(50, 200), 0.25);
  EXPECT_EQ(zoom::ScrollValue(0.25, 1000), 250);
  // No range (the view fits): the middle is kept for the next zoom, and the position is 0.
  EXPECT_EQ(zoom::ScrollFraction(0, 0), 0.5);
  EXPECT_EQ(zoom::ScrollValue(0.5, 0), 0);
  EXPECT_EQ(zoom::ScrollValue(1.7, 100), 100);
}

TEST(StripRules, DeleteAndMoveFollowTheStrip) {
  struct Case {
    int thumbnails;
    int selected;
    int pages;
    StripCommandStates states;  // delete, up visible, up enabled, down visible, down enabled
  } cases[] = {
      {1, 0, 1, {false, false, false, false, false}},  {3, 0, 3, {true, true, false, true, true}},  // first: not up
      {3, 1, 3, {true, true, true, true, true}},       {3, 2, 3, {true, true, true, true, false}},  // last: not down
      {3, -1, 3, {true, true, false, true, false}},                                                 // nothing selected
      {0, -1, 0, {false, false, false, false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StripCommandStatesFor(c.thumbnails, c.selected, c.pages), c.states)
        << c.thumbnails << " " << c.selected << " " << c.pages;
}
