// How long the engine takes for a large compound change and its undo/redo, and for a format
// change that every page and layer of a long project must follow. Run a Release build:
//   build/bin/bench_engine
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/PageFormat.h"
#include "engine/Project.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cmath>
#include <memory>

using namespace larime;

namespace {

std::unique_ptr<TGR32_CoreProject> makeProject(int pages, int layersPerPage) {
  SetDesignScreenSize({1920, 1080});
  auto project = std::make_unique<TGR32_CoreProject>();
  project->History()->SetEnable(true);
  for (int p = 0; p < pages; ++p) {
    TGR32_CorePage* page = project->Pages().CreatePage<TGR32_CorePage>();
    for (int i = 0; i < layersPerPage; ++i) {
      TGR32_CoreLayer* layer = page->Layers().Add<TGR32_CoreLayer>();
      layer->SetLocation({float(i), float(i), float(i + 100), float(i + 80)});
    }
  }
  project->SetActivePage(project->Pages().Page(0));
  project->History()->Clear();
  return project;
}

// One command changing five properties of each of 500 layers: location, angle, opacity,
// caption and visibility, all in one note.
void changeAllLayers(TGR32_CoreProject& project, int round) {
  TGR32_LayerCollection& layers = project.Pages().Page(0)->Layers();
  TGR32_HistoryChange command(project.History(), &project);
  const float d = float(round % 7 + 1);
  for (int i = 0; i < layers.Count(); ++i) {
    TGR32_CoreLayer* layer = layers.Item(i);
    const TFloatRect l = layer->Location();
    layer->SetLocation({l.Left + d, l.Top + d, l.Right + d, l.Bottom + d});
    layer->SetAngle(layer->Angle() + d);
    layer->SetMasterAlpha(quint8(layer->MasterAlpha() ^ 0x0F));
    layer->SetCaption(QString::number(round));
    layer->SetVisible(!layer->Visible());
  }
}

void BM_CompoundChange_500Layers5Properties_Record(benchmark::State& state) {
  auto project = makeProject(1, 500);
  int round = 0;
  for (auto _ : state) {
    changeAllLayers(*project, ++round);
    project->ProcessPendingRender();
  }
  state.counters["values/note"] = double(project->History()->Note(project->History()->NoteCount() - 1)->ValueCount());
  state.SetItemsProcessed(state.iterations() * 500 * 5);
}
BENCHMARK(BM_CompoundChange_500Layers5Properties_Record)->Unit(benchmark::kMillisecond);

void BM_CompoundChange_500Layers5Properties_UndoRedo(benchmark::State& state) {
  auto project = makeProject(1, 500);
  changeAllLayers(*project, 1);
  for (auto _ : state) {
    project->History()->Undo();
    project->History()->Redo();
    project->ProcessPendingRender();
  }
  state.SetItemsProcessed(state.iterations() * 2 * 500 * 5);
}
BENCHMARK(BM_CompoundChange_500Layers5Properties_UndoRedo)->Unit(benchmark::kMillisecond);

// A page's format changes: every page takes it and every layer is rescaled, in one note.
void BM_FormatChange_40Pages8Layers(benchmark::State& state) {
  auto project = makeProject(40, 8);
  TGR32_PageFormat& format = project->Pages().Page(7)->PageFormat();
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    format.SetWidth(wide ? 1000 : 800);
    project->ProcessPendingRender();
  }
  // Every page followed: the last page's format, and its layers' width in proportion to the page
  // (created 100 wide on an 800-pixel design page).
  const TGR32_CorePage* last = project->Pages().Page(39);
  const TFloatRect l = last->Layers().Item(0)->Location();
  if (!last->PageFormat().isEqual(format) || std::abs(l.width() / last->Width() - 100.0f / 800) > 1e-4f)
    state.SkipWithError("pages did not follow the format");
  state.SetItemsProcessed(state.iterations() * 40 * 8);
}
BENCHMARK(BM_FormatChange_40Pages8Layers)->Unit(benchmark::kMicrosecond);

void BM_FormatChange_40Pages8Layers_UndoRedo(benchmark::State& state) {
  auto project = makeProject(40, 8);
  project->Pages().Page(7)->PageFormat().SetWidth(1000);
  for (auto _ : state) {
    project->History()->Undo();
    project->History()->Redo();
    project->ProcessPendingRender();
  }
  state.SetItemsProcessed(state.iterations() * 2 * 40 * 8);
}
BENCHMARK(BM_FormatChange_40Pages8Layers_UndoRedo)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the project's timers need an event dispatcher
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
