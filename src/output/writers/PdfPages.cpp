#include "output/writers/PdfPages.h"

#include "base/Numbers.h"
#include "output/writers/AlphaDrop.h"
#include "output/writers/AtomicFile.h"
#include "output/writers/PdfObjects.h"

#include <zlib.h>

#include <vector>

namespace larime {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
// The fastest zlib level: a page of photographs hardly compresses better at higher levels (a few
// per cent at level 6, which costs three times the time), while the row predictor below takes
// away about a quarter of the size.
constexpr int kDeflateLevel = 1;
constexpr int kRowsPerDeflateCall = 16;
constexpr std::size_t kCompressedChunk = std::size_t(256) << 10;
// PNG predictor "Up": each row stored as its difference from the row above, each row led by its
// predictor tag, as PDF's Flate filter undoes it (/Predictor 15 lets every row name its own).
constexpr unsigned char kPngUp = 2;

QByteArray number(qint64 n) { return QByteArray::number(n); }

// The image's colours as 8-bit RGB rows, predicted and deflated, written into the open stream of
// objects. Streamed row by row: neither the RGB form nor the compressed page is ever held whole.
bool writeFlateRgbRows(PdfObjects& out, const QImage& rgb32, QString* error) {
  z_stream z{};
  if (deflateInit(&z, kDeflateLevel) != Z_OK) return reportFailure(error, QStringLiteral("zlib cannot start"));
  const int width = rgb32.width();
  const std::size_t rowBytes = 1 + std::size_t(width) * 3;
  std::vector<unsigned char> rows(rowBytes * kRowsPerDeflateCall);
  std::vector<unsigned char> above(std::size_t(width) * 3, 0);  // the row before the first is zero
  std::vector<unsigned char> compressed(kCompressedChunk);
  bool ok = true;
  auto pump = [&](int flush) {
    int status = Z_OK;
    do {
      z.next_out = compressed.data();
      z.avail_out = uInt(compressed.size());
      status = deflate(&z, flush);
      const std::size_t made = compressed.size() - z.avail_out;
      if (made > 0) out.write(QByteArray::fromRawData(reinterpret_cast<const char*>(compressed.data()), qsizetype(made)));
    } while (z.avail_out == 0 && status != Z_STREAM_ERROR);
    return status != Z_STREAM_ERROR && out.ok();
  };
  for (int y = 0; y < rgb32.height() && ok;) {
    const int count = std::min(kRowsPerDeflateCall, rgb32.height() - y);
    for (int i = 0; i < count; ++i, ++y) {
      unsigned char* row = rows.data() + std::size_t(i) * rowBytes;
      row[0] = kPngUp;
      const auto* pixels = reinterpret_cast<const QRgb*>(rgb32.constScanLine(y));
      unsigned char* up = above.data();
      for (int x = 0; x < width; ++x, up += 3) {
        const unsigned char r = qRed(pixels[x]), g = qGreen(pixels[x]), b = qBlue(pixels[x]);
        row[1 + 3 * x] = r - up[0];
        row[2 + 3 * x] = g - up[1];
        row[3 + 3 * x] = b - up[2];
        up[0] = r, up[1] = g, up[2] = b;
      }
    }
    z.next_in = rows.data();
    z.avail_in = uInt(rowBytes * std::size_t(count));
    ok = pump(Z_NO_FLUSH);
  }
  if (ok) {
    z.next_in = nullptr;
    z.avail_in = 0;
    ok = pump(Z_FINISH);
  }
  deflateEnd(&z);
  return ok || reportFailure(error, QStringLiteral("the page could not be compressed or written"));
}

// One page: the page object, its content (the picture over the whole paper) and the picture.
bool writePage(PdfObjects& out, int pagesTree, QSize paper, const QImage& rgb32, int pageObject, QString* error) {
  const int contents = out.reserve(), image = out.reserve(), imageLength = out.reserve();
  out.beginObject(pageObject);
  out.write("<< /Type /Page /Parent " + number(pagesTree) + " 0 R /MediaBox [0 0 " + number(paper.width()) + " " +
            number(paper.height()) + "] /Resources << /XObject << /Im0 " + number(image) +
            " 0 R >> >> /Contents " + number(contents) + " 0 R >>");
  out.endObject();

  const QByteArray draw = "q " + number(paper.width()) + " 0 0 " + number(paper.height()) + " 0 0 cm /Im0 Do Q";
  out.beginObject(contents);
  out.write("<< /Length " + number(draw.size()) + " >>\nstream\n" + draw + "\nendstream");
  out.endObject();

  out.beginObject(image);
  out.write("<< /Type /XObject /Subtype /Image /Width " + number(rgb32.width()) + " /Height " +
            number(rgb32.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode" +
            " /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " + number(rgb32.width()) +
            " >> /Length " + number(imageLength) + " 0 R >>\nstream\n");
  const qint64 start = out.position();
  if (!writeFlateRgbRows(out, rgb32, error)) return false;
  const qint64 length = out.position() - start;
  out.write("\nendstream");
  out.endObject();

  out.beginObject(imageLength);
  out.write(number(length));
  out.endObject();
  return out.ok() || reportFailure(error, QStringLiteral("the page could not be written"));
}

}  // namespace

QSize pdfPaperPoints(QSizeF sizeMm) {
  return QSize(int(roundHalfEven(sizeMm.width() / kMillimetresPerInch * kPointsPerInch)),
               int(roundHalfEven(sizeMm.height() / kMillimetresPerInch * kPointsPerInch)));
}

bool writePdfPages(QIODevice& device, int pageCount, const PageImageSource& pageImage, QSizeF pageSizeMm, int dpi,
                   QString* error) {
  if (pageCount <= 0) return reportFailure(error, QStringLiteral("no pages to write"));
  const QSize paper = pdfPaperPoints(pageSizeMm);
  if (paper.width() <= 0 || paper.height() <= 0)
    return reportFailure(error, QStringLiteral("page size %1 x %2 mm is too small for a PDF page")
                                    .arg(floatToText(pageSizeMm.width()), floatToText(pageSizeMm.height())));
  if (dpi <= 0) return reportFailure(error, QStringLiteral("resolution %1 dpi is not positive").arg(dpi));

  PdfObjects out(device);
  // The binary comment tells transfer tools that the file is not text.
  out.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  const int catalog = out.reserve(), info = out.reserve(), pagesTree = out.reserve();
  QList<int> pageObjects;
  for (int i = 0; i < pageCount; ++i) {
    const QImage page = withAlphaDropped(pageImage(i));
    if (page.isNull())
      return reportFailure(error, QStringLiteral("page %1 of %2 was not made").arg(i + 1).arg(pageCount));
    pageObjects << out.reserve();
    if (!writePage(out, pagesTree, paper, page, pageObjects.last(), error)) return false;
  }
  QByteArray kids;
  for (int page : pageObjects) kids += number(page) + " 0 R ";
  out.beginObject(pagesTree);
  out.write("<< /Type /Pages /Kids [ " + kids + "] /Count " + number(pageCount) + " >>");
  out.endObject();
  out.beginObject(catalog);
  out.write("<< /Type /Catalog /Pages " + number(pagesTree) + " 0 R >>");
  out.endObject();
  out.beginObject(info);
  out.write("<< /Creator (Larime) /Producer (Larime) >>");
  out.endObject();
  out.finish(catalog, info);
  return out.ok() || reportFailure(error, device.errorString());
}

bool savePdfFile(const QString& path, int pageCount, const PageImageSource& pageImage, QSizeF pageSizeMm, int dpi,
                 QString* error) {
  return writeFileAtomically(
      path,
      [&](QIODevice& device, QString* reason) {
        return writePdfPages(device, pageCount, pageImage, pageSizeMm, dpi, reason);
      },
      error);
}

bool savePdfFile(const QString& path, const QList<QImage>& pages, QSizeF pageSizeMm, int dpi, QString* error) {
  return savePdfFile(
      path, int(pages.size()), [&pages](int i) { return pages[i]; }, pageSizeMm, dpi, error);
}

}  // namespace larime
