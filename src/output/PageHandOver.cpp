#include "output/PageHandOver.h"

namespace larime {

bool PageHandOver::waitUntilFree() {
  QMutexLocker lock(&mutex_);
  while (slot_ && !stopped_) changed_.wait(&mutex_);
  return !stopped_;
}

void PageHandOver::put(QImage page) {
  QMutexLocker lock(&mutex_);
  while (slot_ && !stopped_) changed_.wait(&mutex_);
  if (stopped_) return;
  slot_ = std::move(page);
  changed_.wakeAll();
}

void PageHandOver::close() {
  QMutexLocker lock(&mutex_);
  closed_ = true;
  changed_.wakeAll();
}

QImage PageHandOver::take() {
  QMutexLocker lock(&mutex_);
  while (!slot_ && !closed_) changed_.wait(&mutex_);
  if (!slot_) return QImage();
  QImage page = std::move(*slot_);
  slot_.reset();
  changed_.wakeAll();
  return page;
}

void PageHandOver::stop() {
  QMutexLocker lock(&mutex_);
  stopped_ = true;
  slot_.reset();
  changed_.wakeAll();
}

}  // namespace larime
