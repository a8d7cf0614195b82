// Text layout against its rules: line pitch, alignment in the rectangle, line offset, the outline
// inside a bitmap of the full size, a golden styled line, and the wizards' caption layer.
#include "content/TextPaint.h"
#include "content/text/FontMap.h"
#include "content/text/StrLayer.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace larime::content;

namespace {

// A solid black style without outline, so measurements and ink boxes depend on the glyphs alone.
TextStyle plain(QStringList lines, double height = 30) {
  TextStyle s;
  s.lines = std::move(lines);
  s.fontHeight = height;
  s.fill.kind = fkSolid;
  s.fill.solid = 0xFF000000u;
  s.contour = false;
  return s;
}

// The box of every pixel whose alpha is above Threshold; null when none is.
QRect inkBox(const QImage& image, int threshold = 0) {
  // Unioning with a null QRect yields the other rectangle, so the box starts from the first
  // qualifying pixel.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > threshold) box |= QRect(x, y, 1, 1);
  return box;
}

QImage blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  // Fully transparent, so any alpha after drawing is ink.
  image.fill(0);
  return image;
}

}  // namespace

TEST(TextLayout, ConsecutiveLinesArePitchedByLineHeightGapAndDescent) {
  struct Case {
    double height, scaleY, offset;
  } cases[] = {{30, 1, -0.25}, {30, 1, 0}, {60, 1, 0.5}, {40, 2, -0.25}, {100, 0.5, 0.1}};
  // Going from one line to three adds two pitches of q + q·offset + descent, with q =
  // height·scaleY and the descent scaled as well; for 30, 1, −0.25 each pitch is 22.5 + descent.
  for (const Case& c : cases) {
    TextStyle s = plain({QStringLiteral("Ab")}, c.height);
    s.scaleY = c.scaleY;
    s.lineOffset = c.offset;
    const double one = measureText(s, true).height();
    s.lines = {QStringLiteral("Ab"), QStringLiteral("Ab"), QStringLiteral("Ab")};
    const double three = measureText(s, true).height();
    // The descent comes from the font textFont actually resolves, so the expectation follows
    // whichever face is used.
    const double descent = QFontMetricsF(textFont(s)).descent() * c.scaleY;
    const double q = c.height * c.scaleY;
    EXPECT_NEAR(three - one, 2 * (q + q * c.offset + descent), 1e-6)
        << "height " << c.height << " scale " << c.scaleY << " offset " << c.offset;
    // The unscaled measure drops scaleY: each pitch is height·(1 + offset) plus the unscaled
    // descent.
    EXPECT_NEAR(measureText(s, false).height() - measureText(plain({"Ab"}, c.height), false).height(),
                2 * (c.height * (1 + c.offset) + descent / c.scaleY), 1e-6)
        << "unscaled ignores the scale";
  }
}

TEST(TextLayout, LinesAlignInsideTheRectangle) {
  // A line of a known width in a wide rectangle: its ink starts where the alignment puts it.
  const TextStyle base = plain({QStringLiteral("HHH")}, 40);
  // The target spans x 20 to 380, with its centre at 200, so the expected left edges are 20, 200 −
  // w/2 and 380 − w.
  const double w = measureText(base, true).width();
  struct Case {
    int hAlign;
    double expectedLeft;
  } cases[] = {{thaLeft, 20}, {thaCenter, 200 - w / 2}, {thaRight, 380 - w}};
  for (const Case& c : cases) {
    TextStyle s = base;
    s.hAlign = c.hAlign;
    QImage image = blank(400, 100);
    drawText(image, {20, 0, 380, 100}, s);
    const QRect ink = inkBox(image, 128);
    ASSERT_FALSE(ink.isNull());
    // "H" has a side bearing of a few pixels at this size.
    EXPECT_NEAR(ink.left(), c.expectedLeft, 6) << "alignment " << c.hAlign;
    EXPECT_NEAR(ink.right(), c.expectedLeft + w, 6) << "alignment " << c.hAlign;
  }
  // Vertically: top, centre and bottom put the block's box at the top, middle and bottom.
  const double h = measureText(base, true).height();
  // tops is indexed by the alignment value, so tvaTop, tvaCenter and tvaBottom must be 0, 1 and 2
  // in that order.
  const double tops[] = {0, 150 - h / 2, 300 - h};
  for (int v : {tvaTop, tvaCenter, tvaBottom}) {
    TextStyle s = base;
    s.vAlign = v;
    QImage image = blank(200, 300);
    drawText(image, {0, 0, 200, 300}, s);
    const QRect ink = inkBox(image, 128);
    ASSERT_FALSE(ink.isNull());
    // One pixel of slack either way; only containment in the block's box is checked.
    EXPECT_GE(ink.top(), tops[v] - 1) << "alignment " << v;
    EXPECT_LE(ink.bottom(), tops[v] + h + 1) << "alignment " << v;
  }
}

