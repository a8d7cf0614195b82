#pragma once
// From what the user chose (paper, resolution, margins and gap in millimetres or inches, the
// printer's unprintable edges, pages, copies, booklet, marks) to the pixel layout of a project.
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <optional>

#include "engine/PageFormat.h"
#include "output/print/PrintLayout.h"

namespace larime {

class TGR32_CoreProject;

namespace presets {
class TManagerPreset;
}

struct PrintPaper {
  QString caption;  // as the preset file names it: "A4", "Фото 10x15 см"
  QSizeF mm;        // portrait: width <= height
  int presetIndex = -1;  // its entry in the preset file; -1 for a paper from elsewhere (the printer's)
};
// The sheets of a print preset file, in file order. Entries whose size is not a positive number
// are left out; a unit the file does not define counts as pixels at the entry's resolution (an
// unknown resolution as 72 pixels per inch), as the page dialogs count it.
QList<PrintPaper> printPapersOf(const presets::TManagerPreset& manager);
// The sheets of the current language's "PrintPreset.son": the user's copy, the shipped one while
// there is none, the shipped entries standing in for what a damaged copy lost. problem says what
// was wrong with the user's copy (empty when nothing).
QList<PrintPaper> loadPrintPapers(QString* problem = nullptr);
// The index of the sheet of size mm (either way round, within toleranceMm), or -1.
int paperIndexOf(const QList<PrintPaper>& papers, QSizeF mm, double toleranceMm = 1.0);
// A paper by name: a caption in any case ("a4"), a single word of exactly one caption ("letter",
// "10x15"), or "WxHmm" / "WxHin" with W and H numbers ("." or "," decimals); its size
// portrait-first. Nothing for anything else.
std::optional<QSizeF> paperByName(const QList<PrintPaper>& papers, const QString& name);

struct PrintSettings {
  QSizeF paperMm{210, 297};
  bool landscape = false;
  int resolution = 300;
  TGR32_PageFormatUnits units = pfuMm;  // of the margins and the gap: pfuMm or pfuInch
  double marginX = 0;                   // from the paper's edge
  double marginY = 0;
  double gap = 0;
  QMarginsF unprintableInch;  // the printer's unprintable edges (none for files)
  QList<int> pages;
  int copies = 1;
  bool book = false;
  BookSheetOrder bookOrder = BookSheetOrder::OuterFirst;
  CropMarkKind marks = CropMarkKind::None;
};

// The paper in pixels at the resolution, with the orientation applied.
QSize paperPixels(const PrintSettings& settings);
// The lower bounds of the margin edits in settings.units: the larger unprintable edge across and
// down.
double unprintableMarginX(const PrintSettings& settings);
double unprintableMarginY(const PrintSettings& settings);
// The upper bounds of the margin edits in settings.units: 45 % of the paper's width and 25 % of
// its height.
double marginLimitX(const PrintSettings& settings);
double marginLimitY(const PrintSettings& settings);

// The pixel input of a layout whose pages are block pixels each: the whole paper, with margins
// of at least the printer's unprintable edges.
PrintLayoutInput layoutInputOf(const PrintSettings& settings, QSize block);
// The project's pages laid out: every page has the format of the project's pages, at the chosen
// resolution (the document is not changed for it).
PrintLayout layoutProject(const TGR32_CoreProject& project, const PrintSettings& settings);

}  // namespace larime
