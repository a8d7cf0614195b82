#include "engine/render/ContentJobs.h"

#include "base/Numbers.h"
#include "base/WindowTexts.h"
#include "engine/FrameWindow.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/PixelOps.h"
#include "engine/image/UnallocatedPictures.h"
#include "engine/render/ShadowedContent.h"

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

// The rectangle of the whole content the photo shrinks into inside its border (the whole without
// a border).
QRect photoInner(QSize whole, const TPictureContentSpec& plan) {
  const int w = whole.width(), h = whole.height();
  if (!plan.contourEnable) return QRect(0, 0, w, h);
  // A cut-out figure hugs the object, so its border is drawn wider to stay visible.
  const double k = std::min(w, h) / (plan.shape.figureCut ? 65.0 : 100.0);
  return QRect(QPoint(rnd(k * plan.contourLeft), rnd(k * plan.contourTop)),
               QPoint(w - rnd(k * plan.contourRight) - 1, h - rnd(k * plan.contourBottom) - 1));
}

// Crop, border and shape of a photo (steps 3 and 4 of its content) for the window Made of the
// whole content: the photo shrinks inside the border; a rectangle's margin is the border colour,
// any other shape's margin is transparent (its own contour draws the border).
QImage croppedAndShaped(const QImage& photo, const TPictureContentSpec& plan, const QRect& made) {
  const QRect inner = photoInner(plan.viewSize, plan);
  const bool rectangle = plan.shape.plainRectangle;
  QImage content = transparent(made.size(), plan.contourEnable && rectangle ? plan.contourColor : 0);
  if (content.isNull()) return content;
  if (!inner.isEmpty())
    engine::drawCropOver(content, photo, plan.crop, plan.panOffset.x(), plan.panOffset.y(),
                         QRectF(inner.translated(-made.topLeft())));
  if (rectangle || inner.isEmpty()) return content;
  TShapeSnapshot shape = plan.shape;
  shape.contureEnable = plan.contourEnable;
  shape.contureLength =
      float((plan.contourLeft + plan.contourTop + plan.contourRight + plan.contourBottom) / 4.0 / 2.8);
  const QRect at = inner.translated(-made.topLeft());
  const content::ShapeRect rect{double(at.left()), double(at.top()), double(at.right() + 1), double(at.bottom() + 1)};
  content::applyShapeMask(content, shape.build(rect), plan.contourEnable, plan.contourColor);
  return content;
}

}  // namespace

void applyShadow(QImage& Image, const TShadowSpec& Shadow) {
  if (!Shadow.enable || Image.isNull()) return;
  Image = engine::drawShadow(Image, shadowParams(Shadow));
}

void applyMaskFile(QImage& Content, const QString& MaskPath, bool MaskAlpha, engine::TDecodeCache* Cache,
                   TContentPart Part) {
  if (Content.isNull() || MaskPath.isEmpty()) return;
  const bool window = !Part.whole.isEmpty();
  engine::PictureRequest request;
  request.path = MaskPath;
  // A window samples the mask as stretched over the whole content, decoded no finer than that.
  if (window)
    request.atLeast = Part.whole;
  else
    request.exactSize = Content.size();
  engine::PictureLoad mask = engine::loadPicture(request, Cache);
  if (mask.image.isNull()) return;
  if (window) {
    mask.image = engine::drawCropPart(mask.image, QRectF(0, 0, 1, 1), 0, 0, Part.whole, QRect(Part.at, Content.size()));
    if (mask.image.isNull()) return;
  }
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

bool buildsPictureParts(const TPictureContentSpec& Plan) { return Plan.preloaded.isNull(); }

namespace {

// The photo's crop, border, shape and filters for the window Area of the whole content (made with
// the filters' margin around it when only a part is made). Null when memory is short (reported)
// or the photo failed.
QImage photoWindow(const TPictureContentSpec& Plan, const TRenderContext& Context, const QRect& Area, bool Part) {
  const QRect whole(QPoint(0, 0), Plan.viewSize);
  const int m = Part ? Plan.filterMargin : 0;
  const QRect made = Area.adjusted(-m, -m, m, m).intersected(whole);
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
    content = croppedAndShaped(photo.image, Plan, made);
  }
  if (content.isNull()) {
    engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfPhotoLayer), made.size());
    return {};
  }
  for (const TFilterPixelJob& filter : Plan.filters) filter(content);
  return made == Area ? content : content.copy(Area.translated(-made.topLeft()));
}

