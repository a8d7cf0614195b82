#include "output/print/PrintLayout.h"

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

// Blocks that fit across (or down) an area of `area` pixels: n blocks need n * size + (n - 1) * gap.
int blocksAlong(int area, int size, int gap) {
  if (size < 1 || area < size) return 0;
  return (area + gap) / (size + gap);
}

// size fitted into box keeping its proportion: the limiting side takes the box's, the other is
// rounded down (whole-number arithmetic, so a side never falls one pixel short), at least 1.
QSize fitInto(QSize size, QSize box) {
  const qint64 w = size.width(), h = size.height();
  if (qint64(box.width()) * h <= qint64(box.height()) * w)
    return {box.width(), int(std::clamp<qint64>(h * box.width() / w, 1, box.height()))};
  return {int(std::clamp<qint64>(w * box.height() / h, 1, box.width())), box.height()};
}

QLineF pixelLine(int x0, int y0, int x1, int y1) { return QLineF(x0 + 0.5, y0 + 0.5, x1 + 0.5, y1 + 0.5); }

// Marks of one block. endsRow / endsColumn: no block follows to the right / below on this sheet.
void addMarks(QList<QLineF>& out, CropMarkKind kind, const QRect& r, bool firstColumn, bool firstRow, bool endsRow,
              bool endsColumn, int length, int gap) {
  // The marks sit on the pixels just outside the block.
  const int left = r.left() - 1, top = r.top() - 1, right = r.left() + r.width(), bottom = r.top() + r.height();
  switch (kind) {
    case CropMarkKind::None:
      return;
    case CropMarkKind::Corners:
      if (firstColumn) {
        out << pixelLine(left - length, top, left, top) << pixelLine(left - length, bottom, left, bottom);
      }
      if (endsRow) out << pixelLine(right, top, right + length, top) << pixelLine(right, bottom, right + length, bottom);
      if (firstRow) out << pixelLine(left, top - length, left, top) << pixelLine(right, top - length, right, top);
      if (endsColumn) {
        out << pixelLine(left, bottom, left, bottom + length) << pixelLine(right, bottom, right, bottom + length);
      }
      return;
    case CropMarkKind::Crosses: {
      const int half = length / 3;  // arms of 2L/3 across
      for (const QPoint c : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
        out << pixelLine(c.x() - half, c.y(), c.x() + half, c.y()) << pixelLine(c.x(), c.y() - half, c.x(), c.y() + half);
      }
      return;
    }
    case CropMarkKind::Lines:
      out << pixelLine(left - gap, top, right + gap, top) << pixelLine(left - gap, bottom, right + gap, bottom)
          << pixelLine(left, top - gap, left, bottom + gap) << pixelLine(right, top - gap, right, bottom + gap);
      return;
  }
}

}  // namespace

int bookEntryOfSlot(int slot, int count, bool landscapeSheet, BookSheetOrder order) {
  const int q = slot / 4, r = slot % 4;
  const int s = order == BookSheetOrder::InnerFirst ? (count - 1) / 4 - q : q;
  switch (r) {
    case 0:
      return count - 2 * s - 1;
    case 1:
      return 2 * s;
    case 2:
      return landscapeSheet ? count - 2 * s - 2 : 2 * s + 1;
    default:
      return landscapeSheet ? 2 * s + 1 : count - 2 * s - 2;
  }
}

