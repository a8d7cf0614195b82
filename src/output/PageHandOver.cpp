/*
 * Implements a one-slot hand-over guarded by one mutex, where every change wakes all waiters. The
 * painter blocks while the slot is full. The writer blocks while it is empty, until the painter
 * closes the hand-over.
 */
#include "output/PageHandOver.h"

namespace larime {

bool PageHandOver::waitUntilFree() {
  QMutexLocker lock(&mutex_);
  while (slot_ && !stopped_) changed_.wait(&mutex_);
  return !stopped_;
}

void PageHandOver::put(std::shared_ptr<PageStream> page) {
  QMutexLocker lock(&mutex_);
  while (slot_ && !stopped_) changed_.wait(&mutex_);
  // After stop the page is dropped rather than stored.
  if (stopped_) return;
  slot_ = std::move(page);
  changed_.wakeAll();
}

void PageHandOver::close() {
  QMutexLocker lock(&mutex_);
  closed_ = true;
  changed_.wakeAll();
}

std::shared_ptr<PageStream> PageHandOver::take() {
  QMutexLocker lock(&mutex_);
  while (!slot_ && !closed_) changed_.wait(&mutex_);
  std::shared_ptr<PageStream> page = std::move(slot_);
  slot_.reset();
  changed_.wakeAll();
  return page;
}

void PageHandOver::stop() {
  QMutexLocker lock(&mutex_);
  stopped_ = true;
  // Clearing the slot releases a page the writer will no longer take.
  slot_.reset();
  changed_.wakeAll();
}

}  // namespace larime
