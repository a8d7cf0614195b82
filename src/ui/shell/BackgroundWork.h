#pragma once
// Long work off the user-interface thread while that thread keeps its windows painted and its
// timers running, and the way back for the parts of the work that must run on it (painting a
// page of the project, updating the progress window).
#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace larime::ui {

// Runs work on a worker thread and returns when it is done; meanwhile this thread handles every
// event except user input (the caller shows a progress window). What work throws is rethrown here.
// With userInput, input is handled too, so that the progress window's cancel button can be
// pressed; the caller has disabled the windows whose commands must not run meanwhile.
void runInBackground(const std::function<void()>& work, bool userInput = false);

// Runs f on the user-interface thread and returns its result. Called from a worker of
// runInBackground, it waits until that thread has run it; exceptions f throws are rethrown in the
// calling thread.
template <class F>
auto callOnGuiThread(F f) -> std::invoke_result_t<F> {
  using Result = std::invoke_result_t<F>;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) return f();
  std::exception_ptr failure;
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(
        app,
        [&] {
          try {
            f();
          } catch (...) {
            failure = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<Result> result;
    QMetaObject::invokeMethod(
        app,
        [&] {
          try {
            result.emplace(f());
          } catch (...) {
            failure = std::current_exception();
          }
        },
        Qt::BlockingQueuedConnection);
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
  }
}

}  // namespace larime::ui
