#include "base/WorkerPool.h"

#include <QThread>
#include <QThreadPool>

namespace larime {

QThreadPool* workerPool() {
  static QThreadPool* pool = [] {
    // Never destroyed: tasks still running at exit must not find their pool gone.
    auto* made = new QThreadPool;
    made->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
    made->setObjectName(QStringLiteral("larime-workers"));
    return made;
  }();
  return pool;
}

}  // namespace larime
