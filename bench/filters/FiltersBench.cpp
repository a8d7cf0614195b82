// Filters at print size: every class on a 24-megapixel photograph (ms per megapixel in the
// "ms/Mpx" counter), the blur and sharpen at small and large radii, each on one thread and on
// two, and the filter editor's 20-preset gallery on a photo layer that carries three filters.
#include "base/ManagerFolder.h"
#include "content/ColorFilters.h"
#include "content/filters/PixelRows.h"
#include "content/filters/Sharpen.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "panels/FilterPreview.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

#include <functional>

using namespace larime;

namespace {

const char* const kPhoto = "/usr/share/backgrounds/mate/abstract/Elephants_5640x3172.jpg";
const char* const kCameraPhoto = "/usr/share/backgrounds/mate/nature/Blinds.jpg";

// The photograph brought to 6000 x 4000; a synthetic picture when it is not installed.
const QImage& picture24() {
  static const QImage image = [] {
    QImage photo(QString::fromLatin1(kPhoto));
    if (photo.isNull()) {
      photo = QImage(600, 400, QImage::Format_ARGB32);
      for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 600; ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    }
    return photo.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
  }();
  return image;
}

void runOn24(benchmark::State& state, const std::function<void(QImage&)>& pass) {
  content::setFilterThreadLimit(int(state.range(0)));
  const QImage& source = picture24();
  for (auto _ : state) {
    state.PauseTiming();
    QImage image = source;
    image.detach();
    state.ResumeTiming();
    pass(image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["ms/Mpx"] = benchmark::Counter(24.0 / 1000.0, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
  state.SetLabel(QFileInfo::exists(QString::fromLatin1(kPhoto)) ? "photo" : "synthetic");
}

// Each class with its values after construction (the blur at 0.1: a radius of 20 pixels here).
void BM_FilterClass(benchmark::State& state, const char* className) {
  TGR32_FilterCollection chain(nullptr);
  TGR32_CoreFilter* filter = chain.CreateByClassName(QString::fromLatin1(className));
  if (auto* bcs = dynamic_cast<TGR32_BCSCorrectFilter*>(filter)) bcs->InitValues(15, 10, 5);
  if (auto* amount = dynamic_cast<TGR32_AmountFilter*>(filter)) amount->SetAmount(100);
  const TFilterPixelJob job = filter->PixelJob(&chain, true);
  runOn24(state, [&job](QImage& image) {
    if (job) job(image);
  });
}

void BM_BlurRadius(benchmark::State& state) {
  const double factor = double(state.range(1)) / 200.0;  // f = (6000 + 4000) x 2 / 100 = 200
  runOn24(state, [factor](QImage& image) { content::applyGaussianBlur(image, factor); });
}

void BM_SharpenNeighbourhood(benchmark::State& state) {
  const int neighbourhood = int(state.range(1));
  runOn24(state, [neighbourhood](QImage& image) { content::applySharpen(image, 20, neighbourhood); });
}

// The editor's gallery: the base picture (the photo decoded small, three other filters run on
// it) and 20 thumbnails of the class's presets.
void BM_Gallery(benchmark::State& state, const char* className) {
  TGR32_CoreProject project;
  TGR32_CorePage* page = project.Pages().CreatePage<TGR32_CorePage>();
  project.SetActivePage(page);
  auto* photo = page->Layers().Add<TGR32_PictureLayer>();
  photo->SetLocation({0, 0, 400, 300});
  photo->Picture().SetName(QString::fromLatin1(kCameraPhoto));
  photo->Filters().Create<TGR32_HSLCorrectFilter>();
  photo->Filters().Create<TGR32_SharpenFilter>();
  photo->Filters().Create<TGR32_ColorizeFilter>();
  TGR32_CoreFilter* edited = photo->Filters().CreateByClassName(QString::fromLatin1(className));
  TGR32_FilterCollection presets(nullptr);
  for (int i = 0; i < 20; ++i) {
    TGR32_CoreFilter* preset = presets.CreateByClassName(QString::fromLatin1(className));
    preset->SetValue(0, preset->Parameters()[0].Min + (preset->Parameters()[0].Max - preset->Parameters()[0].Min) * i / 19);
  }
  const panels::FilterEditTarget target{edited, photo->GetBCSFilter()};
  for (auto _ : state) {
    const QImage base = panels::FilterPreviewBase(photo, target, QSize(120, 90), managerFolder());
    for (int i = 0; i < presets.Count(); ++i)
      benchmark::DoNotOptimize(panels::FilterPresetThumbnail(base, *presets.Item(i), target).constBits());
  }
}

void registerAll() {
  for (const QString& name : FilterClasses().ClassNames()) {
    static std::vector<QByteArray> names;
    names.push_back(name.toLatin1());
    benchmark::RegisterBenchmark(("BM_FilterClass/" + names.back()).constData(), BM_FilterClass, names.back().constData())
        ->ArgName("threads")
        ->Arg(1)
        ->Arg(2)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->UseRealTime();
  }
  benchmark::RegisterBenchmark("BM_BlurRadius", BM_BlurRadius)
      ->ArgNames({"threads", "radius"})
      ->ArgsProduct({{1, 2}, {4, 40, 248}})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(2)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_SharpenNeighbourhood", BM_SharpenNeighbourhood)
      ->ArgNames({"threads", "neighbourhood"})
      ->ArgsProduct({{1, 2}, {10, 50}})
      ->Unit(benchmark::kMillisecond)
      ->Iterations(2)
      ->UseRealTime();
  for (const char* name : {"TGR32_GausianBlurFilter", "TGR32_DisturbanceFilter"})
    benchmark::RegisterBenchmark((std::string("BM_Gallery/") + name).c_str(), BM_Gallery, name)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QImageReader::setAllocationLimit(0);
  // The generated Data folder beside bin/: the old-photo filter reads its paper texture there.
  managerFolder().addBase(QCoreApplication::applicationDirPath() + QStringLiteral("/../Data/"));
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
