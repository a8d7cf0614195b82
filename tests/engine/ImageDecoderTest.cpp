/*
 * Checks the picture decoder from file to result. Each test writes generated bytes to a sandbox
 * file through fixture(), passes the path to decodeImage, readImageSize or oversizeReason, and
 * inspects what comes back. Sizes are checked in display orientation, JPEG reductions against the
 * size asked for, and failures by a non-empty error rather than a crash. The stop test clears the
 * MissingFiles singleton first, so its last check sees only what that test added.
 */
#include "PictureFixtures.h"
#include "engine/image/DecodeLimits.h"
#include "engine/image/DecodeStop.h"
#include "engine/image/MissingFiles.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/ImageDecoder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

using namespace larime;
using namespace larime::engine;
using namespace larime::test;

namespace {

// All fixtures share one sandbox folder, so reusing a name overwrites the earlier bytes; the
// decoder is always given a path to read from disk.
QString fixture(const QString& name, const QByteArray& bytes) {
  const QString path = test::sandboxDir() + "/pictures/" + name;
  test::writeFile(path, bytes);
  return path;
}

// Thresholds are loose because JPEG compression blurs the pure halves a little.
bool isReddish(QRgb c) { return qRed(c) > 200 && qBlue(c) < 60; }
bool isBluish(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; }

}  // namespace

TEST(ImageDecoder, AppliesExifOrientationsSixAndEight) {
  const QString six = fixture("six.jpg", jpegWithOrientation(halves(40, 20), 6));
  const QString eight = fixture("eight.jpg", jpegWithOrientation(halves(40, 20), 8));
  // Both orientations swap the sides, so reading the size alone already reports the stored 40×20
  // picture as 20×40.
  EXPECT_EQ(readImageSize(six), QSize(20, 40));
  EXPECT_EQ(readImageSize(eight), QSize(20, 40));
  const DecodedImage a = decodeImage(six);
  ASSERT_TRUE(a.ok()) << a.error.toStdString();
  ASSERT_EQ(a.image.size(), QSize(20, 40));
  // Turned clockwise: the left (red) half is now on top.
  EXPECT_TRUE(isReddish(a.image.pixel(10, 5)));
  EXPECT_TRUE(isBluish(a.image.pixel(10, 35)));
  const DecodedImage b = decodeImage(eight);
  ASSERT_TRUE(b.ok());
  // Orientation 8 turns the other way, so blue ends up on top.
  EXPECT_TRUE(isBluish(b.image.pixel(10, 5)));
  EXPECT_TRUE(isReddish(b.image.pixel(10, 35)));
  // The reduction is chosen in display orientation: 20×40 shown needs at least 10×20.
  const DecodedImage reduced = decodeImage(six, QSize(10, 20));
  EXPECT_EQ(reduced.image.size(), QSize(10, 20));
}

TEST(ImageDecoder, DecodesJpegAtTheSmallestReductionThatCovers) {
  const QString path = fixture("big.jpg", encode(halves(800, 600), "jpeg"));
  // Reducing 800×600 by 1, 2, 4 or 8 gives 800×600, 400×300, 200×150 or 100×75, and the smallest
  // result that still covers the need is chosen. A width of 401 is more than 400, so there is no
  // reduction; 210×140 gets 400×300 because 200 < 210; 190×140 fits 200×150; 1×1 gets 100×75.
  const struct { QSize need; QSize got; } cases[] = {
      {QSize(), QSize(800, 600)},           {QSize(800, 600), QSize(800, 600)}, {QSize(401, 10), QSize(800, 600)},
      {QSize(400, 300), QSize(400, 300)},   {QSize(210, 140), QSize(400, 300)}, {QSize(190, 140), QSize(200, 150)},
      {QSize(1, 1), QSize(100, 75)},
  };
  for (const auto& c : cases) {
    const DecodedImage d = decodeImage(path, c.need);
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.image.size(), c.got) << c.need.width() << "x" << c.need.height();
    EXPECT_EQ(d.image.format(), QImage::Format_ARGB32);
    EXPECT_FALSE(d.hasAlpha);
  }
  // Halving 5640×3172 gives 2820×1586 and quartering gives 1410×793, but 793 < 800, so the answer
  // is 2. For 700×396, an eighth gives 705×396 (3172/8 = 396.5), which still covers it.
  EXPECT_EQ(jpegReductionFor(QSize(5640, 3172), QSize(1200, 800)), 2);
  EXPECT_EQ(jpegReductionFor(QSize(5640, 3172), QSize(700, 396)), 8);
}

