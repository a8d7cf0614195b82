/*
 * Checks the pure conversions behind the panels' controls: slider positions to stored values and
 * back, the paired lightness trackbar and edit box, the mean of four side widths, and which
 * controls the photo, page and background rules enable for a given state. Each test feeds fixed
 * inputs and compares them to literal expectations, with no engine or widgets involved.
 */
#include <gtest/gtest.h>

#include "panels/ControlMaps.h"
#include "panels/EnableRules.h"

using namespace larime;
using namespace larime::panels;

TEST(ControlMaps, PositionsAndValues) {
  struct Case {
    const char* name;
    ControlMap map;
    int position;
    double value;
  };
  const Case cases[] = {
      {"shadow length is tenths", maps::ShadowLength, 35, 3.5},
      {"star centre is 100 minus the beam length", maps::StarCenterSize, 30, 70},
      {"gradient shift is hundredths", maps::GradientShift, 150, 1.5},
      {"texture scale index 2 is 15 %", maps::TextureScale, 2, 15},
      {"blur 100 is 1", maps::BackgroundBlur, 100, 1},
      {"shadow angle keeps its sign", maps::ShadowAngle, -90, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.map.ToValue(c.position), c.value);
    // Round trip: the value mapped back must land on the very position it came from.
    EXPECT_EQ(c.map.ToPosition(c.value), c.position);
  }
  // Out of range both ways, and halves to even.
  EXPECT_EQ(maps::ShadowLength.ToPosition(50), 100);
  EXPECT_EQ(maps::StarCenterSize.ToPosition(100), 0);
  // 100 minus 5 is 95, past the slider's end, so the position clamps to 80.
  EXPECT_EQ(maps::StarCenterSize.ToPosition(5), 80);
  EXPECT_EQ(maps::ShadowAngle.ToPosition(2.5), 2);
  EXPECT_EQ(maps::ShadowAngle.ToPosition(3.5), 4);
  EXPECT_DOUBLE_EQ(maps::ShadowAngle.ToValue(500), 180);
}

TEST(ControlMaps, LightnessPairAndSideMeans) {
  const int trackbar[][2] = {{75, 50}, {150, 100}, {-150, -100}, {1, 1}, {-1, -1}, {3, 2}, {0, 0}, {999, 100}};
  // Trackbar to edit scales by two thirds and rounds: 3 gives 2, 1 gives 1 (from 0.67), and 999
  // clamps to 100.
  for (const auto& t : trackbar) EXPECT_EQ(LightnessEditOfTrackbar(t[0]), t[1]) << t[0];
  const int edit[][2] = {{-100, -150}, {50, 75}, {1, 2}, {3, 4}, {100, 150}, {-500, -150}};
  // Edit to trackbar scales by three halves with halves going to even: 1 gives 1.5 and then 2, 3
  // gives 4.5 and then 4, and -500 clamps to -150.
  for (const auto& e : edit) EXPECT_EQ(LightnessTrackbarOfEdit(e[0]), e[1]) << e[0];

  EXPECT_EQ(MeanOfSides({1, 2, 3, 4}), 2);  // 2.5 to even
  EXPECT_EQ(MeanOfSides({4, 4, 4, 6}), 4);  // 4.5 to even
  EXPECT_EQ(MeanOfSides({5, 5, 5, 6}), 5);
  EXPECT_FALSE(SidesDiffer({3, 3, 3, 3}));
  EXPECT_TRUE(SidesDiffer({3, 3, 3, 4}));
}

TEST(EnableRules, PhotoPanel) {
  PhotoPanelState s;
  // In a default state the contour check is on but its details are off, and the frame check is off
  // with its note shown.
  PhotoPanelEnables e = PhotoPanelRules(s);
  EXPECT_TRUE(e.ContourCheck);
  EXPECT_FALSE(e.ContourDetails);
  EXPECT_TRUE(e.FrameNoteVisible);
  EXPECT_FALSE(e.FrameCheck);
  EXPECT_TRUE(e.ContrastTrackbar);

  s.ContourOn = s.ContourExtended = true;
  e = PhotoPanelRules(s);
  EXPECT_TRUE(e.ContourDetails && e.ExtendedVisible && e.ExtendedSides);
  s.PlainRectangleShape = false;  // an oval has one width all round
  e = PhotoPanelRules(s);
  EXPECT_FALSE(e.ExtendedVisible || e.ExtendedSides);
  EXPECT_TRUE(e.ContourDetails);
  s.FigureCutFeather = true;
  e = PhotoPanelRules(s);
  // Figure-cut feathering switches off the contour check and its details even with the contour on.
  EXPECT_FALSE(e.ContourCheck || e.ContourDetails);

  s = {};
  s.HasFramePicture = true;
  s.FrameOn = true;
  EXPECT_FALSE(PhotoPanelRules(s).FrameSize);  // a full frame has no width
  s.FrameSized = true;
  EXPECT_TRUE(PhotoPanelRules(s).FrameSize);
  s.HasFramePicture = false;  // no picture: the size is moot
  EXPECT_FALSE(PhotoPanelRules(s).FrameSize);
  s.AutoContrastOn = true;
  EXPECT_FALSE(PhotoPanelRules(s).ContrastTrackbar);
  s.HasMaskPicture = true;
  EXPECT_TRUE(PhotoPanelRules(s).MaskCheck);
  EXPECT_FALSE(PhotoPanelRules(s).MaskNoteVisible);
}

TEST(EnableRules, PageAndBackground) {
  // The fields are positional: the first one alone enables the border details, while the frame
  // size needs the second and third both true.
  EXPECT_FALSE(PagePropertyRules({false, true, true}).BorderDetails);
  EXPECT_TRUE(PagePropertyRules({true, false, false}).BorderDetails);
  EXPECT_FALSE(PagePropertyRules({false, true, false}).FrameSize);
  EXPECT_TRUE(PagePropertyRules({false, true, true}).FrameSize);
  EXPECT_FALSE(PagePropertyRules({false, false, true}).FrameSize);

  const struct {
    TGR32_PageFillType type;
    bool color, gradient, catalog, file, filters;
  } rows[] = {
      {pftSolid, true, false, false, false, false},   {pftGradient, false, true, false, false, true},
      {pftTexture, false, false, true, false, true},  {pftPicture, false, false, true, false, true},
      {pftPictureFromFile, false, false, false, true, true},
  };
  // Each fill kind enables exactly one source control, and every kind but solid also enables the
  // filter settings.
  for (const auto& r : rows) {
    const BackgroundEnables e = BackgroundRules(r.type);
    EXPECT_EQ(e.ColorButton, r.color) << int(r.type);
    EXPECT_EQ(e.GradientButton, r.gradient) << int(r.type);
    EXPECT_EQ(e.CatalogButtons, r.catalog) << int(r.type);
    EXPECT_EQ(e.FileButtons, r.file) << int(r.type);
    EXPECT_EQ(e.FilterSettings, r.filters) << int(r.type);
  }
}
