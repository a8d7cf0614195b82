/*
 * Turns a TBackgroundSpec into page-sized images. The background starts as the solid colour and
 * gets a gradient, a tiled texture or a placed picture over it, then the border and the frame,
 * and, for non-solid fills, the filters. When asked, it also builds an overlay that holds only the
 * border and the frame on transparency. textureTileSize and picturePlacement compute the tile size
 * and the picture's target rectangle. isPlainFill and hasForegroundOverlay let callers skip
 * building images, and pictures come through loadFill with an optional decode cache.
 */
#include "engine/render/PageBackground.h"

#include "base/Numbers.h"
#include "content/ColorFilters.h"
#include "engine/Geometry.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/PixelOps.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

QImage loadFill(const QString& path, QSize page, const QString& placeholder, engine::TDecodeCache* cache) {
  engine::PictureRequest request;
  request.path = path;
  request.atLeast = page;
  request.placeholder = placeholder;
  return engine::loadPicture(request, cache).image;
}

// The page border: a margin of colour, the content shrunk inside. On the overlay the inside stays
// transparent (the layers show through).
void drawBorder(QImage& image, const TBackgroundSpec& plan, bool overlay) {
  const TIntRect& w = plan.contourSize;
  if (!overlay) {
    engine::drawConture(image, plan.contourColor, QRectF(w.Left, w.Top, w.Right, w.Bottom));
    return;
  }
  // k is the mean of width and height divided by 100, so border sizes are percentages of the mean
  // side: on a 1000×600 overlay k = 8, and a Left of 2 gives a 16-pixel margin.
  const double k = (image.width() + image.height()) / 200.0;
  const QRect inner(QPoint(rnd(k * w.Left), rnd(k * w.Top)),
                    QPoint(image.width() - rnd(k * w.Right) - 1, image.height() - rnd(k * w.Bottom) - 1));
  QPainter p(&image);
  // Source mode writes the colour and the transparency as they are, instead of blending them over
  // what the overlay already holds.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(image.rect(), QColor::fromRgba(plan.contourColor));
  if (!inner.isEmpty()) p.fillRect(inner, Qt::transparent);
}

void applyFilters(QImage& image, const TBackgroundSpec& plan) {
  if (plan.blur) content::applyGaussianBlur(image, plan.blurRadius);
  if (plan.lightness > 0) content::applyLightness(image, plan.lightness);
  if (plan.darkness > 0) content::applyDarkness(image, plan.darkness);
  if (plan.grayScale) content::applyGrayScale(image);
}

}  // namespace

QSize textureTileSize(QSize Texture, int PageWidth, int PageHeight, int Scale) {
  if (Texture.isEmpty()) return {};
  QSize tile = Texture;
  if (Scale > 0) {
    // Scale is capped at 100 percent of the page width. For example, a 1000-pixel page, scale 15
    // and a 200×100 texture give w = 150 and a height of round(150 × 100 / 200) = 75.
    const int w = std::max(1, rnd(double(PageWidth) / 100.0 * std::min(Scale, 100)));
    tile = QSize(w, std::max(1, rnd(double(w) * Texture.height() / Texture.width())));
  }
  // A tile larger than the page is never needed (one covers it) and bounds the allocation.
  if (tile.width() > PageWidth || tile.height() > PageHeight)
    tile = tile.scaled(QSize(std::max(1, PageWidth), std::max(1, PageHeight)), Qt::KeepAspectRatioByExpanding)
               .boundedTo(QSize(std::max(1, PageWidth) * 2, std::max(1, PageHeight) * 2));
  return tile.expandedTo(QSize(1, 1));
}

