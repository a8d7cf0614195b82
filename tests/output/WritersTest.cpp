/*
 * Checks the image writers on one synthetic picture: withAlphaDropped must turn any format into
 * opaque RGB32 without blending colours into a background, and it must reuse the pixel buffer when
 * the caller gave the image up. saveImageFile must write each export kind so that it reads back at
 * the same size, fully opaque, with colours within that format's tolerance and, where the format
 * stores it, with the given resolution. blocksImage supplies the shared input, kFormats the
 * per-kind expectations, and folderFor a cleared folder per test.
 */
#include "output/writers/AlphaDrop.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/JpegWriter.h"
#include "output/writers/Palette256.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstdlib>

using namespace larime;

namespace {

constexpr int kBlock = 16;
// With kBlock 16 this gives 77 x 59 pixels, so the last block column is 13 pixels wide and the
// last block row 11 pixels high.
constexpr int kWidth = 5 * kBlock - 3;  // odd widths catch row padding and stride mistakes
constexpr int kHeight = 4 * kBlock - 5;

// A flat colour per 16 x 16 block (the right and bottom blocks are cut short). Block (0, 0) is red
// and block (0, 3) blue, so rows written upside down or channels swapped show. Block (1, 1) is
// half transparent and block (2, 1) fully transparent, each with a colour of its own.
QRgb blockColour(int bx, int by) {
  if (bx == 0 && by == 0) return qRgba(230, 20, 20, 255);
  if (bx == 0 && by == 3) return qRgba(20, 30, 220, 255);
  if (bx == 1 && by == 1) return qRgba(200, 100, 50, 128);
  if (bx == 2 && by == 1) return qRgba(20, 180, 60, 0);
  // The remaining blocks get colours from their position, so neighbours differ; for example block
  // (1, 0) is (80, 60, 115).
  return qRgba(40 + 40 * bx, 60 + 50 * by, 90 + 25 * (bx + by), 255);
}

QImage blocksImage() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, blockColour(x / kBlock, y / kBlock));
  return image;
}

// Takes the largest absolute difference over red, green and blue and ignores alpha, so a
// transparent source block can be compared with an opaque read-back pixel.
int channelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Largest colour difference at the block centres, where lossy codecs are flat.
int worstBlockCentre(const QImage& read) {
  int worst = 0;
  // Only blocks whose centre lies inside the image are sampled. For 77 x 59 the centres sit at x 8
  // to 72 and y 8 to 56, so all 5 x 4 blocks count, the cut-short ones included.
  for (int by = 0; by * kBlock + kBlock / 2 < kHeight; ++by)
    for (int bx = 0; bx * kBlock + kBlock / 2 < kWidth; ++bx)
      worst = std::max(
          worst, channelDistance(read.pixel(bx * kBlock + kBlock / 2, by * kBlock + kBlock / 2), blockColour(bx, by)));
  return worst;
}

bool everyPixelOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 255) return false;
  return true;
}

// Qt keeps resolution as dots per metre; multiplying by 0.0254 metres per inch and rounding gives
// dpi, so 11811 comes back as 300.
int dpiOf(const QImage& image) { return int(std::lround(image.dotsPerMeterX() * 0.0254)); }

QString folderFor(const char* name) {
  const QString folder = test::sandboxDir() + "/" + name + "/";
  // Clearing the folder first means that files left by an earlier run cannot satisfy a check.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

struct FormatCase {
  ExportFileKind kind;
  const char* extension;
  QByteArray readerFormat;
  int tolerance;  // 0: lossless
  // False for TGA and GIF, so the resolution checks skip those kinds.
  bool storesDpi;
};

const FormatCase kFormats[] = {
    {ExportFileKind::Jpeg, ".jpg", "jpeg", 4, true}, {ExportFileKind::Png, ".png", "png", 0, true},
    {ExportFileKind::Bmp, ".bmp", "bmp", 0, true},   {ExportFileKind::Tiff, ".tif", "tiff", 0, true},
    {ExportFileKind::Tga, ".tga", "tga", 0, false},  {ExportFileKind::Gif, ".gif", "gif", 0, false},
};

}  // namespace

TEST(AlphaDrop, ColoursStayAsTheyAreWhateverTheAlpha) {
  const struct {
    QImage::Format format;
    QRgb in;
    QRgb out;
    int tolerance;
  } cases[] = {
      {QImage::Format_ARGB32, qRgba(200, 100, 50, 128), qRgb(200, 100, 50), 0},
      {QImage::Format_ARGB32, qRgba(20, 180, 60, 0), qRgb(20, 180, 60), 0},
      {QImage::Format_ARGB32_Premultiplied, qRgba(200, 100, 50, 128), qRgb(200, 100, 50), 1},
      {QImage::Format_RGBA8888, qRgba(200, 100, 50, 1), qRgb(200, 100, 50), 0},
      {QImage::Format_RGB888, qRgb(1, 2, 3), qRgb(1, 2, 3), 0},
      {QImage::Format_RGB32, qRgb(7, 8, 9), qRgb(7, 8, 9), 0},
  };
  for (const auto& c : cases) {
    QImage source(3, 2, QImage::Format_ARGB32);
    source.fill(c.in);
    // The ARGB32 source is converted first so that each input layout reaches withAlphaDropped. The
    // premultiplied case allows 1 of rounding, since storing (200, 100, 50) at alpha 128
    // premultiplied and dividing back need not give the same values.
    const QImage dropped = withAlphaDropped(source.convertToFormat(c.format));
    ASSERT_EQ(dropped.format(), QImage::Format_RGB32) << int(c.format);
    EXPECT_EQ(qAlpha(dropped.pixel(2, 1)), 255);
    EXPECT_LE(channelDistance(dropped.pixel(2, 1), c.out), c.tolerance) << int(c.format);
  }
  // A null image comes back null rather than as an empty RGB32 image.
  EXPECT_TRUE(withAlphaDropped(QImage()).isNull());
}

