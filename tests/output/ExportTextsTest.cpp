/*
 * Checks the export texts and the JPEG preview. The expected source sizes equal width × height × 3
 * bytes divided by 1024, and the encoded sizes equal the byte count divided by 1024, with exact
 * halves going to the even whole number. The preview must report the byte count and the decoded
 * pixels of the very bytes that encodeJpeg produces for the same image and options.
 */
#include "output/ExportTexts.h"
#include "output/writers/JpegPreview.h"
#include "output/writers/JpegWriter.h"

#include <gtest/gtest.h>

using namespace larime;

TEST(ExportTexts, ProgressAndSizeLinesRoundHalvesToEven) {
  EXPECT_EQ(exportProgressLine("Обработано", 0, "из", 3), "Обработано 0 из 3");
  EXPECT_EQ(sourceSizeLine("Размер", "Кб", QSize(2480, 3508)), "Размер 25488 Кб");  // 25487.8
  EXPECT_EQ(sourceSizeLine("Размер", "Кб", QSize(512, 1)), "Размер 2 Кб");          // 1.5 -> 2
  EXPECT_EQ(sourceSizeLine("Размер", "Кб", QSize(2560, 1)), "Размер 8 Кб");         // 7.5 -> 8
  EXPECT_EQ(sourceSizeLine("Размер", "Кб", QSize(1024, 5)), "Размер 15 Кб");
  // 60000 × 60000 × 3 is 10.8 billion, which a 32-bit int cannot hold; 10546875 is that product
  // divided by 1024.
  EXPECT_EQ(sourceSizeLine("Size", "KB", QSize(60000, 60000)), "Size 10546875 KB");  // no int overflow
  EXPECT_EQ(encodedSizeLine("Размер", "Кб", 2560, 80), "Размер 2 Кб 80%");           // 2.5 -> 2
  EXPECT_EQ(encodedSizeLine("Размер", "Кб", 3584, 100), "Размер 4 Кб 100%");         // 3.5 -> 4
}

TEST(JpegPreview, ShowsTheSavedFileAndItsSize) {
  QImage source(120, 90, QImage::Format_ARGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) source.setPixel(x, y, qRgba(x * 2, y * 2, (x * y) & 0xFF, 100));
  JpegOptions options;
  options.Quality = 40;
  const JpegPreview preview = makeJpegPreview(source, options);
  const QByteArray file = encodeJpeg(source, 0, options);
  EXPECT_EQ(preview.encodedBytes, file.size());
  EXPECT_EQ(preview.decoded, QImage::fromData(file, "JPEG"));
  EXPECT_TRUE(makeJpegPreview(QImage(), options).decoded.isNull());
  EXPECT_FALSE(makeJpegPreview(QImage(), options).error.isEmpty());
}
