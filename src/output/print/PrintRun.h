#pragma once
// A laid-out print run written out: sheets as one PDF or as image files, or sent to a printer.
// Each sheet is painted at the layout's pixels, handed over and released before the next, and
// each page block is painted and released as its sheet is made, so memory stays near one sheet
// and a block whatever the page count.
#include <QString>
#include <QStringList>

#include <functional>

#include "output/ExportNaming.h"
#include "output/print/SheetPaint.h"
#include "output/writers/ImageEnSaveProp.h"

class QPrinter;

namespace larime {

class TGR32_CoreProject;

struct PrintRunResult {
  bool ok = false;
  bool cancelled = false;
  QString error;        // why it failed, for the user
  QStringList written;  // files completely written (file runs)
  int sheets = 0;       // sheets handed to the printer or the files
};

// Called before each sheet (done from 0) and at the end; returning false cancels.
using SheetProgress = std::function<bool(int done, int total)>;

// Every file a file run of sheetCount sheets writes: the chosen name for one sheet (or any PDF),
// "a_1.png" .. "a_n.png" for several. Counted from the full layout, copies included, before
// anything is asked or written.
QStringList sheetFileNames(const QString& chosenName, ExportFileKind kind, int sheetCount);

// Writes every sheet of layout (laid out at resolution dpi) into files named as sheetFileNames
// says. Each file is written whole or not at all.
PrintRunResult writeSheetFiles(const PrintLayout& layout, int resolution, const QString& chosenName,
                               ExportFileKind kind, const TGR32_ImageEnSaveProp& prop, const BlockPainter& paintBlock,
                               const SheetProgress& progress = {});

// Sends the sheets to printer (set up by the caller: paper, orientation, copies), each from the
// paper's corner at its natural size. With turnOver set, the fronts are printed as one
// document, turnOver asks the user to put the stack back (false ends the run), and the backs
// follow as a second document. A printer that cannot start its document fails the run.
PrintRunResult printSheets(QPrinter& printer, const PrintLayout& layout, int resolution, const BlockPainter& paintBlock,
                           const SheetProgress& progress = {}, const std::function<bool()>& turnOver = {});

// Blocks of project's pages painted at the output size (on the thread that owns the project).
BlockPainter outputBlockPainter(TGR32_CoreProject& project);
// Blocks painted for the preview: from the page's design-size rendering, at the preview's size.
BlockPainter previewBlockPainter(TGR32_CoreProject& project);

}  // namespace larime
