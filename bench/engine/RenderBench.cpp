// Rendering: one photo layer built from the 17-megapixel "Elephants" photograph for a 1200 x 800
// view; an A4 page at 300 dpi of nine photographs painted for output, with the loader workers on
// and off; and the view's re-render after one of 30 layers moved. Photos come from the
// mate-backgrounds package. Run a Release build:
//   build-release/bin/bench_render
// Peak memory of one case: /usr/bin/time -v build-release/bin/bench_render --benchmark_filter=<case>
#include "engine/image/ImageDecoder.h"
#include "engine/render/ThreadLoader.h"
#include "engine/scene/SceneBuilder.h"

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

struct Scene {
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<scene::TSceneBuilder> builder;
  QTemporaryDir pieces;

  explicit Scene(TIntSize view) {
    SetDesignScreenSize({1920, 1080});
    surface = std::make_unique<scene::TOffscreenSurface>(view);
    project = std::make_unique<TGR32_CoreProject>();
    project->SetSurface(surface.get());
    builder = std::make_unique<scene::TSceneBuilder>(*project);
  }
  void render() {
    project->BeginUpdate();
    project->EndUpdate(true);
    project->Wait();
    project->PaintBuffer();
  }
};

// Rounded shape, border, brightness, frame and shadow: every step of a photo's content.
scene::TPhotoOptions richPhoto(const QString& tile) {
  scene::TPhotoOptions o;
  o.angle = 6;
  o.border = true;
  o.roundedRadius = 12;
  o.brightness = 20;
  o.frameTile = tile;
  o.frameSize = 4;
  o.shadow = scene::TShadowOptions{-45, 0.4f, 2, 0xB0000000u};
  return o;
}

