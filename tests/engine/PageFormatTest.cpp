/*
 * Tests for unit conversion and for the page format's derived sizes. They cover conversions among
 * millimetres, centimetres, inches and pixels at a given resolution, pixel sizes under orientation
 * and caps, and the rejection of invalid input with EBadInput. They also check the design size
 * fitted to the screen, and that setters and Assign produce history notes and rebuild callbacks
 * only when something changes.
 */
#include "base/Errors.h"
#include "engine/PageFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace larime;

TEST(ConvertUnits, BetweenAllUnits) {
  const struct {
    TGR32_PageFormatUnits from, to;
    float resolution, value, out;
  } cases[] = {
      {pfuMm, pfuPx, 300, 210, 2480},  // whole pixels
      {pfuMm, pfuPx, 300, 297, 3508},   {pfuInch, pfuPx, 96, 8.5f, 816},
      {pfuCm, pfuPx, 100, 2.54f, 100},  {pfuPx, pfuMm, 96, 96, 25.4f},  // a fraction
      {pfuPx, pfuInch, 300, 150, 0.5f}, {pfuInch, pfuCm, 0, 1, 2.54f},  // no pixels involved: resolution unused
      {pfuPx, pfuPx, 72, 10.4f, 10},                                    // pixels are always whole, halves to even
      {pfuPx, pfuPx, 72, 10.5f, 10},    {pfuPx, pfuPx, 72, 11.5f, 12},
      {pfuPx, pfuInch, 0, 96, 1},  // a resolution of 0 counts as 96 instead of dividing by zero
      {pfuPx, pfuInch, -5, 192, 2}};
  // Pixel results are whole numbers: 210 mm at 300 per inch is 2480.3, giving 2480. Halves round
  // to even, so 10.5 gives 10 and 11.5 gives 12. A resolution of 0 or below counts as 96, so 192
  // pixels at -5 is 2 inches.
  for (const auto& c : cases)
    EXPECT_NEAR(ConvertUnits(c.from, c.to, c.resolution, c.value), c.out, 1e-3)
        << int(c.from) << "->" << int(c.to) << " " << c.value << " at " << c.resolution;
  // This confirms the millimetre to pixel result is exactly a whole number, not just within the
  // 0.001 tolerance of one.
  EXPECT_EQ(ConvertUnits(pfuMm, pfuPx, 300, 100), std::round(ConvertUnits(pfuMm, pfuPx, 300, 100)));
}

TEST(PageFormat, OriginalSizeAtItsResolutionAndOrientation) {
  TGR32_PageFormat format;
  format.SetUnits(pfuMm);
  format.SetWidth(210);
  format.SetHeight(297);
  format.SetQuality(300);
  int w = 0, h = 0;
  // By default OriginalSize uses the format's own resolution. Portrait swaps the two sides, so
  // 2480 x 3508 becomes 3508 x 2480.
  format.OriginalSize(w, h);
  EXPECT_EQ(w, 2480);
  EXPECT_EQ(h, 3508);
  format.SetOrientation(pfoPortrait);
  format.OriginalSize(w, h);
  EXPECT_EQ(w, 3508);
  EXPECT_EQ(h, 2480);
  // An explicit resolution replaces the format's own, so at 150 both sides halve: 3508 becomes
  // 1754 and 2480 becomes 1240.
  format.OriginalSize(w, h, 150);
  EXPECT_EQ(w, 1754);
  EXPECT_EQ(h, 1240);
  format.OriginalSize(w, h, 0);  // 0 or less: the format's own resolution
  EXPECT_EQ(w, 3508);
}

TEST(PageFormat, PixelSizesAreCapped) {
  TGR32_PageFormat format;
  format.SetUnits(pfuInch);
  format.SetWidth(1000);
  format.SetHeight(5);
  format.SetQuality(1200);
  int w = 0, h = 0;
  // At 1200 per inch, 1000 inches would be 1,200,000 pixels, so the width is capped at
  // kMaxPixelSide while the 5 inch height stays 6000. With both sides that large the area cap also
  // applies, and the square format stays square. A negative width gives 0.
  format.OriginalSize(w, h);
  EXPECT_EQ(w, TGR32_PageFormat::kMaxPixelSide);
  EXPECT_EQ(h, 6000);
  format.SetHeight(1000);
  format.OriginalSize(w, h);
  EXPECT_LE(qint64(w) * h, TGR32_PageFormat::kMaxPixelArea);
  EXPECT_EQ(w, h);
  format.SetWidth(-5);
  format.OriginalSize(w, h);
  EXPECT_EQ(w, 0);
}

