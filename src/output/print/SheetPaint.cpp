#include "output/print/SheetPaint.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

QRect scaledRect(const QRect& r, double scale) {
  if (scale == 1.0) return r;
  // Edges are scaled, not sizes, so that neighbouring blocks stay neighbours.
  const int left = int(std::lround(r.left() * scale)), top = int(std::lround(r.top() * scale));
  const int right = int(std::lround((r.left() + r.width()) * scale));
  const int bottom = int(std::lround((r.top() + r.height()) * scale));
  return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

}  // namespace

QSize scaledSheetSize(const PrintLayout& layout, double scale) {
  return {std::max(1, int(std::lround(layout.sheet.width() * scale))),
          std::max(1, int(std::lround(layout.sheet.height() * scale)))};
}

QImage paintSheet(const PrintLayout& layout, int sheetIndex, const BlockPainter& paintBlock, double scale,
                  const KeepPainting& keepPainting) {
  if (sheetIndex < 0 || sheetIndex >= layout.sheets.size()) return {};
  const PrintSheet& sheet = layout.sheets[sheetIndex];
  QImage paper(scaledSheetSize(layout, scale), QImage::Format_RGB32);
  if (paper.isNull()) return {};
  paper.fill(Qt::white);
  QPainter p(&paper);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  for (const PrintBlock& block : sheet.blocks) {
    if (block.page < 0) continue;  // a booklet's blank page is the paper itself
    // A cancel waits for one block at most, not for the rest of a sheet that may hold many.
    if (keepPainting && !keepPainting()) return {};
    const QRect target = scaledRect(block.rect, scale);
    // One block picture at a time: it is released before the next is painted.
    QImage picture = paintBlock(block.page, target.size());
    if (picture.isNull()) return {};
    if (block.turned) picture = std::move(picture).mirrored(true, true);
    if (picture.size() == target.size())
      p.drawImage(target.topLeft(), picture);
    else
      p.drawImage(target, picture);
  }
  if (!sheet.marks.isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing);
    if (scale == 1.0) {
      // Square caps: a mark covers its end pixels whole, so at the output it is crisp.
      p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap));
    } else {
      p.scale(scale, scale);
      p.setPen(QPen(Qt::black, 0));  // cosmetic: one screen pixel however small the preview
    }
    p.drawLines(sheet.marks);
  }
  return paper;
}

}  // namespace larime
