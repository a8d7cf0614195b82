#pragma once
// One laid-out sheet as a picture: white paper, the page blocks and the crop marks. The output
// paints it at the layout's own pixels (scale 1); the preview paints the same layout at its
// widget's size by scaling the rectangles, never by laying the sheet out again.
#include <QImage>
#include <QSize>

#include <functional>

#include "output/print/PrintLayout.h"

namespace larime {

// The picture of an active page at exactly size pixels; a null image when it cannot be made.
using BlockPainter = std::function<QImage(int activeIndex, QSize size)>;

// The pixel size of a layout's sheet painted at scale (each side at least one pixel).
QSize scaledSheetSize(const PrintLayout& layout, double scale);

// Asked before each page block of a sheet is painted; false stops the sheet there.
using KeepPainting = std::function<bool()>;

// Sheet sheetIndex of layout at scale; a null image when the sheet picture or a page's block
// cannot be made (a page too large for the memory left), or when keepPainting said stop.
QImage paintSheet(const PrintLayout& layout, int sheetIndex, const BlockPainter& paintBlock, double scale = 1.0,
                  const KeepPainting& keepPainting = {});

}  // namespace larime
