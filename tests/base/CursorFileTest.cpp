// Cursor files: what we write reads back with its hot spots, and the directory reader refuses
// every malformed or hostile header before Qt's decoder sees the bytes.
#include "base/CursorFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <cstdlib>
#include <functional>

using namespace larime;

namespace {

// A recognisable picture: opaque blue square with a transparent border and a red pixel.
QImage testPicture(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = size / 4; y < 3 * size / 4; ++y)
    for (int x = size / 4; x < 3 * size / 4; ++x) image.setPixel(x, y, qRgba(20, 40, 200, 255));
  image.setPixel(size / 2, size / 2, qRgba(255, 0, 0, 255));
  image.setPixel(size / 4, size / 4, qRgba(0, 200, 0, 128));  // half transparent survives too
  return image;
}

// Two pictures of different sizes give the directory two entries, and the uneven second hot spot
// (32,31) shows whether x and y are kept apart on the way through.
QByteArray goodCursor() { return encodeCursor({{testPicture(32), QPoint(16, 16)}, {testPicture(64), QPoint(32, 31)}}); }

// Offsets into the first directory entry and into the first picture's bitmap header.
constexpr int kEntry = 6;
// The 6-byte header plus two 16-byte entries puts goodCursor's first bitmap at byte 38, as long as
// the encoder stores pictures right after the directory and in order; the bitmap cases below patch
// fields relative to it.
constexpr int kBitmap = 6 + 2 * 16;

// Cursor files are little-endian. These helpers write in place, so the offset plus the field width
// must already lie inside the array.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

// A classic two-colour cursor with a palette, as old cursor files are.
QByteArray monochromeCursor(quint32 colorsUsed = 0) {
  // The file is built by hand. The 40-byte bitmap header sets 1 bit per pixel and stores the
  // height doubled, because the colour rows are followed by an equally tall AND mask. Each
  // 32-pixel row takes 4 bytes, so the colour part and the mask part are each 4*h = 128 bytes.
  const int w = 32, h = 32;
  QByteArray bitmap(40, '\0');
  put32(bitmap, 0, 40);
  put32(bitmap, 4, w);
  put32(bitmap, 8, 2 * h);
  put16(bitmap, 12, 1);
  put16(bitmap, 14, 1);
  // colorsUsed 0 means the full palette for the depth, which is two colours at 1 bit per pixel;
  // the refusal test passes 3 to exceed it.
  put32(bitmap, 32, colorsUsed);
  bitmap += QByteArray::fromHex("00000000ffffff00");  // black, white
  bitmap += QByteArray(4 * h, '\xff');                 // all white
  QByteArray mask(4 * h, '\0');
  // Rows are stored bottom-up, so stored rows 0..15 are image rows 31..16. The 0xff byte makes the
  // first eight pixels of those rows transparent, and pixel (0,31) is one of them.
  for (int row = 0; row < h / 2; ++row) mask[row * 4] = char(0xff);  // some transparent pixels
  bitmap += mask;
  QByteArray file(6 + 16, '\0');
  put16(file, 2, 2);
  put16(file, 4, 1);
  file[kEntry] = char(w);
  file[kEntry + 1] = char(h);
  // The hot spot is (3,4). The picture offset is 22, right after the header and the single entry,
  // because file.size() is taken before the bitmap is appended.
  put16(file, kEntry + 4, 3);
  put16(file, kEntry + 6, 4);
  put32(file, kEntry + 8, quint32(bitmap.size()));
  put32(file, kEntry + 12, quint32(file.size()));
  return file + bitmap;
}

// A cursor whose picture is stored as PNG.
QByteArray pngCursor(int declaredSize) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  testPicture(48).save(&buffer, "PNG");
  QByteArray file(6 + 16, '\0');
  put16(file, 2, 2);
  put16(file, 4, 1);
  // declaredSize goes into the entry's size bytes while the PNG is always 48 pixels, so
  // pngCursor(32) creates the mismatch that the refusal test expects.
  file[kEntry] = char(declaredSize);
  file[kEntry + 1] = char(declaredSize);
  put16(file, kEntry + 4, 10);
  put16(file, kEntry + 6, 12);
  put32(file, kEntry + 8, quint32(png.size()));
  put32(file, kEntry + 12, quint32(file.size()));
  return file + png;
}

}  // namespace