TEST(AlphaDrop, AnUnsharedImageIsRewrittenInPlace) {
  // Pages are painted premultiplied: opaque ones are only relabelled, the others unpremultiplied
  // where they lie. Either way no second page-sized buffer.
  const struct {
    QImage::Format format;
    QRgb fill;
    QRgb out;
  } cases[] = {
      {QImage::Format_ARGB32, qRgba(1, 2, 3, 4), qRgb(1, 2, 3)},
      {QImage::Format_ARGB32_Premultiplied, qRgba(10, 20, 30, 255), qRgb(10, 20, 30)},
      {QImage::Format_ARGB32_Premultiplied, qRgba(100, 50, 20, 128), qRgb(100, 50, 20)},
  };
  for (const auto& c : cases) {
    QImage page(200, 100, c.format);
    page.fill(QColor::fromRgba(c.fill));
    // One opaque black pixel shows that the rewrite keeps pixels that already had full alpha.
    page.setPixel(0, 0, qRgba(0, 0, 0, 255));
    const uchar* pixels = page.constBits();
    // Moving the only reference in leaves the buffer unshared, and the equal constBits pointers
    // then prove that no second buffer was made.
    const QImage dropped = withAlphaDropped(std::move(page));
    EXPECT_EQ(dropped.constBits(), pixels) << int(c.format);
    EXPECT_LE(channelDistance(dropped.pixel(199, 99), c.out), 1) << int(c.format);
    EXPECT_EQ(dropped.pixel(0, 0), qRgb(0, 0, 0));
  }
}

TEST(AlphaDrop, AnImageTheCallerStillHoldsIsLeftAlone) {
  QImage page(20, 10, QImage::Format_ARGB32_Premultiplied);
  page.fill(QColor::fromRgba(qRgba(100, 50, 20, 128)));
  // copy() takes its own pixels, so the comparison below sees whether the shared buffer of page
  // was changed.
  const QImage before = page.copy();
  const QImage dropped = withAlphaDropped(page);
  EXPECT_EQ(page, before);
  EXPECT_EQ(qAlpha(dropped.pixel(5, 5)), 255);
}

TEST(Writers, EveryFormatReadsBackWithItsSizeColoursAndResolution) {
  const QString folder = folderFor("roundtrip");
  const QImage image = blocksImage();
  for (const auto& f : kFormats) {
    SCOPED_TRACE(f.extension);
    const QString path = folder + "page" + f.extension;
    QString error;
    ASSERT_TRUE(saveImageFile(f.kind, image, 300, TGR32_ImageEnSaveProp(), path, &error)) << error.toStdString();
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), f.readerFormat);
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.size(), QSize(kWidth, kHeight));
    // The half-transparent and the transparent block keep their colours: nothing is blended.
    EXPECT_LE(worstBlockCentre(read), f.tolerance);
    EXPECT_TRUE(everyPixelOpaque(read));
    if (f.storesDpi) {
      EXPECT_EQ(dpiOf(read), 300);
    }
    if (f.tolerance == 0) {
      // Lossless kinds must match the alpha-dropped source pixel for pixel, so the colour channels
      // of the transparent blocks are written as they are.
      EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), withAlphaDropped(image));
    }
  }
}

TEST(Writers, ImagesAreStoredWithThreeChannels) {
  const QString folder = folderFor("depth");
  const TGR32_ImageEnSaveProp prop;
  ASSERT_TRUE(saveImageFile(ExportFileKind::Png, blocksImage(), 96, prop, folder + "a.png", nullptr));
  ASSERT_TRUE(saveImageFile(ExportFileKind::Bmp, blocksImage(), 96, prop, folder + "a.bmp", nullptr));
  ASSERT_TRUE(saveImageFile(ExportFileKind::Tga, blocksImage(), 96, prop, folder + "a.tga", nullptr));
  ASSERT_TRUE(saveImageFile(ExportFileKind::Tiff, blocksImage(), 96, prop, folder + "a.tif", nullptr));
  EXPECT_EQ(test::readFile(folder + "a.png").at(25), 2);   // IHDR colour type: RGB
  EXPECT_EQ(test::readFile(folder + "a.bmp").at(28), 24);  // bits per pixel
  const QByteArray tga = test::readFile(folder + "a.tga");
  EXPECT_EQ(tga.at(2), 2);    // uncompressed true colour
  EXPECT_EQ(tga.at(16), 24);  // bits per pixel
  // An 18-byte header, three bytes per pixel with no padding, and a 26-byte footer: 18 + 77 * 59 *
  // 3 + 26 = 13673 bytes.
  EXPECT_EQ(tga.size(), 18 + kWidth * kHeight * 3 + 26);
  EXPECT_TRUE(tga.endsWith(QByteArray("TRUEVISION-XFILE.") + '\0'));
  EXPECT_FALSE(QImage(folder + "a.tif").hasAlphaChannel());
}

TEST(Writers, ResolutionIsStoredAsGiven) {
  const QString folder = folderFor("dpi");
  // 254 dpi is exactly 10000 dots per metre, while 72 and 600 are not whole numbers of dots per
  // metre and depend on the rounding in dpiOf.
  for (int dpi : {72, 254, 600}) {
    for (const auto& f : kFormats) {
      if (!f.storesDpi) continue;
      const QString path = folder + QString::number(dpi) + f.extension;
      ASSERT_TRUE(saveImageFile(f.kind, blocksImage(), dpi, TGR32_ImageEnSaveProp(), path, nullptr));
      EXPECT_EQ(dpiOf(QImage(path)), dpi) << path.toStdString();
    }
  }
}
