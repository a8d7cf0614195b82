// Saving and reopening a project of 60 real photographs (the mate-backgrounds package), 10 of them
// byte-identical copies of others, against plain `cp` of the same 60 files. Run a Release build:
//   build/bin/bench_project_file
//
// The package holds 27 pictures (16 JPEG, 11 PNG; 45 MB); 50 distinct photos are the 27 and 23
// variants of them that differ only by bytes after the picture's end (which decoders ignore), so
// every stored byte is a real photo's. Ten pages of six photo layers each. Counters: bytes written
// (the archive), source bytes, and the ratio of the two.
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/PageFormat.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectSnapshot.h"
#include "persistence/RecoveryStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

using namespace larime;

namespace {

constexpr int kDistinct = 50;
constexpr int kDuplicates = 10;

struct Photos {
  std::unique_ptr<QTemporaryDir> folder;
  QStringList files;  // 60: 50 distinct, then 10 copies of the first 10
  qint64 bytes = 0;
};

const Photos& photos() {
  static Photos set = [] {
    Photos p;
    p.folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/larime-bench-photos-XXXXXX");
    QStringList originals;
    QDirIterator it("/usr/share/backgrounds/mate", {"*.jpg", "*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) originals << it.next();
    originals.sort();
    if (originals.isEmpty()) return p;
    const QString dir = p.folder->path() + "/";
    for (int i = 0; i < kDistinct; ++i) {
      const QString& source = originals[i % originals.size()];
      const QString target = dir + QString("photo%1.%2").arg(i, 2, 10, QChar('0')).arg(QFileInfo(source).suffix());
      QFile::copy(source, target);
      if (i >= originals.size()) {  // a variant: the same picture, other bytes after its end
        QFile f(target);
        f.open(QIODevice::Append);
        f.write(QByteArray::number(i));
      }
      p.files << target;
    }
    for (int i = 0; i < kDuplicates; ++i) {
      const QString copy = dir + QString("copy%1.").arg(i) + QFileInfo(p.files[i]).suffix();
      QFile::copy(p.files[i], copy);
      p.files << copy;
    }
    for (const QString& f : p.files) p.bytes += QFileInfo(f).size();
    return p;
  }();
  return set;
}

struct Workspace {
  std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/larime-bench-XXXXXX");
  QString path(const QString& name) const { return dir->path() + "/" + name; }
};

std::unique_ptr<TGR32_CoreProject> makeProject(const QString& prefix) {
  auto project = std::make_unique<TGR32_CoreProject>();
  project->SetRenderedEnable(false);
  project->SetCompanyName("ORV Software");
  project->SetProgramName("Larime");
  project->prefixTempFolder = prefix;
  project->ClearTemp();
  return project;
}

std::unique_ptr<TGR32_CoreProject> photoProject() {
  auto project = makeProject("Bench");
  TGR32_CorePage* page = nullptr;
  for (int i = 0; i < photos().files.size(); ++i) {
    if (i % 6 == 0) page = project->Pages().CreatePage<TGR32_CorePage>();
    auto* photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->SetLocation({float(i % 6) * 100, 0, float(i % 6) * 100 + 90, 90});
    photo->Picture().SetName(photos().files[i]);
  }
  project->SetActivePage(project->Pages().Page(0));
  return project;
}

void counters(benchmark::State& state, qint64 written) {
  state.counters["source_MB"] = double(photos().bytes) / 1e6;
  state.counters["written_MB"] = double(written) / 1e6;
  state.counters["written/source"] = double(written) / double(photos().bytes);
  state.SetBytesProcessed(state.iterations() * photos().bytes);
}

bool havePhotos(benchmark::State& state) {
  if (photos().files.size() == kDistinct + kDuplicates) return true;
  state.SkipWithError("mate-backgrounds is not installed");
  return false;
}

// The first save of a project whose photos lie outside it.
void BM_SaveProject(benchmark::State& state) {
  if (!havePhotos(state)) return;
  auto project = photoProject();
  persistence::TGR32_ProjectFile file(*project);
  Workspace work;
  qint64 written = 0;
  for (auto _ : state) {
    if (!file.Save(work.path("photos.cpf"), pstNormal, -1, true)) state.SkipWithError("save failed");
    written = QFileInfo(work.path("photos.cpf")).size();
  }
  counters(state, written);
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Opening it: unpacking, restoring the duplicates (hard links), checking and reading the tree.
void BM_OpenProject(benchmark::State& state) {
  if (!havePhotos(state)) return;
  Workspace work;
  {
    auto source = photoProject();
    persistence::TGR32_ProjectFile file(*source);
    file.Save(work.path("photos.cpf"), pstNormal, -1, true);
  }
  auto project = makeProject("BenchOpen");
  persistence::TGR32_ProjectFile file(*project);
  for (auto _ : state)
    if (!file.Load(work.path("photos.cpf"), true)) state.SkipWithError("load failed");
  counters(state, QFileInfo(work.path("photos.cpf")).size());
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Saving the reopened project again: its photos are now the unpacked copies.
void BM_SecondSave(benchmark::State& state) {
  if (!havePhotos(state)) return;
  Workspace work;
  {
    auto source = photoProject();
    persistence::TGR32_ProjectFile file(*source);
    file.Save(work.path("photos.cpf"), pstNormal, -1, true);
  }
  auto project = makeProject("BenchSecond");
  persistence::TGR32_ProjectFile file(*project);
  file.Load(work.path("photos.cpf"), true);
  qint64 written = 0;
  for (auto _ : state) {
    if (!file.Save(work.path("again.cpf"), pstNormal, -1, true)) state.SkipWithError("save failed");
    written = QFileInfo(work.path("again.cpf")).size();
  }
  counters(state, written);
}
BENCHMARK(BM_SecondSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The recovery copy's pause of the editing thread: the tag tree and file list of the 60-photo
// project taken as a snapshot.
void BM_RecoverySnapshot(benchmark::State& state) {
  if (!havePhotos(state)) return;
  auto project = photoProject();
  for (auto _ : state) benchmark::DoNotOptimize(persistence::TakeProjectSnapshot(*project, pstNormal, -1));
}
BENCHMARK(BM_RecoverySnapshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recovery copy's background part: packing that snapshot into the slot (a new copy each time),
// and the check that finds the copy on disk already equal (nothing written).
void BM_RecoveryWrite(benchmark::State& state) {
  if (!havePhotos(state)) return;
  auto project = photoProject();
  const auto snapshot = persistence::TakeProjectSnapshot(*project, pstNormal, -1);
  Workspace work;
  const bool unchanged = state.range(0) == 1;
  qint64 written = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<persistence::RecoverySlot> slot;
    slot = std::make_unique<persistence::RecoverySlot>(work.path("recovery"));
    if (unchanged && !slot->Write(snapshot, {QString(), "b", QDateTime::currentDateTime()}))
      state.SkipWithError("write failed");
    state.ResumeTiming();
    if (!slot->Write(snapshot, {QString(), "b", QDateTime::currentDateTime()})) state.SkipWithError("write failed");
    state.PauseTiming();
    written = QFileInfo(slot->ArchivePath()).size();
    slot->Discard();
    slot.reset();
    state.ResumeTiming();
  }
  counters(state, written);
}
BENCHMARK(BM_RecoveryWrite)->Arg(0)->Arg(1)->ArgName("unchanged")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The peer: `cp` of the same 60 files into an empty folder (no sync, no archive, duplicates copied).
void BM_PlainCp(benchmark::State& state) {
  if (!havePhotos(state)) return;
  Workspace work;
  int round = 0;
  for (auto _ : state) {
    const QString target = work.path(QString("copy%1").arg(round++));
    QDir().mkpath(target);
    QProcess cp;
    cp.start("cp", QStringList(photos().files) << target);
    if (!cp.waitForFinished(-1) || cp.exitCode() != 0) state.SkipWithError("cp failed");
  }
  counters(state, photos().bytes);
}
BENCHMARK(BM_PlainCp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// `cp` followed by `sync` of the copies: the same durability as a save, which syncs its archive
// before it replaces the old file.
void BM_PlainCpAndSync(benchmark::State& state) {
  if (!havePhotos(state)) return;
  Workspace work;
  int round = 0;
  for (auto _ : state) {
    const QString target = work.path(QString("copy%1").arg(round++));
    QDir().mkpath(target);
    QProcess cp;
    cp.start("cp", QStringList(photos().files) << target);
    bool ok = cp.waitForFinished(-1) && cp.exitCode() == 0;
    QStringList copies;
    for (const QString& f : photos().files) copies << target + "/" + QFileInfo(f).fileName();
    QProcess sync;
    sync.start("sync", copies);
    ok = ok && sync.waitForFinished(-1) && sync.exitCode() == 0;
    if (!ok) state.SkipWithError("cp or sync failed");
  }
  counters(state, photos().bytes);
}
BENCHMARK(BM_PlainCpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the project's timers need an event dispatcher
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
