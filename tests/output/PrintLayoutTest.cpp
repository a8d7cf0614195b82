// The print layout as tables: how many blocks a sheet takes and where, fitting and its warning,
// booklet order and reverse sides, crop marks on full and partly filled sheets, copies, and the
// margin limits.
#include <gtest/gtest.h>

#include <QList>
#include <QSet>

#include "output/print/PrintLayout.h"

using namespace larime;

namespace {

QList<int> pagesUpTo(int n) {
  QList<int> pages;
  for (int i = 0; i < n; ++i) pages << i;
  return pages;
}

// Builds a layout input with pages 0 to n-1, one margin for both axes and a mark length of 10
// pixels; book, marks, copies and order keep their defaults.
PrintLayoutInput input(QSize sheet, QSize block, int pages, int margin = 0, int gap = 0) {
  PrintLayoutInput in;
  in.sheet = sheet;
  in.block = block;
  in.pages = pagesUpTo(pages);
  in.marginX = in.marginY = margin;
  in.gap = gap;
  in.markLength = 10;
  return in;
}

// Lists, per sheet, the page of each block in the order the layout holds them, so a booklet's
// blank slots show as -1.
QList<QList<int>> pagesPerSheet(const PrintLayout& layout) {
  QList<QList<int>> result;
  for (const PrintSheet& sheet : layout.sheets) {
    QList<int> pages;
    for (const PrintBlock& block : sheet.blocks) pages << block.page;
    result << pages;
  }
  return result;
}

}  // namespace

