#include "output/print/PrinterSetup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace larime {

QStringList systemPrinterNames() {
  QStringList names = QPrinterInfo::availablePrinterNames();
  const QString preferred = QPrinterInfo::defaultPrinterName();
  if (names.removeOne(preferred)) names.prepend(preferred);
  return names;
}

QMarginsF printerUnprintableInch(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Inch), paint = layout.paintRect(QPageLayout::Inch);
  return {std::max(0.0, paint.left() - full.left()), std::max(0.0, paint.top() - full.top()),
          std::max(0.0, full.right() - paint.right()), std::max(0.0, full.bottom() - paint.bottom())};
}

void applyPrintSettings(QPrinter& printer, PrintSettings& settings, int copies) {
  printer.setPageSize(QPageSize(settings.paperMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch));
  printer.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
  settings.unprintableInch = printerUnprintableInch(printer);
  // The sheet is laid out on the whole paper and drawn from the paper's corner; the margins keep
  // the blocks off the edges the printer cannot reach.
  printer.setFullPage(true);
  printer.setCopyCount(std::max(1, copies));
}

}  // namespace larime