TEST(CursorFile, WrittenCursorReadsBackWithPixelsAndHotSpots) {
  const QByteArray bytes = goodCursor();
  ASSERT_FALSE(bytes.isEmpty());
  QList<CursorImage> images;
  QString error;
  // The error text is streamed only when the assertion fails, to show why decoding refused.
  ASSERT_TRUE(decodeCursor(bytes, &images, &error)) << error.toStdString();
  ASSERT_EQ(images.size(), 2);
  EXPECT_EQ(images[0].hotspot, QPoint(16, 16));
  EXPECT_EQ(images[1].hotspot, QPoint(32, 31));
  for (int i = 0; i < 2; ++i) {
    const QImage expected = testPicture(i ? 64 : 32);
    ASSERT_EQ(images[i].image.size(), expected.size());
    // Translucent pixels may pass through premultiplied form on the way: one step of rounding.
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) {
        const QRgb got = images[i].image.pixel(x, y), want = expected.pixel(x, y);
        ASSERT_EQ(qAlpha(got), qAlpha(want)) << "picture " << i << " at " << x << "," << y;
        // The colour under alpha 0 is not compared, so the encoder may store anything there.
        if (qAlpha(want) == 0) continue;
        // Opaque pixels must match exactly. The half-transparent green pixel may differ by up to 3
        // summed over its channels.
        ASSERT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                      std::abs(qBlue(got) - qBlue(want)),
                  qAlpha(want) == 255 ? 0 : 3)
            << "picture " << i << " at " << x << "," << y;
      }
  }
}

TEST(CursorFile, OddButValidFilesAreRead) {
  // 256 pixels are written as 0 in the one-byte size fields.
  QList<CursorImage> images;
  QString error;
  // The hot spot (255,0) lies in the last column of a 256-pixel picture, the largest size that the
  // one-byte fields can express.
  ASSERT_TRUE(decodeCursor(encodeCursor({{testPicture(256), QPoint(255, 0)}}), &images, &error)) << error.toStdString();
  EXPECT_EQ(images[0].image.size(), QSize(256, 256));
  EXPECT_EQ(images[0].hotspot, QPoint(255, 0));

  ASSERT_TRUE(decodeCursor(monochromeCursor(), &images, &error)) << error.toStdString();
  EXPECT_EQ(images[0].hotspot, QPoint(3, 4));
  EXPECT_EQ(qAlpha(images[0].image.pixel(0, 31)), 0);    // mask bit set in the top rows (stored bottom-up)
  // The top image row is stored row 31, where the mask is clear, so the white colour bits give
  // opaque white at (0,0).
  EXPECT_EQ(images[0].image.pixel(0, 0), qRgb(255, 255, 255));

  ASSERT_TRUE(decodeCursor(pngCursor(48), &images, &error)) << error.toStdString();
  EXPECT_EQ(images[0].image.size(), QSize(48, 48));
  // (10,12) are the hot-spot values that pngCursor writes into the entry.
  EXPECT_EQ(images[0].hotspot, QPoint(10, 12));
}

TEST(CursorFile, HotSpotOutsideThePictureIsClampedOntoIt) {
  QByteArray bytes = goodCursor();
  // 500 and 0xFFFF both lie beyond the 32-pixel first picture. Each coordinate is expected to
  // clamp to the last pixel, 31, and the entry is not refused.
  put16(bytes, kEntry + 4, 500);
  put16(bytes, kEntry + 6, 0xFFFF);
  QList<CursorEntry> entries;
  ASSERT_TRUE(parseCursorDirectory(bytes, &entries));
  EXPECT_EQ(entries[0].hotspot, QPoint(31, 31));
}