// The window Framed of a photo's content before its shadow: the photo's window under the frame's
// window, grown by what the frame reads, then mask and frame in their order. Null on failure.
QImage framedPart(const TPictureContentSpec& Plan, const TRenderContext& Context, const QRect& Framed) {
  const TFrameWindow frame =
      Plan.frame.drawable() ? loadFrameWindow(Plan.frame, Plan.viewSize, Framed, Context.Cache()) : TFrameWindow{};
  const QRect area = frame.drawable() ? frame.contentWindow() : Framed;
  QImage content;
  if (!area.isEmpty()) {  // empty: the window shows only the frame
    content = photoWindow(Plan, Context, area, true);
    if (content.isNull()) return {};
  }
  auto mask = [&](const QRect& at) {
    if (Plan.maskEnable)
      applyMaskFile(content, Plan.maskPath, Plan.maskAlpha, Context.Cache(), TContentPart{Plan.viewSize, at.topLeft()});
  };
  if (!frame.drawable()) {
    mask(Framed);
    return content;
  }
  if (!Plan.frameBeforeMask) mask(area);
  content = frame.draw(content, area.topLeft());
  if (content.isNull()) {
    engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfPhotoLayer), Framed.size());
    return {};
  }
  if (Plan.frameBeforeMask) mask(Framed);
  return content;
}

// A window of a photo's content: the framed window under the shadow's, grown by the shadow's
// reach, then the shadow drawn for the window.
QImage photoContentPart(const TPictureContentSpec& Plan, const TRenderContext& Context) {
  const QRect framed = shadowSourceWindow(Plan.viewSize, Plan.shadow, Plan.part);
  QImage content;
  if (!framed.isEmpty()) {  // empty: the window shows only the room around a shadow
    content = framedPart(Plan, Context, framed);
    if (content.isNull()) return {};
  }
  if (!Plan.shadow.enable) return content;
  QImage shadowed = drawShadowedWindow(content, framed.topLeft(), Plan.viewSize, Plan.shadow, Plan.part);
  if (shadowed.isNull())
    engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfPhotoLayer), Plan.part.size());
  return shadowed;
}

}  // namespace

QImage buildPictureContent(const TPictureContentSpec& Plan, const TRenderContext& Context) {
  if (Plan.viewSize.isEmpty()) return {};
  if (!Plan.part.isNull()) return Plan.part.isEmpty() ? QImage() : photoContentPart(Plan, Context);
  QImage content = photoWindow(Plan, Context, QRect(QPoint(0, 0), Plan.viewSize), false);
  if (content.isNull()) return {};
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

bool buildsClipartParts(const TClipartContentSpec&) { return true; }

QImage buildClipartContent(const TClipartContentSpec& Plan, const TRenderContext& Context) {
  if (Plan.viewSize.isEmpty()) return {};
  const bool part = !Plan.part.isNull();
  if (part && Plan.part.isEmpty()) return {};
  engine::PictureRequest request;
  request.path = Plan.path;
  // A window is cut from the picture as stretched over the whole content.
  if (part)
    request.atLeast = Plan.viewSize;
  else
    request.exactSize = Plan.viewSize;
  request.placeholder = Context.placeholder;
  const engine::PictureLoad loaded = engine::loadPicture(request, Context.Cache());
  QImage content = part && !loaded.image.isNull()
                       ? engine::drawCropPart(loaded.image, QRectF(0, 0, 1, 1), 0, 0, Plan.viewSize, Plan.part)
                       : loaded.image;
  if (content.isNull()) {
    // Loaded but not stretched: the stretch found no memory (a failed file is listed as missing).
    if (loaded.fromFile || loaded.placeholder)
      engine::UnallocatedPictures::instance().add(windowText(UiText::MessagePictureOfClipartLayer),
                                                  part ? Plan.part.size() : Plan.viewSize);
    return {};
  }
  if (Plan.maskEnable)
    applyMaskFile(content, Plan.maskPath, Plan.maskAlpha, Context.Cache(),
                  part ? TContentPart{Plan.viewSize, Plan.part.topLeft()} : TContentPart{});
  if (!part) applyShadow(content, Plan.shadow);
  return content;
}

}  // namespace larime
