// Printing: pages of 10 x 15 cm, each a photograph of mate-backgrounds, laid out two to a
// landscape A4 sheet at 300 dpi and written as one PDF or as PNG sheets (what "Сохранить макет
// как..." and larime-cli print do); the preview's first sheet at 1920 pixels for 20 pages; and the
// pure layout of up to 4,000 pages. Run an optimised build (RelWithDebInfo or Release):
//   build/bin/bench_print
// Peak memory of one case (compare 8 and 16 pages: it must not grow with the page count):
//   /usr/bin/time -v build/bin/bench_print --benchmark_filter='BM_PrintSheets/png:0/pages:8'
#include "engine/render/ThreadLoader.h"
#include "engine/scene/SceneBuilder.h"
#include "output/print/PrintRun.h"
#include "output/print/PrintSetup.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <memory>

using namespace larime;

namespace {

double peakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

struct PhotoPages {
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;

  // count pages of 10 x 15 cm at 300 dpi, each a different photograph filling the page.
  explicit PhotoPages(int count) {
    SetDesignScreenSize({1920, 1080});
    surface = std::make_unique<scene::TOffscreenSurface>(TIntSize{1200, 800});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetSurface(surface.get());
    scene::TSceneBuilder builder(*project);
    const QStringList photos = scene::natureGalleryPhotos();
    for (int i = 0; i < count; ++i) {
      builder.AddPage(100, 150, pfuMm, 300);
      builder.SolidBackground(0xFFFFFFFFu);
      if (!photos.isEmpty()) builder.Photo(photos[i % photos.size()], {0.03f, 0.03f, 0.97f, 0.97f});
    }
  }

  PrintSettings settings(int pages) const {
    PrintSettings s;
    s.paperMm = {210, 297};
    s.landscape = true;
    s.resolution = 300;
    for (int i = 0; i < pages; ++i) s.pages << i;
    s.marks = CropMarkKind::Corners;
    s.marginX = s.marginY = 5;
    return s;
  }
};

QTemporaryDir& outputFolder() {
  static QTemporaryDir folder;
  return folder;
}

// range(0): 0 = one PDF, 1 = PNG sheets; range(1): pages.
void BM_PrintSheets(benchmark::State& state) {
  if (scene::natureGalleryPhotos().isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  const bool png = state.range(0) == 1;
  const int pages = int(state.range(1));
  PhotoPages doc(pages);
  const PrintLayout layout = layoutProject(*doc.project, doc.settings(pages));
  const QString name = outputFolder().filePath(png ? "sheet.png" : "sheets.pdf");
  for (auto _ : state) {
    const PrintRunResult result = writeSheetFiles(layout, 300, name, png ? ExportFileKind::Png : ExportFileKind::Pdf,
                                                  {}, outputBlockPainter(*doc.project));
    if (!result.ok) state.SkipWithError(result.error.toStdString().c_str());
  }
  state.counters["sheets"] = double(layout.sheets.size());
  state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_PrintSheets)
    ->ArgNames({"png", "pages"})
    ->Args({0, 8})
    ->Args({0, 16})
    ->Args({1, 8})
    ->Args({1, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// What the print dialog waits for before its first sheet shows: the layout of 20 pages and the
// first sheet painted at 1920 pixels wide from the pages' design-size rendering, at the full
// design quality the dialog sets while it is open.
void BM_PreviewFirstSheet20Pages(benchmark::State& state) {
  if (scene::natureGalleryPhotos().isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  PhotoPages doc(20);
  doc.project->SetDesignQuality(100);
  for (auto _ : state) {
    const PrintLayout layout = layoutProject(*doc.project, doc.settings(20));
    const QImage sheet = paintSheet(layout, 0, previewBlockPainter(*doc.project), 1920.0 / layout.sheet.width());
    benchmark::DoNotOptimize(sheet.constBits());
  }
}
BENCHMARK(BM_PreviewFirstSheet20Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pure layout with corner marks: microseconds, growing linearly with the pages.
void BM_Layout(benchmark::State& state) {
  PrintLayoutInput in;
  in.sheet = {3508, 2480};
  in.block = {1181, 1772};
  in.marginX = in.marginY = 59;
  in.marks = CropMarkKind::Corners;
  in.markLength = 59;
  for (int i = 0; i < state.range(0); ++i) in.pages << i;
  for (auto _ : state) benchmark::DoNotOptimize(layoutPrint(in).sheets.size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Layout)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