PrintLayout layoutPrint(const PrintLayoutInput& in) {
  PrintLayout out;
  out.sheet = in.sheet;
  if (in.pages.isEmpty() || in.copies < 1) return out;
  out.fit = PrintFit::NothingFits;
  const int W = in.sheet.width(), H = in.sheet.height();
  const int areaW = W - 2 * std::max(0, in.marginX), areaH = H - 2 * std::max(0, in.marginY);
  const int gap = std::max(0, in.gap);
  QSize block = in.block;
  if (areaW < 1 || areaH < 1 || block.width() < 1 || block.height() < 1) return out;

  bool shrunk = false;
  int columns = blocksAlong(areaW, block.width(), gap), rows = blocksAlong(areaH, block.height(), gap);
  if (in.book && columns < 2) {
    // Two pages side by side make a booklet's sheet: the block is made narrow enough for that.
    const int width = (areaW - gap) / 2;
    if (width < 1) return out;
    const int height = int(qint64(width) * block.height() / block.width());
    if (height < 1) return out;
    shrunk = std::abs(double(width) / block.width() - 1) > 0.07;
    block = {width, height};
    columns = blocksAlong(areaW, block.width(), gap);
    rows = blocksAlong(areaH, block.height(), gap);
  }
  if (columns * rows == 0) {
    // Larger than the sheet within its margins: fitted in, at the top left. (The gap lies only
    // between blocks, so a block that fits never needs it dropped.)
    const QSize fitted = fitInto(block, {areaW, areaH});
    shrunk = shrunk || double(block.width()) / fitted.width() > 1.07;
    block = fitted;
    columns = blocksAlong(areaW, block.width(), gap);
    rows = blocksAlong(areaH, block.height(), gap);
  }
  if (in.book) {
    if (columns < 2) return out;
    columns = 2;
    rows = std::min(rows, 1);
  }
  if (columns * rows == 0) return out;

  out.fit = shrunk ? PrintFit::Shrunk : PrintFit::Fits;
  out.block = block;
  out.gap = gap;
  out.columns = columns;
  out.rows = rows;
  out.origin = {std::max(0, in.marginX), std::max(0, in.marginY)};
  out.entries = in.pages;
  if (in.book) {
    while (out.entries.size() % 4) out.entries.append(-1);
  }
  const int count = int(out.entries.size());
  const int perSheet = columns * rows;
  out.sheetsPerCopy = (count + perSheet - 1) / perSheet;
  const bool landscape = H < W;
  out.sheets.reserve(qsizetype(out.sheetsPerCopy) * in.copies);

  for (int copy = 0; copy < in.copies; ++copy) {
    for (int s = 0; s < out.sheetsPerCopy; ++s) {
      PrintSheet sheet;
      sheet.copy = copy;
      sheet.indexInCopy = s;
      sheet.backSide = in.book && s % 2 == 1;
      // Blocks on this sheet: a copy's last sheet may be partly filled.
      const int onSheet = std::min(perSheet, count - perSheet * s);
      QPoint shift;
      if (sheet.backSide) {
        // The reverse side mirrors the front's block pair to the far margin, so the two sides
        // coincide through the paper.
        if (W < H)
          shift.setX(W - 2 * out.origin.x() - 2 * block.width() - gap);
        else
          shift.setY(H - 2 * out.origin.y() - block.height());
      }
      sheet.blocks.reserve(onSheet);
      for (int k = 0; k < onSheet; ++k) {
        const int g = k % columns, w = k / columns;
        const int slot = s * perSheet + k;
        PrintBlock b;
        b.page = in.book ? out.entries[bookEntryOfSlot(slot, count, landscape, in.bookOrder)] : out.entries[slot];
        b.rect = QRect(QPoint(out.origin.x() + g * (block.width() + gap), out.origin.y() + w * (block.height() + gap)) +
                           shift,
                       block);
        b.turned = sheet.backSide && landscape;
        const bool endsRow = g == columns - 1 || k == onSheet - 1;
        const bool endsColumn = w == rows - 1 || k + columns >= onSheet;
        addMarks(sheet.marks, in.marks, b.rect, g == 0, w == 0, endsRow, endsColumn, in.markLength, gap);
        sheet.blocks.append(b);
      }
      out.sheets.append(std::move(sheet));
    }
  }
  return out;
}

QList<int> sheetsOfPass(const PrintLayout& layout, int pass) {
  QList<int> list;
  for (int i = 0; i < layout.sheets.size(); ++i)
    if (layout.sheets[i].indexInCopy % 2 == pass) list.append(i);
  return list;
}

double clampMargin(double value, double lower, double upper) {
  if (upper > 0) value = std::min(value, upper);
  return std::max(lower, value);
}

}  // namespace larime
