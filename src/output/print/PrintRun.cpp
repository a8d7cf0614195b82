#include "output/print/PrintRun.h"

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

// One printer document of the given sheets. False with result.error set when it failed or was
// cancelled (result.cancelled then).
bool printDocument(QPrinter& printer, const PrintLayout& layout, int resolution, const BlockPainter& paintBlock,
                   const QList<int>& sheets, const std::function<bool(int)>& proceed, PrintRunResult& result) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    result.error = windowText(UiText::MessagePrintCannotStart).arg(printer.printerName());
    return false;
  }
  painter.setRenderHint(QPainter::LosslessImageRendering);
  // The sheet keeps its physical size: its pixels at the layout's resolution in the printer's.
  const QSizeF natural(layout.sheet.width() * double(printer.resolution()) / resolution,
                       layout.sheet.height() * double(printer.resolution()) / resolution);
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    if (!proceed(result.sheets)) {
      result.cancelled = true;
      result.error = cancelledMessage();
      printer.abort();
      return false;
    }
    const QImage sheet = paintSheet(layout, sheets[i], paintBlock);
    if (sheet.isNull()) {
      result.error = sheetNotMadeMessage(sheets[i]);
      printer.abort();
      return false;
    }
    // A new page only between sheets: ending the document never leaves a blank one behind.
    if (i > 0 && !printer.newPage()) {
      result.error = windowText(UiText::MessagePrintPageRefused);
      printer.abort();
      return false;
    }
    painter.drawImage(QRectF(QPointF(0, 0), natural), sheet);
    ++result.sheets;
  }
  if (!painter.end()) {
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
  auto proceed = [&](int done) { return !progress || progress(done, total); };
  if (kind == ExportFileKind::Pdf) {
    const QSizeF paperMm(layout.sheet.width() * kMmPerInch / resolution,
                         layout.sheet.height() * kMmPerInch / resolution);
    int failedSheet = -1;
    const bool ok = savePdfFile(
        chosenName, total,
        [&](int i) -> QImage {
          if (!proceed(i)) {
            result.cancelled = true;
            return {};  // a null page stops the PDF and leaves any old file as it was
          }
          QImage sheet = paintSheet(layout, i, paintBlock);
          if (sheet.isNull()) failedSheet = i;
          return sheet;
        },
        paperMm, resolution, &result.error);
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
    if (!proceed(i)) {
      result.cancelled = true;
      result.error = cancelledMessage();
      return result;
    }
    QImage sheet = paintSheet(layout, i, paintBlock);
    if (sheet.isNull()) {
      result.error = sheetNotMadeMessage(i);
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
  auto proceed = [&](int done) { return !progress || progress(done, total); };
  if (!turnOver) {
    QList<int> all;
    for (int i = 0; i < total; ++i) all << i;
    if (!printDocument(printer, layout, resolution, paintBlock, all, proceed, result)) return result;
  } else {
    if (!printDocument(printer, layout, resolution, paintBlock, sheetsOfPass(layout, 0), proceed, result))
      return result;
    const QList<int> backs = sheetsOfPass(layout, 1);
    if (!backs.isEmpty()) {
      if (!turnOver()) {
        result.cancelled = true;
        result.error = cancelledMessage();
        return result;
      }
      if (!printDocument(printer, layout, resolution, paintBlock, backs, proceed, result)) return result;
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
