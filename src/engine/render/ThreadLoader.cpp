/*
 * Runs queued jobs on worker threads that share one mutex guarding the work list and each work's
 * WorkInProgress flag. Whoever sets that flag under the lock owns the work: a worker, or a thread
 * in Complete, EndLoad or Withdraw. So a work runs at most once, and always with the lock
 * released. Results are published through atomics, and workFinished_ wakes every waiter after each
 * run.
 */
#include "engine/render/ThreadLoader.h"

#include "base/Guard.h"

#include <algorithm>

namespace larime::engine {

TThreadLoader::TThreadLoader(int workerCount) {
  // Each worker captures this, so the loader must outlive its threads; the destructor joins them
  // all.
  for (int i = 0; i < workerCount; ++i) workers_.emplace_back([this] { workerLoop(); });
}

TThreadLoader::~TThreadLoader() {
  {
    QMutexLocker lock(&CritSection);
    // Set under the lock, so a worker between checking terminating_ and waiting cannot miss the
    // wakeAll.
    terminating_ = true;
  }
  workAdded_.wakeAll();
  for (auto& w : workers_) w.join();
}

void TThreadLoader::setActive(bool active) { active_.store(active); }

std::shared_ptr<TThreadLoaderWork> TThreadLoader::AddWork(std::function<void()> job) {
  if (!active_.load()) return nullptr;
  auto work = std::make_shared<TThreadLoaderWork>(std::move(job));
  {
    QMutexLocker lock(&CritSection);
    Works.push_back(work);
  }
  workAdded_.wakeOne();
  return work;
}

bool TThreadLoader::AddDetachedWork(std::function<void()> job) {
  if (!active_.load()) return false;
  auto work = std::make_shared<TThreadLoaderWork>(std::move(job));
  work->Detached = true;
  {
    QMutexLocker lock(&CritSection);
    Works.push_back(std::move(work));
  }
  workAdded_.wakeOne();
  return true;
}

void TThreadLoader::run(TThreadLoaderWork& work) {
  const bool ok = catchAtWorkerEntry("TThreadLoader work", [&] { work.job_(); });
  // succeeded_ is stored before finished_ with release order; paired with the acquire loads, a
  // thread that sees Finished also sees Succeeded and what the job wrote.
  work.succeeded_.store(ok, std::memory_order_release);
  work.finished_.store(true, std::memory_order_release);
}

void TThreadLoader::workerLoop() {
  QMutexLocker lock(&CritSection);
  while (!terminating_) {
    std::shared_ptr<TThreadLoaderWork> next;
    // Works are taken in queue order; claimed ones stay listed until run, EndLoad or Withdraw, so
    // they are skipped here.
    for (const auto& w : Works) {
      if (!w->WorkInProgress) {
        next = w;
        break;
      }
    }
    if (!next) {
      workAdded_.wait(&CritSection);
      continue;
    }
    next->WorkInProgress = true;
    lock.unlock();
    run(*next);
    lock.relock();
    // Detached works are dropped once run; attached ones stay so that Complete and EndLoad can
    // still see them.
    if (next->Detached) std::erase(Works, next);
    workFinished_.wakeAll();
  }
}

bool TThreadLoader::Complete(const std::shared_ptr<TThreadLoaderWork>& work) {
  if (!work) return false;
  QMutexLocker lock(&CritSection);
  if (!work->WorkInProgress) {
    work->WorkInProgress = true;  // no worker took it: do it here
    lock.unlock();
    run(*work);
    lock.relock();
    workFinished_.wakeAll();
    return work->Succeeded();
  }
  while (!work->Finished()) workFinished_.wait(&CritSection);
  return work->Succeeded();
}

void TThreadLoader::EndLoad() {
  QMutexLocker lock(&CritSection);
  // Works nobody started are run here rather than waited for.
  for (;;) {
    std::shared_ptr<TThreadLoaderWork> unstarted;
    bool allFinished = true;
    for (const auto& w : Works) {
      if (w->Detached) continue;
      if (!w->WorkInProgress) {
        unstarted = w;
        break;
      }
      if (!w->Finished()) allFinished = false;
    }
    if (unstarted) {
      unstarted->WorkInProgress = true;
      lock.unlock();
      run(*unstarted);
      lock.relock();
      continue;
    }
    if (allFinished) break;
    workFinished_.wait(&CritSection);
  }
  std::erase_if(Works, [](const auto& w) { return !w->Detached; });
}

void TThreadLoader::Withdraw(const std::vector<std::shared_ptr<TThreadLoaderWork>>& works) {
  QMutexLocker lock(&CritSection);
  for (const auto& work : works) {
    if (!work || work->WorkInProgress) continue;
    work->WorkInProgress = true;  // no worker will take it now
    // Marked finished without running: succeeded_ stays false, so a later Complete on it returns
    // false without waiting.
    work->finished_.store(true, std::memory_order_release);
  }
  for (const auto& work : works)
    while (work && !work->Finished()) workFinished_.wait(&CritSection);
  std::erase_if(Works, [&](const auto& queued) { return std::find(works.begin(), works.end(), queued) != works.end(); });
}

TThreadLoader& TThreadLoader::instance() {
  // Active from the start: every output paint (export, print, thumbnails at output size) decodes
  // its photos on the workers while it composes the page; switching it off makes painting
  // threads decode for themselves, with the same pixels.
  static TThreadLoader& loader = [] () -> TThreadLoader& {
    static TThreadLoader process;
    process.setActive(true);
    return process;
  }();
  return loader;
}

}  // namespace larime::engine
