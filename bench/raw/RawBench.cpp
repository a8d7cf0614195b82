// Camera RAW development as the user waits for it in "Параметры RAW": opening a 12-megapixel
// DNG with its half-size preview, and "Продолжить" (the full AHD development and the PNG save).
// The DNG is a mosaic of a real photograph (mate-backgrounds), written once per run.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "engine/raw/RawDevelop.h"
#include "engine/raw/RawDeveloper.h"
#include "support/DngFixture.h"

using namespace larime;

namespace {

const char* const kPhoto = "/usr/share/backgrounds/mate/nature/Storm.jpg";

struct Scratch {
  QTemporaryDir dir;
  QString dng;
  Scratch() {
    test::DngShot shot;
    shot.width = 4000;
    shot.height = 3000;
    shot.blackLevel = 512;
    shot.whiteLevel = 16383;
    QImage photo(QString::fromLatin1(kPhoto));
    if (photo.isNull()) photo = QImage(shot.width, shot.height, QImage::Format_RGB32), photo.fill(Qt::gray);
    shot.scene = photo.scaled(shot.width, shot.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_RGB32);
    dng = dir.filePath("shot.dng");
    test::writeDng(dng, shot);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

void BM_OpenAndHalfSizePreview(benchmark::State& state) {
  const QString file = scratch().dng;
  for (auto _ : state) {
    raw::TRawDeveloper developer;
    if (!developer.Open(file)) state.SkipWithError("open failed");
    raw::TPresetRecord settings = developer.DefaultSettings();
    settings.HalfSize = true;
    const QImage preview = developer.Develop(settings);
    if (preview.isNull()) state.SkipWithError("develop failed");
    benchmark::DoNotOptimize(preview.constBits());
  }
}
BENCHMARK(BM_OpenAndHalfSizePreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The file is open (the dialog has shown its preview); the click develops in full and saves.
void BM_ContinueFullDevelopAndSave(benchmark::State& state) {
  raw::TRawDeveloper developer;
  if (!developer.Open(scratch().dng)) state.SkipWithError("open failed");
  raw::TPresetRecord settings = developer.DefaultSettings();
  settings.HalfSize = false;
  QTemporaryDir out;
  QString error;
  for (auto _ : state) {
    const QImage picture = developer.Develop(settings);
    const QString saved = raw::SaveDevelopedPicture(picture, out.path(), &error);
    if (saved.isEmpty()) state.SkipWithError("save failed");
    state.PauseTiming();
    QFile::remove(saved);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ContinueFullDevelopAndSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
