// Styled text: a 10-line text at height 200 rebuilt into a 3000 x 2000 bitmap with a gradient fill
// and an outline (what a text layer on a print-size page redraws after each edit), and the style
// grid's 40 rendered previews (what opening "Стили" waits for).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "engine/TextCollection.h"
#include "panels/TextStyleCatalog.h"

using namespace larime;

namespace {

void BM_TenLinesGradientOutline(benchmark::State& state) {
  TGR32_Text text;
  QStringList lines;
  for (int i = 0; i < 10; ++i) lines << QStringLiteral("Строка %1: Съешь же ещё этих мягких булок").arg(i + 1);
  text.SetText(lines.join('\n'));
  text.SetFontHeight(200);
  text.SetFillMode(tfmGradient);
  text.SetContureEnable(true);
  QImage buffer(3000, 2000, QImage::Format_ARGB32);
  for (auto _ : state) {
    buffer.fill(0);
    text.Draw(buffer, {0, 0, 3000, 2000});
    benchmark::DoNotOptimize(buffer.bits());
  }
}
BENCHMARK(BM_TenLinesGradientOutline)->Unit(benchmark::kMillisecond);

void BM_FortyStylePreviews(benchmark::State& state) {
  TGR32_TextCollection styles;
  styles.LoadSon(QString::fromLocal8Bit(qgetenv("LARIME_DATA_DIR")) + "/Text/Text.son", true);
  if (styles.Count() == 0) {
    state.SkipWithError("no shipped styles: set LARIME_DATA_DIR to build/Data");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      QImage preview = panels::RenderTextStylePreview(styles[i % styles.Count()], QSize(170, 64), QStringLiteral("Текст"));
      benchmark::DoNotOptimize(preview.bits());
    }
  }
}
BENCHMARK(BM_FortyStylePreviews)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
