#pragma once
// The frame of one window of a content far larger than its page: its pieces loaded for the whole
// content's size and cut to the window, so that drawing it over the content's window gives what
// the whole framed content shows there. Drawn by FrameBitmap.cpp's piece loading.
#include "engine/FrameBitmap.h"
#include "engine/image/FrameGeometry.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace larime {

struct TFrameWindow {
  TFrameSpec plan;
  QSize whole;
  QRect window;
  QImage frame, tile;  // a full frame's picture cut to the window; an extensible frame's tile
  engine::FrameMask maskA, maskB;

  // The pieces are there: without them the content is left unframed, as drawFrame does.
  bool drawable() const;
  // The window of the unframed content that the frame's window shows.
  QRect contentWindow() const;
  // The framed window, from the content's window made at contentAt. Null when memory is short.
  QImage draw(const QImage& content, QPoint contentAt) const;
};
// Loads the pieces of a drawable frame; a piece that cannot be loaded is listed as missing.
TFrameWindow loadFrameWindow(const TFrameSpec& Plan, QSize Whole, const QRect& Window, engine::TDecodeCache* Cache);

}  // namespace larime