void BM_ElephantPhotoLayer_View1200x800(benchmark::State& state) {
  const QString elephants = scene::elephantsPhoto();
  if (elephants.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  Scene s({1200, 800});
  s.builder->AddPage(1200, 800, pfuPx, 96);
  s.builder->SolidBackground(0xFFF4EFE6u);
  const QString tile = scene::TSceneBuilder::WriteFrameTile(s.pieces.path(), 0xFF2F3E46u);
  TGR32_PictureLayer* layer = s.builder->Photo(elephants, {0.1f, 0.1f, 0.9f, 0.9f}, richPhoto(tile));
  s.render();
  for (auto _ : state) {
    layer->Rebuild();
    s.render();
  }
  state.counters["content_px"] = double(layer->Image().Width()) * layer->Image().Height();
  state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_ElephantPhotoLayer_View1200x800)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lever: the same photograph decoded whole, and at the reduction the layer above needs.
void BM_ElephantDecode(benchmark::State& state) {
  const QString elephants = scene::elephantsPhoto();
  if (elephants.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  const QSize need = state.range(0) ? QSize(1120, 630) : QSize();
  for (auto _ : state) benchmark::DoNotOptimize(engine::decodeImage(elephants, need));
  state.SetLabel(state.range(0) ? "for 1120 x 630 (1/4 scale)" : "full size");
}
BENCHMARK(BM_ElephantDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A4 portrait at 300 dpi (2480 x 3508), nine photographs with shadows and frames.
void BM_PaintTo_A4At300dpi_NinePhotos(benchmark::State& state) {
  const QStringList nature = scene::natureGalleryPhotos();
  const QString elephants = scene::elephantsPhoto();
  if (nature.size() < 8 || elephants.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  const QStringList photos = QStringList{elephants} + nature.mid(0, 8);
  const bool workers = state.range(0) != 0;
  engine::TThreadLoader::instance().setActive(workers);
  Scene s({1200, 800});
  TGR32_CorePage* page = s.builder->AddPage(210, 297, pfuMm, 300);
  s.builder->SolidBackground(0xFFF4EFE6u);
  const QString tile = scene::TSceneBuilder::WriteFrameTile(s.pieces.path(), 0xFF2F3E46u);
  for (int i = 0; i < 9; ++i) {
    const float x = 0.05f + float(i % 3) * 0.31f, y = 0.04f + float(i / 3) * 0.31f;
    scene::TPhotoOptions o = richPhoto(tile);
    o.angle = float(i % 3 - 1) * 4;
    o.roundedRadius = 0;
    s.builder->Photo(photos[i], {x, y, x + 0.28f, y + 0.26f}, o);
  }
  QImage dest;
  for (auto _ : state) {
    dest = QImage(2480, 3508, kRenderTargetFormat);
    dest.fill(0);
    page->PaintTo(dest, {0, 0, 2480, 3508}, 0);
    benchmark::DoNotOptimize(dest.constBits());
  }
  engine::TThreadLoader::instance().setActive(true);
  state.SetLabel(workers ? "loader workers on" : "loader workers off");
  state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_PaintTo_A4At300dpi_NinePhotos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Memory does not grow with the number of layers: 9 or 36 photos (the nature gallery, repeated)
// on the same A4 page at 300 dpi, loader workers off. Compare peak_rss_MiB.
void BM_PaintTo_A4At300dpi_PhotoCount(benchmark::State& state) {
  const QStringList nature = scene::natureGalleryPhotos();
  if (nature.size() < 6) return state.SkipWithError("mate-backgrounds is not installed");
  const int count = int(state.range(0));
  const int side = count <= 9 ? 3 : 6;
  Scene s({1200, 800});
  TGR32_CorePage* page = s.builder->AddPage(210, 297, pfuMm, 300);
  s.builder->SolidBackground(0xFFF4EFE6u);
  for (int i = 0; i < count; ++i) {
    const float cell = 0.92f / float(side);
    const float x = 0.04f + float(i % side) * cell, y = 0.04f + float(i / side) * cell;
    scene::TPhotoOptions o;
    o.angle = float(i % 3 - 1) * 3;
    o.border = true;
    o.shadow = scene::TShadowOptions{};
    s.builder->Photo(nature[i % nature.size()], {x, y, x + cell * 0.9f, y + cell * 0.9f}, o);
  }
  for (auto _ : state) {
    QImage dest(2480, 3508, kRenderTargetFormat);
    dest.fill(0);
    page->PaintTo(dest, {0, 0, 2480, 3508}, 0);
    benchmark::DoNotOptimize(dest.constBits());
  }
  state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_PaintTo_A4At300dpi_PhotoCount)->Arg(9)->Arg(36)->Unit(benchmark::kMillisecond)->UseRealTime();

// Thirty photos in the view; one of them moves a pixel, the view renders again.
void BM_ViewRerender_MoveOneOf30Layers(benchmark::State& state) {
  const QStringList nature = scene::natureGalleryPhotos();
  if (nature.size() < 6) return state.SkipWithError("mate-backgrounds is not installed");
  Scene s({1200, 800});
  s.builder->AddPage(1200, 800, pfuPx, 96);
  s.builder->SolidBackground(0xFFF4EFE6u);
  std::vector<TGR32_PictureLayer*> layers;
  for (int i = 0; i < 30; ++i) {
    const float x = 0.02f + float(i % 6) * 0.163f, y = 0.02f + float(i / 6) * 0.195f;
    scene::TPhotoOptions o;
    o.angle = float(i % 5 - 2) * 3;
    o.border = true;
    o.shadow = scene::TShadowOptions{};
    layers.push_back(s.builder->Photo(nature[i % nature.size()], {x, y, x + 0.15f, y + 0.17f}, o));
  }
  s.render();
  int builds = 0;
  for (auto* l : layers) builds -= l->ContentBuilds();
  TGR32_PictureLayer* moving = layers[7];
  float dx = 1;
  for (auto _ : state) {
    TFloatRect r = moving->Location();
    moving->SetLocation({r.Left + dx, r.Top, r.Right + dx, r.Bottom});
    dx = -dx;
    s.render();
  }
  for (auto* l : layers) builds += l->ContentBuilds();
  state.counters["content_builds"] = builds;
}
BENCHMARK(BM_ViewRerender_MoveOneOf30Layers)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // the project's timers and the preview worker need an event loop
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