TEST(PrintLayout, GridFittingAndWarningFollowTheSheetMarginsAndGap) {
  struct Case {
    const char* what;
    PrintLayoutInput in;
    PrintFit fit;
    QSize block;
    int columns, rows;
    QList<QPoint> firstSheetCorners;
  };
  // Booklet pages of 2480 × 3508 on a 3508 × 2480 sheet leave 1754 pixels for each of two across,
  // but the height binds first: scaled by 2480/3508, the block becomes 1753 × 2480.
  PrintLayoutInput book = input({3508, 2480}, {2480, 3508}, 4);
  book.book = true;
  PrintLayoutInput bookWideGap = input({1000, 700}, {800, 600}, 4, 0, 1000);
  bookWideGap.book = true;
  PrintLayoutInput bookA5 = input({3508, 2480}, {1748, 2480}, 4);
  bookA5.book = true;
  // In the gap case, 50 + 300 + 100 + 300 = 750 fits the 950 pixels left of the right margin, but
  // a third column would need 1150; no gap is added at the sheet edges. In the right-margin case,
  // 100 + 450 + 450 reaches 1000 and would overlap the 100-pixel right margin, so only one block
  // fits. The oversized block keeps its 2:1 shape: the scale is min(980/2000, 780/1000) = 0.49,
  // giving 980 × 490.
  const Case cases[] = {
      {"10 x 15 cm pages on landscape A4 at 300 dpi", input({3508, 2480}, {1181, 1772}, 2), PrintFit::Fits,
       {1181, 1772}, 2, 1, {{0, 0}, {1181, 0}}},
      {"gap between blocks only", input({1000, 1000}, {300, 400}, 4, 50, 100), PrintFit::Fits, {300, 400}, 2, 2,
       {{50, 50}, {450, 50}, {50, 550}, {450, 550}}},
      {"the right margin is kept too", input({1000, 1000}, {450, 450}, 2, 100), PrintFit::Fits, {450, 450}, 1, 1,
       {{100, 100}}},
      {"larger than the sheet: shrunk into the margins", input({1000, 800}, {2000, 1000}, 1, 10), PrintFit::Shrunk,
       {980, 490}, 1, 1, {{10, 10}}},
      {"shrunk by 5 %: no warning", input({1000, 1000}, {1050, 1050}, 1), PrintFit::Fits, {1000, 1000}, 1, 1,
       {{0, 0}}},
      {"margins leave no room", input({100, 100}, {10, 10}, 1, 50), PrintFit::NothingFits, {}, 0, 0, {}},
      {"a booklet with a gap wider than the sheet", bookWideGap, PrintFit::NothingFits, {}, 0, 0, {}},
      {"A5 booklet pages on landscape A4", bookA5, PrintFit::Fits, {1748, 2480}, 2, 1, {{0, 0}, {1748, 0}}},
      {"A4 booklet pages made to fit two across", book, PrintFit::Shrunk, {1753, 2480}, 2, 1, {{0, 0}, {1753, 0}}},
      {"no pages", input({1000, 1000}, {100, 100}, 0), PrintFit::NoPages, {}, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintLayout layout = layoutPrint(c.in);
    EXPECT_EQ(layout.fit, c.fit);
    // Layouts that place nothing are empty, so their grid fields are not checked.
    if (c.fit == PrintFit::NothingFits || c.fit == PrintFit::NoPages) {
      EXPECT_TRUE(layout.empty());
      continue;
    }
    EXPECT_EQ(layout.block, c.block);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    ASSERT_FALSE(layout.empty());
    QList<QPoint> corners;
    for (const PrintBlock& b : layout.sheets.first().blocks) {
      corners << b.rect.topLeft();
      EXPECT_TRUE(QRect(QPoint(), c.in.sheet).contains(b.rect)) << "every block lies on the sheet";
    }
    EXPECT_EQ(corners, c.firstSheetCorners);
  }
}

TEST(PrintLayout, BookletsPadToFourAndOrderTheirSheetsForFolding) {
  struct Case {
    int pages;
    bool landscape;
    BookSheetOrder order;
    QList<QList<int>> sheets;  // pages left to right; -1 blank
  };
  const auto outer = BookSheetOrder::OuterFirst, inner = BookSheetOrder::InnerFirst;
  // Booklets pad the page count up to a multiple of four, so 5 pages become 8 slots, and the blank
  // pages 5 to 7 pair with 0 to 2. Outer-first lists sheets from the outside of the fold inwards,
  // while inner-first starts with the innermost sheet's two sides. On landscape sheets the reverse
  // side lists the later page first ({2, 1}); on portrait it lists them in reading order ({1, 2}).
  const Case cases[] = {
      {4, true, outer, {{3, 0}, {2, 1}}},
      {4, false, outer, {{3, 0}, {1, 2}}},
      {5, true, outer, {{-1, 0}, {-1, 1}, {-1, 2}, {4, 3}}},
      {5, true, inner, {{-1, 2}, {4, 3}, {-1, 0}, {-1, 1}}},
      {8, true, outer, {{7, 0}, {6, 1}, {5, 2}, {4, 3}}},
      {8, true, inner, {{5, 2}, {4, 3}, {7, 0}, {6, 1}}},
      {8, false, outer, {{7, 0}, {1, 6}, {5, 2}, {3, 4}}},
      {10, true, outer, {{-1, 0}, {-1, 1}, {9, 2}, {8, 3}, {7, 4}, {6, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages, landscape " << c.landscape);
    PrintLayoutInput in = c.landscape ? input({3508, 2480}, {1748, 2480}, c.pages) : input({2480, 3508}, {1000, 1400}, c.pages);
    in.book = true;
    in.bookOrder = c.order;
    const PrintLayout layout = layoutPrint(in);
    EXPECT_EQ(pagesPerSheet(layout), c.sheets);
    EXPECT_EQ(layout.entries.size() % 4, 0);
    for (int s = 0; s < layout.sheets.size(); ++s) {
      const PrintSheet& sheet = layout.sheets[s];
      // Sides alternate: even indices are fronts and odd indices backs, and blocks are turned only
      // on landscape backs.
      EXPECT_EQ(sheet.backSide, s % 2 == 1);
      for (const PrintBlock& b : sheet.blocks) EXPECT_EQ(b.turned, sheet.backSide && c.landscape);
    }
  }
}

TEST(PrintLayout, ReverseSidesMirrorTheBlockPairToTheFarMargin) {
  // Landscape: the pair moves down so that it lies over the front's through the paper.
  PrintLayoutInput in = input({1000, 600}, {400, 500}, 4, 20, 10);
  in.book = true;
  PrintLayout layout = layoutPrint(in);
  ASSERT_EQ(layout.sheets.size(), 2);
  EXPECT_EQ(layout.sheets[0].blocks[0].rect, QRect(20, 20, 400, 500));
  // The back pair is pushed against the bottom margin: 600 - 20 - 500 = 80.
  EXPECT_EQ(layout.sheets[1].blocks[0].rect, QRect(20, 600 - 20 - 500, 400, 500));
  // Portrait: the pair moves across to the right margin.
  in = input({1000, 1200}, {400, 500}, 4, 20, 10);
  in.book = true;
  layout = layoutPrint(in);
  // Portrait backs start 1000 - 20 - 800 - 10 = 170 pixels in, so that the pair, gap included,
  // ends at the right margin; QRect::right() is inclusive, hence 979.
  EXPECT_EQ(layout.sheets[1].blocks[0].rect.left(), 1000 - 20 - 2 * 400 - 10);
  EXPECT_EQ(layout.sheets[1].blocks[1].rect.right(), 1000 - 20 - 1);
}

TEST(PrintLayout, CornerMarksCloseEveryRowAndColumnAlsoOnAPartlyFilledSheet) {
  // 2 x 2 a sheet; 7 pages: the second sheet holds three blocks, the fourth slot stays empty.
  PrintLayoutInput in = input({1000, 1000}, {400, 400}, 7, 100);
  in.marks = CropMarkKind::Corners;
  const PrintLayout layout = layoutPrint(in);
  ASSERT_EQ(layout.sheets.size(), 2);
  // The grid is 2 × 2, since 400 + 400 fills exactly the 800 pixels between the margins; the
  // seventh page takes the second sheet's third slot.
  ASSERT_EQ(layout.sheets[1].blocks.size(), 3);
  // Marks of the partly filled sheet: every block edge that borders no block gets its marks.
  auto hasLine = [&](const PrintSheet& s, QLineF l) {
    // Marks are stored on pixel centres, half a pixel off the whole coordinates written in the
    // table.
    return s.marks.contains(QLineF(l.p1() + QPointF(0.5, 0.5), l.p2() + QPointF(0.5, 0.5)));
  };
  const PrintSheet& partial = layout.sheets[1];
  struct Mark {
    const char* what;
    QLineF line;
  };
  // Each mark is markLength = 10 long and runs along the pixel row or column just outside the
  // block, for example from x 89 to 99 on row 99 beside a block whose top-left is (100, 100).
  const Mark expected[] = {
      {"top-left block, left of its top edge", {89, 99, 99, 99}},
      {"top-left block, above its right edge", {500, 89, 500, 99}},
      {"top-right block, below its right edge (nothing below it)", {900, 500, 900, 510}},
      {"top-right block, right of its bottom edge", {900, 500, 910, 500}},
      {"bottom-left block, right of its bottom edge (it ends the row)", {500, 900, 510, 900}},
      {"bottom-left block, below its left edge", {99, 900, 99, 910}},
  };
  for (const Mark& m : expected) EXPECT_TRUE(hasLine(partial, m.line)) << m.what;
  // The full sheet has marks only on its outside: none between the blocks.
  for (const QLineF& l : layout.sheets[0].marks)
    EXPECT_FALSE(QRectF(100, 100, 800, 800).contains(l.center())) << "a mark inside the grid";
  EXPECT_EQ(layout.sheets[0].marks.size(), 16);  // two at each of the eight outer block edges' ends
}

TEST(PrintLayout, CrossesAndLinesSitOnTheBlockCorners) {
  for (const CropMarkKind kind : {CropMarkKind::Crosses, CropMarkKind::Lines}) {
    PrintLayoutInput in = input({1000, 1000}, {400, 400}, 1, 100, 30);
    in.marks = kind;
    const PrintLayout layout = layoutPrint(in);
    const QList<QLineF>& marks = layout.sheets[0].marks;
    ASSERT_FALSE(marks.isEmpty());
    // Every mark passes through one of the corner pixels just outside the block.
    for (const QLineF& l : marks) {
      bool throughCorner = false;
      // The block covers pixels 100 to 499, so the pixels just outside its corners are 99 and 500,
      // with centres at 99.5 and 500.5.
      for (const QPointF c : {QPointF(99.5, 99.5), QPointF(500.5, 99.5), QPointF(99.5, 500.5), QPointF(500.5, 500.5)})
        throughCorner = throughCorner || (l.x1() == l.x2() ? l.x1() == c.x() && std::min(l.y1(), l.y2()) <= c.y() &&
                                                                  std::max(l.y1(), l.y2()) >= c.y()
                                                            : l.y1() == c.y() && std::min(l.x1(), l.x2()) <= c.x() &&
                                                                  std::max(l.x1(), l.x2()) >= c.x());
      EXPECT_TRUE(throughCorner);
    }
    // Crosses give two lines at each of the four corners; the line kind gives four in all.
    EXPECT_EQ(marks.size(), kind == CropMarkKind::Crosses ? 8 : 4);
    if (kind == CropMarkKind::Lines) {
      // The first line runs along the row outside the top edge and reaches 30 past both corner
      // pixels, the same 30 as this input's gap.
      EXPECT_EQ(marks[0], QLineF(99.5 - 30, 99.5, 500.5 + 30, 99.5));
    }
  }
}

TEST(PrintLayout, CopiesStartOnSheetsOfTheirOwnAndPassesSplitFrontsFromBacks) {
  PrintLayoutInput in = input({1000, 1000}, {400, 400}, 3);
  in.copies = 2;
  PrintLayout layout = layoutPrint(in);
  // The second copy starts a sheet of its own, although the first sheet still has a fourth slot
  // free.
  EXPECT_EQ(pagesPerSheet(layout), (QList<QList<int>>{{0, 1, 2}, {0, 1, 2}}));
  EXPECT_EQ(layout.sheets[1].copy, 1);

  in = input({3508, 2480}, {1748, 2480}, 8);
  in.book = true;
  in.copies = 2;
  layout = layoutPrint(in);
  // 8 booklet pages take 4 sheet sides per copy, 8 in all; pass 0 collects the fronts at even
  // indices and pass 1 the backs at odd ones.
  ASSERT_EQ(layout.sheets.size(), 8);
  EXPECT_EQ(sheetsOfPass(layout, 0), (QList<int>{0, 2, 4, 6}));
  EXPECT_EQ(sheetsOfPass(layout, 1), (QList<int>{1, 3, 5, 7}));
}

TEST(PrintLayout, ALayoutOfManyPagesStaysLinear) {
  const PrintLayout layout = layoutPrint(input({2480, 3508}, {1181, 1772}, 1000));
  // On portrait A4, two 1181-wide blocks take 2362 of 2480 pixels, but two 1772-high rows would
  // need 3544 of 3508, so each sheet holds one row of two.
  EXPECT_EQ(layout.sheets.size(), 500);  // two to a sheet
  QSet<int> seen;
  for (const PrintSheet& s : layout.sheets)
    for (const PrintBlock& b : s.blocks) seen.insert(b.page);
  EXPECT_EQ(seen.size(), 1000) << "every page once";
}

TEST(PrintLayout, MarginsAreClampedBetweenThePrinterEdgeAndTheLimit) {
  struct Case {
    double value, lower, upper, expected;
  } const cases[] = {
      {5, 3, 100, 5},   {1, 3, 100, 3},  {150, 3, 100, 100},
      {150, 3, 0, 150},  // no sheet laid out yet: no upper limit, the value stays
      {2, 3, 0, 3},
  };
  // Values are clamped to [lower, upper]: 1 rises to 3 and 150 falls to 100. An upper limit of 0
  // lifts the ceiling, but the lower limit still applies, so 2 becomes 3.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(clampMargin(c.value, c.lower, c.upper), c.expected) << c.value;
}