TEST(CursorFile, MalformedAndHostileHeadersAreRefused) {
  const QByteArray good = goodCursor();
  const int fileSize = good.size();
  struct Case {
    const char* what;
    std::function<QByteArray()> bytes;
  };
  // Each lambda copies good before patching, so no mutation leaks into the next case. Offset 6
  // points into the directory itself, offset fileSize leaves zero bytes for the picture, and
  // length 0xFFFFFFF0 makes offset plus length wrap in 32 bits.
  const Case cases[] = {
      {"empty", [] { return QByteArray(); }},
      {"shorter than the header", [&] { return good.left(5); }},
      {"an icon, not a cursor", [&] { QByteArray b = good; put16(b, 2, 1); return b; }},
      {"unknown type", [&] { QByteArray b = good; put16(b, 2, 7); return b; }},
      {"reserved field set", [&] { QByteArray b = good; put16(b, 0, 1); return b; }},
      {"no pictures", [&] { QByteArray b = good; put16(b, 4, 0); return b; }},
      {"thousands of pictures", [&] { QByteArray b = good; put16(b, 4, 5000); return b; }},
      {"directory cut short", [&] { return good.left(6 + 16 + 8); }},
      {"picture inside the directory", [&] { QByteArray b = good; put32(b, kEntry + 12, 6); return b; }},
      {"picture beyond the end", [&] { QByteArray b = good; put32(b, kEntry + 12, quint32(fileSize)); return b; }},
      {"length wraps past 4 GiB", [&] { QByteArray b = good; put32(b, kEntry + 8, 0xFFFFFFF0u); return b; }},
      {"zero length", [&] { QByteArray b = good; put32(b, kEntry + 8, 0); return b; }},
      {"file cut in the pixels", [&] { return good.left(fileSize - 100); }},
      {"bitmap wider than its entry", [&] { QByteArray b = good; put32(b, kBitmap + 4, 33); return b; }},
      {"huge bitmap width", [&] { QByteArray b = good; put32(b, kBitmap + 4, 0x7FFFFFFF); return b; }},
      {"bitmap height not doubled", [&] { QByteArray b = good; put32(b, kBitmap + 8, 32); return b; }},
      {"negative bitmap height", [&] { QByteArray b = good; put32(b, kBitmap + 8, quint32(-64)); return b; }},
      {"core header size", [&] { QByteArray b = good; put32(b, kBitmap, 12); return b; }},
      {"header larger than any version", [&] { QByteArray b = good; put32(b, kBitmap, 4096); return b; }},
      {"two planes", [&] { QByteArray b = good; put16(b, kBitmap + 12, 2); return b; }},
      {"7 bits per pixel", [&] { QByteArray b = good; put16(b, kBitmap + 14, 7); return b; }},
      {"compressed bitmap", [&] { QByteArray b = good; put32(b, kBitmap + 16, 1); return b; }},
      {"palette larger than the depth", [] { return monochromeCursor(3); }},
      {"PNG of another size than its entry", [] { return pngCursor(32); }},
      {"PNG header cut short", [] { return pngCursor(48).left(6 + 16 + 20); }},
  };
  for (const Case& c : cases) {
    // The list is seeded with one dummy picture so the size check after the call can tell that it
    // was left untouched on refusal.
    QList<CursorImage> images{{QImage(1, 1, QImage::Format_ARGB32), QPoint()}};
    QString error;
    EXPECT_FALSE(decodeCursor(c.bytes(), &images, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_EQ(images.size(), 1) << c.what << ": the output is only replaced on success";
  }
}

TEST(CursorFile, FileSizeLimitIsKept) {
  CursorLimits limits;
  limits.maxFileBytes = 1000;
  QList<CursorImage> images;
  // goodCursor holds ARGB pictures of 32 and 64 pixels, far more than 1000 bytes, so it is
  // refused. A limit equal to the exact size passes, so the bound is inclusive. A null error
  // pointer is also accepted.
  EXPECT_FALSE(decodeCursor(goodCursor(), &images, nullptr, limits));
  limits.maxFileBytes = goodCursor().size();
  EXPECT_TRUE(decodeCursor(goodCursor(), &images, nullptr, limits));
}

TEST(CursorFile, EncoderRefusesWhatNoCursorCanHold) {
  // Each of these is refused with an empty byte array: no pictures, hot-spot x 32 on a 32-pixel
  // picture (valid range 0..31), a negative coordinate, 300 pixels, which one-byte size fields
  // cannot hold, and a null image.
  EXPECT_TRUE(encodeCursor({}).isEmpty());
  EXPECT_TRUE(encodeCursor({{testPicture(32), QPoint(32, 0)}}).isEmpty());
  EXPECT_TRUE(encodeCursor({{testPicture(32), QPoint(-1, 3)}}).isEmpty());
  EXPECT_TRUE(encodeCursor({{testPicture(300), QPoint(1, 1)}}).isEmpty());
  EXPECT_TRUE(encodeCursor({{QImage(), QPoint(0, 0)}}).isEmpty());
}

TEST(CursorFile, BestPictureForASize) {
  const QList<CursorImage> images{{QImage(32, 32, QImage::Format_ARGB32), {}},
                                  {QImage(64, 64, QImage::Format_ARGB32), {}},
                                  {QImage(48, 48, QImage::Format_ARGB32), {}}};
  const struct {
    int size;
    int expected;
  } cases[] = {{16, 0}, {32, 0}, {33, 2}, {48, 2}, {50, 1}, {64, 1}, {128, 1}};
  // The list is not sorted by size, and results are indices into it. A request picks the smallest
  // picture at least that large (33 gives 48, index 2) and falls back to the largest when none is
  // big enough (128 gives 64, index 1). An empty list gives -1.
  for (const auto& c : cases) EXPECT_EQ(bestCursorImage(images, c.size), c.expected) << c.size;
  EXPECT_EQ(bestCursorImage({}, 32), -1);
}
