#include "ui/shell/BackgroundWork.h"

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
  loop.exec(userInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  worker->wait();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace larime::ui
