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
  // The fitted view has the scroll box's proportions, not the page's: "100%" gives it back
  // exactly; every other step scales the page fitted into it, and from "100%" up the view still
  // fills the box along the page's shorter extent.
  const QSize fit(1000, 600);
  const QSizeF page(800, 600);  // 4:3: fitted at 800 x 600
  struct Case {
    int index;
    QSize expected;
  } cases[] = {
      {0, {2400, 1800}},  // 300 %
      {1, {2000, 1500}},  // 250 %
      {2, {1600, 1200}},  // 200 %: the fitted page twice as large
      {3, {1200, 900}},   // 150 %
      {4, {1000, 600}},   // 100 %: the fit itself
      {5, {600, 450}},    // 75 %
      {6, {400, 300}},    // 50 %
      {7, {200, 150}},    // 25 %
  };
  for (const Case& c : cases) EXPECT_EQ(zoom::ViewSize(c.index, fit, page), c.expected) << c.index;

  // With room kept around the page: the page is fitted into the box less the margins, scaled, and
  // the margins are added again (960 x 560 room holds 746,67 x 560; twice that is 1493,33 x 1120).
  EXPECT_EQ(zoom::ViewSize(2, fit, page, 20), QSize(1533, 1160));
  EXPECT_EQ(zoom::ViewSize(6, fit, page, 20), QSize(413, 320));  // 373,33 x 280 plus the margins
  // A page without a size scales the fitted view rather than dividing by zero.
  EXPECT_EQ(zoom::ViewSize(2, fit, QSizeF()), QSize(2000, 1200));
  // Out of the list: the fit.
  EXPECT_EQ(zoom::ViewSize(-1, fit, page), fit);
}

TEST(ZoomSteps, HundredPercentAfterTwoHundredIsExactlyTheFit) {
  const QSize fit = zoom::FitSize({1183, 731}, 0, 0);
  const QSizeF page(2480, 3508);  // A4 portrait
  const QSize zoomed = zoom::ViewSize(2, fit, page, 60);
  EXPECT_EQ(fit, QSize(1183, 731));
  // 1063 x 611 of room holds the page at 431,9 x 611; doubled and with the margins 984 x 1342,
  // and never narrower than the fitted view.
  EXPECT_EQ(zoomed, QSize(1183, 1342));
  EXPECT_EQ(zoom::ViewSize(zoom::kFitIndex, fit, page, 60), fit);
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
