// Vector shapes and gradients on the real paint paths: a star shape with a dashed contour and a
// JPEG texture fill built and drawn into 4000 x 4000; a photo layer cut to a star figure with its
// border at 12 megapixels; and every gradient style drawn onto 10000 x 7000 at 0° and 33°.
// Photos come from the mate-backgrounds package. Run a Release build:
//   build/bin/bench_shapes --benchmark_filter=...
#include "content/GradientPaint.h"
#include "engine/ShapeBuilders.h"
#include "engine/scene/SceneBuilder.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace larime;

namespace {

void BM_StarDashedTextured_4000(benchmark::State& state) {
  const QStringList nature = scene::natureGalleryPhotos();
  if (nature.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  TGR32_Shape shape;
  auto* star = static_cast<TGR32_StarShape*>(shape.CreateBuilder(QStringLiteral("TGR32_StarShape")));
  star->SetBeamCount(12);
  shape.SetContureType(sctDashed);
  shape.SetFillMode(sfmTexture);
  shape.FillTexture().SetName(nature.first());
  const content::ShapeRect rect{0, 0, 4000, 4000};
  QImage buffer(4000, 4000, QImage::Format_ARGB32);
  int polygons = 0;
  for (auto _ : state) {
    buffer.fill(0);
    const TShapeSnapshot s = shape.Snapshot();
    polygons = int(s.build(rect).contour.size());
    s.draw(buffer, rect);
  }
  state.counters["contour_polygons"] = polygons;
}
BENCHMARK(BM_StarDashedTextured_4000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PhotoStarFigure_12MP(benchmark::State& state) {
  const QString elephants = scene::elephantsPhoto();
  if (elephants.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  SetDesignScreenSize({4000, 3000});
  scene::TOffscreenSurface surface({4000, 3000});
  TGR32_CoreProject project;
  project.SetSurface(&surface);
  scene::TSceneBuilder builder(project);
  builder.AddPage(4000, 3000, pfuPx, 96);
  scene::TPhotoOptions options;
  options.border = true;
  TGR32_PictureLayer* layer = builder.Photo(elephants, {0, 0, 1, 1}, options);
  static_cast<TGR32_StarShape*>(layer->Shape().CreateBuilder(QStringLiteral("TGR32_StarShape")))->SetBeamCount(5);
  auto render = [&] {
    project.BeginUpdate();
    project.EndUpdate(true);
    project.Wait();
    project.PaintBuffer();
  };
  render();
  for (auto _ : state) {
    layer->Rebuild();
    render();
  }
  state.counters["content_px"] = double(layer->Image().Width()) * layer->Image().Height();
}
BENCHMARK(BM_PhotoStarFigure_12MP)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GradientStyle_10000x7000(benchmark::State& state) {
  content::GradientData g;
  g.colors = {0xFF1E3A5F, 0xFFF2C14E, 0xFFD1495B};
  g.style = int(state.range(0));
  g.angle = float(state.range(1));
  QImage dest(10000, 7000, QImage::Format_ARGB32);
  dest.fill(0xFFFFFFFF);
  for (auto _ : state) content::drawGradient(dest, dest.rect(), g);
  state.SetLabel(QStringLiteral("style %1, %2°").arg(state.range(0)).arg(state.range(1)).toStdString());
}
BENCHMARK(BM_GradientStyle_10000x7000)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 22, 1), {0, 33}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