TEST(ImageDecoder, BrokenForgedAndOversizedFilesFailCleanly) {
  const QByteArray jpeg = encode(halves(200, 100), "jpeg");
  const QByteArray png = encode(halves(200, 100), "png");
  QByteArray hugeBmp = encode(halves(4, 4), "bmp");
  // Offsets 18 and 22 hold the BMP header's width and height, so the header claims 100000×100000
  // while only 4×4 pixels follow.
  qToLittleEndian<qint32>(100000, hugeBmp.data() + 18);  // width
  qToLittleEndian<qint32>(100000, hugeBmp.data() + 22);  // height
  const struct { const char* name; QByteArray bytes; } cases[] = {
      {"truncated.jpg", jpeg.left(jpeg.size() * 6 / 10)},
      {"truncated.png", png.left(png.size() / 2)},
      {"empty.jpg", QByteArray()},
      {"garbage.png", QByteArray(500, 'x')},
      {"png-data.mask", png},  // masks are JPEG whatever they hold
      {"huge.bmp", hugeBmp},
  };
  for (const auto& c : cases) {
    const DecodedImage d = decodeImage(fixture(c.name, c.bytes));
    EXPECT_FALSE(d.ok()) << c.name;
    EXPECT_FALSE(d.error.isEmpty()) << c.name;
  }
  EXPECT_FALSE(readImageSize(fixture("huge2.bmp", hugeBmp)).isValid());
  EXPECT_FALSE(decodeImage(test::sandboxDir() + "/pictures").ok()) << "a folder is not a picture";
  EXPECT_FALSE(decodeImage(test::sandboxDir() + "/missing.jpg").ok());
  // Unlike the .mask case, a .frame file that holds JPEG bytes decodes.
  EXPECT_TRUE(decodeImage(fixture("jpeg-data.frame", jpeg)).ok());
}

TEST(ImageDecoder, KeepsAlphaOfPng) {
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(qRgba(10, 20, 30, 128));
  const DecodedImage d = decodeImage(fixture("alpha.png", encode(image, "png")));
  ASSERT_TRUE(d.ok());
  // The exact pixel, with its alpha of 128, must come through the PNG round trip unchanged.
  EXPECT_TRUE(d.hasAlpha);
  EXPECT_EQ(d.image.pixel(1, 1), qRgba(10, 20, 30, 128));
}

TEST(ImageDecoder, PicturesDecodedWholeAboveTheirPixelLimitAreRefusedWithTheUsersReason) {
  // A BMP whose header claims 20 000 x 10 000: 200 megapixels, within the general limit but twice
  // what is decoded whole. It is refused from its header, before any pixel is allocated.
  QByteArray bigBmp = encode(halves(4, 4), "bmp");
  qToLittleEndian<qint32>(20000, bigBmp.data() + 18);
  qToLittleEndian<qint32>(10000, bigBmp.data() + 22);
  const QString big = fixture("big.bmp", bigBmp);
  EXPECT_FALSE(decodeImage(big).ok());
  // The reason names the size from the header, so the user learns why the picture was refused.
  EXPECT_TRUE(oversizeReason(big).contains(QStringLiteral("20000 × 10000"))) << oversizeReason(big).toStdString();
  // Files that fail for another reason, or do not fail, have none.
  for (const auto& [name, bytes] : {std::pair{"small.png", encode(halves(200, 100), "png")},
                                    std::pair{"small.jpg", encode(halves(200, 100), "jpeg")},
                                    std::pair{"garbage2.png", QByteArray(500, 'x')}})
    EXPECT_TRUE(oversizeReason(fixture(name, bytes)).isEmpty()) << name;
}

TEST(ImageDecoder, AStoppedDecodeFailsWithoutCallingItsFileMissing) {
  const QString path = fixture("stopped.jpg", jpegWithOrientation(halves(400, 300), 1));
  // The flag is raised before the scope installs it, so every decode inside the scope sees a stop
  // request.
  std::atomic<bool> stop{true};
  MissingFiles::instance().clear();
  {
    const DecodeStopScope scope(&stop);
    const DecodedImage decoded = decodeImage(path, QSize(100, 75));
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.stopped);
    PictureRequest request;
    request.path = path;
    request.placeholder = path + ".placeholder.png";
    EXPECT_TRUE(loadPicture(request).image.isNull()) << "no placeholder either: the paint is over";
  }
  // A stopped decode must not put its path on the missing-file list.
  EXPECT_TRUE(MissingFiles::instance().list().isEmpty());
  // Outside the scope (or with the flag down) the same file decodes as ever.
  const DecodedImage again = decodeImage(path, QSize(100, 75));
  ASSERT_TRUE(again.ok()) << again.error.toStdString();
  EXPECT_FALSE(again.stopped);
  // Inside a scope whose flag is down, the file decodes normally at full size.
  stop = false;
  const DecodeStopScope scope(&stop);
  EXPECT_TRUE(decodeImage(path).ok());
}
