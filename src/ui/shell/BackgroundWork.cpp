#include "ui/shell/BackgroundWork.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <memory>

namespace larime::ui {

void runInBackground(const std::function<void()>& work, bool userInput) {
  std::exception_ptr failure;
  std::unique_ptr<QThread> worker(QThread::create([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  // Queued: the worker finishes in its own thread; a finish before exec() still ends the loop.
  QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  const auto events = userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
  loop.exec(events);
  // The loop also ends when the application is leaving (a termination): the worker may still be
  // waiting for this thread (callOnGuiThread), so events keep flowing until it is done.
  while (!worker->wait(QDeadlineTimer(20))) QCoreApplication::processEvents(events);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace larime::ui
