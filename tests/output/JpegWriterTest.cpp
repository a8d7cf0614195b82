/*
 * Encodes generated images with encodeJpeg and checks the output bytes. The tests cover the JFIF
 * header's density fields and how quality, clamped into 1 to 100, and Huffman optimisation change
 * the size. They also check that smoothing lowers the contrast of a checkerboard, that
 * saveJpegFile writes the same bytes encodeJpeg returns, and that null or oversized images give
 * empty output and an error. The helpers read header fields at fixed offsets and decode back to
 * RGB32, so pictures compare pixel by pixel.
 */
#include "output/writers/JpegWriter.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cmath>

using namespace larime;

namespace {

// Smooth gradients with fine detail: what a page of photos gives a JPEG encoder.
QImage detailedImage() {
  QImage image(160, 120, QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb((x * 3 + y) & 0xFF, (x * y / 7) & 0xFF, ((x ^ y) * 5) & 0xFF));
  return image;
}

QImage decode(const QByteArray& jpeg) { return QImage::fromData(jpeg, "JPEG").convertToFormat(QImage::Format_RGB32); }

// In a JFIF APP0 segment placed right after the start marker, byte 13 is the density unit: 0 means
// an aspect ratio only, 1 means dots per inch.
int densityUnits(const QByteArray& jpeg) { return jpeg.at(13); }
// Reads the big-endian 16-bit value at the offset; the X density sits at 14 and the Y density at
// 16.
int density(const QByteArray& jpeg, int at) { return (uchar(jpeg.at(at)) << 8) | uchar(jpeg.at(at + 1)); }

// Mean distance of the grey levels from middle grey: how much of a checkerboard survived.
double contrast(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += std::abs(qGray(image.pixel(x, y)) - 127.5);
  // A pure black and white checkerboard scores 127.5; blurring towards grey drives the score down.
  return sum / (image.width() * image.height());
}

JpegOptions options(int quality, int smooth, bool optimal) {
  JpegOptions o;
  o.Quality = quality;
  o.Smooth = smooth;
  o.OptimalHuffman = optimal;
  return o;
}

}  // namespace

TEST(JpegWriter, ResolutionIsStoredInTheJfifHeaderAsDotsPerInch) {
  const QByteArray withDpi = encodeJpeg(detailedImage(), 300, JpegOptions());
  ASSERT_TRUE(withDpi.startsWith("\xFF\xD8\xFF\xE0"));
  ASSERT_EQ(withDpi.mid(6, 5), QByteArray("JFIF", 5));
  EXPECT_EQ(densityUnits(withDpi), 1);
  EXPECT_EQ(density(withDpi, 14), 300);
  EXPECT_EQ(density(withDpi, 16), 300);
  const QByteArray withoutDpi = encodeJpeg(detailedImage(), 0, JpegOptions());
  EXPECT_EQ(densityUnits(withoutDpi), 0);  // only an aspect ratio
  EXPECT_EQ(density(withoutDpi, 14), 1);
}

TEST(JpegWriter, QualityAndClampingShapeTheOutput) {
  const QImage image = detailedImage();
  const auto size = [&](int quality) { return encodeJpeg(image, 0, options(quality, 0, true)).size(); };
  EXPECT_LT(size(30), size(80));
  EXPECT_LT(size(80), size(95));
  // Out-of-range qualities are clamped: 0 encodes as 1 and 150 as 100, byte for byte.
  EXPECT_EQ(encodeJpeg(image, 0, options(0, 0, true)), encodeJpeg(image, 0, options(1, 0, true)));
  EXPECT_EQ(encodeJpeg(image, 0, options(150, 0, true)), encodeJpeg(image, 0, options(100, 0, true)));
}

TEST(JpegWriter, OptimalHuffmanTablesShrinkTheFileWithoutChangingThePicture) {
  const QImage image = detailedImage();
  const QByteArray optimal = encodeJpeg(image, 0, options(80, 0, true));
  const QByteArray standard = encodeJpeg(image, 0, options(80, 0, false));
  EXPECT_LT(optimal.size(), standard.size());
  // Huffman coding is lossless, so only the entropy tables differ and the decoded pixels must
  // match.
  EXPECT_EQ(decode(optimal), decode(standard));
}

TEST(JpegWriter, SmoothingSoftensFineDetail) {
  QImage checkerboard(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checkerboard.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  const double sharp = contrast(decode(encodeJpeg(checkerboard, 0, options(95, 0, true))));
  const double smoothed = contrast(decode(encodeJpeg(checkerboard, 0, options(95, 100, true))));
  EXPECT_LT(smoothed, sharp * 0.8) << sharp << " " << smoothed;
}

TEST(JpegWriter, PreviewBytesAreTheFileBytes) {
  const QString path = test::sandboxDir() + "/preview/a.jpg";
  QDir().mkpath(test::sandboxDir() + "/preview");
  const JpegOptions o = options(63, 10, false);
  QString error;
  ASSERT_TRUE(saveJpegFile(detailedImage(), 254, o, path, &error)) << error.toStdString();
  EXPECT_EQ(test::readFile(path), encodeJpeg(detailedImage(), 254, o));
}

TEST(JpegWriter, RefusesWhatJpegCannotHold) {
  QString error;
  EXPECT_TRUE(encodeJpeg(QImage(), 0, JpegOptions(), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  // A JPEG frame header holds each dimension in 16 bits, so a width of 70000 cannot be written;
  // the error text must name it.
  EXPECT_TRUE(encodeJpeg(QImage(70000, 1, QImage::Format_RGB32), 0, JpegOptions(), &error).isEmpty());
  EXPECT_TRUE(error.contains("70000")) << error.toStdString();
}
