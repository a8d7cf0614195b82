#include "engine/render/PagePaint.h"

#include "engine/image/DecodeStop.h"
#include "engine/render/ThreadLoader.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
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

// The first destination row a job may draw on (INT_MAX: it draws nothing). A layer's picture lies
// inside its location, turned about its centre, so the circle around the location holds it at any
// angle or mirroring; two rows more for smooth resampling at its edge. An overlay may draw
// anywhere in the destination.
int firstRowReached(const TLayerPaintJob& job, const TPagePaintPlan& plan) {
  if (job.overlay) return plan.destRect.top();
  if (!job.hasPicture) return std::numeric_limits<int>::max();
  const TFloatRect& r = job.placement.location;
  const double cy = (double(r.Top) + r.Bottom) / 2;
  const double radius = std::hypot(double(r.Right) - r.Left, double(r.Bottom) - r.Top) / 2;
  const double scaledRadius = radius * std::max(std::abs(double(plan.scale.X)), std::abs(double(plan.scale.Y)));
  const double top = cy * plan.scale.Y + plan.shift.Y - scaledRadius;
  constexpr int kResamplingRows = 2;
  return std::max(plan.destRect.top(), int(std::floor(top)) - kResamplingRows);
}

// For each step of the plan, the rows that are final before it: the top row every later job may
// reach (index i: before job i; the last entry: after all of them).
std::vector<int> finalRowsBefore(const TPagePaintPlan& plan) {
  const int dest = plan.destRect.top();
  // A frame or border drawn over everything at the end holds back the whole page.
  const int whole = plan.drawPage && hasForegroundOverlay(plan.background) ? dest : plan.destRect.bottom() + 1;
  std::vector<int> rows(plan.layers.size() + 1, whole);
  for (size_t i = plan.layers.size(); i-- > 0;)
    rows[i] = std::min(rows[i + 1], plan.drawLayers ? firstRowReached(plan.layers[i], plan) : whole);
  return rows;
}

}  // namespace

void executePagePlan(QImage& Dest, const TPagePaintPlan& Plan, const TPaintControls& Controls) {
  if (Dest.isNull() || Plan.destRect.isEmpty()) return;
  auto pump = [&] {
    if (Controls.pump) Controls.pump();
  };
  auto stopped = [&] { return Controls.stop && Controls.stop->load(); };
  const std::vector<int> finalRows = Controls.rowsFinal ? finalRowsBefore(Plan) : std::vector<int>();
  int toldRows = 0;
  auto tellFinal = [&](int rows) {
    rows = std::clamp(rows, 0, Dest.height());
    if (!Controls.rowsFinal || rows <= toldRows) return;
    toldRows = rows;
    Controls.rowsFinal(rows);
  };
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
    if (!finalRows.empty()) tellFinal(finalRows.back());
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
    if (!finalRows.empty()) tellFinal(finalRows[0]);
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
      if (!finalRows.empty()) tellFinal(finalRows[i + 1]);
    }
  }
  if (Plan.drawPage && hasForegroundOverlay(Plan.background)) {
    // Built only now: the background is long gone, so two page-sized pictures never coexist.
    const QImage overlay = buildPageBackground(Plan.background, Plan.context.Cache(), bpOverlay).overlay;
    if (!overlay.isNull()) p.drawImage(QRectF(Plan.destRect), overlay);
  }
  p.end();
  // A stopped paint is not whole: its rows are never all final.
  if (!stopped()) tellFinal(Dest.height());
}

}  // namespace larime