TEST(PageFormat, RejectsResolutionsThatWouldDivideByZero) {
  TGR32_PageFormat format;
  // Zero, negative, NaN and infinite resolutions are all rejected, and the quality afterwards is
  // still 96, so a rejected value leaves the format as it was.
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_THROW(format.SetQuality(bad), EBadInput) << bad;
  EXPECT_EQ(format.Quality(), 96);
  EXPECT_THROW(format.SetWidth(std::numeric_limits<float>::quiet_NaN()), EBadInput);
  // Enumeration values outside the defined units and orientations are rejected in the same way.
  EXPECT_THROW(format.SetUnits(TGR32_PageFormatUnits(9)), EBadInput);
  EXPECT_THROW(format.SetOrientation(TGR32_PageFormatOrientation(2)), EBadInput);
}

// The screen shows the same proportion as the export: the fractional shape is fitted, not the
// format rounded in its own units (8.5 x 11 in would become 8:11 = 9:11 after rounding).
TEST(PageFormat, DesignSizeKeepsTheFormatsProportion) {
  SetDesignScreenSize({1000, 800});
  TGR32_PageFormat format;
  format.SetUnits(pfuInch);
  format.SetWidth(8.5f);
  format.SetHeight(11);
  format.SetQuality(300);
  int w = 0, h = 0;
  // The box is 60 percent of the 1000 x 800 screen, 600 x 480. The 8.5 x 11 shape is limited by
  // height, so h = 480 and w = 480 * 8.5 / 11 = 370.9, rounded to 371.
  format.DisignSize(w, h, 60);  // box 600 x 480
  EXPECT_EQ(h, 480);
  EXPECT_EQ(w, 371);  // 480 * 8.5 / 11 = 370.9
  int ow = 0, oh = 0;
  format.OriginalSize(ow, oh);
  EXPECT_NEAR(double(w) / h, double(ow) / oh, 0.003);

  format.SetOrientation(pfoPortrait);  // exchanged first, then fitted
  // After the swap the shape is 11 x 8.5 and is limited by width, so w = 600 and h = 600 * 8.5 /
  // 11 = 463.6, rounded to 464.
  format.DisignSize(w, h, 60);
  EXPECT_EQ(w, 600);
  EXPECT_EQ(h, 464);

  int ch = 0, cw = 0;  // custom screen: landscape shape fitted, then exchanged
  // The arguments are passed as ch then cw, so the custom-screen results come out as the landscape
  // fit of 371 x 480 with the sides exchanged.
  format.DisignSizeCustomScreen(1000, 800, 60, ch, cw);
  EXPECT_EQ(cw, 480);
  EXPECT_EQ(ch, 371);

  // Even with 0 percent the page must keep a positive size rather than collapse to zero.
  format.DisignSize(w, h, 0);  // a percentage below 1 still gives a page
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
}

TEST(PageFormat, UnchangedValueRecordsAndNotifiesNothing) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_PageFormat format(&history);
  int notified = 0;
  format.SetOnRebuild([&] { ++notified; });
  // Each of these three setters receives the value the format already holds (800 wide, pixels,
  // 96), so neither a note nor a rebuild may happen; only the change to 801 produces one of each.
  format.SetWidth(800);
  format.SetUnits(pfuPx);
  format.SetQuality(96);
  EXPECT_EQ(history.NoteCount(), 0);
  EXPECT_EQ(notified, 0);
  format.SetWidth(801);
  EXPECT_EQ(history.NoteCount(), 1);
  EXPECT_EQ(notified, 1);
}

TEST(PageFormat, AssignNotifiesOnceInOneUndoStep) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_PageFormat source, format(&history);
  source.SetUnits(pfuMm);
  source.SetWidth(100);
  source.SetHeight(150);
  source.SetQuality(300);
  source.SetOrientation(pfoPortrait);
  int notified = 0;
  format.SetOnRebuild([&] { ++notified; });
  // Assign changes width, height, units, quality and orientation together, yet must raise exactly
  // one rebuild and one note; undoing that note restores the previous 800 pixel landscape format.
  format.Assign(&source);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(format.isEqual(source));
  EXPECT_EQ(history.NoteCount(), 1);
  history.Undo();
  EXPECT_EQ(format.Width(), 800);
  EXPECT_EQ(format.Units(), pfuPx);
  EXPECT_EQ(format.Orientation(), pfoLandscape);
  // The count goes from 1 to 3: the undo above raised one rebuild, and Assign with null raises
  // another.
  format.Assign(nullptr);  // also notifies for a missing source
  EXPECT_EQ(notified, 3);
}