TEST(TextLayout, TheLineOffsetMovesTheSecondLine) {
  // The second H drops by 40·(1 + offset) + descent; at −0.25 that is 30 + descent.
  for (double offset : {-0.5, -0.25, 0.0, 0.5}) {
    TextStyle s = plain({QStringLiteral("H"), QStringLiteral("H")}, 40);
    s.hAlign = thaLeft;
    s.vAlign = tvaTop;
    s.lineOffset = offset;
    QImage image = blank(100, 200);
    drawText(image, {0, 0, 100, 200}, s);
    // The first line alone, drawn at the same place, gives its bottom; the difference of bottoms
    // isolates the second line's shift.
    TextStyle first = s;
    first.lines = {QStringLiteral("H")};
    QImage one = blank(100, 200);
    drawText(one, {0, 0, 100, 200}, first);
    const QRect both = inkBox(image, 128), top = inkBox(one, 128);
    const double descent = QFontMetricsF(textFont(s)).descent();
    // The second "H" sits one line height plus the gap plus the first line's descent lower.
    EXPECT_NEAR(both.bottom() - top.bottom(), 40 + 40 * offset + descent, 1.5) << "offset " << offset;
  }
}

TEST(TextLayout, TheWholeOutlineFitsABitmapOfTheFullSize) {
  // Drawn into a bitmap of exactly the full size and, at the same place, into one with a margin:
  // nothing may fall outside the full-size area.
  for (int h : {thaLeft, thaCenter, thaRight})
    for (double outline : {5.0, 20.0}) {
      // Two lines with a diacritic, wide letters and a descender, outlined at 5 and 20, push the
      // ink toward every edge.
      TextStyle s = plain({QStringLiteral("Жёлудь W"), QStringLiteral("Ag")}, 50);
      s.contour = true;
      s.contourLength = outline;
      s.contourColor = 0xFFFF0000u;
      s.hAlign = h;
      const QSizeF full = fullTextSize(s, true);
      const int w = int(std::ceil(full.width())), ht = int(std::ceil(full.height()));
      const int m = 40;
      QImage padded = blank(w + 2 * m, ht + 2 * m);
      // The target is exactly the full size offset by the margin m, so ink in the margin means the
      // outline overflowed the full size.
      drawText(padded, {double(m), double(m), double(m + w), double(m + ht)}, s);
      // Threshold 16 ignores faint antialiasing; the bottom check allows one extra pixel.
      const QRect ink = inkBox(padded, 16);
      ASSERT_FALSE(ink.isNull());
      EXPECT_GE(ink.left(), m - 1) << "align " << h << " outline " << outline;
      EXPECT_GE(ink.top(), m - 1) << "align " << h << " outline " << outline;
      EXPECT_LE(ink.right(), m + w) << "align " << h << " outline " << outline;
      EXPECT_LE(ink.bottom(), m + ht + 1) << "align " << h << " outline " << outline;
    }
}

TEST(TextLayout, OneStyledLineMatchesItsGoldenPicture) {
  TextStyle s = plain({QStringLiteral("Ларимэ Text")}, 48);
  s.bold = true;
  s.fill.kind = fkGradient;
  s.fill.gradient.colors = {0xFFFF97CBu, 0xFF400080u};
  s.contour = true;
  s.contourLength = 8;
  s.contourColor = 0xFF1A1A1Au;
  const QSizeF full = fullTextSize(s, true);
  QImage image = blank(int(std::ceil(full.width())), int(std::ceil(full.height())));
  drawText(image, {0, 0, double(image.width()), double(image.height())}, s);

  const QString golden = QStringLiteral(LARIME_TEST_SOURCE_DIR "/content/golden/StyledLine.png");
  // With LARIME_WRITE_GOLDEN set, the current picture is saved as the reference before the
  // comparison.
  if (qEnvironmentVariableIsSet("LARIME_WRITE_GOLDEN")) {
    ASSERT_TRUE(image.save(golden));
  }
  // Converted to ARGB32 so both images report pixels in the same format.
  const QImage expected = QImage(golden).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(expected.isNull()) << golden.toStdString();
  ASSERT_EQ(image.size(), expected.size());
  int off = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y), b = expected.pixel(x, y);
      const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
      // A pixel is off when any channel differs by more than 24; fewer than 0.5 % of pixels may be
      // off.
      off += d > 24;
    }
  EXPECT_LT(off, image.width() * image.height() / 200) << "pixels that differ from the golden picture";
}

