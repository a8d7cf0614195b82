#include "output/ExportPages.h"

#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"

#include <cmath>

namespace larime {

namespace {

// The page painted whole at its release size.
QImage paintPage(TGR32_CorePage& page) {
  QImage image;
  page.GetThumbnail(image);
  return image;
}

int pageDpi(const TGR32_CorePage& page) { return std::max(1, int(std::floor(page.PageFormat().Quality()))); }

}  // namespace

ExportResult exportPages(TGR32_CoreProject& project, const ExportRequest& request, const ExportProgress& progress) {
  ExportResult result;
  TGR32_PageCollection& pages = project.Pages();
  if (request.pages.isEmpty()) {
    result.error = QStringLiteral("Сохранение невозможно, выбранных страниц не существует.");
    return result;
  }
  for (int index : request.pages) {
    if (!pages.ActivePage(index)) {
      result.error = QStringLiteral("Сохранение невозможно, выбранных страниц не существует.");
      return result;
    }
  }
  const int total = int(request.pages.size());
  auto proceed = [&](int done) { return !progress || progress(done, total); };

  if (request.kind == ExportFileKind::Pdf) {
    // All pages share one format, so every PDF page has the size of the first.
    TGR32_CorePage* first = pages.ActivePage(request.pages.first());
    int w = 0, h = 0;
    first->PageFormat().OriginalSize(w, h);
    const int dpi = pageDpi(*first);
    const QSizeF sizeMm(w * 25.4 / dpi, h * 25.4 / dpi);
    int done = 0;
    const bool ok = savePdfFile(
        request.chosenName, total,
        [&](int i) -> QImage {
          if (!proceed(done)) return QImage();  // a null page stops the PDF, leaving any old file
          ++done;
          return paintPage(*pages.ActivePage(request.pages[i]));
        },
        sizeMm, dpi, &result.error);
    if (ok) result.written << request.chosenName;
    result.ok = ok;
    if (!ok && result.error.isEmpty()) result.error = QStringLiteral("Сохранение отменено");
    return result;
  }

  const QStringList names = exportOutputNames(request.chosenName, request.kind, request.pages);
  for (int k = 0; k < total; ++k) {
    if (!proceed(k)) {
      result.error = QStringLiteral("Сохранение отменено");
      return result;
    }
    TGR32_CorePage* page = pages.ActivePage(request.pages[k]);
    if (!saveImageFile(request.kind, paintPage(*page), pageDpi(*page), request.prop, names[k], &result.error)) return result;
    result.written << names[k];
  }
  proceed(total);
  result.ok = true;
  return result;
}

}  // namespace larime
