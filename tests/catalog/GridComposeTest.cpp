/*
 * Checks the grid-compose helpers against worked numbers. parseFormat turns a format string into a
 * width, height and unit. parseComposeArguments turns a command line into a plan whose page is
 * held in millimetres, pixels and dpi, or fills the error text. gridCells and gridFor lay photos
 * out as a grid of cells given as fractions of the page.
 */
#include "catalog/compose/GridCompose.h"

#include <gtest/gtest.h>

using namespace larime::compose;

TEST(GridCompose, Formats) {
  // Paper names match in any case ("a3"), and a decimal comma reads like a point ("8,5").
  const struct { const char* text; double w, h; FormatText::Unit unit; } good[] = {
      {"A4", 210, 297, FormatText::Unit::Mm}, {"a3", 297, 420, FormatText::Unit::Mm}, {"10x15cm", 10, 15, FormatText::Unit::Cm},
      {"8.5x11in", 8.5, 11, FormatText::Unit::In}, {"8,5x11in", 8.5, 11, FormatText::Unit::In}, {"1920x1080px", 1920, 1080, FormatText::Unit::Px},
  };
  for (const auto& g : good) {
    const auto f = parseFormat(g.text);
    ASSERT_TRUE(f) << g.text;
    EXPECT_DOUBLE_EQ(f->width, g.w);
    EXPECT_DOUBLE_EQ(f->height, g.h);
    EXPECT_EQ(f->unit, g.unit);
  }
  // Rejected: an empty string, an unknown paper name, a missing unit, a zero or negative side, an
  // unknown unit, a missing width and trailing text.
  for (const char* bad : {"", "A9", "10x15", "0x15cm", "10x15ft", "x15cm", "10x15cm extra", "-1x2mm"}) EXPECT_FALSE(parseFormat(bad)) << bad;
}

TEST(GridCompose, Arguments) {
  QString error;
  // 10x15cm with --landscape is expected as 150 × 100 mm, so the longer side runs across.
  auto plan = parseComposeArguments({"out.cpf", "a.jpg", "b.jpg", "--format", "10x15cm", "--landscape", "--grid", "2x1", "--gap", "5",
                                     "--background", "#336699", "--dpi", "150"},
                                    &error);
  ASSERT_TRUE(plan) << error.toStdString();
  EXPECT_EQ(plan->photos, QStringList({"a.jpg", "b.jpg"}));
  EXPECT_DOUBLE_EQ(plan->page.widthMm, 150);
  EXPECT_DOUBLE_EQ(plan->page.heightMm, 100);
  EXPECT_DOUBLE_EQ(plan->page.dpi, 150);
  EXPECT_EQ(plan->columns, 2);
  EXPECT_EQ(plan->background, QColor("#336699"));
  plan = parseComposeArguments({"o.cpf", "a.jpg", "--format", "1200x600px", "--dpi", "300"}, &error);
  ASSERT_TRUE(plan);
  // 1200 px at 300 dpi is 1200 / 300 = 4 in, and 4 × 25.4 = 101.6 mm. Here --dpi comes after
  // --format, yet it still governs the conversion.
  EXPECT_NEAR(plan->page.widthMm, 101.6, 1e-9) << "pixels turn into millimetres at the given resolution, whatever the order";
  EXPECT_DOUBLE_EQ(plan->page.dpi, 300);
  EXPECT_DOUBLE_EQ(plan->page.widthPx, 1200) << "and the page keeps its exact pixels";
  EXPECT_DOUBLE_EQ(plan->page.heightPx, 600);
  // The page stands as the numbers say unless told otherwise.
  const struct {
    QStringList args;
    double w, h;
  } orientations[] = {
      {{"--format", "1920x1080px"}, 1920, 1080},
      {{"--format", "1920x1080px", "--portrait"}, 1080, 1920},
      {{"--format", "1080x1920px", "--landscape"}, 1920, 1080},
  };
  for (const auto& o : orientations) {
    // The orientation flags only swap the sides when the numbers disagree with the flag. Without a
    // flag the sides stay as written.
    plan = parseComposeArguments(QStringList{"o.cpf", "a.jpg"} + o.args, &error);
    ASSERT_TRUE(plan) << error.toStdString();
    EXPECT_DOUBLE_EQ(plan->page.widthPx, o.w) << o.args.join(' ').toStdString();
    EXPECT_DOUBLE_EQ(plan->page.heightPx, o.h) << o.args.join(' ').toStdString();
  }

  // Each failing command line must leave an error message that contains the text in the mentions
  // column.
  const struct { QStringList args; const char* mentions;
  } bad[] = {
      {{}, "output"},
      {{"out.png", "a.jpg"}, ".cpf"},
      {{"out.cpf"}, "photos"},
      {{"out.cpf", "a.jpg", "--grid", "0x3"}, "--grid"},
      {{"out.cpf", "a.jpg", "--grid"}, "--grid is missing its value"},
      {{"out.cpf", "a.jpg", "--gap", "--dpi", "300"}, "--gap is missing its value"},
      {{"out.cpf", "a.jpg", "--dpi", "abc"}, "--dpi"},
      {{"out.cpf", "a.jpg", "--gap", "-1"}, "--gap"},
      {{"out.cpf", "a.jpg", "--background", "notacolour"}, "--background"},
      {{"out.cpf", "a.jpg", "--format", "A9"}, "A9"},
      {{"out.cpf", "a.jpg", "--frobnicate"}, "--frobnicate"},
      {{"out.cpf", "a.jpg", "--pages", "0"}, "--pages"},
      {{"out.cpf", "a.jpg", "--format", "9000x10mm"}, "five metres"},
  };
  for (const auto& b : bad) {
    // The error is cleared first, so that a message left over from an earlier case cannot satisfy
    // the contains check.
    error.clear();
    EXPECT_FALSE(parseComposeArguments(b.args, &error)) << b.args.join(' ').toStdString();
    EXPECT_TRUE(error.contains(b.mentions)) << error.toStdString();
  }
}

