#pragma once
// Output painting for the length of a save or a print: pages are painted on the page render thread
// while this thread keeps the windows alive (user input waits). The project's settings come back
// after.
#include <QCoreApplication>

#include <functional>

#include "engine/Project.h"

namespace larime::ui {

class OutputRenderScope {
 public:
  explicit OutputRenderScope(TGR32_CoreProject& Project)
      : FProject(Project), FInThread(Project.RenderPagesInTread), FProgress(Project.RenderProgress()) {
    FProject.RenderPagesInTread = true;
    FProject.SetRenderProgress([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  }
  ~OutputRenderScope() {
    FProject.RenderPagesInTread = FInThread;
    FProject.SetRenderProgress(FProgress);
  }
  OutputRenderScope(const OutputRenderScope&) = delete;
  OutputRenderScope& operator=(const OutputRenderScope&) = delete;

 private:
  TGR32_CoreProject& FProject;
  bool FInThread;
  std::function<void()> FProgress;
};

}  // namespace larime::ui
