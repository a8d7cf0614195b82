// The project's view render (back buffer) and the page previews of the page strip.
#include "engine/Bitmap.h"
#include "base/WorkerPool.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/image/DecodedStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

namespace larime {

// The buffer covers only the exposed part of the control, and its origin records where that part
// starts. It is filled with the workspace picture or colour, then the page and the surface overlay
// are painted on it.
void TGR32_CoreProject::PaintViewBuffer() {
  const TIntSize control = FSurface ? FSurface->ControlSize() : TIntSize{};
  const QRect whole(0, 0, control.Width, control.Height);
  QRect exposed = whole;
  if (FSurface) {
    const TIntRect e = FSurface->ExposedRect();
    exposed &= QRect(e.Left, e.Top, e.width(), e.height());
  }
  // When nothing is exposed, the buffer is released and its origin zeroed.
  if (exposed.isEmpty()) {
    FBuffer = QImage();
    FBufferOrigin = {};
    return;
  }
  // Reallocated only on a size change, since the old content is fully overwritten below, either by
  // a Source-mode draw or by a fill.
  if (FBuffer.size() != exposed.size()) FBuffer = QImage(exposed.size(), kRenderTargetFormat);
  FBufferOrigin = exposed.topLeft();
  if (FBuffer.isNull()) return;
  if (!FBackground->Empty()) {
    // The workspace picture is stretched over the whole control; only the exposed window of it
    // is scaled.
    const QImage& picture = FBackground->Image();
    const double kx = double(picture.width()) / whole.width(), ky = double(picture.height()) / whole.height();
    // Maps the exposed window into picture coordinates: a 2000×1000 picture over a 1000×500
    // control gives kx = ky = 2, so the exposed rect (100, 50, 200×100) reads the source (200,
    // 100, 400×200).
    const QRectF source(exposed.left() * kx, exposed.top() * ky, exposed.width() * kx, exposed.height() * ky);
    QPainter p(&FBuffer);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(FBuffer.rect()), picture, source);
  } else {
    FBuffer.fill(QColor::fromRgba(FControlColor));
  }
  DoPaintPage(FBuffer, -1, FBufferOrigin);
  if (FSurface) FSurface->PaintOverlay(FBuffer);
}

void TGR32_CoreProject::DoPaintPage(QImage& Dest, int Index, QPoint Origin) {
  TGR32_CorePage* page = pageAt(Index);
  // Without a page, the project's scale and shift are reset to identity.
  if (!page) {
    FScale = {1, 1};
    FShift = {0, 0};
    return;
  }
  const TIntRect r = page->CachedRect();
  if (r.isEmpty()) return;
  const QRect rect(r.Left, r.Top, r.width(), r.height());
  {
    QPainter p(&Dest);
    p.translate(-Origin);
    p.setPen(QColor::fromRgba(FFrameColor));
    // The frame rectangle is moved out one pixel at the top and the left of the page's cached
    // rect.
    p.drawRect(rect.adjusted(-1, -1, 0, 0));
  }
  TRenderContext context = page->RenderContext(page->PaintToFlag());
  // The view keeps its decodes: the next rebuild (a panel change, a zoom step, a resize) finds them.
  context.cache->keepDecodesIn(&engine::decodedStore());
  context.contentInBackground = FViewContentInBackground;
  page->PaintView(Dest, rect, context, Origin);
}

void TGR32_CoreProject::ViewContentArrived() {
  FBufferCurrent = false;
  // The buffer is always marked stale. The view is refreshed only outside an update batch and
  // while rendering is enabled, and the callback runs either way.
  if (FUpdateCount == 0 && FRenderedEnable) RefreshView(true);
  if (FOnViewContentArrived) FOnViewContentArrived();
}

// ---------------------------------------------------------------------------------------------
// Page previews

void TGR32_CoreProject::SetPreviewSize(int Width, int Height) {
  // A new preview size drops every stored preview and marks all pages as needing one.
  if (FPreviewWidth == Width && FPreviewHeight == Height) return;
  FPreviewWidth = Width;
  FPreviewHeight = Height;
  FPreviewBitmaps.clear();
  SetAllPagesPreviewNeeded(true);
}

const QImage& TGR32_CoreProject::PreviewBitmap(int ActiveIndex) const {
  // Out-of-range indexes return a static empty image, so the returned reference stays valid.
  static const QImage none;
  return ActiveIndex >= 0 && ActiveIndex < FPreviewBitmaps.size() ? FPreviewBitmaps[ActiveIndex].image : none;
}

const QString& TGR32_CoreProject::PreviewName(int ActiveIndex) const {
  static const QString none;
  return ActiveIndex >= 0 && ActiveIndex < FPreviewBitmaps.size() ? FPreviewBitmaps[ActiveIndex].name : none;
}

void TGR32_CoreProject::ClearPreviewName(int ActiveIndex) {
  if (ActiveIndex >= 0 && ActiveIndex < FPreviewBitmaps.size()) FPreviewBitmaps[ActiveIndex].name.clear();
}

// Pending covers both a job under way and one waiting on the timer.
bool TGR32_CoreProject::PreviewsPending() const { return FPreviewJobActive || FPreviewRenderTimer.isActive(); }

void TGR32_CoreProject::SetPreviewsWanted(bool Value) {
  if (FPreviewsWanted == Value) return;
  FPreviewsWanted = Value;
  if (Value)
    SchedulePreviews();
  else
    FPreviewRenderTimer.stop();
}

bool TGR32_CoreProject::AnyPreviewNeeded() const {
  for (int i = 0; i < FPages->GetActivePagesCount(); ++i)
    if (FPages->ActivePage(i)->PagePreviewNeeded) return true;
  return false;
}

