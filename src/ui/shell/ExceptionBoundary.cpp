/*
 * Keeps the one installed handler in a function-local static and routes exceptions from guarded
 * commands and from notify to it. When none is installed, it writes a line to qWarning instead.
 */
#include "ui/shell/ExceptionBoundary.h"

#include "base/Errors.h"

#include <QDebug>
#include <QMutex>

namespace larime::ui {

namespace {
ExceptionHandler& handlerSlot() {
  static ExceptionHandler handler;
  return handler;
}
}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler handler) {
  // The swap leaves the previous handler in the argument, which is returned so it can be restored.
  std::swap(handlerSlot(), handler);
  return handler;
}

void handleException(const std::exception* e) noexcept {
  try {
    if (handlerSlot()) {
      handlerSlot()(e);
      return;
    }
    qWarning().noquote() << "Unhandled exception:" << (e ? exceptionClassName(*e) + ": " + exceptionMessage(*e) : QStringLiteral("unknown"));
  } catch (...) {
    // The handler never lets an exception escape.
  }
}

bool guarded(const std::function<void()>& command) noexcept {
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    handleException(&e);
  } catch (...) {
    handleException(nullptr);
  }
  return false;
}

}  // namespace larime::ui
