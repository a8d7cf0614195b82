// The two-stage render of a layer for the view, its output job, hit tests on its final picture
// and the selection decoration.
#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/ResampleMargin.h"
#include "engine/render/ContentInBackground.h"
#include "engine/render/ContentSize.h"
#include "engine/render/Decoration.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

// Rounds half to even for every view position, so the full and scrolling paths round alike.
int rnd(double v) { return int(roundHalfEven(v)); }
// Content pixels made beyond the visible window: smooth resampling reads neighbours.
constexpr int kPartMargin = engine::kResampleMargin;

QPoint viewTopLeft(const TFloatRect& bound, TFloatPoint scale, TFloatPoint shift) {
  // The top-left of the bound in view pixels; min takes the correct side of a flipped rectangle.
  return QPoint(rnd(std::min(bound.Left, bound.Right) * double(scale.X) + shift.X),
                rnd(std::min(bound.Top, bound.Bottom) * double(scale.Y) + shift.Y));
}

}  // namespace

// The base layer makes no content: an empty job.
TContentJob TGR32_CoreLayer::ContentJob(const TRenderContext&, QSize) { return {}; }

TLayerPlacement TGR32_CoreLayer::Placement() const {
  TLayerPlacement placement;
  placement.location = FLocation;
  placement.angle = FAngle;
  return placement;
}

TLayerPaintJob TGR32_CoreLayer::PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift,
                                         const QRect& Clip) {
  TLayerPaintJob job;
  job.hasPicture = HasPicture();
  job.placement = Placement();
  job.opacity = FMasterAlpha;
  if (job.hasPicture) {
    PrepareContent();
    const QSize whole = viewSizeOf(FLocation, Scale);
    // contentSizeFor may give less than the view size; only then, and only for layers that build
    // parts, is just a window of the full-size content made.
    const QSize size = contentSizeFor(whole, Context.pageSize);
    if (size != whole && BuildsContentParts()) {
      // kPartMargin extra pixels let resampling at the window's edges read their neighbours.
      const QRect window = visibleContentWindow(whole, job.placement, Scale, Shift, Clip, kPartMargin);
      // Nothing of the layer reaches the destination, so no picture is drawn.
      if (window.isEmpty()) {
        job.hasPicture = false;  // nothing of it reaches the destination
        return job;
      }
      // When the layer gives no part job, the whole content at the reduced size is made instead.
      if ((job.content = ContentPartJob(Context, whole, window))) {
        // The whole size and the window's origin let the painter place the window within the
        // whole.
        job.part = {whole, window.topLeft()};
        return job;
      }
    }
    job.content = ContentJob(Context, size);
  }
  return job;
}

std::pair<QSize, QRect> TGR32_CoreLayer::ViewContentWanted(const TRenderContext& Context, TFloatPoint Scale,
                                                           TFloatPoint Shift, const QRect& Clip) {
  const QSize whole = viewSizeOf(FLocation, Scale);
  const QSize size = contentSizeFor(whole, Context.pageSize);
  // A null window means the whole content at size.
  if (size == whole || !BuildsContentParts()) return {size, QRect()};
  // The window made is the visible part and half a view around it, so scrolling makes a new
  // one only now and then; while the part it holds still covers the view, it is kept.
  const QSize heldSize = FPendingContent ? FPendingViewSize : FImageViewSize;
  const QRect held = FPendingContent ? FPendingWindow : FImageWindow;
  const QRect needed = visibleContentWindow(whole, Placement(), Scale, Shift, Clip, kPartMargin);
  // The held window is kept when it is for the same whole size and covers what is needed, or when
  // nothing is visible.
  if (heldSize == whole && !held.isNull() && (needed.isEmpty() || held.contains(needed))) return {whole, held};
  // Half the larger side of the clip: an 800×600 clip gives 400 pixels around the visible part.
  const int around = std::max(Clip.width(), Clip.height()) / 2;
  return {whole, visibleContentWindow(whole, Placement(), Scale, Shift, Clip, around)};
}

