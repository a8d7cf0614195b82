/*
 * Saves generated pages through savePdfFile and inspects the PDF text directly. Page boxes are
 * read by regular expression and page objects are counted. Each image XObject's dictionary and
 * stream is found, inflated and, when PNG predictors were used, unpredicted back to RGB to compare
 * with the source pixels. The tests cover paper size in whole points, lossless pages in order, one
 * call of the page callback per page in order, an existing file left untouched when a page fails,
 * and the refusal of zero pages, tiny paper or zero resolution.
 */
#include "output/writers/PdfPages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QtEndian>

using namespace larime;

namespace {

// Noise a JPEG encoder could not keep exactly, a different pattern per page.
QImage noisePage(int seed, QSize size = QSize(60, 85)) {
  QImage page(size, QImage::Format_ARGB32);
  // Each seed starts the xorshift generator at a different state, so every page gets its own
  // noise.
  quint32 state = 2463534242u + quint32(seed) * 7919u;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      // OR-ing 0x40 into the top byte keeps every alpha at 64 or more, so no pixel is fully
      // transparent yet each still carries an alpha that the PDF drops.
      page.setPixel(x, y, qRgba(state & 0xFF, (state >> 8) & 0xFF, (state >> 16) & 0xFF, (state >> 24) | 0x40));
    }
  return page;
}

QString folderFor(const char* name) {
  const QString folder = test::sandboxDir() + "/" + name + "/";
  // Emptied first so that the file count at the end of the stopped-save test sees only what that
  // test left.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

// The page boxes of a PDF, in page order as Qt writes them.
QList<QSize> mediaBoxes(const QByteArray& pdf) {
  QList<QSize> boxes;
  static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s*\])");
  auto it = box.globalMatch(QString::fromLatin1(pdf));
  while (it.hasNext()) {
    const auto m = it.next();
    boxes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
  }
  return boxes;
}

int pageObjects(const QByteArray& pdf) {
  // The negative lookahead keeps /Pages, the page tree node, out of the count.
  static const QRegularExpression page(R"(/Type\s*/Page(?![a-zA-Z]))");
  return int(QString::fromLatin1(pdf).count(page));
}

struct StoredImage {
  int width = 0, height = 0;
  QByteArray filter;
  int predictor = 1;  // 1: none; 10 and up: PNG row predictors
  QByteArray data;    // as stored
};

// Every image XObject of a PDF with its stream.
QList<StoredImage> storedImages(const QByteArray& pdf) {
  QList<StoredImage> images;
  static const QRegularExpression number(R"(/(Width|Height)\s+(\d+))");
  static const QRegularExpression filter(R"(/Filter\s*/(\w+))");
  static const QRegularExpression predictor(R"(/Predictor\s+(\d+))");
  for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
    // Takes the nearest "<<" before the subtype as the image dictionary, and the text up to the
    // next "stream" keyword as its body.
    const qsizetype dictStart = pdf.lastIndexOf("<<", at);
    const qsizetype streamWord = pdf.indexOf("stream", at);
    const QString dict = QString::fromLatin1(pdf.mid(dictStart, streamWord - dictStart));
    StoredImage image;
    for (auto it = number.globalMatch(dict); it.hasNext();) {
      const auto m = it.next();
      (m.captured(1) == "Width" ? image.width : image.height) = m.captured(2).toInt();
    }
    image.filter = filter.match(dict).captured(1).toLatin1();
    if (const auto m = predictor.match(dict); m.hasMatch()) image.predictor = m.captured(1).toInt();
    // Skips the six letters of "stream" and the end-of-line after it, which may be CR LF or LF
    // alone.
    qsizetype dataStart = streamWord + 6;
    if (pdf.at(dataStart) == '\r') ++dataStart;
    if (pdf.at(dataStart) == '\n') ++dataStart;
    image.data = pdf.mid(dataStart, pdf.indexOf("endstream", dataStart) - dataStart);
    images << image;
  }
  return images;
}

QByteArray inflate(const QByteArray& zlibStream, qsizetype expectedSize) {
  QByteArray withSize(4, '\0');
  qToBigEndian(quint32(expectedSize), withSize.data());  // qUncompress wants the size up front
  return qUncompress(withSize + zlibStream);
}

// The RGB rows behind PNG-predicted Flate data (tags None, Sub and Up; the others are not written).
QByteArray unpredicted(const QByteArray& rows, int width) {
  const qsizetype rowBytes = qsizetype(width) * 3;
  QByteArray rgb;
  QByteArray above(rowBytes, '\0');
  // Each stored row is one tag byte followed by width × 3 colour bytes, hence the step of rowBytes
  // + 1.
  for (qsizetype at = 0; at < rows.size(); at += rowBytes + 1) {
    const char tag = rows[at];
    QByteArray row = rows.mid(at + 1, rowBytes);
    for (qsizetype x = 0; x < rowBytes; ++x) {
      // Sub adds the byte three places to the left, the same channel of the previous pixel; the
      // first pixel of a row has nothing to add.
      if (tag == 1 && x >= 3) row[x] = char(row[x] + row[x - 3]);
      // Up adds the byte above; the row above the first is all zeros, so Up on row one leaves it
      // as stored.
      if (tag == 2) row[x] = char(row[x] + above[x]);
      EXPECT_LE(int(tag), 2) << "unexpected predictor tag";
    }
    rgb += row;
    above = row;
  }
  return rgb;
}

