// Dragging a photo in the real project view, as the user waits for it: the 17-megapixel
// "Elephants" photograph of mate-backgrounds on an A4 page at 300 dpi among 30 other photo layers,
// in a 1200 x 800 scroll box, dragged by 40 pointer steps of 3 pixels through the window. Every
// step is the manipulator's work, the page render and the widget's paint (a synchronous repaint);
// the release records the undo step and paints again. At "100%" the view fills the box; at
// "300%" it is three times the fitted page and the box shows its middle. Run a Release build:
//   build/bin/bench_view_drag --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/ClassNames.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "ui/main/ZoomSteps.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;

namespace {

constexpr int kSteps = 40;
constexpr int kStepPixels = 3;
constexpr int kOtherPhotos = 30;

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct DragScene {
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<QScrollArea> box;
  ui::TGR32_ZebProjectView* view = nullptr;
  TGR32_CoreLayer* elephants = nullptr;

  bool build(double zoom) {
    const QString elephantsFile = scene::elephantsPhoto();
    const QStringList nature = scene::natureGalleryPhotos();
    if (elephantsFile.isEmpty() || nature.isEmpty()) return false;
    SetDesignScreenSize({1920, 1080});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetDocumentClassName(classname::ZebProjectView);
    project->History()->SetEnable(true);
    box = std::make_unique<QScrollArea>();
    box->setAlignment(Qt::AlignCenter);
    box->setFrameShape(QFrame::NoFrame);
    box->resize(1200, 800);
    view = new ui::TGR32_ZebProjectView(*project);
    view->resize(1200, 800);
    box->setWidget(view);
    scene::TSceneBuilder builder(*project);
    builder.AddPage(297, 210, pfuMm, 300);
    builder.SolidBackground(0xFFF4EFE6u);
    // A 6 x 5 grid of photos, every third one turned, the Elephants above them in the middle.
    for (int i = 0; i < kOtherPhotos; ++i) {
      const float x = 0.02f + float(i % 6) * 0.163f, y = 0.02f + float(i / 6) * 0.195f;
      scene::TPhotoOptions o;
      o.angle = i % 3 == 0 ? 8 : 0;
      o.border = true;
      builder.Photo(nature[i % nature.size()], {x, y, x + 0.15f, y + 0.18f}, o);
    }
    scene::TPhotoOptions big;
    big.border = true;
    big.shadow = scene::TShadowOptions{};
    elephants = builder.Photo(elephantsFile, {0.3f, 0.3f, 0.62f, 0.68f}, big);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get())) return false;
    if (zoom != 1) {
      const QSize fit = box->maximumViewportSize();
      view->resize(ui::zoom::ScaledViewSize(zoom, fit, QSizeF(297, 210), project->PageMargin()));
      box->horizontalScrollBar()->setValue(box->horizontalScrollBar()->maximum() / 2);
      box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum() / 2);
    }
    project->Wait();
    project->SelectLayer(elephants, false);
    view->repaint();
    QApplication::processEvents();
    project->History()->Clear();
    return true;
  }
  // Inside the frame but off its centre, where the hand handle of the cropped photo would slide the
  // picture instead of moving the layer.
  QPoint grabPoint() const {
    const TFloatPoint c = view->ProjectManipulators().View().ToControl(elephants->Location().center());
    return {int(c.X) - 60, int(c.Y) + 40};
  }
  QWindow* window() const { return view->window()->windowHandle(); }
  QPoint inWindow(QPoint p) const { return view->mapTo(view->window(), p); }
};

void BM_DragPhotoInTheView(benchmark::State& state) {
  const double zoom = double(state.range(0)) / 100;
  DragScene s;
  if (!s.build(zoom)) return state.SkipWithError("mate-backgrounds is not installed, or no window");
  std::vector<double> steps, releases;
  for (auto _ : state) {
    const QPoint from = s.grabPoint();
    const Clock::time_point start = Clock::now();
    QTest::mousePress(s.window(), Qt::LeftButton, {}, s.inWindow(from));
    s.view->repaint();
    for (int i = 1; i <= kSteps; ++i) {
      const Clock::time_point t0 = Clock::now();
      QTest::mouseMove(s.window(), s.inWindow(from + QPoint(i * kStepPixels, i * kStepPixels / 3)));
      s.view->repaint();
      steps.push_back(ms(Clock::now() - t0));
    }
    const Clock::time_point t0 = Clock::now();
    QTest::mouseRelease(s.window(), Qt::LeftButton, {},
                        s.inWindow(from + QPoint(kSteps * kStepPixels, kSteps * kStepPixels / 3)));
    s.view->repaint();
    QApplication::processEvents();
    releases.push_back(ms(Clock::now() - t0));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // Back to the start for the next gesture, not timed.
    s.project->Undo();
    s.view->repaint();
  }
  std::sort(steps.begin(), steps.end());
  std::sort(releases.begin(), releases.end());
  state.counters["step_median_ms"] = steps[steps.size() / 2];
  state.counters["step_p95_ms"] = steps[steps.size() * 95 / 100];
  state.counters["release_median_ms"] = releases[releases.size() / 2];
  state.counters["content_builds"] = double(s.elephants->ContentBuilds());
  state.SetLabel(zoom == 1 ? "100 %" : "300 %");
}
BENCHMARK(BM_DragPhotoInTheView)->Arg(100)->Arg(300)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
