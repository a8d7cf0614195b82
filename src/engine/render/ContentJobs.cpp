#include "engine/render/ContentJobs.h"

#include "base/Numbers.h"
#include "base/WindowTexts.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/PixelOps.h"
#include "engine/image/UnallocatedPictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

QImage transparent(QSize size, QRgb fill = 0) {
  QImage image(size, QImage::Format_ARGB32);
  if (!image.isNull()) image.fill(fill);
  return image;
}

// Border and shape of a photo (step 4 of its content).
void applyBorderAndShape(QImage& content, const TPictureContentSpec& plan) {
  const int w = content.width(), h = content.height();
  QRect inner(0, 0, w, h);
  if (plan.contourEnable) {
    // A cut-out figure hugs the object, so its border is drawn wider to stay visible.
    const double k = std::min(w, h) / (plan.shape.figureCut ? 65.0 : 100.0);
    inner = QRect(QPoint(rnd(k * plan.contourLeft), rnd(k * plan.contourTop)),
                  QPoint(w - rnd(k * plan.contourRight) - 1, h - rnd(k * plan.contourBottom) - 1));
  }
  const bool rectangle = plan.shape.plainRectangle;
  if (plan.contourEnable) {
    // The photo shrinks inside the border; a rectangle's margin is the border colour, any other
    // shape's margin is transparent (its own contour draws the border).
    QImage framed = transparent(content.size(), rectangle ? plan.contourColor : 0);
    if (framed.isNull()) return;
    if (!inner.isEmpty()) {
      QPainter p(&framed);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QRectF(inner), content);
    }
    content = framed;
  }
  if (rectangle || inner.isEmpty()) return;
  TShapeSnapshot shape = plan.shape;
  shape.contureEnable = plan.contourEnable;
  shape.contureLength =
      float((plan.contourLeft + plan.contourTop + plan.contourRight + plan.contourBottom) / 4.0 / 2.8);
  const content::ShapeRect rect{double(inner.left()), double(inner.top()), double(inner.right() + 1),
                                double(inner.bottom() + 1)};
  content::applyShapeMask(content, shape.build(rect), plan.contourEnable, plan.contourColor);
}

}  // namespace

void applyShadow(QImage& Image, const TShadowSpec& Shadow) {
  if (!Shadow.enable || Image.isNull()) return;
  engine::ShadowParams params;
  params.color = Shadow.color;
  params.saveProportions = Shadow.saveProportions;
  params.smooth = Shadow.smooth;
  params.angle = Shadow.angle;
  params.length = Shadow.length;
  Image = engine::drawShadow(Image, params);
}

void applyMaskFile(QImage& Content, const QString& MaskPath, bool MaskAlpha, engine::TDecodeCache* Cache) {
  if (Content.isNull() || MaskPath.isEmpty()) return;
  engine::PictureRequest request;
  request.path = MaskPath;
  request.exactSize = Content.size();
  const engine::PictureLoad mask = engine::loadPicture(request, Cache);
  if (mask.image.isNull()) return;
  if (MaskAlpha && mask.hasAlpha)
    engine::drawAlphaMask(Content, mask.image);
  else
    engine::drawMask(Content, mask.image, false);
}

QSize photoDecodeSize(QSize ViewSize, const QRectF& Crop, TIntSize PageSize) {
  if (ViewSize.isEmpty()) return {};
  const double cw = std::clamp(std::abs(Crop.width()), 1e-3, 1.0), ch = std::clamp(std::abs(Crop.height()), 1e-3, 1.0);
  int w = int(std::ceil(ViewSize.width() / cw)), h = int(std::ceil(ViewSize.height() / ch));
  if (PageSize.Width > 0) w = std::min(w, PageSize.Width);
  if (PageSize.Height > 0) h = std::min(h, PageSize.Height);
  return QSize(std::max(1, w), std::max(1, h));
}

bool buildsPictureParts(const TPictureContentSpec& Plan) {
  return !Plan.contourEnable && Plan.shape.plainRectangle && Plan.filters.empty() && !Plan.maskEnable &&
         !Plan.frame.enable && !Plan.shadow.enable && Plan.preloaded.isNull();
}

QImage buildPictureContent(const TPictureContentSpec& Plan, const TRenderContext& Context) {
  if (Plan.viewSize.isEmpty()) return {};
  const bool part = !Plan.part.isNull();
  if (part && Plan.part.isEmpty()) return {};
  engine::PictureRequest request;
  request.path = Context.blankImage ? Context.blankPicture : Plan.path;
  request.atLeast = Plan.decodeSize;
  request.placeholder = Context.placeholder;
  QImage content;
  {
    // The decoded photo lives only inside this scope: the crop is all that is kept.
    const engine::PictureLoad photo =
        Plan.preloaded.isNull() || Context.blankImage ? engine::loadPicture(request, Context.Cache())
                                                      : engine::PictureLoad{Plan.preloaded, false, true, false};
    if (photo.image.isNull()) return {};
    content = part ? engine::drawCropPart(photo.image, Plan.crop, Plan.panOffset.x(), Plan.panOffset.y(),
                                          Plan.viewSize, Plan.part)
                   : engine::drawCrop(photo.image, Plan.crop, Plan.panOffset.x(), Plan.panOffset.y(), Plan.viewSize);
  }
  if (content.isNull()) {
    engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfPhotoLayer), part ? Plan.part.size() : Plan.viewSize);
    return {};
  }
  if (part) return content;  // nothing else applies (buildsPictureParts)
  applyBorderAndShape(content, Plan);
  for (const TFilterPixelJob& filter : Plan.filters) filter(content);
  auto mask = [&] {
    if (Plan.maskEnable) applyMaskFile(content, Plan.maskPath, Plan.maskAlpha, Context.Cache());
  };
  auto frame = [&] { drawFrame(content, Plan.frame, Context.Cache()); };
  if (Plan.frameBeforeMask) {
    frame();
    mask();
  } else {
    mask();
    frame();
  }
  applyShadow(content, Plan.shadow);
  return content;
}

QImage buildClipartContent(const TClipartContentSpec& Plan, const TRenderContext& Context) {
  if (Plan.viewSize.isEmpty()) return {};
  engine::PictureRequest request;
  request.path = Plan.path;
  request.exactSize = Plan.viewSize;
  request.placeholder = Context.placeholder;
  const engine::PictureLoad loaded = engine::loadPicture(request, Context.Cache());
  QImage content = loaded.image;
  if (content.isNull()) {
    // Loaded but not stretched: the stretch found no memory (a failed file is listed as missing).
    if (loaded.fromFile || loaded.placeholder) engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfClipartLayer), Plan.viewSize);
    return {};
  }
  if (Plan.maskEnable) applyMaskFile(content, Plan.maskPath, Plan.maskAlpha, Context.Cache());
  applyShadow(content, Plan.shadow);
  return content;
}

}  // namespace larime