TEST(GridCompose, Cells) {
  PageSpec a4;
  // A 4 × 6 grid with no gap gives 24 cells, each a quarter of the width, and the last cell ends
  // exactly at the bottom-right corner.
  const auto cells = gridCells(a4, 4, 6, 0);
  ASSERT_EQ(cells.size(), 24);
  EXPECT_DOUBLE_EQ(cells[0].width(), 0.25);
  EXPECT_NEAR(cells[23].right(), 1.0, 1e-12);
  EXPECT_NEAR(cells[23].bottom(), 1.0, 1e-12);
  // The default page is taken as 210 mm wide. With a 10 mm gap at both edges and between the two
  // cells, each cell is (210 − 3 × 10) / 2 = 90 mm wide and the first starts at 10 mm.
  const auto gapped = gridCells(a4, 2, 1, 10);
  ASSERT_EQ(gapped.size(), 2);
  EXPECT_NEAR(gapped[0].left() * 210, 10, 1e-9);
  EXPECT_NEAR((gapped[1].left() - gapped[0].right()) * 210, 10, 1e-9);
  EXPECT_NEAR((1 - gapped[1].right()) * 210, 10, 1e-9);
  // Three 200 mm gaps across a 210 mm page leave a negative width.
  EXPECT_TRUE(gridCells(a4, 2, 2, 200).isEmpty()) << "gaps that leave no room give no cells";
  ComposeSpec plan;
  // The default page gives 4 × 6 for 24 photos. A landscape 297 × 210 page gives 3 × 2 for 6
  // photos and 1 × 1 for a single photo.
  EXPECT_EQ(gridFor(plan, 24), qMakePair(4, 6));
  plan.page = {297, 210, 300};
  EXPECT_EQ(gridFor(plan, 6), qMakePair(3, 2));
  EXPECT_EQ(gridFor(plan, 1), qMakePair(1, 1));
}
