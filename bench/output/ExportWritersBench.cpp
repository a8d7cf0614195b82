// Every export writer on one A4 page at 300 dpi, written to a file as the export writes it
// (temporary sibling, then rename), and the PDF per page for growing page counts.
#include "A4Page.h"
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace larime;
using namespace larime::bench;

namespace {

QTemporaryDir& outputFolder() {
  static QTemporaryDir folder;
  return folder;
}

void imageFile(benchmark::State& state, ExportFileKind kind) {
  const QString path = outputFolder().filePath("page" + exportFilter(kind).extension);
  for (auto _ : state) {
    QString error;
    if (!saveImageFile(kind, a4Page().rgb, kPageDpi, TGR32_ImageEnSaveProp(), path, &error))
      state.SkipWithError(error.toStdString().c_str());
  }
  state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void BM_Jpeg(benchmark::State& state) { imageFile(state, ExportFileKind::Jpeg); }
void BM_Png(benchmark::State& state) { imageFile(state, ExportFileKind::Png); }
void BM_Bmp(benchmark::State& state) { imageFile(state, ExportFileKind::Bmp); }
void BM_Tga(benchmark::State& state) { imageFile(state, ExportFileKind::Tga); }
void BM_Tiff(benchmark::State& state) { imageFile(state, ExportFileKind::Tiff); }
void BM_Gif(benchmark::State& state) { imageFile(state, ExportFileKind::Gif); }

// range(0) pages, each a fresh page picture as a renderer hands it over; time is per page.
void BM_PdfPages(benchmark::State& state) {
  const int pages = int(state.range(0));
  const QString path = outputFolder().filePath("pages.pdf");
  for (auto _ : state) {
    QString error;
    const auto render = [](int) { return a4Page().rgb.copy(); };
    if (!savePdfFile(path, pages, render, QSizeF(210, 297), kPageDpi, &error))
      state.SkipWithError(error.toStdString().c_str());
  }
  state.SetItemsProcessed(state.iterations() * pages);  // pages per second
  state.counters["MiB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tga)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPages)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::AddCustomContext("page", a4Page().label.toStdString());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
