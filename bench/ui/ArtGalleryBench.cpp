// The clipart gallery's first screen: a group of 300 pictures of 2000 px (real photographs from
// mate-backgrounds, scaled to 2000 x 1333 and saved as JPEG once per run) chosen in the real
// gallery widget, timed from choosing the group to the 30th thumbnail shown in its list (the
// gallery has set the item's icon), and to all 300. The gallery keeps thumbnails it made; every
// round touches the files first, so each round decodes them all again.
// Run from the build folder:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_art_gallery
#include "base/ManagerFolder.h"
#include "engine/scene/SceneBuilder.h"
#include "ui/decor/GalleryThumbnails.h"
#include "ui/shapes/TWArtGallery.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QTemporaryDir>

using namespace larime;

namespace {

constexpr int kPictures = 300;

// Root folder holding "Clipart/Photos" with the 300 pictures; empty without the photographs.
QString galleryRoot() {
  static QTemporaryDir dir;
  static bool made = false;
  if (made) return dir.path();
  const QStringList photos = scene::natureGalleryPhotos() << scene::elephantsPhoto();
  QList<QImage> sources;
  for (const QString& photo : photos) {
    if (photo.isEmpty()) continue;
    QImageReader reader(photo);
    reader.setScaledSize(QSize(2000, 1333));
    const QImage image = reader.read();
    if (!image.isNull()) sources << image;
  }
  if (sources.isEmpty()) return {};
  const QString folder = dir.path() + "/Clipart/Photos/";
  QDir().mkpath(folder);
  for (int i = 0; i < kPictures; ++i)
    if (!sources[i % sources.size()].save(folder + QString::asprintf("photo-%03d.jpg", i), "JPG", 90)) return {};
  made = true;
  return dir.path();
}

void touchAll(const QString& Folder, int Round) {
  const QDateTime when = QDateTime::currentDateTime().addSecs(Round);
  for (const QString& name : QDir(Folder).entryList(QDir::Files)) {
    QFile file(Folder + u'/' + name);
    if (file.open(QIODevice::ReadWrite)) file.setFileTime(when, QFileDevice::FileModificationTime);
  }
}

void BM_ClipartGroupOf300Pictures(benchmark::State& state) {
  const QString root = galleryRoot();
  if (root.isEmpty()) return state.SkipWithError("mate-backgrounds is not installed");
  managerFolder().clearRoots();
  managerFolder().addAdvance(root + u'/');
  double first30 = 0, all = 0;
  int round = 0;
  for (auto _ : state) {
    touchAll(root + "/Clipart/Photos", ++round);
    ui::TWArtGallery gallery(ui::ArtKind::Clipart, {});
    gallery.resize(300, 700);
    gallery.show();
    auto* thumbnails = gallery.findChild<ui::GalleryThumbnails*>();
    int shown = 0;
    bool done = false;
    QElapsedTimer clock;
    // Connected after the gallery's own handler, so a count means the icon is already set.
    QObject::connect(thumbnails, &ui::GalleryThumbnails::Ready, [&](int, const QImage&) {
      if (++shown == 30) first30 += clock.nsecsElapsed() / 1e6;
    });
    QObject::connect(thumbnails, &ui::GalleryThumbnails::Finished, [&] { done = true; });
    clock.start();
    gallery.Refresh();  // the only group: chosen and listed
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    all += clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    if (gallery.List()->count() != kPictures || shown != kPictures) state.SkipWithError("not every picture showed");
  }
  state.counters["first_30_ms"] = first30 / double(state.iterations());
  state.counters["all_300_ms"] = all / double(state.iterations());
}
BENCHMARK(BM_ClipartGroupOf300Pictures)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
