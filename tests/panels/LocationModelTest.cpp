/*
 * Checks how typed location and size text becomes a layer rectangle, and how a rectangle is shown
 * back, across units, mirroring and a design page smaller than the printed one. Typed values are
 * parsed with a comma or a point and converted to pixels through the resolution. Each one is then
 * applied with the opposite edge kept, clamped, or refused.
 */
#include <gtest/gtest.h>

#include "panels/LocationModel.h"

using namespace larime;
using namespace larime::panels;

namespace {
const TFloatRect kRect{100, 50, 300, 150};  // 200 x 100 layer pixels
}

TEST(LocationModel, TypedValuesGiveTheseRectanglesOrAreRefused) {
  struct Case {
    const char* name;
    TGR32_PageFormatUnits units;
    bool mirrored;
    LocationField field;
    const char* text;
    bool valid;
    TFloatRect rect;
    const char* shown;
  };
  // Positions past 10000 clamp and are shown with two decimals, while a size past it is refused.
  // For example, 200 in at 96 dpi is 19200 px, clamped to 10000 px and shown as 104,17 in, and
  // 25.4 mm is 96 px, so the bottom moves from 50 to 146.
  const Case cases[] = {
      {"left moves keeping size", pfuPx, false, LocationField::Left, "10", true, {10, 50, 210, 150}, "10"},
      {"top with a comma", pfuPx, false, LocationField::Top, "5,5", true, {100, 5.5f, 300, 105.5f}, "5,5"},
      {"left beyond the bound is clamped", pfuPx, false, LocationField::Left, "20000", true, {10000, 50, 10200, 150}, "10000,00"},
      {"negative left beyond the bound", pfuPx, false, LocationField::Left, "-20000", true, {-10000, 50, -9800, 150}, "-10000,00"},
      {"left in inches clamped in inches", pfuInch, false, LocationField::Left, "200", true, {10000, 50, 10200, 150}, "104,17"},
      {"width sets the right edge", pfuPx, false, LocationField::Width, "50", true, {100, 50, 150, 150}, "50"},
      {"height in mm at 96 dpi", pfuMm, false, LocationField::Height, "25.4", true, {100, 50, 300, 146}, "25.4"},
      {"width of 0 is refused", pfuPx, false, LocationField::Width, "0", false, {}, "0"},
      {"width under a pixel is refused", pfuPx, false, LocationField::Width, "0,4", false, {}, "0,4"},
      {"height over the bound is refused", pfuPx, false, LocationField::Height, "10001", false, {}, "10001"},
      {"negative width refused unmirrored", pfuPx, false, LocationField::Width, "-50", false, {}, "-50"},
      {"negative width taken mirrored", pfuPx, true, LocationField::Width, "-50", true, {100, 50, 50, 150}, "-50"},
      {"text that is no number", pfuPx, false, LocationField::Left, "abc", false, {}, "abc"},
      {"empty text", pfuPx, false, LocationField::Height, "", false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 96 dpi, with the design and printed page the same size, numbers in pixels need no
    // scaling.
    LocationModel model({c.units, 96, {1000, 800}, {1000, 800}, c.mirrored});
    const LocationEdit edit = model.Apply(kRect, c.field, QString::fromUtf8(c.text));
    EXPECT_EQ(edit.Valid, c.valid);
    EXPECT_EQ(edit.ShownText, QString::fromUtf8(c.shown));
    if (!c.valid) continue;
    EXPECT_NEAR(edit.Rect.Left, c.rect.Left, 0.01);
    EXPECT_NEAR(edit.Rect.Top, c.rect.Top, 0.01);
    EXPECT_NEAR(edit.Rect.Right, c.rect.Right, 0.01);
    EXPECT_NEAR(edit.Rect.Bottom, c.rect.Bottom, 0.01);
  }
}

// A page shown at design size: the numbers are those of the printed page, and typing them back
// gives the same design rectangle; the bounds are in printed pixels.
TEST(LocationModel, DesignSizeIsShownAsThePrintedPage) {
  // A design page of 600x400 printed as 3000x2000 scales the shown numbers by 5: left 100 shows as
  // 500, and width 200 as 1000.
  LocationModel model({pfuPx, 300, {600, 400}, {3000, 2000}, false});  // printed page 5x the design
  EXPECT_EQ(model.Show(kRect, LocationField::Left), "500,00");
  EXPECT_EQ(model.Show(kRect, LocationField::Width), "1000,00");
  EXPECT_EQ(model.Show(kRect, LocationField::Height), "500,00");
  const LocationEdit width = model.Apply(kRect, LocationField::Width, "1000,00");
  ASSERT_TRUE(width.Valid);
  // 1000 printed pixels are 200 design pixels, so the right edge stays at 100 + 200.
  EXPECT_NEAR(width.Rect.Right, 300, 0.01);
  EXPECT_FALSE(model.Apply(kRect, LocationField::Width, "10500").Valid);  // 2100 design px, 10500 printed
  EXPECT_TRUE(model.Apply(kRect, LocationField::Width, "4").Valid);        // 0.8 design px is 4 printed px

  LocationModel mm({pfuMm, 300, {600, 400}, {3000, 2000}, false});
  EXPECT_EQ(mm.Show(kRect, LocationField::Width), "84,67");  // 1000 px at 300 dpi
}
