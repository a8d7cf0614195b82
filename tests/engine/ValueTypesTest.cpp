// The small objects pages and layers own: handles, shadow, gradient, frame, bitmap names, filters.
#include "engine/Bitmap.h"
#include "engine/BitmapHandle.h"
#include "engine/BitmapStripple.h"
#include "engine/Filters.h"
#include "engine/FrameBitmap.h"
#include "engine/Gradient.h"
#include "engine/SoftShadow.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

using namespace larime;

TEST(BitmapHandle, HitSquareIsTwiceTheGlyph) {
  // Cases around the rounded point (10, 21): offsets -4 to +3 hit, +4 and -5 miss, an 8-unit
  // square.
  TGR32_BitmapHandle bare;  // no glyph: within 4 units of the rounded point
  bare.SetPoint({10.4f, 20.6f});
  const struct {
    int x, y;
    bool hit;
  } bareCases[] = {{6, 17, true}, {13, 24, true}, {14, 21, false}, {10, 25, false}, {5, 21, false}};
  for (const auto& c : bareCases) EXPECT_EQ(bare.InHandle(c.x, c.y, 3.0f), c.hit) << c.x << "," << c.y;

  TGR32_BitmapHandle owned(true);
  // A 6 x 4 glyph gives a 12-unit square from its larger side: x from -6 to 5 at factor 1 (so 6
  // misses), and to 11 at factor 2.
  owned.BitmapEnabled()->SetSize(6, 4);
  owned.SetPoint({0, 0});
  EXPECT_TRUE(owned.InHandle(-6, 5, 1.0f));
  EXPECT_FALSE(owned.InHandle(6, 0, 1.0f));
  EXPECT_TRUE(owned.InHandle(11, 0, 2.0f));
  owned.SetEnabled(false);  // the disabled glyph is empty (0 x 0): counts as none
  // Once disabled the handle falls back to the 8-unit square, so (3,-4) hits and (5,0) misses.
  EXPECT_TRUE(owned.InHandle(3, -4, 1.0f));
  EXPECT_FALSE(owned.InHandle(5, 0, 1.0f));
}

TEST(BitmapHandle, DrawsTheGlyphTurnedAboutItsPoint) {
  TGR32_BitmapHandle handle(true);
  QImage& glyph = handle.BitmapEnabled()->Image();
  glyph = QImage(10, 2, QImage::Format_ARGB32);
  glyph.fill(0xFFFF0000u);
  handle.SetPoint({20, 20});
  QImage buffer(40, 40, QImage::Format_ARGB32);
  buffer.fill(0);
  // A 10 x 2 bar at (20,20) turned 90 degrees spans vertically, so 4 pixels above the point is
  // painted and 4 pixels to the left is not.
  handle.Draw(buffer, 90);  // a horizontal bar turned into a vertical one
  EXPECT_EQ(qAlpha(buffer.pixel(20, 16)), 255);
  EXPECT_EQ(qAlpha(buffer.pixel(16, 20)), 0);
  EXPECT_TRUE(handle.Drawed());
}

TEST(BitmapHandle, CursorSlotsAreTakenOnce) {
  TGR32_BitmapHandle a, b;
  a.SetCursorName(QStringLiteral("TransformRotate.cur"));
  // The first cursor name takes a slot above 0; renaming keeps that slot, and another handle using
  // the same name still gets the next slot.
  const int slot = a.CursorId();
  a.SetCursorName(QStringLiteral("TransformMove.cur"));
  b.SetCursorName(QStringLiteral("TransformRotate.cur"));
  EXPECT_GT(slot, 0);
  EXPECT_EQ(a.CursorId(), slot);
  EXPECT_EQ(a.Cursor(), slot);
  EXPECT_EQ(b.CursorId(), slot + 1);
  // Attach takes the cursor name from a, which by now is the renamed TransformMove.cur.
  b.Attach(a);
  EXPECT_EQ(b.CursorName(), QStringLiteral("TransformMove.cur"));
}

TEST(SoftShadow, AssignNotifiesPerChangedValueInOneUndoStep) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_SoftShadow source, shadow(&history);
  source.SetEnable(true);
  source.SetAngle(30);
  source.SetColor(0x80FF0000u);
  int notified = 0;
  shadow.SetOnRebuild([&] { ++notified; });
  // Three values differ from the defaults (enable, angle, colour), so the rebuild callback fires
  // three times, yet history holds one note for the whole Assign.
  shadow.Assign(source);
  EXPECT_EQ(notified, 3);
  EXPECT_TRUE(TGR32_SoftShadow::isEqualTo(&shadow, &source));
  EXPECT_EQ(history.NoteCount(), 1);
  history.Undo();
  EXPECT_FALSE(shadow.Enable());
  // Undo brings back the defaults: disabled and angle -45.
  EXPECT_EQ(shadow.Angle(), -45);
  EXPECT_TRUE(TGR32_SoftShadow::isEqualTo(nullptr, nullptr));
  EXPECT_FALSE(TGR32_SoftShadow::isEqualTo(&shadow, nullptr));
}

