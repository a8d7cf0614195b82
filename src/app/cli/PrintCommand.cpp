// larime-cli print: a project's pages laid out on sheets and sent to a printer or written as one
// PDF or as sheet images, through the same layout as the editor's print dialog.
#include "CliProject.h"
#include "Commands.h"

#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/render/RenderAtSize.h"
#include "output/print/PrintRun.h"
#include "output/print/PrintSetup.h"
#include "output/print/PrinterSetup.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>

namespace larime::cli {

namespace {

// Parsed print options with their defaults: A4 at 300 dpi, one copy, no margin or gap. Zero
// columns means no --layout was given, and an unset landscape lets the page's shape decide.
struct PrintArguments {
  QString project, printer, output, pagesText, sheet = QStringLiteral("A4");
  int columns = 0, rows = 0, copies = 1, dpi = 300;
  std::optional<bool> landscape;
  double marginMm = 0, gapMm = 0;
  bool book = false, cropMarks = false;
};

// Gives the integer only when the text parses and lies in lowest..highest inclusive. For example,
// "0" for --copies (1..100) gives nothing.
std::optional<int> wholeNumber(const QString& text, int lowest, int highest) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < lowest || value > highest) return std::nullopt;
  return value;
}

std::optional<double> millimetres(const QString& text) {
  bool ok = false;
  // A comma counts as a decimal point, so "2,5" reads as 2.5 mm. Text that does not parse, or a
  // value outside 0..1000, gives nothing.
  const double value = QString(text).replace(',', '.').toDouble(&ok);
  if (!ok || value < 0 || value > 1000) return std::nullopt;
  return value;
}

// Parses the arguments; on a mistake writes it to err and returns nothing.
std::optional<PrintArguments> parse(const QStringList& arguments, QTextStream& err) {
  PrintArguments a;
  // The lambda's nullopt converts to the function's optional result, so each check can simply
  // return fail(...).
  auto fail = [&err](const QString& text) {
    err << "larime-cli print: " << text << '\n';
    return std::nullopt;
  };
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // An option whose value is missing falls through to the "--" branch and is reported as unknown
    // or missing its value. A following argument that starts with "--" is still taken as the
    // value.
    const bool hasValue = i + 1 < arguments.size();
    const QString value = hasValue ? arguments[i + 1] : QString();
    if (arg == "--printer" && hasValue) {
      a.printer = value, ++i;
    } else if (arg == "--output" && hasValue) {
      a.output = value, ++i;
    } else if (arg == "--sheet" && hasValue) {
      a.sheet = value, ++i;
    } else if (arg == "--layout" && hasValue) {
      // Each side takes one or two digits, so 99x99 is the largest grid; a zero side such as 0x3
      // matches but is refused below.
      static const QRegularExpression grid(QStringLiteral("^(\\d{1,2})x(\\d{1,2})$"));
      const auto m = grid.match(value);
      ++i;
      if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
        return fail("--layout needs COLSxROWS, each from 1 to 99");
      a.columns = m.captured(1).toInt();
      a.rows = m.captured(2).toInt();
    } else if (arg == "--copies" && hasValue) {
      const auto n = wholeNumber(value, 1, 100);
      ++i;
      if (!n) return fail("--copies needs a number from 1 to 100");
      a.copies = *n;
    } else if (arg == "--dpi" && hasValue) {
      const auto n = wholeNumber(value, 72, 1200);
      ++i;
      if (!n) return fail("--dpi needs a number from 72 to 1200");
      a.dpi = *n;
    } else if ((arg == "--margin" || arg == "--gap") && hasValue) {
      const auto mm = millimetres(value);
      ++i;
      if (!mm) return fail(arg + " needs millimetres from 0 to 1000");
      (arg == "--gap" ? a.gapMm : a.marginMm) = *mm;
    } else if (arg == "--pages" && hasValue) {
      a.pagesText = value, ++i;
    } else if (arg == "--book") {
      a.book = true;
    } else if (arg == "--crop-marks") {
      a.cropMarks = true;
    } else if (arg == "--landscape" || arg == "--portrait") {
      // When both --landscape and --portrait are given, the last one wins.
      a.landscape = arg == "--landscape";
    } else if (arg.startsWith("--")) {
      return fail("unknown option or missing value '" + arg + "'");
    } else if (a.project.isEmpty()) {
      a.project = arg;
    } else {
      return fail("unexpected argument '" + arg + "'");
    }
  }
  if (a.project.isEmpty()) return fail("needs PROJECT");
  // Exactly one destination is allowed: giving both or neither is refused.
  if (a.printer.isEmpty() == a.output.isEmpty()) return fail("needs either --printer NAME or --output FILE");
  if (!a.output.isEmpty()) {
    const auto kind = exportKindOfName(a.output);
    // Sheets go only to PDF, PNG, JPEG or TIFF; names ending in .gif, .tga or .bmp are refused
    // here even though export accepts them.
    if (!kind || *kind == ExportFileKind::Gif || *kind == ExportFileKind::Tga || *kind == ExportFileKind::Bmp)
      return fail("the output '" + a.output + "' must end in .pdf, .png, .jpg or .tif");
  }
  return a;
}

