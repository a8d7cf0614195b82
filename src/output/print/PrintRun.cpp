#include "output/print/PrintRun.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>

#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/render/RenderAtSize.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"

namespace larime {

namespace {

constexpr double kMmPerInch = 25.4;

QString cancelledMessage() { return windowText(UiText::MessagePrintCancelled); }
QString sheetNotMadeMessage(int sheet) {
  return windowText(UiText::MessagePrintSheetNoMemory).arg(sheet + 1);
}

// The run's answer to "go on?", asked before each sheet and each page block, and remembered once
// it was no.
class CancelCheck {
 public:
  explicit CancelCheck(const std::function<bool(int)>& proceed) : FProceed(proceed) {}
  bool goOn(int done) {
    FRequested = FRequested || !FProceed(done);
    return !FRequested;
  }
  bool requested() const { return FRequested; }

 private:
  const std::function<bool(int)>& FProceed;
  bool FRequested = false;
};

// A printer document that stops early is withdrawn where the printer can withdraw it. Qt's CUPS
// and PDF printers cannot: their document ends with the whole sheets it has (never a half-painted
// one), and a PDF file of it is removed, so that no half-written file remains.
void abandonDocument(QPrinter& printer, QPainter& painter) {
  if (!painter.isActive()) return;  // nothing reached the printer yet
  if (printer.abort()) return;
  painter.end();
  if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
}

// One printer document of the given sheets. False with result.error set when it failed or was
// cancelled (result.cancelled then).
bool printDocument(QPrinter& printer, const PrintLayout& layout, int resolution, const BlockPainter& paintBlock,
                   const QList<int>& sheets, CancelCheck& cancel, PrintRunResult& result) {
  QPainter painter;
  auto fail = [&](const QString& error) {
    result.cancelled = cancel.requested();
    result.error = result.cancelled ? cancelledMessage() : error;
    abandonDocument(printer, painter);
    return false;
  };
  // The sheet keeps its physical size: its pixels at the layout's resolution in the printer's.
  const QSizeF natural(layout.sheet.width() * double(printer.resolution()) / resolution,
                       layout.sheet.height() * double(printer.resolution()) / resolution);
  const KeepPainting keepPainting = [&] { return cancel.goOn(result.sheets); };
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    if (!cancel.goOn(result.sheets)) return fail({});
    const QImage sheet = paintSheet(layout, sheets[i], paintBlock, 1.0, keepPainting);
    if (sheet.isNull()) return fail(sheetNotMadeMessage(sheets[i]));
    if (!painter.isActive()) {
      // The document starts with its first finished sheet: a run cancelled before that never
      // reaches the printer at all.
      if (!painter.begin(&printer)) {
        result.error = windowText(UiText::MessagePrintCannotStart).arg(printer.printerName());
        return false;
      }
      painter.setRenderHint(QPainter::LosslessImageRendering);
    } else if (!printer.newPage()) {
      // A new page only between sheets: ending the document never leaves a blank one behind.
      return fail(windowText(UiText::MessagePrintPageRefused));
    }
    painter.drawImage(QRectF(QPointF(0, 0), natural), sheet);
    ++result.sheets;
  }
  if (painter.isActive() && !painter.end()) {
    result.error = windowText(UiText::MessagePrintDocumentRefused).arg(printer.printerName());
    return false;
  }
  return true;
}

}  // namespace

QStringList sheetFileNames(const QString& chosenName, ExportFileKind kind, int sheetCount) {
  if (kind == ExportFileKind::Pdf || sheetCount <= 1) return {chosenName};
  QStringList names;
  names.reserve(sheetCount);
  for (int k = 0; k < sheetCount; ++k) names << pageOutputName(chosenName, k, true);
  return names;
}