void TGR32_CoreProject::SchedulePreviews() {
  // Nothing is scheduled when previews are unwanted or restricted, when the size is not positive,
  // while a job runs, or when no active page needs a preview.
  if (!FPreviewsWanted || IsRenderPagesPreviewRestricted || FPreviewWidth <= 0 || FPreviewHeight <= 0) return;
  if (FPreviewJobActive || !AnyPreviewNeeded()) return;
  FPreviewRenderTimer.start();  // (re)started: the delay counts from the last render
}

bool TGR32_CoreProject::WaitForPreviews(int TimeoutMs) {
  QDeadlineTimer deadline(TimeoutMs);
  // A waiting timer is fired at once instead of after its delay. While a job runs, events are
  // processed so its result can arrive, and the function returns false if the deadline passes
  // first.
  while (PreviewsPending()) {
    if (deadline.hasExpired()) return false;
    if (FPreviewRenderTimer.isActive() && !FPreviewJobActive) {
      FPreviewRenderTimer.stop();
      PreviewTimerFired();
      continue;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void TGR32_CoreProject::UpdatePagePreviews() {
  if (!FPreviewsWanted || IsRenderPagesPreviewRestricted || FPreviewWidth <= 0 || FPreviewHeight <= 0) return;
  const int count = FPages->GetActivePagesCount();
  if (count == 0 || !FActivePage) return;
  FPreviewBitmaps.resize(count);
  // The bitmap list is resized before this check, so it matches the page count even while a job
  // runs.
  if (FPreviewJobActive) return;  // one page at a time; the rest on later turns
  TGR32_CorePage* next = nullptr;
  // While FAllPagesPreviewNeeded is positive, other pages needing a preview go first. The active
  // page is taken last, and only if it is not deleted. When no page is found, a positive counter
  // drops by one.
  if (FAllPagesPreviewNeeded > 0)
    for (int i = 0; i < count && !next; ++i) {
      TGR32_CorePage* page = FPages->ActivePage(i);
      if (page != FActivePage && page->PagePreviewNeeded) next = page;
    }
  if (!next && FActivePage->PagePreviewNeeded && !FActivePage->Deleted()) next = FActivePage;
  if (!next) {
    if (FAllPagesPreviewNeeded > 0) --FAllPagesPreviewNeeded;
    return;
  }
  StartPreview(next);
}

void TGR32_CoreProject::StartPreview(TGR32_CorePage* Page) {
  // The plan is taken here, on the document's thread, without recording anything; the worker
  // paints it from its own copies.
  TGR32_HistorySuspend suspend(FHistory.get());
  const QSize size(FPreviewWidth, FPreviewHeight);
  const TIntSize pageSize = Page->GetSize();
  // The scale maps the page onto the preview: a 2000×1500 page in a 200×150 preview gives 0.1 on
  // both axes. A non-positive width or height falls back to GetSize, at least 1.
  const float w = Page->Width() > 0 ? float(Page->Width()) : float(std::max(1, pageSize.Width));
  const float h = Page->Height() > 0 ? float(Page->Height()) : float(std::max(1, pageSize.Height));
  TRenderContext context = Page->RenderContext(0);
  context.cache->keepDecodesIn(&engine::decodedStore());
  TPagePaintPlan plan = Page->MakePaintPlan(QRect(QPoint(0, 0), size), 0,
                                            {float(size.width()) / w, float(size.height()) / h}, {0, 0}, context);
  // The page is remembered by its history name and looked up again when the result arrives, so a
  // page deleted meanwhile gets no preview.
  FPreviewPage = Page->HistoryName();
  FPreviewStartGeneration = FPreviewGeneration;
  // Cleared when the result has arrived on this thread, not when the worker ends.
  FPreviewJobActive = true;
  // The lambda owns its plan and size. An exception during the paint yields a null image, which
  // PreviewFinished ignores.
  FPreviewWatcher.setFuture(QtConcurrent::run(workerPool(), [plan = std::move(plan), size] {
    QImage image(size, kRenderTargetFormat);
    image.fill(0);
    try {
      executePagePlan(image, plan);
    } catch (...) {
      return QImage();
    }
    return image;
  }));
}

void TGR32_CoreProject::PreviewFinished() {
  FPreviewJobActive = false;
  const QImage image = FPreviewWatcher.future().isValid() ? FPreviewWatcher.result() : QImage();
  TGR32_CorePage* page = FPages->PageByHistoryName(FPreviewPage);
  FPreviewPage.clear();
  if (page && !page->Deleted() && !image.isNull()) {
    const int index = FPages->IndexInActivePages(page);
    if (index >= FPreviewBitmaps.size()) FPreviewBitmaps.resize(index + 1);
    // A negative index stores nothing.
    if (index >= 0) FPreviewBitmaps[index] = {image, QStringLiteral("Updated")};
    // A change during the paint leaves the page needing a fresher preview.
    if (FPreviewStartGeneration == FPreviewGeneration) page->PagePreviewNeeded = false;
  }
  // If any page still needs a preview and previews are wanted, the timer restarts; otherwise a
  // positive all-pages counter drops by one.
  if (AnyPreviewNeeded() && FPreviewsWanted)
    FPreviewRenderTimer.start();
  else if (FAllPagesPreviewNeeded > 0)
    --FAllPagesPreviewNeeded;
}

void TGR32_CoreProject::PreviewTimerFired() {
  // Not while the view is being rendered or a gesture runs: after it.
  if (!FRenderedEnable || (FSurface && FSurface->GestureRunning())) {
    FPreviewRenderTimer.start();
    return;
  }
  UpdatePagePreviews();
  if (FOnPreviewRenderTimerCallback) FOnPreviewRenderTimerCallback();
}

}  // namespace larime
