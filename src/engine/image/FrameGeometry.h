#pragma once
// Frame drawing: the full frame (a picture with a window the content is fitted into) and the
// extensible frame (one edge tile repeated along the sides, mitred corners).
#include <QImage>
#include <QRectF>
#include <QSize>

namespace larime::engine {

struct ExtensibleFrameLayout {
  double thickness = 0;  // t, in pixels
  int across = 0;        // n pieces along the width
  int down = 0;          // m pieces along the height
  double stepX = 0;      // sx
  double stepY = 0;      // sy
  int corner = 0;        // round(t): side of the corner square
  bool drawable() const { return corner > 0; }
};

// Thickness t = mean side / 100 × sizePercent; pieces and steps so that they cover each side.
// Degenerate sizes give a layout that draws nothing; the piece counts are bounded.
ExtensibleFrameLayout extensibleFrameLayout(QSize content, double sizePercent);

// Draws an extensible frame from `tile` around `content` (the content is inset to make room).
QImage drawExtensibleFrame(const QImage& content, const QImage& tile, double sizePercent);
// Windows of a framed content far larger than its page. The window of the content (of size
// `whole`) that `window` of the framed result shows, and that window of the framed result from the
// content's window made at contentAt (null when the frame cannot be drawn or memory is short).
QRect extensibleFrameContentWindow(QSize whole, double sizePercent, const QRect& window);
QImage drawExtensibleFrameWindow(const QImage& content, QPoint contentAt, QSize whole, const QImage& tile,
                                 double sizePercent, const QRect& window);

// Fits content into the window (fractions of the frame picture) of a full frame: the content's
// central band with the window's proportions, stretched into the window, on a transparent picture
// of the frame's size.
QImage fitIntoFrameWindow(const QImage& content, QSize frameSize, const QRectF& window);
// The content's source band used by fitIntoFrameWindow.
QRectF frameWindowSource(QSize content, const QRectF& window);

// The full frame: masks lower the frame's (maskA) and the frame's and content's (maskB) alpha, then
// the frame is drawn over the content. A mask with alphaIsMask uses its alpha, else its intensity.
struct FrameMask {
  QImage image;
  bool alphaIsMask = false;
};
QImage drawFullFrame(const QImage& content, QImage frame, const FrameMask& maskA, const FrameMask& maskB, const QRectF& window);
// The same for a window of a content of size `whole`: the pieces are given cut to that window
// (as stretched over the whole), the content as its window made at contentAt.
QRect fullFrameContentWindow(QSize whole, const QRectF& frameWindow, const QRect& window);
QImage drawFullFrameWindow(const QImage& content, QPoint contentAt, QSize whole, QImage frame, const FrameMask& maskA,
                           const FrameMask& maskB, const QRectF& frameWindow, const QRect& window);

}  // namespace larime::engine
