#include "engine/render/LayerPicture.h"

#include "engine/render/ContentSize.h"

#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/image/UnallocatedPictures.h"
#include "engine/render/RenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }
// Pictures above this many pixels are built only where they meet the clip.
constexpr qint64 kUnclippedPixels = qint64(4096) * 4096;

}  // namespace

QSize viewSizeOf(const TFloatRect& Location, TFloatPoint Scale) {
  return QSize(rnd(std::abs(double(Location.width()) * Scale.X)), rnd(std::abs(double(Location.height()) * Scale.Y)));
}

QSize contentSizeFor(QSize ViewSize, TIntSize PageSize) {
  const qint64 budget = std::max(kContentPixelBudget, qint64(std::max(PageSize.Width, 0)) * std::max(PageSize.Height, 0));
  const qint64 pixels = qint64(ViewSize.width()) * ViewSize.height();
  if (ViewSize.isEmpty() || pixels <= budget) return ViewSize;
  const double k = std::sqrt(double(budget) / double(pixels));
  return QSize(std::max(1, int(std::floor(ViewSize.width() * k))), std::max(1, int(std::floor(ViewSize.height() * k))));
}

namespace {

// Where a content picture goes: its transform to view pixels, relative to the rounded top-left
// of the layer's turned bounds, and the size of the box it covers there.
struct ContentPlacement {
  QTransform toBox;  // content pixels to the box, whose top-left is topLeft
  QPoint topLeft;    // view pixels
  QSize boxSize;
};

std::optional<ContentPlacement> placementOf(QSize Content, const TLayerPlacement& Placement, TFloatPoint Scale,
                                            TFloatPoint Shift, const TContentPart& Part = {}) {
  // A part is placed as the whole it belongs to, moved by where it lies in it.
  if (!Part.whole.isEmpty()) {
    auto whole = placementOf(Part.whole, Placement, Scale, Shift);
    if (whole) whole->toBox = QTransform::fromTranslate(Part.at.x(), Part.at.y()) * whole->toBox;
    return whole;
  }
  const double lw = double(Placement.location.width()) * Scale.X;
  const double lh = double(Placement.location.height()) * Scale.Y;
  if (!std::isfinite(lw) || !std::isfinite(lh) || std::abs(lw) < 0.5 || std::abs(lh) < 0.5) return std::nullopt;
  const double iw = Content.width(), ih = Content.height();
  // Centre of the content to the origin, scale to the location (mirrored by reversed sides and
  // flips), turn, then move the bounding box to its place in view pixels.
  QTransform t = QTransform::fromTranslate(-iw / 2, -ih / 2) *
                 QTransform::fromScale(lw / iw * (Placement.flipX ? -1 : 1), lh / ih * (Placement.flipY ? -1 : 1)) *
                 RotationTransform(Placement.angle);
  const QRectF box = t.mapRect(QRectF(0, 0, iw, ih));
  const TFloatRect bound = RotatedBounds(Placement.location, Placement.angle);
  ContentPlacement out;
  out.topLeft = QPoint(rnd(std::min(bound.Left, bound.Right) * double(Scale.X) + Shift.X),
                       rnd(std::min(bound.Top, bound.Bottom) * double(Scale.Y) + Shift.Y));
  out.boxSize = QSize(std::max(1, rnd(box.width())), std::max(1, rnd(box.height())));
  out.toBox = t * QTransform::fromTranslate(-box.left(), -box.top());
  return out;
}

QImage emptyContent(const TLayerPlacement& Placement) {
  QImage content(128, 128, QImage::Format_ARGB32);
  content.fill(Placement.emptyColor);
  return content;
}

}  // namespace

QRect visibleContentWindow(QSize Whole, const TLayerPlacement& Placement, TFloatPoint Scale, TFloatPoint Shift,
                           const QRect& Clip, int Margin) {
  const auto place = placementOf(Whole, Placement, Scale, Shift);
  if (!place || Clip.isEmpty()) return {};
  bool invertible = false;
  const QTransform toView =
      place->toBox * QTransform::fromTranslate(place->topLeft.x(), place->topLeft.y());
  const QTransform toContent = toView.inverted(&invertible);
  if (!invertible) return {};
  const QRect window = toContent.mapRect(QRectF(Clip)).toAlignedRect().adjusted(-Margin, -Margin, Margin, Margin);
  return window.intersected(QRect(QPoint(0, 0), Whole));
}

void TLayerPicture::drawOn(QPainter& Painter) const {
  if (image.isNull()) return;
  if (!placement) {
    Painter.drawImage(topLeft, image);
    return;
  }
  const QTransform was = Painter.transform();
  Painter.setTransform(*placement, true);
  Painter.drawImage(QPointF(0, 0), image);
  Painter.setTransform(was);
}

TLayerPicture buildLayerPicture(QImage Content, const TLayerPlacement& Placement, TFloatPoint Scale, TFloatPoint Shift,
                                const QRect& Clip, bool Smooth, bool ClipAlways, TContentPart Part) {
  TLayerPicture picture;
  if (Content.isNull() || Content.width() == 0 || Content.height() == 0) {
    Content = emptyContent(Placement);
    Part = {};
  }
  const auto place = placementOf(Content.size(), Placement, Scale, Shift, Part);
  if (!place) return picture;
  QRect area(place->topLeft, place->boxSize);
  if ((ClipAlways || qint64(area.width()) * area.height() > kUnclippedPixels) && !Clip.isNull()) {
    area = area.intersected(Clip);
    picture.clipped = true;
    if (area.isEmpty()) return picture;
  }
  picture.image = engine::allocatePicture(area.size(), kRenderTargetFormat, UiText::MessagePictureOfLayer);
  if (picture.image.isNull()) return {};
  picture.image.fill(0);
  picture.topLeft = area.topLeft();
  QPainter p(&picture.image);
  p.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  p.setTransform(place->toBox * QTransform::fromTranslate(place->topLeft.x() - area.left(),
                                                          place->topLeft.y() - area.top()));
  p.drawImage(0, 0, Content);
  return picture;
}

TLayerPicture placeLayerContent(QImage Content, const TLayerPlacement& Placement, TFloatPoint Scale,
                                TFloatPoint Shift, const QRect& Clip, bool Smooth, TContentPart Part) {
  if (std::fmod(double(Placement.angle), 360.0) != 0)
    return buildLayerPicture(std::move(Content), Placement, Scale, Shift, Clip, Smooth, true, Part);
  if (Content.isNull() || Content.width() == 0 || Content.height() == 0) {
    Content = emptyContent(Placement);
    Part = {};
  }
  const auto place = placementOf(Content.size(), Placement, Scale, Shift, Part);
  if (!place) return {};
  TLayerPicture picture;
  if (!QRect(place->topLeft, place->boxSize).intersects(Clip) && !Clip.isNull()) return picture;
  // Blending premultiplied pixels is the painter's fast path; for a photo (opaque) the
  // conversion changes no byte, and it runs on the worker that built the content.
  Content.convertTo(kRenderTargetFormat);
  picture.image = std::move(Content);
  picture.topLeft = place->topLeft;
  picture.placement = place->toBox * QTransform::fromTranslate(place->topLeft.x(), place->topLeft.y());
  return picture;
}

}  // namespace larime
