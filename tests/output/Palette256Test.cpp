#include "output/writers/GifWriter.h"
#include "output/writers/Palette256.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QSet>

#include <cmath>

using namespace larime;

namespace {

// Thousands of colours in smooth ramps: what a photo page gives the quantizer.
QImage rampImage() {
  QImage image(256, 128, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x, y * 2, (x + y) / 2));
  return image;
}

// How far the 8 x 8 block averages of a picture are from the original's, per channel: dithering
// trades exact pixels for right averages, which is what the eye sees. The outermost blocks are
// left out of the worst case: at the edge of the colour range dithering has nothing to mix.
struct BlockErrors {
  double mean = 0;
  double worstInside = 0;
};

BlockErrors blockAverageErrors(const QImage& a, const QImage& b) {
  constexpr int kSide = 8;
  BlockErrors errors;
  int count = 0;
  for (int by = 0; by + kSide <= a.height(); by += kSide)
    for (int bx = 0; bx + kSide <= a.width(); bx += kSide) {
      double sums[3] = {0, 0, 0};
      for (int y = by; y < by + kSide; ++y)
        for (int x = bx; x < bx + kSide; ++x) {
          const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
          sums[0] += qRed(p) - qRed(q);
          sums[1] += qGreen(p) - qGreen(q);
          sums[2] += qBlue(p) - qBlue(q);
        }
      const bool inside = bx > 0 && by > 0 && bx + 2 * kSide <= a.width() && by + 2 * kSide <= a.height();
      for (double s : sums) {
        const double e = std::abs(s) / (kSide * kSide);
        errors.mean += e;
        ++count;
        if (inside) errors.worstInside = std::max(errors.worstInside, e);
      }
    }
  errors.mean /= count;
  return errors;
}

void expectTonesKept(const QImage& reduced, const QImage& original) {
  const BlockErrors e = blockAverageErrors(reduced.convertToFormat(QImage::Format_RGB32), original);
  EXPECT_LT(e.mean, 1.0);
  EXPECT_LT(e.worstInside, 2.5);
}

}  // namespace

TEST(Palette256, RampsKeepTheirTonesThroughTheDitheredPalette) {
  const QImage ramp = rampImage();
  QString error;
  const QImage indexed = quantizeTo256Colours(ramp, &error);
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8) << error.toStdString();
  EXPECT_LE(indexed.colorCount(), 256);
  EXPECT_GT(indexed.colorCount(), 200);  // the palette is spent on the picture's own colours
  expectTonesKept(indexed, ramp);
}

TEST(Palette256, APictureOfFewColoursKeepsThemExactly) {
  // 200 colours, close neighbours among them, in a pattern that dithering would disturb.
  QImage few(37, 23, QImage::Format_ARGB32);
  for (int y = 0; y < few.height(); ++y)
    for (int x = 0; x < few.width(); ++x) {
      const int i = (x * 11 + y * 3) % 200;
      few.setPixel(x, y, qRgb(i, 255 - i / 2, (i * 37) % 256));
    }
  const QImage indexed = quantizeTo256Colours(few, nullptr);
  ASSERT_FALSE(indexed.isNull());
  EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), few.convertToFormat(QImage::Format_RGB32));
}

TEST(GifWriter, TheFileHoldsThePaletteAndTheDitheredPicture) {
  const QImage ramp = rampImage();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString error;
  ASSERT_TRUE(writeGif(ramp, buffer, &error)) << error.toStdString();
  EXPECT_TRUE(bytes.startsWith("GIF8"));
  const QImage read = QImage::fromData(bytes, "GIF");
  ASSERT_EQ(read.size(), ramp.size());
  expectTonesKept(read, ramp);
}
