// JPEG encode of one A4 page at 300 dpi at quality 80: the export's libjpeg-turbo writer against
// QImageWriter, both into memory so the disk does not take part.
#include "A4Page.h"
#include "output/writers/JpegWriter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

using namespace larime;
using namespace larime::bench;

namespace {

constexpr int kQuality = 80;

void report(benchmark::State& state, qint64 bytes) {
  state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
  state.SetItemsProcessed(state.iterations() * qint64(kPageWidth) * kPageHeight);  // pixels per second
}

JpegOptions options(bool optimalHuffman) {
  JpegOptions o;
  o.Quality = kQuality;
  o.OptimalHuffman = optimalHuffman;
  return o;
}

void libjpegTurbo(benchmark::State& state, const QImage& picture, bool optimalHuffman) {
  qint64 bytes = 0;
  for (auto _ : state) {
    const QByteArray jpeg = encodeJpeg(picture, kPageDpi, options(optimalHuffman));
    if (jpeg.isEmpty()) state.SkipWithError("encode failed");
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.constData());
  }
  report(state, bytes);
}

void qtWriter(benchmark::State& state, bool optimised) {
  const QImage& rgb = a4Page().rgb;
  qint64 bytes = 0;
  for (auto _ : state) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kQuality);
    writer.setOptimizedWrite(optimised);
    if (!writer.write(rgb)) state.SkipWithError("encode failed");
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.constData());
  }
  report(state, bytes);
}

// The export's settings: quality 80, optimal Huffman tables.
void BM_LibjpegTurbo_OptimalHuffman(benchmark::State& state) { libjpegTurbo(state, a4Page().rgb, true); }
void BM_LibjpegTurbo_StandardHuffman(benchmark::State& state) { libjpegTurbo(state, a4Page().rgb, false); }
// As the export calls it: the freshly painted 32-bit page is moved in, so the alpha drop rewrites
// it in place (the copy that stands for painting is made outside the timing).
void BM_LibjpegTurbo_FromMovedArgbPage(benchmark::State& state) {
  qint64 bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QImage painted = a4Page().argb.copy();
    state.ResumeTiming();
    const QByteArray jpeg = encodeJpeg(std::move(painted), kPageDpi, options(true));
    if (jpeg.isEmpty()) state.SkipWithError("encode failed");
    bytes = jpeg.size();
  }
  report(state, bytes);
}
// The same page still held by the caller: the alpha drop must copy 35 MB first.
void BM_LibjpegTurbo_FromSharedArgbPage(benchmark::State& state) { libjpegTurbo(state, a4Page().argb, true); }
void BM_QImageWriter_Default(benchmark::State& state) { qtWriter(state, false); }
void BM_QImageWriter_Optimized(benchmark::State& state) { qtWriter(state, true); }

BENCHMARK(BM_LibjpegTurbo_OptimalHuffman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegTurbo_StandardHuffman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegTurbo_FromMovedArgbPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegTurbo_FromSharedArgbPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageWriter_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QImageWriter_Optimized)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // Qt's image plugins are found through the application
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("page", a4Page().label.toStdString());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
