#pragma once
// Writes chosen pages of a project as image files or one PDF: each page painted once at its
// format's own pixel size and resolution, written, and released before the next. Used by the
// main window's export commands and by larime-cli.
//
// The work has two halves. planExport reads what the writers need from the project (on the thread
// that owns the project); writeExport then only touches that plan, the pictures a painter hands
// it and the files, so the window can run it on a worker while the page painting stays with the
// project.
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "output/ExportNaming.h"
#include "output/writers/ImageEnSaveProp.h"

namespace larime {

class TGR32_CoreProject;

struct ExportRequest {
  QString chosenName;  // "a.png": several pages go to "a_3.png" and so on
  ExportFileKind kind = ExportFileKind::Jpeg;
  QList<int> pages;  // active page indices, in order, duplicates kept
  TGR32_ImageEnSaveProp prop;
};

struct ExportResult {
  bool ok = false;
  bool cancelled = false;  // the progress callback asked to stop (error says so too)
  QString error;
  QStringList written;  // files completely written, in order
};

// One chosen entry as the writers see it.
struct ExportPagePlan {
  int activeIndex = 0;
  QString fileName;  // the file this entry goes to (the PDF for every entry of a PDF)
  int dpi = 0;       // floor of the format's resolution, at least 1
};

struct ExportPlan {
  ExportFileKind kind = ExportFileKind::Jpeg;
  QString chosenName;
  TGR32_ImageEnSaveProp prop;
  QList<ExportPagePlan> pages;
  // PDF: the paper of every page (all pages share one format), its physical size with the
  // orientation applied, and the resolution the pictures are placed at.
  QSizeF pdfPaperMm;
  int pdfDpi = 0;
};

// The plan of request, or nothing with the no-pages message in *error when the list is empty or
// names a page the project does not have.
std::optional<ExportPlan> planExport(const TGR32_CoreProject& project, const ExportRequest& request,
                                     QString* error = nullptr);

class PageStream;

// The picture of an active page at its release size; a null image when it could not be made.
using PagePainter = std::function<QImage(int activeIndex)>;
// The same, telling rows as they become final (PageStream::rowsFinal) while the page is painted,
// so that a JPEG is encoded while the page is still being painted.
using RowPagePainter = std::function<QImage(int activeIndex, PageStream& rows)>;
// Paints on the calling thread, which must own the project.
PagePainter paintOnThisThread(TGR32_CoreProject& project);
RowPagePainter paintRowsOnThisThread(TGR32_CoreProject& project);
// Paints the active page on the calling thread (which owns the project), telling rows as they become
// final to rows when given.
QImage paintPage(TGR32_CoreProject& project, int activeIndex, PageStream* rows = nullptr);

// Called before each page (done from 0), again with the same count once that page is painted (a
// cancel that came during the paint drops the page unwritten), and at the end; returning false
// cancels.
using ExportProgress = std::function<bool(int done, int total)>;

// Writes the plan; every file is written whole or not at all (an existing file stays as it was
// when its write fails or is cancelled), and no temporary file remains. Files written before a
// failure or a cancel stay: each is a complete page the user asked for, and may already have
// replaced a file of that name.
ExportResult writeExport(const ExportPlan& plan, const RowPagePainter& paint, const ExportProgress& progress = {});
ExportResult writeExport(const ExportPlan& plan, const PagePainter& paint, const ExportProgress& progress = {});

// Both halves on the calling thread.
ExportResult exportPages(TGR32_CoreProject& project, const ExportRequest& request, const ExportProgress& progress = {});

}  // namespace larime
