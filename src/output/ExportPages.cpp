#include "output/ExportPages.h"

#include <cmath>

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"

#include "base/Guard.h"
#include "output/ExportDecodes.h"
#include "output/PageHandOver.h"
#include "output/PageStream.h"
#include "output/writers/JpegWriter.h"

#include <thread>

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

QString cancelledMessage() { return windowText(UiText::ExportRunCancelled); }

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

QImage paintPage(TGR32_CoreProject& project, int activeIndex, PageStream* rows) {
  QImage image;
  TGR32_CorePage* page = project.Pages().ActivePage(activeIndex);
  if (!page) return image;
  if (rows) project.OutputRowsFinal = [rows](const QImage& dest, int final) { rows->rowsFinal(dest, final); };
  // However the paint ends, the stream keeps the page's memory before this image may go.
  struct Unhook {
    TGR32_CoreProject& project;
    PageStream* rows;
    const QImage& image;
    ~Unhook() {
      project.OutputRowsFinal = nullptr;
      if (rows) rows->hold(image);
    }
  } unhook{project, rows, image};
  page->GetThumbnail(image);
  return image;
}

PagePainter paintOnThisThread(TGR32_CoreProject& project) {
  return [&project](int activeIndex) { return paintPage(project, activeIndex); };
}

RowPagePainter paintRowsOnThisThread(TGR32_CoreProject& project) {
  return [&project](int activeIndex, PageStream& rows) { return paintPage(project, activeIndex, &rows); };
}

ExportResult writeExport(const ExportPlan& plan, const PagePainter& paint, const ExportProgress& progress) {
  return writeExport(plan, [&paint](int activeIndex, PageStream&) { return paint(activeIndex); }, progress);
}

ExportResult writeExport(const ExportPlan& plan, const RowPagePainter& paint, const ExportProgress& progress) {
  ExportResult result;
  const int total = int(plan.pages.size());
  if (total == 0) {
    result.error = texts().get(Text::LANG_SAVE_NO_PAGES);
    return result;
  }

  // The writer compresses and writes page N on a thread of its own while this thread paints page
  // N+1 (painting must stay on the caller's thread: its painter may call back to the project's).
  PageHandOver pages;
  QString writeError;
  QStringList written;
  bool writerOk = false;
  std::thread writer([&] {
    const bool ran = catchAtWorkerEntry("export writer", [&] {
      if (plan.kind == ExportFileKind::Pdf) {
        // A null page (cancel, or a page that could not be made) abandons the file, leaving any old one.
        writerOk = savePdfFile(
            plan.chosenName, total,
            [&](int) {
              const std::shared_ptr<PageStream> page = pages.take();
              return page ? page->whole() : QImage();
            },
            plan.pdfPaperMm, plan.pdfDpi, &writeError);
        if (writerOk) written << plan.chosenName;
        return;
      }
      writerOk = true;
      for (int k = 0; k < total; ++k) {
        const std::shared_ptr<PageStream> page = pages.take();
        if (!page) return;  // the painter stopped: it reports why
        bool abandoned = false;
        bool saved = false;
        if (plan.kind == ExportFileKind::Jpeg) {
          // Encoded band by band as the page is painted.
          saved = saveJpegStream(*page, plan.pages[k].dpi, plan.prop.JPEG, plan.pages[k].fileName, &writeError,
                                 &abandoned);
        } else {
          QImage image = page->whole();
          abandoned = image.isNull();
          saved = !abandoned && saveImageFile(plan.kind, std::move(image), plan.pages[k].dpi, plan.prop,
                                              plan.pages[k].fileName, &writeError);
        }
        if (abandoned) return;  // the painter stopped: it reports why
        if (!saved) {
          writerOk = false;
          return;
        }
        written << plan.pages[k].fileName;
      }
    });
    if (!ran) {
      writerOk = false;
      if (writeError.isEmpty()) writeError = windowText(UiText::ExportFileNotWritten).arg(plan.chosenName);
    }
    pages.stop();  // a painter still waiting learns that nothing more is wanted
  });

  QString paintError;
  bool cancelled = false;
  {
    std::shared_ptr<PageStream> painting;  // handed over before its paint, finished after it
    // Whatever ends this loop (also an exception of the painter), the page being painted is
    // abandoned, and the writer is told and joined.
    struct CloseAndJoin {
      PageHandOver& pages;
      std::thread& writer;
      std::shared_ptr<PageStream>& painting;
      ~CloseAndJoin() {
        if (painting) painting->finish(QImage());
        pages.close();
        writer.join();
      }
    } closeAndJoin{pages, writer, painting};
    for (int k = 0; k < total; ++k) {
      if (!pages.waitUntilFree()) break;  // the writer failed
      if (progress && !progress(k, total)) {
        cancelled = true;
        break;
      }
      painting = std::make_shared<PageStream>();
      pages.put(painting);
      QImage image = paint(plan.pages[k].activeIndex, *painting);
      // A cancel during the paint leaves it unfinished: that page is not written.
      if (progress && !progress(k, total)) {
        cancelled = true;
        break;
      }
      if (image.isNull()) {
        paintError = windowText(UiText::ExportPageNotPainted).arg(plan.pages[k].activeIndex + 1);
        break;
      }
      painting->finish(std::move(image));
      painting.reset();
    }
  }
  result.written = written;
  if (cancelled) {
    result.error = cancelledMessage();
    result.cancelled = true;
    return result;
  }
  if (!paintError.isEmpty()) {
    result.error = paintError;
    return result;
  }
  if (!writerOk) {
    result.error = writeError;
    return result;
  }
  if (progress) progress(total, total);
  result.ok = true;
  return result;
}

ExportResult exportPages(TGR32_CoreProject& project, const ExportRequest& request, const ExportProgress& progress) {
  ExportResult result;
  const auto plan = planExport(project, request, &result.error);
  if (!plan) return result;
  const ExportDecodeScope decodes(project, *plan);
  return writeExport(*plan, paintRowsOnThisThread(project), progress);
}

}  // namespace larime
