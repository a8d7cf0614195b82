#pragma once
// A project with recording switched on, a fixed design screen and a fake view, shared by the
// engine tests.
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

namespace larime::test {

// Stands in for the view widget: counts what the project asks of it.
class FakeSurface : public TGR32_ProjectSurface {
 public:
  TIntSize size{0, 0};
  int invalidations = 0;
  int immediateRenders = 0;
  TIntSize ControlSize() const override { return size; }
  bool ControlVisible() const override { return true; }
  void Invalidate() override { ++invalidations; }
  void RenderNow() override { ++immediateRenders; }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesignScreenSize({1000, 800});  // design box at 60 %: 600 x 480
    project = std::make_unique<TGR32_CoreProject>();
    project->History()->SetEnable(true);
  }
  void TearDown() override { project.reset(); }

  TGR32_History& history() { return *project->History(); }
  TGR32_PageCollection& pages() { return project->Pages(); }

  TGR32_CorePage* addPage() { return pages().CreatePage<TGR32_CorePage>(); }
  TGR32_CoreLayer* addLayer(TGR32_CorePage* page, TFloatRect location = {10, 20, 110, 70}) {
    TGR32_HistoryChange change(&history());
    TGR32_CoreLayer* layer = page->Layers().Add<TGR32_CoreLayer>();
    layer->SetLocation(location);
    return layer;
  }
  // Captions of the pages in raw order, deleted ones marked with "*".
  QStringList rawOrder() const {
    QStringList order;
    for (int i = 0; i < project->Pages().GetCount(); ++i) {
      const TGR32_CorePage* page = project->Pages().Page(i);
      order.append(page->Caption() + (page->Deleted() ? QStringLiteral("*") : QString()));
    }
    return order;
  }
  QStringList activeOrder() const {
    QStringList order;
    for (int i = 0; i < project->Pages().GetActivePagesCount(); ++i)
      order.append(project->Pages().ActivePage(i)->Caption());
    return order;
  }
  // Pages get captions A, B, C, ... so orders read easily.
  void makePages(int count) {
    for (int i = 0; i < count; ++i) addPage()->SetCaption(QString(QChar('A' + i)));
  }

  std::unique_ptr<TGR32_CoreProject> project;
};

// A layer that reports its life: which objects were destroyed, and whether the history ever
// called a destroyed one.
class TrackedLayer : public TGR32_CoreLayer {
 public:
  explicit TrackedLayer(TGR32_LayerCollection* c) : TGR32_CoreLayer(c) { alive().insert(this); }
  ~TrackedLayer() override {
    alive().remove(this);
    ++destroyed();
  }
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override {
    if (!alive().contains(this)) ++callsAfterDeath();
    if (Mode == hnmDestroy) ++destroyEventsWhileAlive();
    return TGR32_CoreLayer::HistoryEvent(Note, Mode);
  }
  static QSet<const void*>& alive() {
    static QSet<const void*> set;
    return set;
  }
  static int& destroyed() {
    static int n = 0;
    return n;
  }
  static int& callsAfterDeath() {
    static int n = 0;
    return n;
  }
  static int& destroyEventsWhileAlive() {
    static int n = 0;
    return n;
  }
  static void reset() {
    destroyed() = 0;
    callsAfterDeath() = 0;
    destroyEventsWhileAlive() = 0;
  }
};

}  // namespace larime::test
