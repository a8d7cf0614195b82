// JPEG encode of one A4 page at 300 dpi (2480 x 3508) at quality 80: the export's libjpeg-turbo
// writer against QImageWriter, both into memory so the disk does not take part.
// The page is a collage of the photos of mate-backgrounds when installed (what an export really
// encodes), otherwise a synthetic picture; the label of each run says which.
#include "output/writers/JpegWriter.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageWriter>
#include <QPainter>

namespace {

constexpr int kPageWidth = 2480, kPageHeight = 3508;  // A4 at 300 dpi
constexpr int kQuality = 80;

QStringList photoFiles() {
  QStringList files;
  for (const char* folder : {"/usr/share/backgrounds/mate/nature", "/usr/share/backgrounds/mate/abstract"})
    for (const QString& name : QDir(folder).entryList({"*.jpg"}, QDir::Files, QDir::Name))
      files << QString::fromLatin1(folder) + "/" + name;
  return files;
}

// A 2 x 3 grid of photos, each filling its cell centre-cropped, with white gaps: a typical page.
QImage collagePage(QString* label) {
  QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32);
  page.fill(Qt::white);
  const QStringList files = photoFiles();
  QPainter painter(&page);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  constexpr int kColumns = 2, kRows = 3, kGap = 60;
  const int cellW = (kPageWidth - (kColumns + 1) * kGap) / kColumns;
  const int cellH = (kPageHeight - (kRows + 1) * kGap) / kRows;
  int used = 0;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const QRect cell(kGap + (i % kColumns) * (cellW + kGap), kGap + (i / kColumns) * (cellH + kGap), cellW, cellH);
    QImage photo = files.isEmpty() ? QImage() : QImage(files[i % files.size()]);
    if (photo.isNull()) {
      // Synthetic stand-in: gradients with fine detail.
      photo = QImage(cellW, cellH, QImage::Format_RGB32);
      for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) photo.setPixel(x, y, qRgb((x + i * 40) & 0xFF, (y / 3) & 0xFF, (x * y >> 8) & 0xFF));
    } else {
      ++used;
    }
    const QSize cropped = cell.size().scaled(photo.size(), Qt::KeepAspectRatio);
    const QRect source(QPoint((photo.width() - cropped.width()) / 2, (photo.height() - cropped.height()) / 2), cropped);
    painter.drawImage(cell, photo, source);
  }
  *label = used > 0 ? QStringLiteral("collage of %1 mate-backgrounds photos").arg(used)
                    : QStringLiteral("synthetic page (mate-backgrounds not installed)");
  return page;
}

struct Page {
  QImage argb;  // as the engine paints it
  QImage rgb;   // as the writers get it after the alpha drop
  QString label;
};

const Page& page() {
  static const Page made = [] {
    Page p;
    p.argb = collagePage(&p.label);
    p.rgb = p.argb.convertToFormat(QImage::Format_RGB32);
    return p;
  }();
  return made;
}

void report(benchmark::State& state, qint64 bytes) {
  state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
  state.SetItemsProcessed(state.iterations() * qint64(kPageWidth) * kPageHeight);  // pixels per second
}

void libjpegTurbo(benchmark::State& state, const QImage& picture, bool optimalHuffman) {
  larime::JpegOptions options;
  options.Quality = kQuality;
  options.OptimalHuffman = optimalHuffman;
  qint64 bytes = 0;
  for (auto _ : state) {
    const QByteArray jpeg = larime::encodeJpeg(picture, 300, options);
    if (jpeg.isEmpty()) state.SkipWithError("encode failed");
    bytes = jpeg.size();
    benchmark::DoNotOptimize(jpeg.constData());
  }
  report(state, bytes);
}

void qtWriter(benchmark::State& state, bool optimised) {
  const QImage& rgb = page().rgb;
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
void BM_LibjpegTurbo_OptimalHuffman(benchmark::State& state) { libjpegTurbo(state, page().rgb, true); }
void BM_LibjpegTurbo_StandardHuffman(benchmark::State& state) { libjpegTurbo(state, page().rgb, false); }
// As the export calls it: the freshly painted 32-bit page is moved in, so the alpha drop rewrites
// it in place (the copy that stands for painting is made outside the timing).
void BM_LibjpegTurbo_FromMovedArgbPage(benchmark::State& state) {
  larime::JpegOptions options;
  options.Quality = kQuality;
  qint64 bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QImage painted = page().argb.copy();
    state.ResumeTiming();
    const QByteArray jpeg = larime::encodeJpeg(std::move(painted), 300, options);
    if (jpeg.isEmpty()) state.SkipWithError("encode failed");
    bytes = jpeg.size();
  }
  report(state, bytes);
}
// The same page still held by the caller: the alpha drop must copy 35 MB first.
void BM_LibjpegTurbo_FromSharedArgbPage(benchmark::State& state) { libjpegTurbo(state, page().argb, true); }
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
  benchmark::AddCustomContext(
      "page", QStringLiteral("%1 x %2, %3").arg(kPageWidth).arg(kPageHeight).arg(page().label).toStdString());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
