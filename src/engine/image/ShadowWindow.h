#pragma once
// A soft shadow made for one window of a picture. The shadow is drawn on a sheet larger than the
// picture (room for its offset and blur), and that sheet is shrunk back to the picture's size; a
// window of the result therefore reads a window of the sheet, which reads the picture under it
// and under its shadow's offset, widened by the blur's reach. All of that arithmetic lives here,
// so the whole picture (a window that is all of it) and a window of a picture far larger than
// its page are drawn by the same code and agree pixel for pixel.
#include "engine/image/PixelOps.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace larime::engine {

// The box radius of blurAlpha's passes for a blur radius; the blur reads three times this far.
int blurBoxRadius(double radius);

struct ShadowLayout {
  QSize size;          // the picture's (whole) size
  QPoint offset;       // of the shadow from the picture, on the sheet
  double radius = 0;   // blur radius
  int reach = 0;       // how far the blur reads on every side
  QSize sheet;         // the picture with its offset shadow and blur room
  QPoint pictureAt;    // the picture's place on the sheet
  QSize resultSize;    // the shadowed picture's size
  QRectF target;       // where the sheet is drawn in the result

  // The part of the sheet that must be made for a window of the result: what resampling reads,
  // widened by the blur's reach, inside the sheet.
  QRect sheetPart(const QRect& window) const;
  // The window of the picture that part needs: the picture under it and under its shadow.
  QRect pictureWindow(const QRect& window) const;
};
ShadowLayout shadowLayout(QSize size, const ShadowParams& params);

// The window of the shadowed picture, from the picture's window made at `pictureAt` (at least
// layout.pictureWindow(window); transparent beyond it). Null when memory is short.
QImage drawShadowWindow(const QImage& picture, QPoint pictureAt, const ShadowLayout& layout,
                        const ShadowParams& params, const QRect& window);

}  // namespace larime::engine
