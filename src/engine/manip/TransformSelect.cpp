/*
 * Two drag manipulators that work in page units. The rubber band anchors a zero-size rectangle at
 * the press, moves its right and bottom edge with the mouse, and on release selects every visible,
 * undeleted layer of the active page that has an opaque pixel in the part of its turned bounds the
 * band covers. The creator drags a rectangle the same way and paints the layer handed to it (or a
 * plain band) stretched into it; a release disables it again. Both paint in control pixels,
 * mapping page rectangles through the current view.
 */
#include "engine/manip/TransformSelect.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/ManipPaint.h"
#include "engine/manip/AlphaHit.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/ResizeRules.h"

namespace larime {

namespace {

TFloatPoint pagePoint(const TViewMapping& view, int X, int Y) { return view.ToPage({float(X), float(Y)}); }

// Normalising again after mapping keeps width and height non-negative whatever the view does to
// the order of the corners.
QRectF controlRect(const TViewMapping& view, const TFloatRect& pageRect) {
  const TFloatRect n = Normalized(pageRect);
  const TFloatPoint a = view.ToControl({n.Left, n.Top}), b = view.ToControl({n.Right, n.Bottom});
  return QRectF(QPointF(a.X, a.Y), QPointF(b.X, b.Y)).normalized();
}

void paintBand(QPainter& painter, const QRectF& r, TColor32 fill, TColor32 edge) {
  PainterScope scope(painter);
  painter.fillRect(r, QColor::fromRgba(fill));
  painter.setPen(QPen(QColor::fromRgba(edge), 1));
  painter.drawRect(r);
}

bool intersects(const TFloatRect& a, const TFloatRect& b) {
  // Strict comparisons: rectangles that only touch along an edge do not intersect.
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TGR32_TransformSelect::TGR32_TransformSelect(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {}

void TGR32_TransformSelect::ApplySettings(const TTransformSelectSettings& Value) {
  FSettings = Value;
  Changed();
}

void TGR32_TransformSelect::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  if (!FSettings.Enable || Button != Qt::LeftButton) return;
  const TFloatPoint p = pagePoint(View(), X, Y);
  FBand = {p.X, p.Y, p.X, p.Y};
  FIsDrag = true;
  Changed();
}

// Left and Top stay at the press point, so the band may be inverted until MouseUp normalises it.
void TGR32_TransformSelect::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
  if (!FSettings.Enable || !FIsDrag) return;
  const TFloatPoint p = pagePoint(View(), X, Y);
  FBand.Right = p.X;
  FBand.Bottom = p.Y;
  Changed();
}

// A release always ends the drag, even when no page is active or no drag had started.
void TGR32_TransformSelect::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  if (!FSettings.Enable) return;
  TGR32_CorePage* page = ActivePage();
  if (FIsDrag && page) {
    const TFloatRect band = Normalized(FBand);
    const TViewMapping view = View();
    // All selections made by one band fall inside a single project update.
    TProjectUpdateScope update(&Project());
    TGR32_LayerCollection& layers = page->Layers();
    for (int i = 0; i < layers.Count(); ++i) {
      TGR32_CoreLayer* layer = layers.Item(i);
      // Like select-all: what the user deleted or hid cannot be picked up by a band.
      if (layer->Deleted() || !layer->Visible()) continue;
      // The coarse test uses the axis-aligned bounds of the turned layer; the pixel test below
      // decides.
      const TFloatRect bounds = RotatedBounds(layer->Location(), layer->Angle());
      if (!intersects(band, bounds)) continue;
      const TFloatRect common{std::max(band.Left, bounds.Left), std::max(band.Top, bounds.Top),
                              std::min(band.Right, bounds.Right), std::min(band.Bottom, bounds.Bottom)};
      const QPoint origin = LayerBitmapOrigin(*layer, view);
      const QRectF onControl = controlRect(view, common);
      // Floor and ceil take in every partly covered pixel, and QRect's inclusive corners need the
      // -1; e.g. control 10.3 to 20.7 becomes pixels 10 to 20 before the bitmap origin is
      // subtracted.
      const QRect inPicture(
          QPoint(int(std::floor(onControl.left())) - origin.x(), int(std::floor(onControl.top())) - origin.y()),
          QPoint(int(std::ceil(onControl.right())) - 1 - origin.x(),
                 int(std::ceil(onControl.bottom())) - 1 - origin.y()));
      if (AnyOpaquePixel(layer->Bitmap().Image(), inPicture)) Project().SelectLayer(layer, true);
    }
  }
  FIsDrag = false;
  Changed();
}

void TGR32_TransformSelect::Paint(QPainter& Painter) {
  if (!FSettings.Enable || !FIsDrag) return;
  // FBand is painted as dragged; controlRect normalises it.
  paintBand(Painter, controlRect(View(), FBand), FSettings.FillColor, FSettings.EdgeColor);
}

TGR32_TransformCreator::TGR32_TransformCreator(TGR32_ProjectManipulators& Owner) : TGR32_Manipulator(Owner) {}

void TGR32_TransformCreator::ApplySettings(const TTransformSelectSettings& Value) {
  FSettings = Value;
  Changed();
}

void TGR32_TransformCreator::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
  if (!FSettings.Enable || Button != Qt::LeftButton) return;
  const TFloatPoint p = pagePoint(View(), X, Y);
  FRect = {p.X, p.Y, p.X, p.Y};
  FIsDrag = true;
  Changed();
}

void TGR32_TransformCreator::MouseMove(Qt::KeyboardModifiers, int X, int Y) {
  if (!FSettings.Enable || !FIsDrag) return;
  const TFloatPoint p = pagePoint(View(), X, Y);
  FRect.Right = p.X;
  FRect.Bottom = p.Y;
  Changed();
}

void TGR32_TransformCreator::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  // Disabling makes HitTest false and Paint return at once, so the creator is inert until new
  // settings enable it.
  Owner().ReleasePageCapture();
  FIsDrag = false;
  FSettings.Enable = false;
  Changed();
}

void TGR32_TransformCreator::Paint(QPainter& Painter) {
  if (!FSettings.Enable) return;
  const QRectF r = controlRect(View(), FRect);
  // The layer's bitmap, when present and non-null, is stretched to fill the dragged rectangle.
  const QImage* picture = FLayer ? &FLayer->Bitmap().Image() : nullptr;
  if (picture && !picture->isNull()) {
    Painter.drawImage(r, *picture);
  } else {
    paintBand(Painter, r, FSettings.FillColor, FSettings.EdgeColor);
  }
}

}  // namespace larime
