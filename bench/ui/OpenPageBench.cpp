// Opening a heavy page in the real project view, as the user waits for it: 30 camera-sized photos
// (the 24 of bench/export/make-photos.sh, 4000 x 3000, and six photographs of mate-backgrounds, the
// 17-megapixel "Elephants" among them) in a 6 x 5 grid on an A4 page at 300 dpi, shown in a
// 1200 x 800 scroll box with nothing decoded yet. A zero-interval timer ticks on the window's
// thread throughout; the longest gap between two ticks is the longest time the window could not
// answer the user. "sync" decodes in the view's paint (the window waits for every photo), "loaders"
// shows the page at once and lets the photos arrive from the loader workers. Timed until every
// photo is on screen. Run a Release build from the build folder:
//   ../bench/export/make-photos.sh bench-photos
//   LARIME_BENCH_PHOTOS=bench-photos bin/bench_open_page --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "engine/ClassNames.h"
#include "engine/Layer.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/DecodedStore.h"
#include "engine/render/ContentInBackground.h"
#include "engine/scene/SceneBuilder.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;

namespace {

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QStringList thirtyPhotos() {
  QStringList photos;
  const QString folder = qEnvironmentVariable("LARIME_BENCH_PHOTOS", QStringLiteral("bench-photos"));
  for (const QString& name : QDir(folder).entryList({QStringLiteral("photo-*.jpg")}, QDir::Files, QDir::Name))
    photos << QDir(folder).absoluteFilePath(name);
  if (!scene::elephantsPhoto().isEmpty()) photos << scene::elephantsPhoto();
  for (const QString& p : scene::natureGalleryPhotos())
    if (photos.size() < 30 && !photos.contains(p)) photos << p;
  return photos.size() >= 30 ? photos.mid(0, 30) : QStringList();
}

void BM_OpenHeavyPage(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  const QStringList photos = thirtyPhotos();
  if (photos.isEmpty()) return state.SkipWithError("run bench/export/make-photos.sh into LARIME_BENCH_PHOTOS first");
  SetDesignScreenSize({1920, 1080});
  double worstStall = 0, firstPaint = 0, allShown = 0, cpu = 0;
  for (auto _ : state) {
    engine::decodedStore().clear();
    auto project = std::make_unique<TGR32_CoreProject>();
    project->SetDocumentClassName(classname::ZebProjectView);
    project->SetViewContentInBackground(background);
    auto box = std::make_unique<QScrollArea>();
    box->setWidgetResizable(true);
    box->resize(1200, 800);
    auto* view = new ui::TGR32_ZebProjectView(*project);
    box->setWidget(view);
    {
      scene::TSceneBuilder builder(*project);
      builder.AddPage(297, 210, pfuMm, 300);
      builder.SolidBackground(0xFFF4EFE6u);
      for (int i = 0; i < 30; ++i) {
        const float x = 0.02f + float(i % 6) * 0.163f, y = 0.02f + float(i / 6) * 0.195f;
        builder.Photo(photos[i], {x, y, x + 0.15f, y + 0.18f});
      }
    }
    // The stall meter: every turn of the window's event loop ticks.
    Clock::time_point last = Clock::now();
    double longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longest = std::max(longest, ms(now - last));
      last = now;
    });
    const int framesBefore = project->RenderedFrame();
    const double cpu0 = cpuMs();
    const Clock::time_point start = Clock::now();
    last = start;
    tick.start();
    box->show();
    double first = -1;
    const Clock::time_point deadline = start + std::chrono::seconds(120);
    for (;;) {
      QApplication::processEvents();
      const bool painted = project->RenderedFrame() > framesBefore;
      if (painted && first < 0) first = ms(Clock::now() - start);
      bool pending = contentsInBackground() > 0;
      for (int i = 0; !pending && i < project->ActivePage()->Layers().Count(); ++i)
        pending = project->ActivePage()->Layers().Item(i)->ContentPending();
      if ((painted && !pending && project->BufferCurrent()) || Clock::now() > deadline) break;
    }
    const double shown = ms(Clock::now() - start);
    tick.stop();
    longest = std::max(longest, ms(Clock::now() - last));
    cpu += cpuMs() - cpu0;
    worstStall = std::max(worstStall, longest);
    firstPaint += first;
    allShown += shown;
    state.SetIterationTime(shown / 1000);
    box.reset();
    project.reset();
    waitForContentsInBackground(60000);
  }
  const double n = double(state.iterations());
  state.counters["longest_stall_ms"] = worstStall;
  state.counters["first_paint_ms"] = firstPaint / n;
  state.counters["all_photos_ms"] = allShown / n;
  state.counters["cpu_ms"] = cpu / n;
  state.SetLabel(background ? "loaders" : "sync");
}
BENCHMARK(BM_OpenHeavyPage)->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
