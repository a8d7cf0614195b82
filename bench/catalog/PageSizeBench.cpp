// The page-size dialog's OK on a photobook: every page takes the new format, each page's photos
// follow it, and the active page is painted again for the view. 10, 35 and 70 pages of ten real
// photographs each (the mate-backgrounds gallery), so the growth with the page count shows.
// Run a Release build:
//   build-release/bin/bench_page_size
#include "catalog/presets/PageSizes.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/scene/SceneBuilder.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <ctime>
#include <memory>

using namespace larime;

namespace {

struct Book {
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;

  Book(int pages, const QStringList& photos) {
    SetDesignScreenSize({1920, 1080});
    surface = std::make_unique<scene::TOffscreenSurface>(TIntSize{1200, 800});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetSurface(surface.get());
    project->History()->SetEnable(true);
    scene::TSceneBuilder builder(*project);
    for (int p = 0; p < pages; ++p) {
      builder.AddPage(297, 210, pfuMm, 300);
      for (int i = 0; i < 10; ++i) {
        const float x = float(i % 5) / 5, y = float(i / 5) / 2;
        builder.Photo(photos[(p * 10 + i) % photos.size()], {x + 0.01f, y + 0.01f, x + 0.19f, y + 0.49f});
      }
    }
    project->SetActivePage(project->Pages().Page(0));
    render();
  }
  void render() {
    project->BeginUpdate();
    project->EndUpdate(true);
    project->Wait();
    project->PaintBuffer();
  }
};

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_PageSizeOk(benchmark::State& state) {
  const QStringList photos = scene::natureGalleryPhotos();
  if (photos.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  Book book(int(state.range(0)), photos);
  const presets::PageFormatValues formats[] = {{210, 148, pfuMm, 300, pfoLandscape}, {297, 210, pfuMm, 300, pfoLandscape}};
  int round = 0;
  double cpu = 0;
  for (auto _ : state) {
    const double start = cpuSeconds();
    presets::applyPageFormat(*book.project, formats[round++ % 2]);
    book.render();
    cpu += cpuSeconds() - start;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000 / double(state.iterations()));
  state.counters["pages"] = double(state.range(0));
}
BENCHMARK(BM_PageSizeOk)->Arg(10)->Arg(35)->Arg(70)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