void TGR32_CoreLayer::DoRebuild(const TRenderContext& Context, const QRect& Clip) {
  UpdateGeometry();
  // Without a collection the view is unscaled and unshifted.
  const TFloatPoint scale = FCollection ? FCollection->ViewportScale() : TFloatPoint{1, 1};
  const TFloatPoint shift = FCollection ? FCollection->ViewportShift() : TFloatPoint{0, 0};
  if (HasPicture()) {
    PrepareContent();
    const auto [size, window] = ViewContentWanted(Context, scale, shift, Clip);
    const QSize heldSize = FPendingContent ? FPendingViewSize : FImageViewSize;
    const QRect held = FPendingContent ? FPendingWindow : FImageWindow;
    // Stale when marked, when the wanted size or window differs from what is held or on its way,
    // or when nothing is held and nothing is coming.
    const bool stale = FContentStale || size != heldSize || window != held || (FImage->Empty() && !FPendingContent);
    // A fast rebuild (dragging) stretches the picture it has.
    if (stale && !(FFastRebuild && !FImage->Empty())) BuildViewContent(Context, size, window);
    // Until a content on its way arrives, the older one is stretched, or the loading picture shown.
    const bool loading = FPendingContent && FImage->Empty();
    // A part is given only for a held window; the loading picture and whole content are placed
    // without one.
    const TContentPart part = loading || FImageWindow.isNull() ? TContentPart{}
                                                               : TContentPart{FImageViewSize, FImageWindow.topLeft()};
    const TLayerPicture picture = buildLayerPicture(loading ? loadingContent() : FImage->Image(), Placement(), scale,
                                                    shift, Clip, Context.smooth, false, part);
    // The view picture and its place; clipped means only the clip's part was made, so a scroll or
    // a new clip needs a rebuild.
    FBitmap->Image() = picture.image;
    FBitmapTopLeft = picture.topLeft;
    FBitmapClipped = picture.clipped;
  } else {
    FBitmap->Delete();
    FBitmapClipped = false;
  }
  // What the view picture was built for; Paint compares against these, and a zero FRebuildCount
  // ends the pending requests.
  FBuiltScale = scale;
  FBuiltShift = shift;
  FBuiltClip = Clip;
  FRebuildCount = 0;
}

void TGR32_CoreLayer::BuildViewContent(const TRenderContext& Context, QSize ViewSize, const QRect& Window) {
  // Any content still on its way is cancelled first, and the content is no longer marked stale.
  CancelPendingContent();
  FContentStale = false;
  const TContentJob job = Window.isNull() ? ContentJob(Context, ViewSize) : ContentPartJob(Context, ViewSize, Window);
  // Built in the background only when there is a job and both the context and the layer allow it;
  // when no pending content comes back, it is built here instead.
  if (job && Context.contentInBackground && ContentInBackground()) {
    FPendingContent = buildContentInBackground(job, Context, [this, ViewSize, Window](QImage content) {
      ContentArrived(std::move(content), ViewSize, Window);
    });
    if (FPendingContent) {
      FPendingViewSize = ViewSize;
      FPendingWindow = Window;
      return;
    }
  }
  // With no job an empty picture is loaded.
  FImage->LoadFromImage(job ? job(Context) : QImage(), true);
  FImageViewSize = ViewSize;
  FImageWindow = Window;
  ++FContentBuilds;
}

// Called when background content is ready: it takes the pending content's place and raises
// FRebuildCount, so the next Paint rebuilds the view picture from it.
void TGR32_CoreLayer::ContentArrived(QImage Content, QSize ViewSize, const QRect& Window) {
  FPendingContent.reset();
  FImage->LoadFromImage(Content, true);
  FImageViewSize = ViewSize;
  FImageWindow = Window;
  ++FContentBuilds;
  ++FRebuildCount;
  if (TGR32_CoreProject* project = Project()) project->ViewContentArrived();
}

void TGR32_CoreLayer::CancelPendingContent() {
  if (!FPendingContent) return;
  FPendingContent->Cancel();
  FPendingContent.reset();
}

void TGR32_CoreLayer::Paint(QPainter& Buffer, const TRenderContext& Context, const QRect& Clip) {
  if (FDeleted || !Visible()) return;
  const TFloatPoint scale = FCollection ? FCollection->ViewportScale() : TFloatPoint{1, 1};
  const TFloatPoint shift = FCollection ? FCollection->ViewportShift() : TFloatPoint{0, 0};
  const bool moved = !(shift == FBuiltShift);
  // Rebuilds when asked, when the scale changed, or when a clipped picture is scrolled or gets a
  // new clip; an unclipped picture only moves.
  if (FRebuildCount > 0 || !(scale == FBuiltScale) || (FBitmapClipped && (moved || Clip != FBuiltClip))) {
    DoRebuild(Context, Clip);
  } else if (moved) {
    // Scrolling the view moves the picture; its pixels stay.
    const TFloatRect bound = RotatedBounds(FLocation, FAngle);
    // The picture moves by the difference of the rounded top-lefts, so it lands where a full
    // rebuild at the new shift would place it.
    FBitmapTopLeft += viewTopLeft(bound, scale, shift) - viewTopLeft(bound, scale, FBuiltShift);
    FBuiltShift = shift;
    UpdateGeometry();
  }
  if (!FBitmap->Empty()) {
    // FMasterAlpha 0 … 255 becomes opacity 0 … 1, reset after drawing so later painting is not
    // faded.
    Buffer.setOpacity(FMasterAlpha / 255.0);
    Buffer.drawImage(FBitmapTopLeft, FBitmap->Image());
    Buffer.setOpacity(1);
  }
  PaintOverlay(Buffer, Clip, scale, shift);
}