TEST(FontMap, WindowsFacesResolveToShippedTwinsThatWriteRussian) {
  EXPECT_EQ(fontFamilyFor(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
  // The lowercase name shows that mapping ignores case.
  EXPECT_EQ(fontFamilyFor(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(fontFamilyFor(QStringLiteral("Modern")), QStringLiteral("DejaVu Sans Condensed"));
  EXPECT_EQ(fontFamilyFor(QStringLiteral("DejaVu Serif")), QStringLiteral("DejaVu Serif")) << "installed: itself";
  TextStyle bold = plain({QStringLiteral("I")});
  bold.bold = true;
  // QFontInfo reports the face actually matched, so this checks that bold resolves to a bold,
  // non-italic style.
  const QFontInfo info(textFont(bold));
  EXPECT_TRUE(info.bold());
  EXPECT_FALSE(info.italic()) << info.styleName().toStdString();
  const QStringList russian = offeredFontFamilies(true);
  EXPECT_TRUE(russian.contains(QStringLiteral("Liberation Sans")));
  // The Russian-capable list must still offer Arial.
  EXPECT_TRUE(russian.contains(QStringLiteral("Arial"))) << "the default face is always offered";
  for (const char* face : {"Arial", "Modern", "Times New Roman", "Courier New", "Georgia"}) {
    TextStyle s = plain({QStringLiteral("Я")}, 40);
    s.fontName = QString::fromLatin1(face);
    QImage image = blank(80, 80);
    drawText(image, {0, 0, 80, 80}, s);
    // An ink box wider than 10 pixels shows the face drew a real Cyrillic glyph at height 40.
    EXPECT_GT(inkBox(image, 128).width(), 10) << face << " draws Cyrillic";
  }
}

TEST(StrLayer, DrawsItsStringWithOutlineAndShadowIntoABitmapThatHoldsThem) {
  TStrLayer layer;
  layer.Text = QStringLiteral("ТЕКСТ");
  layer.FontHeight = 60;
  // draw() sets w, h and Bitmap together; the checks below rely on Bitmap having exactly that
  // size.
  layer.draw();
  ASSERT_FALSE(layer.Bitmap.isNull());
  EXPECT_EQ(layer.Bitmap.size(), QSize(layer.w, layer.h));
  const QRect ink = inkBox(layer.Bitmap, 16);
  EXPECT_GE(ink.left(), 0);
  EXPECT_LE(ink.right(), layer.w - 1);
  // Ink spanning all but 8 pixels of the width shows the bitmap is fitted to the string.
  EXPECT_GT(ink.width(), layer.w - 8) << "the bitmap is as big as the string";
  // The shadow at 45 degrees lies below right and widens the bitmap both ways.
  TStrLayer flat = layer;
  flat.isshadow = false;
  // The same layer redrawn without a shadow gives the size to compare against.
  flat.draw();
  EXPECT_GT(layer.w, flat.w);
  EXPECT_GT(layer.h, flat.h);

  // A thin outline at a small size is still one pixel wide, not a hair.
  TStrLayer thin;
  thin.FontHeight = 16;
  thin.cnThick = 1;
  thin.isshadow = false;
  thin.draw();
  TStrLayer none = thin;
  none.Iscontur = false;
  none.draw();
  // The same thin layer without an outline isolates the outline's added width.
  EXPECT_EQ(thin.w - none.w, 1) << "outline width 1 (0.16 raised to 1)";
}

TEST(StrLayer, OfferedHeightScalesTheFontOnlyAfterADraw) {
  TStrLayer layer;
  layer.FontHeight = 40;
  layer.offerh(100);
  // Before any draw there is no drawn height to take a ratio from, so FontHeight stays 40.
  EXPECT_EQ(layer.FontHeight, 40) << "no bitmap yet: nothing to scale from";
  layer.draw();
  const int drawn = layer.h;
  layer.offerh(-2.0 * drawn);  // a mirrored layer offers a negative height
  // Offering −2·h yields 80: the sign is dropped and the ratio to the drawn height scales the
  // font.
  EXPECT_EQ(layer.FontHeight, 80);
  layer.offerh(0.001);
  // 0.001 would scale the font to almost nothing; the result is held at 1.
  EXPECT_EQ(layer.FontHeight, 1) << "never a font of height 0";
}
