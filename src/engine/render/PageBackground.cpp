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
void drawBorder(QImage& image, const TBackgroundSpec& spec, bool overlay) {
  const TIntRect& w = spec.contourSize;
  if (!overlay) {
    engine::drawConture(image, spec.contourColor, QRectF(w.Left, w.Top, w.Right, w.Bottom));
    return;
  }
  const double k = (image.width() + image.height()) / 200.0;
  const QRect inner(QPoint(rnd(k * w.Left), rnd(k * w.Top)),
                    QPoint(image.width() - rnd(k * w.Right) - 1, image.height() - rnd(k * w.Bottom) - 1));
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(image.rect(), QColor::fromRgba(spec.contourColor));
  if (!inner.isEmpty()) p.fillRect(inner, Qt::transparent);
}

void applyFilters(QImage& image, const TBackgroundSpec& spec) {
  if (spec.blur) content::applyGaussianBlur(image, spec.blurRadius);
  if (spec.lightness > 0) content::applyLightness(image, spec.lightness);
  if (spec.darkness > 0) content::applyDarkness(image, spec.darkness);
  if (spec.grayScale) content::applyGrayScale(image);
}

}  // namespace

QSize textureTileSize(QSize Texture, int PageWidth, int PageHeight, int Scale) {
  if (Texture.isEmpty()) return {};
  QSize tile = Texture;
  if (Scale > 0) {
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

bool hasForegroundOverlay(const TBackgroundSpec& Spec) {
  return Spec.foreground && (Spec.contourEnable || Spec.frame.drawable());
}

TBackgroundImages buildPageBackground(const TBackgroundSpec& Spec, engine::TDecodeCache* Cache,
                                      TBackgroundParts Parts) {
  TBackgroundImages out;
  if (Spec.size.isEmpty()) return out;
  if (Parts & bpOverlay && hasForegroundOverlay(Spec)) {
    QImage& overlay = out.overlay;
    overlay = QImage(Spec.size, QImage::Format_ARGB32);
    if (!overlay.isNull()) {
      overlay.fill(0);
      if (Spec.contourEnable) drawBorder(overlay, Spec, true);
      if (Spec.frame.drawable()) drawFrame(overlay, Spec.frame, Cache);
      if (Spec.fill != bfSolid) applyFilters(overlay, Spec);
    }
  }
  if (!(Parts & bpBackground)) return out;
  QImage& bg = out.background;
  bg = QImage(Spec.size, QImage::Format_ARGB32);
  if (bg.isNull()) return out;
  bg.fill(Spec.solid);
  switch (Spec.fill) {
    case bfGradient:
      content::drawGradient(bg, bg.rect(), Spec.gradient);
      // The background filters run once more below: a gradient is blurred twice, as stored pages
      // were made that way.
      if (Spec.blur) content::applyGaussianBlur(bg, Spec.blurRadius);
      break;
    case bfTexture: {
      QImage texture = loadFill(Spec.texturePath, Spec.size, Spec.placeholder, Cache);
      if (texture.isNull()) break;
      if (Spec.blur) content::applyGaussianBlur(texture, Spec.blurRadius);
      const QSize tile = textureTileSize(texture.size(), Spec.size.width(), Spec.size.height(), Spec.textureScale);
      const QImage pattern = texture.scaled(tile, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      texture = QImage();
      QPainter p(&bg);
      p.fillRect(bg.rect(), QBrush(pattern));
      break;
    }
    case bfPicture: {
      if (Spec.picturePath.isEmpty() || !QFileInfo(Spec.picturePath).exists()) break;
      const QImage picture = loadFill(Spec.picturePath, Spec.size, Spec.placeholder, Cache);
      const QRect target = picturePlacement(picture.size(), Spec.size, Spec.placement);
      if (target.isEmpty()) break;
      QPainter p(&bg);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(target, picture);
      break;
    }
    case bfSolid:
    default:
      break;
  }
  if (Spec.contourEnable) drawBorder(bg, Spec, false);
  if (Spec.frame.drawable()) drawFrame(bg, Spec.frame, Cache);
  if (Spec.fill != bfSolid) applyFilters(bg, Spec);
  return out;
}

}  // namespace larime