// Frees both pictures, marks the content stale and asks for a rebuild on the next Paint.
void TGR32_CoreLayer::ReleaseRender() {
  CancelPendingContent();
  FImage->Delete();
  FBitmap->Delete();
  FContentStale = true;
  ++FRebuildCount;
}

bool TGR32_CoreLayer::HitTestLocation(const TIntRect& Rect) const {
  // True when any of the four corners of Rect lies in the location.
  return HitTestLocation(float(Rect.Left), float(Rect.Top)) || HitTestLocation(float(Rect.Right), float(Rect.Top)) ||
         HitTestLocation(float(Rect.Right), float(Rect.Bottom)) ||
         HitTestLocation(float(Rect.Left), float(Rect.Bottom));
}

bool TGR32_CoreLayer::HitTestBitmap(float X, float Y) const {
  const QImage& image = FBitmap->Image();
  if (image.isNull()) return false;
  // View point to bitmap pixels; any opaque pixel in the square of side 2r+1 around it, clipped to
  // the image, counts as a hit.
  const int cx = rnd(X) - FBitmapTopLeft.x(), cy = rnd(Y) - FBitmapTopLeft.y();
  const int r = std::max(0, FAlphaHitSize);
  const int x0 = std::max(cx - r, 0), x1 = std::min(cx + r, image.width() - 1);
  const int y0 = std::max(cy - r, 0), y1 = std::min(cy + r, image.height() - 1);
  for (int y = y0; y <= y1; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = x0; x <= x1; ++x)
      if (qAlpha(row[x]) > 0) return true;
  }
  return false;
}

bool TGR32_CoreLayer::HitTestBitmap(const TIntRect& Rect) const {
  const QImage& image = FBitmap->Image();
  if (image.isNull()) return false;
  // Rect's right and bottom are exclusive, hence the −1; the area is moved into bitmap pixels and
  // clipped to the image.
  const QRect area = QRect(QPoint(Rect.Left, Rect.Top), QPoint(Rect.Right - 1, Rect.Bottom - 1))
                         .translated(-FBitmapTopLeft)
                         .intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x)
      if (qAlpha(row[x]) > 0) return true;
  }
  return false;
}

bool TGR32_CoreLayer::HitTest(float X, float Y) const {
  if (FDeleted || !Visible()) return false;
  if (!HitTestLocation(X, Y)) return false;
  // Without alpha hit testing, or without a picture to test, being inside the location is enough.
  if (!FAlphaHit || FBitmap->Empty()) return true;
  return HitTestBitmap(X, Y);
}

void TGR32_CoreLayer::PaintDecoration(QImage& Buffer, QPoint Origin) const {
  // FHandles holds one bit per corner; with none set nothing is drawn.
  if (FDeleted || !Visible() || FHandles == 0) return;
  const TGR32_BitmapHandle* corners[4] = {&FTLCornerHandle, &FTRCornerHandle, &FBRCornerHandle, &FBLCornerHandle};
  const quint8 flags[4] = {clhTLCorner, clhTRCorner, clhBRCorner, clhBLCorner};
  const TFloatPoint offset{float(-Origin.x()), float(-Origin.y())};
  const auto inBuffer = [&](TFloatPoint p) { return TFloatPoint{p.X + offset.X, p.Y + offset.Y}; };
  for (int i = 0; i < 4; ++i) {
    // Corners run TL, TR, BR, BL, so each next corner closes one side; a side is drawn only when
    // both its corners are flagged.
    const int j = (i + 1) % 4;
    if ((FHandles & flags[i]) && (FHandles & flags[j]))
      drawStippleLine(Buffer, inBuffer(corners[i]->Point()), inBuffer(corners[j]->Point()), FStipple);
  }
  // A flipped location is passed on so the handles draw mirrored to match.
  const bool flipX = FLocation.Right < FLocation.Left, flipY = FLocation.Bottom < FLocation.Top;
  for (int i = 0; i < 4; ++i)
    if (FHandles & flags[i]) corners[i]->Draw(Buffer, flipX, flipY, FAngle, offset);
}

}  // namespace larime
