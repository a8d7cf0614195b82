#pragma once
// Output painting for the length of a save or a print: pages are painted on the page render thread
// while this thread keeps the windows alive (user input waits, unless UserInput: a cancellable
// export lets the progress window's cancel button take its click while a page is painted; the
// windows whose commands must not run meanwhile are disabled). The project's settings come back
// after.
#include <QCoreApplication>

#include <functional>

#include "engine/Project.h"

namespace larime::ui {

class OutputRenderScope {
 public:
  explicit OutputRenderScope(TGR32_CoreProject& Project, bool UserInput = false)
      : FProject(Project), FInThread(Project.RenderPagesInTread), FProgress(Project.RenderProgress()) {
    FProject.RenderPagesInTread = true;
    const auto events = UserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    FProject.SetRenderProgress([events] { QCoreApplication::processEvents(events); });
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
