#pragma once
// Where every page of a print run lands: sheets, blocks, gaps, margins, booklet order and crop
// marks, as plain rectangles in the pixels of the sheet at the output resolution. The layout is
// made once; the preview only scales its rectangles, and the printer and the sheet files draw
// them as they stand, so what is previewed is what is printed.
#include <QLineF>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace larime {

enum class CropMarkKind { None = 0, Corners = 1, Crosses = 2, Lines = 3 };

// The order of a booklet's physical sheets. Files and the preview go from the outer sheet in;
// a printer gets the innermost sheet first, so that its output stack folds in reading order.
enum class BookSheetOrder { OuterFirst, InnerFirst };

struct PrintLayoutInput {
  QSize sheet;       // the area being laid out, in pixels at the output resolution
  int marginX = 0;   // pixels left blank at the left and at the right
  int marginY = 0;   // pixels left blank at the top and at the bottom
  int gap = 0;       // pixels between neighbouring blocks, across and down
  QSize block;       // one page at the output resolution
  QList<int> pages;  // active page indices, in order (duplicates kept)
  int copies = 1;    // each copy starts on a sheet of its own
  bool book = false;
  BookSheetOrder bookOrder = BookSheetOrder::OuterFirst;
  CropMarkKind marks = CropMarkKind::None;
  int markLength = 0;  // pixels (5 mm at the output resolution)
};

struct PrintBlock {
  int page = -1;  // active page index; -1 is a blank page that pads a booklet
  QRect rect;     // on the sheet
  bool turned = false;  // drawn turned by 180 degrees (reverse side of a landscape booklet)
};

struct PrintSheet {
  int copy = 0;
  int indexInCopy = 0;
  bool backSide = false;  // booklet: the reverse of the previous sheet
  QList<PrintBlock> blocks;
  QList<QLineF> marks;  // one-pixel lines, endpoints at pixel centres
};

enum class PrintFit {
  Fits,          // blocks at their own size
  Shrunk,        // blocks made smaller by more than 7 % to fit the sheet: the user is warned
  NothingFits,   // margins, gap or sheet leave no room for a block of at least one pixel
  NoPages,       // nothing to lay out
};

struct PrintLayout {
  PrintFit fit = PrintFit::NoPages;
  QSize sheet;
  QSize block;  // after fitting
  int gap = 0;  // between neighbouring blocks
  int columns = 0;
  int rows = 0;
  QPoint origin;
  QList<int> entries;  // pages of one copy after booklet padding (-1 = blank)
  int sheetsPerCopy = 0;
  QList<PrintSheet> sheets;

  bool empty() const { return sheets.isEmpty(); }
};

PrintLayout layoutPrint(const PrintLayoutInput& input);

// Booklet: the entry (index into a padded list of count entries, count a multiple of 4) that slot
// (0 .. count - 1, two slots a sheet side) shows.
int bookEntryOfSlot(int slot, int count, bool landscapeSheet, BookSheetOrder order);

// The sheets a manual turn-over prints in pass 0 (fronts: even sheets of each copy) or pass 1
// (backs: odd sheets), in print order.
QList<int> sheetsOfPass(const PrintLayout& layout, int pass);

// A margin value as typed, kept inside its limits: raised to lower (the printer's unprintable
// margin) and lowered to upper when there is one (none while no sheet has been laid out yet).
double clampMargin(double value, double lower, double upper);

}  // namespace larime