QRect picturePlacement(QSize Picture, QSize Page, TBackgroundPlacement Placement) {
  if (Picture.isEmpty() || Page.isEmpty()) return {};
  switch (Placement) {
    case bpCenter: {
      const TIntSize fit = FitSize({Page.width(), Page.height()}, 0, {Picture.width(), Picture.height()});
      return QRect((Page.width() - fit.Width) / 2, (Page.height() - fit.Height) / 2, fit.Width, fit.Height);
    }
    case bpFit: {
      // The larger ratio makes the picture cover the page and overflow one axis: a 400×400 picture
      // on a 1000×500 page scales by 2.5 to 1000×1000 at offset (0, -250), so 250 rows fall
      // outside the page at the top and the bottom.
      const double scale = std::max(double(Page.height()) / Picture.height(), double(Page.width()) / Picture.width());
      const int w = rnd(Picture.width() * scale), h = rnd(Picture.height() * scale);
      // Offsets rounded towards zero.
      return QRect(int((Page.width() - w) / 2.0), int((Page.height() - h) / 2.0), w, h);
    }
    case bpStretch:
    default:
      return QRect(QPoint(0, 0), Page);
  }
}

bool isPlainFill(const TBackgroundSpec& Plan) {
  return Plan.fill == bfSolid && !Plan.contourEnable && !Plan.frame.drawable();
}

bool hasForegroundOverlay(const TBackgroundSpec& Plan) {
  return Plan.foreground && (Plan.contourEnable || Plan.frame.drawable());
}

TBackgroundImages buildPageBackground(const TBackgroundSpec& Plan, engine::TDecodeCache* Cache, TBackgroundParts Parts) {
  TBackgroundImages out;
  if (Plan.size.isEmpty()) return out;
  // The overlay is built before the background, so a call for the overlay alone returns at the
  // next check without allocating the background.
  if (Parts & bpOverlay && hasForegroundOverlay(Plan)) {
    QImage& overlay = out.overlay;
    overlay = QImage(Plan.size, QImage::Format_ARGB32);
    if (!overlay.isNull()) {
      overlay.fill(0);
      if (Plan.contourEnable) drawBorder(overlay, Plan, true);
      if (Plan.frame.drawable()) drawFrame(overlay, Plan.frame, Cache);
      if (Plan.fill != bfSolid) applyFilters(overlay, Plan);
    }
  }
  if (!(Parts & bpBackground)) return out;
  QImage& bg = out.background;
  bg = QImage(Plan.size, QImage::Format_ARGB32);
  if (bg.isNull()) return out;
  // The solid colour is the base under every fill, so it shows where a texture or picture is not
  // loaded, or where a centred picture leaves room.
  bg.fill(Plan.solid);
  switch (Plan.fill) {
    case bfGradient:
      content::drawGradient(bg, bg.rect(), Plan.gradient);
      // The background filters run once more below: a gradient is blurred twice, as stored pages
      // were made that way.
      if (Plan.blur) content::applyGaussianBlur(bg, Plan.blurRadius);
      break;
    case bfTexture: {
      QImage texture = loadFill(Plan.texturePath, Plan.size, Plan.placeholder, Cache);
      if (texture.isNull()) break;
      if (Plan.blur) content::applyGaussianBlur(texture, Plan.blurRadius);
      const QSize tile = textureTileSize(texture.size(), Plan.size.width(), Plan.size.height(), Plan.textureScale);
      const QImage pattern =
          texture.scaled(tile, Qt::IgnoreAspectRatio, Plan.smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
      // Releases the full decode before painting, so only the page and the scaled tile stay in
      // memory.
      texture = QImage();
      QPainter p(&bg);
      p.fillRect(bg.rect(), QBrush(pattern));
      break;
    }
    case bfPicture: {
      if (Plan.picturePath.isEmpty() || !QFileInfo(Plan.picturePath).exists()) break;
      const QImage picture = loadFill(Plan.picturePath, Plan.size, Plan.placeholder, Cache);
      const QRect target = picturePlacement(picture.size(), Plan.size, Plan.placement);
      if (target.isEmpty()) break;
      QPainter p(&bg);
      p.setRenderHint(QPainter::SmoothPixmapTransform, Plan.smooth);
      p.drawImage(target, picture);
      break;
    }
    case bfSolid:
    default:
      break;
  }
  // Border and frame come after the fill and before the filters, so the filters of a non-solid
  // fill change them too.
  if (Plan.contourEnable) drawBorder(bg, Plan, false);
  if (Plan.frame.drawable()) drawFrame(bg, Plan.frame, Cache);
  if (Plan.fill != bfSolid) applyFilters(bg, Plan);
  return out;
}

}  // namespace larime
