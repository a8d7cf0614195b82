// Rendering of a page: its background values, the view's paint from caches, output paint plans,

// PaintTo and thumbnails.
#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/image/DecodedStore.h"
#include "engine/image/PictureLoader.h"
#include "engine/image/UnallocatedPictures.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/render/PageBackground.h"
#include "engine/render/ThreadLoader.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <thread>

namespace larime {

namespace {

// Both picture kinds map to bfPicture; BackgroundSpec picks the file and the placement from the
// fill type.
TBackgroundFill fillOf(TGR32_PageFillType type) {
  switch (type) {
    case pftGradient:
      return bfGradient;
    case pftTexture:
      return bfTexture;
    case pftPicture:
    case pftPictureFromFile:
      return bfPicture;
    case pftSolid:
    default:
      return bfSolid;
  }
}

TBackgroundPlacement placementOf(TGR32_PageFillPictureType type) {
  switch (type) {
    case pfptCenter:
      return bpCenter;
    case pfptFit:
      return bpFit;
    default:
      return bpStretch;
  }
}

// Runs a closing call when a scope ends, also by an exception.
template <class F>
struct Finally {
  F f;
  ~Finally() { f(); }
};
// The deduction guide lets a Finally be declared straight from a lambda, as PaintTo does, without
// naming its type.
template <class F>
Finally(F) -> Finally<F>;

// Returns false when there is no application object, so a paint outside a Qt application never
// installs an event pump or starts a paint thread.
bool onGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

// Copies the page's fill, border, frame and filter settings into plain values for a target of
// Size, which can differ from the page's own size. The spec holds no document object, so it can be
// painted on another thread.
TBackgroundSpec TGR32_CorePage::BackgroundSpec(TIntSize Size) {
  TBackgroundSpec plan;
  plan.size = QSize(Size.Width, Size.Height);
  plan.fill = fillOf(FFillType);
  plan.solid = FFillSolidColor;
  plan.gradient = FFillGradient->Data();
  plan.texturePath = FFillTexture->Name();
  plan.textureScale = FFillTextureScale;
  plan.picturePath = FFillType == pftPictureFromFile ? FFillPictureFromFile->Name() : FFillPicture->Name();
  plan.placement = placementOf(FFillType == pftPictureFromFile ? FFillPictureFromFileType : FFillPictureType);
  plan.contourEnable = FContureEnable;
  plan.contourSize = FContureSize;
  plan.contourColor = FContureColor;
  plan.frame = FFrame->Plan();
  plan.foreground = FFrameAndContureDrawOnForeground;
  // Blur counts as on only with a positive radius, so an enabled zero-radius blur does no work.
  plan.blur = FFillPictureGaussianBlur->Enable() && FFillPictureGaussianBlur->Radius() > 0;
  plan.blurRadius = FFillPictureGaussianBlur->Radius();
  plan.lightness = FFillPictureLightnessFilter->Enable() ? FFillPictureLightnessFilter->Amount() : 0;
  plan.darkness = FFillPictureDarknessFilter->Enable() ? FFillPictureDarknessFilter->Amount() : 0;
  plan.grayScale = FFillPictureGrayScaleFilter->Enable();
  plan.placeholder = engine::placeholderPicturePath();
  const TGR32_CoreProject* project = Project();
  plan.smooth = !project || SmoothResampling(project->Resampling());
  return plan;
}

// Both cached images are replaced; the overlay stays null when nothing goes above the layers, and
// PaintView then skips it. Resetting FRebuildCount stops PaintView from rebuilding again at the
// same size.
void TGR32_CorePage::RebuildBackground(const TRenderContext& Context, TIntSize Size) {
  TBackgroundImages images = buildPageBackground(BackgroundSpec(Size), Context.Cache());
  FBitmap->Image() = std::move(images.background);
  FBitmapPostFrameConture->Image() = std::move(images.overlay);
  FRebuildCount = 0;
}

TRenderContext TGR32_CorePage::RenderContext(quint8 Flags) {
  TRenderContext context;
  context.pageSize = GetSize();
  const TGR32_CoreProject* project = Project();
  context.release = !project || !project->Designed();
  context.smooth = !project || SmoothResampling(project->Resampling());
  context.blankImage = Flags & pptfBlankImage;
  context.placeholder = engine::placeholderPicturePath();
  context.blankPicture = engine::baseResourcePath(QStringLiteral("Image/DrawBlank.png"));
  // Each call makes a new cache, so the expectations below belong to this paint only.
  context.cache = std::make_shared<engine::TDecodeCache>();
  // A file that several layers show is decoded once per paint.
  for (const QString& file : PictureFiles(Flags)) context.cache->expect(file);
  if (project && project->OutputDecodes) context.cache->keepDecodesIn(project->OutputDecodes.get());
  return context;
}

QStringList TGR32_CorePage::PictureFiles(quint8 Flags) const {
  QStringList files;
  // With pptfBlankImage, every visible photo layer lists the blank picture instead of its own, so
  // that file appears once per photo. Clipart layers always list their own picture.
  const QString blank = Flags & pptfBlankImage ? engine::baseResourcePath(QStringLiteral("Image/DrawBlank.png")) : QString();
  for (int i = 0; i < FLayers->Count(); ++i) {
    TGR32_CoreLayer* layer = FLayers->Item(i);
    if (layer->Deleted() || !layer->Visible()) continue;
    if (auto* photo = dynamic_cast<TGR32_PictureLayer*>(layer))
      files << (Flags & pptfBlankImage ? blank : photo->Picture().Name());
    else if (auto* clipart = dynamic_cast<TGR32_ClipartLayer*>(layer))
      files << clipart->Picture().Name();
  }
  return files;
}

void TGR32_CorePage::PaintView(QImage& Dest, const QRect& DestRect, const TRenderContext& Context, QPoint Origin) {
  if (Dest.isNull() || DestRect.isEmpty()) return;
  // The cached background is rebuilt when flagged, or when its size no longer matches DestRect, so
  // a zoom or a resize redraws it at the view's pixel size.
  if (FRebuildCount > 0 || FBitmap->Width() != DestRect.width() || FBitmap->Height() != DestRect.height())
    RebuildBackground(Context, {DestRect.width(), DestRect.height()});
  const TGR32_CoreProject* project = Project();
  const std::function<void()> pump = project ? project->RenderProgress() : std::function<void()>();
  // Layers build their pictures for the part of the control that Dest holds.
  const QRect exposed(Origin, Dest.size());
  {
    QPainter p(&Dest);
    // Coordinates stay in control space, because Dest holds the control's window starting at
    // Origin.
    p.translate(-Origin);
    p.setClipRect(DestRect & exposed);
    p.setRenderHint(QPainter::SmoothPixmapTransform, Context.smooth);
    if (!(FPaintToFlag & pptfNoPage) && !FBitmap->Empty()) p.drawImage(QRectF(DestRect), FBitmap->Image());
    if (pump) pump();
    if (!(FPaintToFlag & pptfNoLayers)) {
      for (int i = 0; i < FLayers->Count(); ++i) {
        // A set StopGenerate ends the layer loop, but the overlay after it is still drawn.
        if (project && project->StopGenerate.load()) break;
        if (pump) pump();
        FLayers->Item(i)->Paint(p, Context, exposed);
      }
    }
    if (!(FPaintToFlag & pptfNoPage) && !FBitmapPostFrameConture->Empty())
      p.drawImage(QRectF(DestRect), FBitmapPostFrameConture->Image());
  }
  // Decorations go on after the painter is closed, since each layer item receives Dest itself and
  // the Origin.
  for (int i = 0; i < FLayers->Count(); ++i) FLayers->Item(i)->PaintDecoration(Dest, Origin);
}

TPagePaintPlan TGR32_CorePage::MakePaintPlan(const QRect& DestRect, quint8 Flags, TFloatPoint Scale, TFloatPoint Shift,
                                             const TRenderContext& Context) {
  TPagePaintPlan plan;
  plan.context = Context;
  plan.destRect = DestRect;
  plan.scale = Scale;
  plan.shift = Shift;
  plan.drawPage = !(Flags & pptfNoPage);
  // Built at the destination's size: border, frame, tiles, blur and placement are all relative to
  // the page, so the picture is the same without a page-sized one to stretch (a thumbnail of a
  // print page never allocates the print page).
  if (plan.drawPage) plan.background = BackgroundSpec({DestRect.width(), DestRect.height()});
  plan.drawLayers = !(Flags & pptfNoLayers);
  if (plan.drawLayers) {
    for (int i = 0; i < FLayers->Count(); ++i) {
      TGR32_CoreLayer* layer = FLayers->Item(i);
      // Deleted and invisible layers get no job.
      if (layer->Deleted() || !layer->Visible()) continue;
      plan.layers.push_back(layer->PaintJob(Context, Scale, Shift, DestRect));
    }
  }
  return plan;
}

// Puts the project into output state: no view rendering, release mode unless pptDesigned, and an
// event pump on the GUI thread. It points the page's cached rect, scale and shift at DestRect,
// then builds a plan and runs it, either directly or on a separate thread. The Finally restores
// everything on return or on an exception.
void TGR32_CorePage::PaintTo(QImage& Dest, const TIntRect& DestRect, quint8 Flags) {
  if (Dest.isNull() || DestRect.isEmpty()) return;
  TGR32_HistorySuspend suspend(History());
  TGR32_CoreProject* project = Project();
  // Step 1: the project's state for an output paint, and its way back.
  bool designWas = true, renderingWas = true, installedPump = false;
  if (project) {
    project->BeginUpdate();
    designWas = project->Designed();
    renderingWas = project->RenderedEnable();
    project->SetRenderedEnable(false);
    // A pump is installed only when none exists and only on the GUI thread; installedPump makes
    // the restore remove only a pump installed here.
    if (!project->RenderProgress() && onGuiThread()) {
      // Keep the window alive during a long paint; input that would change the document is the
      // shell's to refuse while its progress form is up.
      project->SetRenderProgress([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
      installedPump = true;
    }
    if (!(Flags & pptDesigned)) project->SetDesigned(false);
  }
  const quint8 savedFlags = FPaintToFlag;
  const TIntRect savedRect = FCachedRect;
  const TFloatPoint savedScale = FScale, savedShift = FShift;
  Finally restore{[&] {
    FPaintToFlag = savedFlags;
    FCachedRect = savedRect;
    FScale = savedScale;
    FShift = savedShift;
    FPaintToMode = false;
    Rebuild(QStringLiteral("Page.PaintTo.End"));
    if (project) {
      if (installedPump) project->SetRenderProgress(nullptr);
      project->SetDesigned(designWas);
      project->SetRenderedEnable(renderingWas);
      project->EndUpdate(false);
    }
  }};
  // The Begin rebuild happens before the output fields change, and the End rebuild, in the
  // restore, after they are put back.
  Rebuild(QStringLiteral("Page.PaintTo.Begin"));
  FPaintToMode = true;
  FPaintToFlag = Flags;
  FCachedRect = DestRect;
  FShift = {float(DestRect.Left), float(DestRect.Top)};
  // Scale maps page pixels to destination pixels: a 2000-pixel-wide page in a 500-pixel-wide
  // DestRect gives 0.25. A zero page size falls back to 1.
  FScale = {FWidth > 0 ? float(DestRect.width()) / float(FWidth) : 1.0f,
            FHeight > 0 ? float(DestRect.height()) / float(FHeight) : 1.0f};
  const QRect dest(DestRect.Left, DestRect.Top, DestRect.width(), DestRect.height());
  TRenderContext context = RenderContext(Flags);
  // Photos are decoded up to the size they are painted at, also when that exceeds the page's own
  // (a print at a higher resolution than the format's).
  context.pageSize = {std::max(context.pageSize.Width, DestRect.width()),
                      std::max(context.pageSize.Height, DestRect.height())};
  // The plan is taken on this thread before any worker starts, so the paint never touches the page
  // itself.
  const TPagePaintPlan plan = MakePaintPlan(dest, Flags, FScale, FShift, context);
  TPaintControls controls;
  controls.loader = &engine::TThreadLoader::instance();
  controls.stop = project ? &project->StopGenerate : nullptr;
  // Cleared before the paint, so a stop left over from an earlier paint does not end this one at
  // once.
  if (project) project->StopGenerate = false;
  if (project && project->OutputRowsFinal)
    controls.rowsFinal = [&Dest, tell = project->OutputRowsFinal](int rows) { tell(Dest, rows); };
  // Threaded painting needs a project that asks for it and the GUI thread. On any other thread the
  // plan runs directly with the project's pump.
  const bool threaded = project && project->RenderPagesInTread && onGuiThread();
  if (!threaded) {
    if (project) controls.pump = project->RenderProgress();
    executePagePlan(Dest, plan, controls);
    return;
  }
  // The page render thread paints while this thread keeps the window alive.
  std::exception_ptr failure;
  std::atomic<bool> finished{false};
  // controls.pump stays empty on this path, so the worker never runs the GUI pump; this thread
  // pumps every 5 ms instead, until the worker sets finished. An exception from the worker is kept
  // and rethrown here after join.
  std::thread worker([&] {
    try {
      executePagePlan(Dest, plan, controls);
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
  });
  const std::function<void()> pump = project->RenderProgress();
  while (!finished.load()) {
    QThread::msleep(5);
    if (pump) pump();
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

TIntSize TGR32_CorePage::GetThumbnailSize(quint8 Flags) const { return GetThumbnailSize(TIntSize{}, Flags); }

// Designed output uses the design size at the project's design quality; otherwise the format's
// original size is used. A requested side below 1 or above the format's becomes the format's side
// before FitSize: asking 300×0 of a 3000×2000 format passes 300×2000.
TIntSize TGR32_CorePage::GetThumbnailSize(TIntSize Size, quint8 Flags) const {
  int w = 0, h = 0;
  const TGR32_CoreProject* project = Project();
  if ((Flags & pptDesigned) && project)
    FPageFormat->DisignSize(w, h, project->DesignQuality());
  else
    FPageFormat->OriginalSize(w, h);
  if (w <= 0 || h <= 0) return {};
  if (Size.Width < 1 || Size.Width > w) Size.Width = w;
  if (Size.Height < 1 || Size.Height > h) Size.Height = h;
  return FitSize(Size, 0, {w, h});
}

void TGR32_CorePage::GetThumbnail(QImage& Image, TIntSize Size, quint8 Flags) {
  const TIntSize size = GetThumbnailSize(Size, Flags);
  if (size.Width <= 0 || size.Height <= 0) {
    Image = QImage();
    return;
  }
  // Allocation may fail and leave Image null, in which case nothing is painted.
  Image = engine::allocatePicture(QSize(size.Width, size.Height), kRenderTargetFormat, UiText::MessagePictureOfPage);
  if (Image.isNull()) return;
  // The page's own PaintTo flags are added to the caller's.
  const quint8 flags = quint8(Flags | FPaintToFlag);
  // An opaque plain background covers every pixel: clearing first would only touch the page's
  // memory once more, before the photo decoding can start.
  const TBackgroundSpec background = BackgroundSpec(size);
  // Only an opaque solid fill on a drawn page covers every pixel; in every other case the image
  // starts as transparent black.
  const bool covered = !(flags & pptfNoPage) && isPlainFill(background) && qAlpha(background.solid) == 255;
  if (!covered) Image.fill(0);
  PaintTo(Image, {0, 0, size.Width, size.Height}, flags);
}

}  // namespace larime
