#pragma once
// Exception boundaries. Worker threads catch at their entry: an exception must never cross a
// thread's top frame (that would end the program). What they catch goes to the developer log and
// the trace log; the GUI learns of the failure through the worker's own result.
#include "base/Errors.h"
#include "base/TraceLog.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace larime {

template <class Work>
bool catchAtWorkerEntry(const char* where, Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
    return true;
  } catch (const std::exception& e) {
    const QString text = QStringLiteral("%1: %2: %3").arg(QString::fromLatin1(where), exceptionClassName(e), exceptionMessage(e));
    qWarning().noquote() << text;
    traceLog(text);
  } catch (...) {
    qWarning() << where << ": unknown exception";
    traceLog(QString::fromLatin1(where) + ": unknown exception");
  }
  return false;
}

}  // namespace larime
