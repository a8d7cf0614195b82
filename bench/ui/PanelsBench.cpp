// What the property panels make the user wait for, on real photographs (mate-backgrounds):
// - one setter (a shadow length) to the photo layer rebuilt in the view, for a 6000 x 4000 photo at
//   design scale, with the view's decode store and without it;
// - applying a full catalog frame to that photo layer (frame file read, layer rebuilt in the view);
// - the page background rebuilt with blur 100 and lightness, at design size (the view) and at A4
//   300 dpi (output painting);
// - a gallery of 300 pictures: time to the first 30 thumbnails and to all of them.
// Run a Release build from the build folder (it reads build/Data):
//   build-release/bin/bench_panels
#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "engine/image/DecodedStore.h"
#include "engine/layers/PictureLayer.h"
#include "engine/scene/SceneBuilder.h"
#include "ui/decor/GalleryThumbnails.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

using namespace larime;

namespace {

// The "Elephants" photograph stretched to 6000 x 4000 once per run: a real photo at the size the
// target speaks of (the package's largest is 5640 x 3172).
QString bigPhoto() {
  static QTemporaryDir dir;
  static QString path;
  if (!path.isEmpty()) return path;
  const QString source = scene::elephantsPhoto();
  if (source.isEmpty()) return {};
  QImageReader reader(source);
  const QImage image = reader.read().scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QString target = dir.path() + "/Elephants_6000x4000.jpg";
  if (image.isNull() || !image.save(target, "JPG", 92)) return {};
  path = target;
  return path;
}

struct Scene {
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<scene::TSceneBuilder> builder;

  Scene() {
    managerFolder().clearRoots();
    managerFolder().addBase(dataFolder());
    SetDesignScreenSize({1920, 1080});
    surface = std::make_unique<scene::TOffscreenSurface>(TIntSize{1200, 800});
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

// A4 portrait in millimetres at 300 dpi; the view shows it at design size.
TGR32_CorePage* a4(Scene& s) { return s.builder->AddPage(210, 297, pfuMm, 300); }

void BM_ShadowSetterToRebuiltLayer_6000x4000(benchmark::State& state) {
  const QString photo = bigPhoto();
  if (photo.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  const bool store = state.range(0) != 0;
  engine::decodedStore().clear();
  engine::decodedStore().setBudget(store ? qint64(384) << 20 : 0);
  Scene s;
  a4(s);
  s.builder->SolidBackground(0xFFF4EFE6u);
  scene::TPhotoOptions o;
  o.shadow = scene::TShadowOptions{};
  TGR32_PictureLayer* layer = s.builder->Photo(photo, {0.08f, 0.08f, 0.92f, 0.6f}, o);
  s.render();
  float length = 0.5f;
  for (auto _ : state) {
    length = length > 0.5f ? 0.5f : 0.7f;
    layer->Shadow().SetLength(length);
    s.render();
  }
  state.SetLabel(store ? "with the decode store" : "without (every rebuild decodes)");
  state.counters["content_px"] = double(layer->Image().Width()) * layer->Image().Height();
  engine::decodedStore().setBudget(qint64(384) << 20);
}
BENCHMARK(BM_ShadowSetterToRebuiltLayer_6000x4000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyFullFrame_6000x4000(benchmark::State& state) {
  const QString photo = bigPhoto();
  if (photo.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  engine::decodedStore().clear();
  Scene s;
  a4(s);
  s.builder->SolidBackground(0xFFF4EFE6u);
  TGR32_PictureLayer* layer = s.builder->Photo(photo, {0.08f, 0.08f, 0.92f, 0.6f});
  const QString frames[2] = {dataFolder() + "Frame/Classic/Gold.son", dataFolder() + "Frame/Classic/Walnut.son"};
  if (!QFile::exists(frames[0]) || !QFile::exists(frames[1])) return state.SkipWithError("no generated frames");
  s.render();
  int i = 0;
  for (auto _ : state) {
    layer->Frame().LoadSon(frames[i++ % 2]);
    layer->Frame().SetEnable(true);
    s.render();
  }
}
BENCHMARK(BM_ApplyFullFrame_6000x4000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg 0: the view at design size after the blur setter; arg 1: the page painted for output at
// A4 300 dpi (2480 x 3508).
void BM_PageBackgroundBlur100Lightness(benchmark::State& state) {
  const QString picture = scene::elephantsPhoto();
  if (picture.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  engine::decodedStore().clear();
  Scene s;
  TGR32_CorePage* page = a4(s);
  s.builder->PictureBackground(picture, pfptFit);
  page->SetFillPictureLightnessOrDarknessValue(60);
  page->SetFillPictureGaussianBlurValue(1.0f);
  s.render();
  const bool output = state.range(0) != 0;
  float blur = 1.0f;
  for (auto _ : state) {
    if (output) {
      QImage dest(2480, 3508, kRenderTargetFormat);
      dest.fill(0);
      page->PaintTo(dest, {0, 0, 2480, 3508}, 0);
      benchmark::DoNotOptimize(dest.constBits());
    } else {
      blur = blur == 1.0f ? 0.99f : 1.0f;
      page->SetFillPictureGaussianBlurValue(blur);
      s.render();
    }
  }
  state.SetLabel(output ? "A4 at 300 dpi, output" : QString("view at design size %1 x %2").arg(page->Width()).arg(page->Height()).toStdString());
}
BENCHMARK(BM_PageBackgroundBlur100Lightness)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 pictures: the generated backgrounds, masks and frame thumbnails, copied under 300 names.
QStringList galleryFiles(const QString& folder) {
  QStringList sources;
  for (const QString& root : {QStringLiteral("Background/Catalog"), QStringLiteral("Mask"), QStringLiteral("Frame")}) {
    QDirIterator it(dataFolder() + root, {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) sources << it.next();
  }
  sources.sort();
  QStringList files;
  for (int i = 0; i < 300 && !sources.isEmpty(); ++i) {
    const QString target = folder + QString("/%1.jpg").arg(i, 3, 10, QChar('0'));
    QFile::copy(sources[i % sources.size()], target);
    files << target;
  }
  return files;
}

void BM_Gallery300Thumbnails(benchmark::State& state) {
  QTemporaryDir dir;
  const QStringList files = galleryFiles(dir.path());
  if (files.size() < 300) return state.SkipWithError("no generated pictures");
  double first30 = 0, all = 0;
  for (auto _ : state) {
    ui::GalleryThumbnails thumbnails;
    int ready = 0;
    bool done = false;
    QElapsedTimer clock;
    QObject::connect(&thumbnails, &ui::GalleryThumbnails::Ready, [&](int, const QImage&) {
      if (++ready == 30) first30 += clock.nsecsElapsed() / 1e6;
    });
    QObject::connect(&thumbnails, &ui::GalleryThumbnails::Finished, [&] { done = true; });
    clock.start();
    thumbnails.Start(files, QSize(104, 78));
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    all += clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
  }
  state.counters["first_30_ms"] = first30 / double(state.iterations());
  state.counters["all_300_ms"] = all / double(state.iterations());
}
BENCHMARK(BM_Gallery300Thumbnails)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