PrintRunResult writeSheetFiles(const PrintLayout& layout, int resolution, const QString& chosenName,
                               ExportFileKind kind, const TGR32_ImageEnSaveProp& prop, const BlockPainter& paintBlock,
                               const SheetProgress& progress) {
  PrintRunResult result;
  const int total = int(layout.sheets.size());
  if (total == 0) {
    result.error = windowText(UiText::MessagePrintNoSheetsToSave);
    return result;
  }
  const std::function<bool(int)> proceed = [&](int done) { return !progress || progress(done, total); };
  CancelCheck cancel(proceed);
  // Stopped at the next page block; the sheet being painted is not written.
  int done = 0;
  const KeepPainting keepPainting = [&] { return cancel.goOn(done); };
  if (kind == ExportFileKind::Pdf) {
    const QSizeF paperMm(layout.sheet.width() * kMmPerInch / resolution,
                         layout.sheet.height() * kMmPerInch / resolution);
    int failedSheet = -1;
    const bool ok = savePdfFile(
        chosenName, total,
        [&](int i) -> QImage {
          // A null page stops the PDF and leaves any old file as it was.
          done = i;
          if (!cancel.goOn(done)) return {};
          QImage sheet = paintSheet(layout, i, paintBlock, 1.0, keepPainting);
          if (sheet.isNull() && !cancel.requested()) failedSheet = i;
          return sheet;
        },
        paperMm, resolution, &result.error);
    result.cancelled = cancel.requested();
    if (result.cancelled) result.error = cancelledMessage();
    if (failedSheet >= 0) result.error = sheetNotMadeMessage(failedSheet);
    if (!ok) return result;
    proceed(total);
    result.sheets = total;
    result.written << chosenName;
    result.ok = true;
    return result;
  }
  const QStringList names = sheetFileNames(chosenName, kind, total);
  for (int i = 0; i < total; ++i) {
    QImage sheet;
    done = i;
    if (cancel.goOn(done)) sheet = paintSheet(layout, i, paintBlock, 1.0, keepPainting);
    if (sheet.isNull()) {
      // Files of whole sheets already written stay, as an export's do; this sheet's is not begun.
      result.cancelled = cancel.requested();
      result.error = result.cancelled ? cancelledMessage() : sheetNotMadeMessage(i);
      return result;
    }
    if (!saveImageFile(kind, std::move(sheet), resolution, prop, names[i], &result.error)) return result;
    result.written << names[i];
    ++result.sheets;
  }
  proceed(total);
  result.ok = true;
  return result;
}

PrintRunResult printSheets(QPrinter& printer, const PrintLayout& layout, int resolution, const BlockPainter& paintBlock,
                           const SheetProgress& progress, const std::function<bool()>& turnOver) {
  PrintRunResult result;
  const int total = int(layout.sheets.size());
  if (total == 0) {
    result.error = windowText(UiText::MessagePrintNoSheetsToPrint);
    return result;
  }
  const std::function<bool(int)> proceed = [&](int done) { return !progress || progress(done, total); };
  CancelCheck cancel(proceed);
  if (!turnOver) {
    QList<int> all;
    for (int i = 0; i < total; ++i) all << i;
    if (!printDocument(printer, layout, resolution, paintBlock, all, cancel, result)) return result;
  } else {
    if (!printDocument(printer, layout, resolution, paintBlock, sheetsOfPass(layout, 0), cancel, result))
      return result;
    const QList<int> backs = sheetsOfPass(layout, 1);
    if (!backs.isEmpty()) {
      if (!turnOver()) {
        result.cancelled = true;
        result.error = cancelledMessage();
        return result;
      }
      if (!printDocument(printer, layout, resolution, paintBlock, backs, cancel, result)) return result;
    }
  }
  proceed(total);
  result.ok = true;
  return result;
}

BlockPainter outputBlockPainter(TGR32_CoreProject& project) {
  return [&project](int activeIndex, QSize size) {
    QImage image;
    if (TGR32_CorePage* page = project.Pages().ActivePage(activeIndex))
      image = renderPageAtSize(*page, {size.width(), size.height()});
    return image;
  };
}

BlockPainter previewBlockPainter(TGR32_CoreProject& project) {
  return [&project](int activeIndex, QSize size) {
    QImage image;
    if (TGR32_CorePage* page = project.Pages().ActivePage(activeIndex))
      image = renderPageAtSize(*page, {size.width(), size.height()}, pptDesigned);
    return image;
  };
}

}  // namespace larime
