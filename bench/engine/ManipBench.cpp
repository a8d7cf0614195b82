// A scripted drag of a large layer across a page of 30 layers, as the single-layer manipulator
// sees it: 100 pointer steps through the project's manipulator stack, each applied to the layer
// live (history suspended), with the magnet on and off. Rendering is not part of it: the page
// render comes with the layer work, so a step here is hit routing, geometry, snapping, the live
// setters and the highlight marks. Run a Release build:
//   build/bin/bench_manip
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/MagnetSnap.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"

using namespace larime;

namespace {

constexpr int kSteps = 100;
constexpr int kOtherLayers = 30;

class BenchSurface : public TGR32_ManipulatorSurface {
 public:
  TIntSize size{0, 0};
  TIntSize ControlSize() const override { return size; }
  bool ControlVisible() const override { return true; }
  void Invalidate() override {}
  void RenderNow() override {}
};

struct Scene {
  BenchSurface surface;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<TGR32_ProjectManipulators> manip;
  TGR32_CorePage* page = nullptr;
  TGR32_CoreLayer* photo = nullptr;

  explicit Scene(int magnetMode) {
    SetDesignScreenSize({1920, 1080});
    project = std::make_unique<TGR32_CoreProject>();
    project->History()->SetEnable(true);
    manip = std::make_unique<TGR32_ProjectManipulators>(*project);
    surface.SetManipulators(manip.get());
    project->SetSurface(&surface);
    page = project->Pages().CreatePage<TGR32_CorePage>();
    project->SetActivePage(page);
    const TIntSize s = page->GetSize();
    surface.size = {s.Width + 200, s.Height + 200};
    project->AdjustPageSize(-1);
    project->SetLayerAlphaHit(false);
    // 30 layers in a 6 x 5 grid, every third one turned, then the large photo on top.
    for (int i = 0; i < kOtherLayers; ++i) {
      TGR32_CoreLayer* layer = page->Layers().Add<TGR32_CoreLayer>();
      const float x = float(i % 6) * s.Width / 6.0f + 10, y = float(i / 6) * s.Height / 5.0f + 10;
      layer->SetLocation({x, y, x + s.Width / 8.0f, y + s.Height / 7.0f});
      if (i % 3 == 0) layer->SetAngle(float(15 * (i % 7)));
    }
    photo = page->Layers().Add<TGR32_CoreLayer>();
    photo->SetLocation({s.Width * 0.1f, s.Height * 0.1f, s.Width * 0.6f, s.Height * 0.55f});
    TTransformLayerSettings settings = manip->Layer().Settings();
    settings.MagnetMode = magnetMode;
    manip->Layer().ApplySettings(settings);
    project->History()->Clear();
    const QPoint c = centre();
    manip->MouseDown(Qt::LeftButton, {}, c.x(), c.y());
    manip->MouseUp(Qt::LeftButton, {}, c.x(), c.y());
  }
  ~Scene() {
    project->SetSurface(nullptr);
    manip.reset();
  }
  QPoint centre() const {
    const TFloatPoint c = manip->View().ToControl(photo->Location().center());
    return {int(c.X), int(c.Y)};
  }
};

// One drag: press at the photo's centre, 100 steps along a slanted path over the other layers,
// release; returns the duration of each step. The drag is undone afterwards (not timed).
std::vector<double> dragOnce(Scene& scene) {
  std::vector<double> steps;
  steps.reserve(kSteps);
  const QPoint start = scene.centre();
  scene.manip->MouseDown(Qt::LeftButton, {}, start.x(), start.y());
  for (int i = 1; i <= kSteps; ++i) {
    const int x = start.x() + i * 3, y = start.y() + int(std::lround(i * 1.7));
    const auto t0 = std::chrono::steady_clock::now();
    scene.manip->MouseMove({}, x, y);
    const auto t1 = std::chrono::steady_clock::now();
    steps.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  const QPoint end{start.x() + kSteps * 3, start.y() + int(std::lround(kSteps * 1.7))};
  scene.manip->MouseUp(Qt::LeftButton, {}, end.x(), end.y());
  if (scene.project->History()->NoteCount() == 0) std::abort();  // the drag must have moved the photo
  scene.project->Undo();
  return steps;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Median step time of the whole drag, with the magnet on (mode 1: every layer) or off.
void BM_Drag100Steps(benchmark::State& state) {
  Scene scene(int(state.range(0)));
  std::vector<double> all;
  for (auto _ : state) {
    const std::vector<double> steps = dragOnce(scene);
    all.insert(all.end(), steps.begin(), steps.end());
  }
  state.counters["median_step_us"] = median(all);
  state.counters["p95_step_us"] = [&] {
    std::sort(all.begin(), all.end());
    return all.empty() ? 0.0 : all[all.size() * 95 / 100];
  }();
  state.SetLabel(state.range(0) ? "magnet on" : "magnet off");
}
BENCHMARK(BM_Drag100Steps)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The move snapping alone, for one frame position against the 30 layers and the page.
void BM_SnapMove30Layers(benchmark::State& state) {
  Scene scene(1);
  std::vector<TSnapCandidate> candidates;
  TGR32_LayerCollection& layers = scene.page->Layers();
  for (int i = 0; i < layers.Count(); ++i) {
    const TGR32_CoreLayer* l = layers.Item(i);
    if (l == scene.photo) continue;
    candidates.push_back(
        {FrameCorners(l->Location(), l->Angle()), l->Angle(), RotatedBounds(l->Location(), l->Angle())});
  }
  const TIntSize s = scene.page->GetSize();
  const TFloatPoint pageSize{float(s.Width), float(s.Height)};
  const TViewMapping view = scene.manip->View();
  TFloatRect frame = scene.photo->Location();
  int i = 0;
  for (auto _ : state) {
    const float d = float(i++ % kSteps);
    const TFloatRect r{frame.Left + d * 3 / view.Scale.X, frame.Top + d * 1.7f / view.Scale.Y,
                       frame.Right + d * 3 / view.Scale.X, frame.Bottom + d * 1.7f / view.Scale.Y};
    benchmark::DoNotOptimize(
        SnapMove(FrameCorners(r, 0), 0, pageSize, candidates, {5 / view.Scale.X, 5 / view.Scale.Y}));
  }
}
BENCHMARK(BM_SnapMove30Layers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
