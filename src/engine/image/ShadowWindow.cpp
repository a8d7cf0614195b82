/*
 * Works out where a picture and its offset, blurred shadow sit on a padded sheet and where that
 * sheet lands in the result, then draws any window of the result from only the sheet pixels that
 * window needs. shadowLayout fills the layout from the picture size and shadow settings. sheetPart
 * maps a result window back to sheet pixels, and pictureWindow turns that into the picture pixels
 * to supply. drawShadowWindow builds that part of the sheet, blurs the shadow alpha, lays the
 * picture over it and resamples the part into the window. The caller passes the same layout to
 * pictureWindow and drawShadowWindow, so both work in the same coordinates.
 */
#include "engine/image/ShadowWindow.h"

#include "base/Numbers.h"
#include "engine/image/ResampleMargin.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime::engine {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

}  // namespace

ShadowLayout shadowLayout(QSize size, const ShadowParams& params) {
  ShadowLayout l;
  l.size = size;
  l.offset = shadowOffset(size, params.angle, params.length);
  l.radius = shadowBlurRadius(size, params.smooth);
  // Sheet pixels farther than reach from a part cannot change it through the blur, so reach is how
  // far sheetPart widens what it makes.
  l.reach = 3 * blurBoxRadius(l.radius);
  // pad is the blur radius rounded up and is left on every side, so the blurred shadow is not cut
  // at the sheet's edge.
  const int pad = int(std::ceil(l.radius));
  // Example: a 100×80 picture with offset (10, −6) and radius 3.2 gives pad 4 and a sheet of
  // 100+10+8 by 80+6+8 = 118×94; the picture sits at (4, 4+6) = (4, 10), so its shadow at (14, 4)
  // stays on the sheet.
  l.sheet = QSize(size.width() + std::abs(l.offset.x()) + 2 * pad, size.height() + std::abs(l.offset.y()) + 2 * pad);
  l.pictureAt = QPoint(pad + std::max(0, -l.offset.x()), pad + std::max(0, -l.offset.y()));
  l.resultSize = size;
  l.target = QRectF(QPointF(0, 0), QSizeF(size));
  // Without saveProportions the whole sheet is squeezed into the picture's own rectangle, so the
  // picture itself shrinks; an empty size skips the branch, which would otherwise divide by zero.
  if (params.saveProportions && !size.isEmpty()) {
    // The picture is enlarged instead, keeping its aspect ratio, with the shadowed picture centred in it.
    const double scale =
        std::max(double(l.sheet.width()) / size.width(), double(l.sheet.height()) / size.height());
    l.resultSize = QSize(rnd(size.width() * scale), rnd(size.height() * scale));
    l.target = QRectF((l.resultSize.width() - l.sheet.width()) / 2.0, (l.resultSize.height() - l.sheet.height()) / 2.0,
                      l.sheet.width(), l.sheet.height());
  }
  return l;
}

QRect ShadowLayout::sheetPart(const QRect& window) const {
  if (window.isEmpty() || sheet.isEmpty() || target.isEmpty()) return {};
  // Sheet pixels per result pixel; drawShadowWindow uses the inverse factors to draw the part
  // back.
  const double kx = sheet.width() / target.width(), ky = sheet.height() / target.height();
  // Window edges are mapped to the sheet and rounded outward (floor on the left and top, ceil on
  // the right and bottom), then widened by the resampling margin; right and bottom are exclusive
  // here, hence the −1 when the QRect is formed.
  const int left = int(std::floor((window.left() - target.left()) * kx)) - kResampleMargin;
  const int top = int(std::floor((window.top() - target.top()) * ky)) - kResampleMargin;
  const int right = int(std::ceil((window.left() + window.width() - target.left()) * kx)) + kResampleMargin;
  const int bottom = int(std::ceil((window.top() + window.height() - target.top()) * ky)) + kResampleMargin;
  const QRect whole(QPoint(0, 0), sheet);
  // Widening by reach lets the blur at the part's edges see every pixel it reads; the result is
  // clipped to the sheet and comes out empty when the window misses it.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))
      .adjusted(-reach, -reach, reach, reach)
      .intersected(whole);
}

QRect ShadowLayout::pictureWindow(const QRect& window) const {
  const QRect part = sheetPart(window);
  if (part.isEmpty()) return {};
  // The picture pixels drawn directly into the part, united with those whose shadow (moved by
  // offset) falls in it, clipped to the picture.
  const QRect under = part.translated(-pictureAt);
  const QRect casting = part.translated(-pictureAt - offset);
  return under.united(casting).intersected(QRect(QPoint(0, 0), size));
}

QImage drawShadowWindow(const QImage& picture, QPoint pictureAt, const ShadowLayout& layout,
                        const ShadowParams& params, const QRect& window) {
  // The result starts transparent and stays so when the window reaches no part of the sheet; it is
  // null only when it cannot be allocated.
  QImage result(window.size(), QImage::Format_ARGB32);
  if (result.isNull()) return result;
  result.fill(0);
  const QRect part = layout.sheetPart(window);
  if (part.isEmpty()) return result;
  QImage sheet(part.size(), QImage::Format_ARGB32);
  // A sheet that cannot be allocated gives a null image, not a transparent one, so the caller can
  // tell the window was not made.
  if (sheet.isNull()) return {};
  sheet.fill(0);
  const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  // The shadow: the picture's alpha in the shadow colour, scaled by the colour's own opacity.
  const QPoint castAt = pictureAt + layout.pictureAt + layout.offset - part.topLeft();
  // cast lies inside both the sheet and the source; shifting the row pointer by −castAt.x lets
  // in[x] be read with the sheet's x.
  const QRect cast = QRect(castAt, source.size()).intersected(sheet.rect());
  const QRgb rgb = params.color & 0x00FFFFFFu;
  const int opacity = qAlpha(params.color);
  for (int y = cast.top(); y <= cast.bottom(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y - castAt.y())) - castAt.x();
    auto* out = reinterpret_cast<QRgb*>(sheet.scanLine(y));
    // Alpha is the picture's alpha times the colour's: 200 under a colour of alpha 128 gives 200 ×
    // 128 / 255 = 100 after integer division.
    for (int x = cast.left(); x <= cast.right(); ++x) out[x] = rgb | (QRgb(qAlpha(in[x]) * opacity / 255) << 24);
  }
  // Blurring before the picture is drawn softens only the shadow.
  blurAlpha(sheet, layout.radius);
  {
    QPainter p(&sheet);
    // The unblurred picture is drawn at its place on the part, over its shadow.
    p.drawImage(pictureAt + layout.pictureAt - part.topLeft(), source);
  }
  const double kx = layout.target.width() / layout.sheet.width(), ky = layout.target.height() / layout.sheet.height();
  QPainter p(&result);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The part is drawn where it lies in target, less the window's origin, with smooth scaling, so
  // windows and the whole picture resample alike.
  p.drawImage(QRectF(layout.target.left() + part.left() * kx - window.left(),
                     layout.target.top() + part.top() * ky - window.top(), part.width() * kx, part.height() * ky),
              sheet);
  return result;
}

}  // namespace larime::engine
