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

TLayerPicture buildLayerPicture(QImage Content, const TLayerPlacement& Placement, TFloatPoint Scale, TFloatPoint Shift,
                                const QRect& Clip, bool Smooth, bool ClipAlways) {
  TLayerPicture picture;
  const double lw = double(Placement.location.width()) * Scale.X;
  const double lh = double(Placement.location.height()) * Scale.Y;
  if (!std::isfinite(lw) || !std::isfinite(lh) || std::abs(lw) < 0.5 || std::abs(lh) < 0.5) return picture;
  if (Content.isNull() || Content.width() == 0 || Content.height() == 0) {
    Content = QImage(128, 128, QImage::Format_ARGB32);
    Content.fill(Placement.emptyColor);
  }
  const double iw = Content.width(), ih = Content.height();
  // Centre of the content to the origin, scale to the location (mirrored by reversed sides and
  // flips), turn, then move the bounding box to its place in view pixels.
  QTransform t = QTransform::fromTranslate(-iw / 2, -ih / 2) *
                 QTransform::fromScale(lw / iw * (Placement.flipX ? -1 : 1), lh / ih * (Placement.flipY ? -1 : 1)) *
                 RotationTransform(Placement.angle);
  const QRectF box = t.mapRect(QRectF(0, 0, iw, ih));
  const TFloatRect bound = RotatedBounds(Placement.location, Placement.angle);
  const QPoint topLeft(rnd(std::min(bound.Left, bound.Right) * double(Scale.X) + Shift.X),
                       rnd(std::min(bound.Top, bound.Bottom) * double(Scale.Y) + Shift.Y));
  QRect area(topLeft, QSize(std::max(1, rnd(box.width())), std::max(1, rnd(box.height()))));
  if ((ClipAlways || qint64(area.width()) * area.height() > kUnclippedPixels) && !Clip.isNull()) {
    area = area.intersected(Clip);
    picture.clipped = true;
    if (area.isEmpty()) return picture;
  }
  picture.image = engine::allocatePicture(area.size(), kRenderTargetFormat, QStringLiteral("слой"));
  if (picture.image.isNull()) return {};
  picture.image.fill(0);
  picture.topLeft = area.topLeft();
  t *= QTransform::fromTranslate(-box.left() + (topLeft.x() - area.left()), -box.top() + (topLeft.y() - area.top()));
  QPainter p(&picture.image);
  p.setRenderHint(QPainter::SmoothPixmapTransform, Smooth);
  p.setTransform(t);
  p.drawImage(0, 0, Content);
  return picture;
}

}  // namespace larime
