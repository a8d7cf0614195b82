#include "engine/render/PagePaint.h"

#include "engine/image/DecodeStop.h"
#include "engine/render/ThreadLoader.h"

#include <QPainter>

#include <deque>
#include <memory>

namespace larime {

namespace {

struct LayerResult {
  TLayerPicture picture;
};

TLayerPicture renderLayer(const TLayerPaintJob& job, const TPagePaintPlan& plan) {
  QImage content = job.content ? job.content(plan.context) : QImage();
  return placeLayerContent(std::move(content), job.placement, plan.scale, plan.shift, plan.destRect,
                           plan.context.smooth, job.part);
}

}  // namespace

void executePagePlan(QImage& Dest, const TPagePaintPlan& Plan, const TPaintControls& Controls) {
  if (Dest.isNull() || Plan.destRect.isEmpty()) return;
  auto pump = [&] {
    if (Controls.pump) Controls.pump();
  };
  auto stopped = [&] { return Controls.stop && Controls.stop->load(); };
  // A stop also ends the decode under way, here and on the workers.
  const engine::DecodeStopScope stopDecodes(Controls.stop);
  QPainter p(&Dest);
  p.setClipRect(Plan.destRect);
  p.setRenderHint(QPainter::SmoothPixmapTransform, Plan.context.smooth);
  const auto paintBackground = [&] {
    if (Plan.drawPage && isPlainFill(Plan.background)) {
      p.fillRect(Plan.destRect, QColor::fromRgba(Plan.background.solid));
    } else if (Plan.drawPage) {
      const QImage background = buildPageBackground(Plan.background, Plan.context.Cache(), bpBackground).background;
      if (!background.isNull()) p.drawImage(QRectF(Plan.destRect), background);
    }
    pump();
  };
  if (!Plan.drawLayers) {
    paintBackground();
  } else {
    engine::TThreadLoader* loader = Controls.loader && Controls.loader->Active() ? Controls.loader : nullptr;
    // Photos are queued a few ahead of the layer being drawn: the workers decode in parallel while
    // finished results wait in memory only briefly.
    std::vector<std::shared_ptr<engine::TThreadLoaderWork>> works(Plan.layers.size());
    std::vector<std::shared_ptr<LayerResult>> results(Plan.layers.size());
    size_t nextToQueue = 0;
    auto queueAhead = [&](size_t current) {
      if (!loader) return;
      int queued = 0;
      for (size_t i = current; i < Plan.layers.size() && queued < Controls.lookAhead; ++i)
        if (works[i]) ++queued;
      for (; nextToQueue < Plan.layers.size() && queued < Controls.lookAhead; ++nextToQueue) {
        const TLayerPaintJob& job = Plan.layers[nextToQueue];
        if (!job.prefetch || !job.hasPicture || nextToQueue < current) continue;
        auto result = std::make_shared<LayerResult>();
        results[nextToQueue] = result;
        const TLayerPaintJob* jobPtr = &job;
        const TPagePaintPlan* planPtr = &Plan;
        const std::atomic<bool>* stop = Controls.stop;
        works[nextToQueue] = loader->AddWork([result, jobPtr, planPtr, stop] {
          const engine::DecodeStopScope stopDecodes(stop);
          result->picture = renderLayer(*jobPtr, *planPtr);
        });
        if (works[nextToQueue]) ++queued;
      }
    };
    // Works hold pointers into the plan: whatever ends the paint, they end first. A stopped paint
    // does not build the layers it will not draw.
    auto finishWorks = [&] {
      if (!loader) return;
      if (stopped()) loader->Withdraw(works);
      for (auto& work : works)
        if (work) loader->Complete(work);
      loader->EndLoad();
    };
    struct Finally {
      std::function<void()> f;
      ~Finally() { f(); }
    } finally{finishWorks};
    // The workers start on the first photos before the background is painted: filling a print
    // page first touches its 35 MB, which is otherwise time nobody decodes in.
    queueAhead(0);
    paintBackground();
    for (size_t i = 0; i < Plan.layers.size(); ++i) {
      pump();
      if (stopped()) break;
      const TLayerPaintJob& job = Plan.layers[i];
      if (job.hasPicture) {
        TLayerPicture picture;
        if (works[i] && loader->Complete(works[i]))
          picture = std::move(results[i]->picture);
        else
          picture = renderLayer(job, Plan);  // not queued, or failed on the worker: here
        works[i].reset();
        results[i].reset();
        if (!picture.image.isNull()) {
          p.setOpacity(job.opacity / 255.0);
          picture.drawOn(p);
          p.setOpacity(1);
        }
        queueAhead(i + 1);
      }
      if (job.overlay) job.overlay(p, Plan.destRect, Plan.scale, Plan.shift);
    }
  }
  if (Plan.drawPage && hasForegroundOverlay(Plan.background)) {
    // Built only now: the background is long gone, so two page-sized pictures never coexist.
    const QImage overlay = buildPageBackground(Plan.background, Plan.context.Cache(), bpOverlay).overlay;
    if (!overlay.isNull()) p.drawImage(QRectF(Plan.destRect), overlay);
  }
}

}  // namespace larime
