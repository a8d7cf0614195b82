#pragma once
// Painting a page from a plan: everything the paint needs, copied from the document on its thread
// (background values, one job per layer), so that the paint itself runs on any thread and touches
// no document object. Photos may be decoded ahead on the background loader's workers; pixels of
// the background and of each layer are released as soon as they are drawn, so memory stays near
// the destination plus a few layers, whatever the number of layers.
#include "engine/Layer.h"
#include "engine/render/PageBackground.h"
#include "engine/render/RenderContext.h"

#include <QImage>
#include <QRect>

#include <atomic>
#include <functional>
#include <vector>

namespace larime {

namespace engine {
class TThreadLoader;
}

struct TPagePaintPlan {
  TRenderContext context;
  QRect destRect;
  TFloatPoint scale{1, 1};  // page pixels to destination pixels
  TFloatPoint shift{0, 0};
  bool drawPage = true;
  TBackgroundSpec background;
  bool drawLayers = true;
  std::vector<TLayerPaintJob> layers;
};

struct TPaintControls {
  engine::TThreadLoader* loader = nullptr;  // decodes photos ahead while it is active
  const std::atomic<bool>* stop = nullptr;  // no further layers once set
  std::function<void()> pump;               // after the background and before each layer
  int lookAhead = 4;                        // photos queued ahead of the one being drawn
  // Rows of Dest above this count are final: told as the count grows (after the background and
  // after each layer), and with Dest's height once everything is drawn and the painter has ended.
  std::function<void(int finalRows)> rowsFinal;
};

// Paints the plan into Dest (clipped to the plan's rectangle). Exceptions of a layer's job on a
// worker are retried on the painting thread; exceptions on the painting thread propagate.
void executePagePlan(QImage& Dest, const TPagePaintPlan& Plan, const TPaintControls& Controls = {});

}  // namespace larime
