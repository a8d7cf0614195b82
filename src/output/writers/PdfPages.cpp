#include "output/writers/PdfPages.h"

#include "base/Numbers.h"
#include "output/writers/AlphaDrop.h"
#include "output/writers/AtomicFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace larime {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;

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

  QPdfWriter writer(&device);
  writer.setCreator(QStringLiteral("Larime"));
  writer.setResolution(dpi);
  // ExactMatch: a size near A4 or Letter stays the page's own size.
  QPageLayout layout(QPageSize(paper, QString(), QPageSize::ExactMatch), QPageLayout::Portrait, QMarginsF(),
                     QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  if (!writer.setPageLayout(layout))
    return reportFailure(error, QStringLiteral("the PDF writer refused the page size"));

  QPainter painter;
  if (!painter.begin(&writer)) return reportFailure(error, QStringLiteral("the PDF writer cannot start"));
  // Without this hint QPdfWriter stores pictures as JPEG at quality 94.
  painter.setRenderHint(QPainter::LosslessImageRendering);
  const QRectF wholePaper(0, 0, paper.width() * dpi / kPointsPerInch, paper.height() * dpi / kPointsPerInch);
  for (int i = 0; i < pageCount; ++i) {
    const QImage page = withAlphaDropped(pageImage(i));
    if (page.isNull()) {
      painter.end();
      return reportFailure(error, QStringLiteral("page %1 of %2 was not made").arg(i + 1).arg(pageCount));
    }
    if (i > 0 && !writer.newPage()) {
      painter.end();
      return reportFailure(error, QStringLiteral("the PDF writer cannot add page %1").arg(i + 1));
    }
    painter.drawImage(wholePaper, page);
  }
  painter.end();
  return true;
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
