#include "output/ExportPages.h"

#include <cmath>

#include "base/LangTable.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"

namespace larime {

namespace {

constexpr double kMillimetresPerInch = 25.4;

int pageDpi(const TGR32_PageFormat& format) { return std::max(1, int(std::floor(format.Quality()))); }

// The page's physical size: the format in inches (exchanged for portrait, as its pixels are), so
// that a page whose pixel size had to be capped still gets paper of its own size.
QSizeF paperMm(const TGR32_PageFormat& format) {
  double w = ConvertUnits(format.Units(), pfuInch, format.Quality(), format.Width()) * kMillimetresPerInch;
  double h = ConvertUnits(format.Units(), pfuInch, format.Quality(), format.Height()) * kMillimetresPerInch;
  if (format.Orientation() == pfoPortrait) std::swap(w, h);
  return {w, h};
}

QString cancelledMessage() { return QStringLiteral("Сохранение отменено"); }

}  // namespace

std::optional<ExportPlan> planExport(const TGR32_CoreProject& project, const ExportRequest& request, QString* error) {
  const TGR32_PageCollection& pages = project.Pages();
  auto noPages = [error] {
    if (error) *error = texts().get(Text::LANG_SAVE_NO_PAGES);
    return std::nullopt;
  };
  if (request.pages.isEmpty()) return noPages();
  ExportPlan plan;
  plan.kind = request.kind;
  plan.chosenName = request.chosenName;
  plan.prop = request.prop;
  const QStringList names = exportOutputNames(request.chosenName, request.kind, request.pages);
  for (qsizetype k = 0; k < request.pages.size(); ++k) {
    const TGR32_CorePage* page = pages.ActivePage(request.pages[k]);
    if (!page) return noPages();
    const QString& name = request.kind == ExportFileKind::Pdf ? names.first() : names[k];
    plan.pages.append({request.pages[k], name, pageDpi(page->PageFormat())});
  }
  if (request.kind == ExportFileKind::Pdf) {
    // All pages share one format, so every PDF page has the paper of the first.
    const TGR32_PageFormat& format = pages.ActivePage(request.pages.first())->PageFormat();
    plan.pdfPaperMm = paperMm(format);
    plan.pdfDpi = pageDpi(format);
  }
  return plan;
}

PagePainter paintOnThisThread(TGR32_CoreProject& project) {
  return [&project](int activeIndex) {
    QImage image;
    if (TGR32_CorePage* page = project.Pages().ActivePage(activeIndex)) page->GetThumbnail(image);
    return image;
  };
}

ExportResult writeExport(const ExportPlan& plan, const PagePainter& paint, const ExportProgress& progress) {
  ExportResult result;
  const int total = int(plan.pages.size());
  auto proceed = [&](int done) { return !progress || progress(done, total); };
  if (total == 0) {
    result.error = texts().get(Text::LANG_SAVE_NO_PAGES);
    return result;
  }

  if (plan.kind == ExportFileKind::Pdf) {
    bool cancelled = false;
    const bool ok = savePdfFile(
        plan.chosenName, total,
        [&](int i) -> QImage {
          if (!proceed(i)) {
            cancelled = true;
            return QImage();  // a null page stops the PDF, leaving any old file
          }
          return paint(plan.pages[i].activeIndex);
        },
        plan.pdfPaperMm, plan.pdfDpi, &result.error);
    if (cancelled) {
      result.error = cancelledMessage();
      result.cancelled = true;
    }
    if (!ok) return result;
    proceed(total);
    result.written << plan.chosenName;
    result.ok = true;
    return result;
  }

  for (int k = 0; k < total; ++k) {
    if (!proceed(k)) {
      result.error = cancelledMessage();
      result.cancelled = true;
      return result;
    }
    const ExportPagePlan& page = plan.pages[k];
    QImage image = paint(page.activeIndex);
    if (image.isNull()) {
      result.error = QStringLiteral("Страница %1 не может быть нарисована").arg(page.activeIndex + 1);
      return result;
    }
    if (!saveImageFile(plan.kind, std::move(image), page.dpi, plan.prop, page.fileName, &result.error)) return result;
    result.written << page.fileName;
  }
  proceed(total);
  result.ok = true;
  return result;
}

ExportResult exportPages(TGR32_CoreProject& project, const ExportRequest& request, const ExportProgress& progress) {
  ExportResult result;
  const auto plan = planExport(project, request, &result.error);
  if (!plan) return result;
  return writeExport(*plan, paintOnThisThread(project), progress);
}

}  // namespace larime