// The block that makes columns x rows blocks fill the area: the page fitted into one cell.
QSize blockForGrid(QSize area, int marginX, int marginY, int gap, QSize page, int columns, int rows) {
  // Example: a 2000x3000 sheet with no margin or gap in a 2x3 grid gives 1000x1000 cells. A
  // 2000x1000 page then scales by min(0.5, 1.0) = 0.5 to a 1000x500 block. The clamp keeps each
  // side between 1 and the cell size.
  const int cellW = (area.width() - 2 * marginX - (columns - 1) * gap) / columns;
  const int cellH = (area.height() - 2 * marginY - (rows - 1) * gap) / rows;
  // Returns an empty size when margins and gaps leave under one pixel per cell, or when the page
  // has no size.
  if (cellW < 1 || cellH < 1 || page.isEmpty()) return {};
  const double s = std::min(double(cellW) / page.width(), double(cellH) / page.height());
  return {std::clamp(int(page.width() * s), 1, cellW), std::clamp(int(page.height() * s), 1, cellH)};
}

}  // namespace

int print(const QStringList& arguments) {
  QTextStream err(stderr);
  const auto args = parse(arguments, err);
  if (!args) return 2;

  setUpResourceFolders();
  // The sheet names are those of the print preset file, read once the resource folders are known.
  const QList<PrintPaper> papers = loadPrintPapers();
  // An unknown sheet lists the captions of the known papers and exits 2, before the project is
  // loaded.
  const std::optional<QSizeF> paper = paperByName(papers, args->sheet);
  if (!paper) {
    QStringList names;
    for (const PrintPaper& known : papers) names << known.caption;
    err << "larime-cli print: unknown sheet '" << args->sheet << "' (" << names.join(", ") << ", WxHmm or WxHin)\n";
    return 2;
  }
  QString error;
  auto project = loadProject(args->project, &error);
  if (!project) {
    err << "larime-cli print: cannot read " << args->project << ": " << error << '\n';
    return 1;
  }
  TGR32_PageCollection& pages = project->Pages();
  PrintSettings settings;
  settings.paperMm = *paper;
  settings.resolution = args->dpi;
  settings.marginX = settings.marginY = args->marginMm;
  settings.gap = args->gapMm;
  // No list given: every page, as a range.
  settings.pages = ParsePageList(args->pagesText.isEmpty() ? QStringLiteral("1-%1").arg(pages.GetActivePagesCount())
                                                           : args->pagesText,
                                 pages.GetActivePagesCount());
  settings.book = args->book;
  settings.marks = args->cropMarks ? CropMarkKind::Corners : CropMarkKind::None;
  // An empty page list stops here, before settings.pages.first() below would be read from it.
  if (settings.pages.isEmpty()) {
    err << "larime-cli print: no pages chosen\n";
    return 1;
  }
  const TGR32_CorePage* first = pages.ActivePage(settings.pages.first());
  // Only the first chosen page is measured. Its size decides the default orientation and is the
  // page size passed to the layout.
  const TIntSize pageSize = pageSizeAtResolution(*first, float(settings.resolution));
  // Like the dialog: the sheet turns the way the page does unless told otherwise.
  settings.landscape = args->landscape.value_or(pageSize.Width > pageSize.Height);

  // Left null when writing files; later steps tell printing from writing by whether it is set.
  std::unique_ptr<QPrinter> printer;
  if (!args->printer.isEmpty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(args->printer);
    if (info.isNull()) {
      err << "larime-cli print: no printer named '" << args->printer << "'";
      const QStringList names = systemPrinterNames();
      err << (names.isEmpty() ? QStringLiteral(" (no printers are installed)") : " (printers: " + names.join(", ") + ")")
          << '\n';
      return 1;
    }
    printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QFileInfo(args->project).completeBaseName());
    applyPrintSettings(*printer, settings, args->copies);
    // When printing, copies go to the printer through applyPrintSettings and book sheets are
    // ordered inner-first. For files, copies go into the settings, and the book order stays as the
    // settings have it.
    settings.bookOrder = BookSheetOrder::InnerFirst;
  } else {
    settings.copies = args->copies;
  }

  PrintLayoutInput input = layoutInputOf(settings, {pageSize.Width, pageSize.Height});
  // With --layout, the block computed from the page's own size is replaced by one that fits
  // COLSxROWS blocks on the sheet. Without it, columns stays 0 and the page-sized block is kept.
  if (args->columns > 0) {
    input.block = blockForGrid(input.sheet, input.marginX, input.marginY, input.gap, input.block, args->columns,
                               args->rows);
  }
  const PrintLayout layout = layoutPrint(input);
  if (layout.empty()) {
    err << "larime-cli print: no page fits on the sheet with these margins and gap\n";
    return 1;
  }
  // Shrunk pages are only a warning; the run goes on and can still exit 0.
  if (layout.fit == PrintFit::Shrunk) err << "larime-cli print: pages were made smaller to fit the sheet\n";

  const BlockPainter paint = outputBlockPainter(*project);
  const PrintRunResult result =
      printer ? printSheets(*printer, layout, settings.resolution, paint)
              : writeSheetFiles(layout, settings.resolution, args->output, *exportKindOfName(args->output), {}, paint);
  if (!result.ok) {
    err << "larime-cli print: " << result.error << '\n';
    return 1;
  }
  QTextStream out(stdout);
  if (printer)
    out << result.sheets << " sheet(s) sent to " << args->printer << '\n';
  else
    for (const QString& file : result.written) out << file << '\n';
  return 0;
}

}  // namespace larime::cli