QByteArray rgbBytes(const QImage& image) {
  QByteArray bytes;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      bytes += char(qRed(p)), bytes += char(qGreen(p)), bytes += char(qBlue(p));
    }
  return bytes;
}

}  // namespace

TEST(PdfPages, PaperIsThePagesOwnSizeInWholePoints) {
  const struct {
    QSizeF mm;
    QSize points;
  } cases[] = {
      {{210, 297}, {595, 842}},  // A4
      {{297, 210}, {842, 595}},  // given wide, stays wide
      {{211, 297}, {598, 842}},  // near A4, not snapped to it
      {{216, 279}, {612, 791}},  // near Letter (612 x 792), not snapped to it
      {{100, 150}, {283, 425}},
  };
  const QString folder = folderFor("paper");
  for (const auto& c : cases) {
    // Millimetres become points at 72/25.4 each, rounded to the nearest: 210 × 297 mm is 595.28 ×
    // 841.89, so 595 × 842; 216 × 279 mm is 612.28 × 790.87, so 612 × 791.
    EXPECT_EQ(pdfPaperPoints(c.mm), c.points);
    const QString path = folder + "a.pdf";
    QString error;
    ASSERT_TRUE(savePdfFile(path, {noisePage(1), noisePage(2)}, c.mm, 150, &error)) << error.toStdString();
    const QByteArray pdf = test::readFile(path);
    EXPECT_EQ(mediaBoxes(pdf), QList<QSize>({c.points, c.points})) << c.mm.width() << " x " << c.mm.height();
  }
}

TEST(PdfPages, EveryPageIsStoredLosslesslyInOrder) {
  const QList<QImage> pages = {noisePage(1), noisePage(2), noisePage(3, QSize(31, 47))};
  const QString path = folderFor("lossless") + "a.pdf";
  QString error;
  ASSERT_TRUE(savePdfFile(path, pages, QSizeF(210, 297), 300, &error)) << error.toStdString();
  const QByteArray pdf = test::readFile(path);
  EXPECT_EQ(pageObjects(pdf), 3);
  EXPECT_TRUE(pdf.contains("/Count 3"));
  const QList<StoredImage> stored = storedImages(pdf);
  ASSERT_EQ(stored.size(), 3);  // no soft masks: alpha is dropped, not kept as transparency
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].width, pages[i].width());
    EXPECT_EQ(stored[i].height, pages[i].height());
    EXPECT_EQ(stored[i].filter, "FlateDecode");      // not DCTDecode (JPEG)
    const QByteArray expected = rgbBytes(pages[i]);  // colours as they are, whatever the alpha
    // The size hint covers the RGB bytes plus one predictor tag byte per row.
    const QByteArray rows = inflate(stored[i].data, expected.size() + pages[i].height());
    EXPECT_EQ(stored[i].predictor >= 10 ? unpredicted(rows, stored[i].width) : rows, expected);
  }
}

TEST(PdfPages, PagesAreAskedForOneAtATimeInOrder) {
  QList<int> asked;
  const QString path = folderFor("order") + "a.pdf";
  ASSERT_TRUE(savePdfFile(
      path, 4,
      [&](int i) {
        asked << i;
        return noisePage(i);
      },
      QSizeF(100, 100), 72, nullptr));
  EXPECT_EQ(asked, QList<int>({0, 1, 2, 3}));
  EXPECT_EQ(pageObjects(test::readFile(path)), 4);
}

TEST(PdfPages, AStoppedPdfLeavesTheOldFile) {
  const QString folder = folderFor("stopped");
  const QString path = folder + "a.pdf";
  ASSERT_TRUE(test::writeFile(path, "the old file"));
  QString error;
  // Page 3 is not made (render failure or cancel).
  EXPECT_FALSE(savePdfFile(
      path, 5, [](int i) { return i == 2 ? QImage() : noisePage(i); }, QSizeF(210, 297), 150, &error));
  // The message counts pages from 1, so the failing index 2 is reported as page 3.
  EXPECT_TRUE(error.contains("page 3")) << error.toStdString();
  EXPECT_EQ(test::readFile(path), "the old file");
  // Hidden files are listed too, so a leftover temporary file would raise the count above one.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(PdfPages, NonsenseSetupsAreRefused) {
  const QString path = folderFor("nonsense") + "a.pdf";
  const auto page = [](int) { return noisePage(0); };
  QString error;
  EXPECT_FALSE(savePdfFile(path, 0, page, QSizeF(210, 297), 300, &error));
  // 0.1 mm is about 0.28 points, less than half a point.
  EXPECT_FALSE(savePdfFile(path, 1, page, QSizeF(0.1, 297), 300, &error));
  EXPECT_FALSE(savePdfFile(path, 1, page, QSizeF(210, 297), 0, &error));
  EXPECT_FALSE(QFileInfo::exists(path));
}