TEST(Gradient, NormalisesAngleAndShift) {
  TGR32_Gradient gradient;
  const struct {
    float in, out;
  } angles[] = {{-90, 270}, {360, 360}, {370, 10}, {720, 360}, {-360, 0}, {-450, 270}, {45, 45}};
  for (const auto& c : angles) {
    gradient.SetAngle(c.in);
    EXPECT_FLOAT_EQ(gradient.Angle(), c.out) << c.in;
  }
  // A negative or NaN shift becomes 0.01; zero and positive values are kept.
  const struct { float in, out; } shifts[] = {{-1, 0.01f}, {NAN, 0.01f}, {0, 0}, {2.5f, 2.5f}};
  for (const auto& c : shifts) {
    gradient.SetShift(c.in);
    EXPECT_FLOAT_EQ(gradient.Shift(), c.out) << c.in;
  }
  // AddColor appends a third stop and returns its index 2; after removing index 0 and the
  // out-of-range 9, the default white plus the added black remain.
  EXPECT_EQ(gradient.AddColor(), 2);
  gradient.RemoveColor(0);
  gradient.RemoveColor(9);
  EXPECT_EQ(gradient.Colors(), (QVector<TColor32>{0xFFFFFFFFu, 0xFF000000u}));
}

TEST(Gradient, ColourStopsUndoAsAWholeList) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_Gradient gradient(&history);
  gradient.SetColors({0xFF112233u, 0xFF445566u, 0xFF778899u});
  gradient.SetStyle(gsDiamond);
  // Two undos reverse SetStyle and then SetColors, restoring the default two-stop list and
  // gsLinearV; one redo brings back all three stops at once.
  history.Undo();
  history.Undo();
  EXPECT_EQ(gradient.Colors(), (QVector<TColor32>{0xFF000000u, 0xFFFFFFFFu}));
  EXPECT_EQ(gradient.Style(), gsLinearV);
  history.Redo();
  EXPECT_EQ(gradient.Colors().size(), 3);
  TGR32_Gradient copy;
  copy.Assign(gradient);
  EXPECT_TRUE(copy.IsEqualTo(gradient));
}

TEST(FrameBitmap, WindowAndPiecesUndo) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_FrameBitmap frame(&history);
  EXPECT_EQ(frame.MaskA().Resampling(), NearestResampling());
  EXPECT_EQ(frame.Frame().GenExt(), QStringLiteral(".frame"));
  {
    // The scoped change groups the three setters into one history note, closed when the block
    // ends.
    TGR32_HistoryChange change(&history);
    frame.SetEnable(true);
    frame.SetRect({0.1f, 0.2f, 0.9f, 0.8f});
    frame.Frame().SetName(QStringLiteral("/data/FramePages/Full/oak.frame"));
  }
  ASSERT_EQ(history.NoteCount(), 1);
  // Each rectangle side is stored in the note under the frame's HistoryName followed by its field
  // path.
  EXPECT_TRUE(history.Note(0)->HasValue(frame.HistoryName() + QStringLiteral(".Rect.Bottom")));
  history.Undo();
  EXPECT_FALSE(frame.Enable());
  EXPECT_EQ(frame.Rect(), (TFloatRect{0, 0, 1, 1}));
  EXPECT_TRUE(frame.Frame().Name().isEmpty());
}

// A save re-sets names while it collects files: an unchanged name must keep the stem its stored
// copy was written under, or the project would point at a file it never wrote.
TEST(Bitmap, StemChangesOnlyWithTheNameAndNeverRepeats) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_Bitmap bitmap(&history);
  bitmap.SetName(QStringLiteral("/p/a.jpg"));
  // Setting the same name again keeps the generated stem and adds no history note; only a new name
  // changes the stem and records a second note.
  const QString first = bitmap.GenName();
  bitmap.SetName(QStringLiteral("/p/a.jpg"));
  EXPECT_EQ(bitmap.GenName(), first);
  EXPECT_EQ(history.NoteCount(), 1);
  bitmap.SetName(QStringLiteral("/p/b.jpg"));
  EXPECT_NE(bitmap.GenName(), first) << "two names in the same millisecond still differ";
  EXPECT_EQ(history.NoteCount(), 2);
  history.Undo();
  history.Undo();
  EXPECT_TRUE(bitmap.Name().isEmpty());
}

TEST(BitmapStripple, AppliesOnlyAPattern) {
  TGR32_Bitmap buffer;
  TGR32_BitmapStripple stipple;
  // Applying with no pattern leaves the buffer's pattern empty; once a two-colour pattern and step
  // 0.5 are set, Apply copies both.
  stipple.Apply(buffer);
  EXPECT_TRUE(buffer.StipplePattern().isEmpty());
  const TColor32 dash[] = {0xFFFFFFFFu, 0xFF000000u};
  stipple.SetPatternArray(dash, 2);
  stipple.SetStep(0.5f);
  stipple.Apply(buffer);
  EXPECT_EQ(buffer.StipplePattern().size(), 2);
  EXPECT_EQ(buffer.StippleStep(), 0.5f);
}

TEST(Filters, DeletionSwitchesOffAndUndoSwitchesBackOn) {
  TGR32_History history;
  history.SetEnable(true);
  TGR32_LightnessFilter filter(&history);
  EXPECT_EQ(filter.Description(), QStringLiteral("Осветлить"));
  filter.SetAmount(40);
  // Delete is recorded in history and switches the filter off; undo clears Deleted and turns it
  // back on.
  filter.Delete();
  EXPECT_TRUE(filter.Deleted());
  EXPECT_FALSE(filter.Enable());
  history.Undo();
  EXPECT_FALSE(filter.Deleted());
  EXPECT_TRUE(filter.Enable());
  TGR32_DarknessFilter other;
  other.Assign(filter);  // another class: caption and enable only
  EXPECT_EQ(other.Amount(), 0);
  EXPECT_EQ(other.Caption(), filter.Caption());
  TGR32_LightnessFilter same;
  same.Assign(filter);
  // Assign between two lightness filters copies the amount as well, 40.
  EXPECT_EQ(same.Amount(), 40);
}
