/*
 * Wires the application: the termination watcher is parented to it and its request is forwarded as
 * a signal. The hint timer filters every object's events. notify catches what any event handler
 * throws.
 */
#include "ui/shell/LarimeApplication.h"

#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/HintTiming.h"
#include "ui/shell/TerminationSignals.h"

#include <exception>

namespace larime::ui {

LarimeApplication::LarimeApplication(int& argc, char** argv) : QApplication(argc, argv) {
  auto* watcher = new TerminationSignals(kTerminationGraceMs, this);
  connect(watcher, &TerminationSignals::requested, this, &LarimeApplication::terminationRequested);
  installEventFilter(new HintTiming(this));
}

LarimeApplication::~LarimeApplication() = default;

bool LarimeApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    handleException(&e);
  } catch (...) {
    handleException(nullptr);
  }
  // Reached only after an exception: the event is reported as not handled.
  return false;
}

}  // namespace larime::ui
