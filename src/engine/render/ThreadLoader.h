#pragma once
// The background loader: two workers that decode photos ahead of an output paint. The painting
// thread queues one work per photo layer, goes on painting in order, and for each layer either
// takes the worker's result or, when the worker has not started it yet, claims the work and does it
// itself, so no layer is ever built twice and no one waits on a work nobody runs.
#include <QMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace larime::engine {

class TThreadLoaderWork {
 public:
  explicit TThreadLoaderWork(std::function<void()> job) : job_(std::move(job)) {}

  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  // Whether the job ran to the end without an exception.
  bool Succeeded() const { return succeeded_.load(std::memory_order_acquire); }

 private:
  friend class TThreadLoader;
  std::function<void()> job_;
  bool WorkInProgress = false;  // guarded by the loader's lock
  bool Detached = false;        // nobody completes it: forgotten once run, outside EndLoad
  std::atomic<bool> finished_{false};
  std::atomic<bool> succeeded_{false};
};

class TThreadLoader {
 public:
  explicit TThreadLoader(int workerCount = 2);
  ~TThreadLoader();
  TThreadLoader(const TThreadLoader&) = delete;
  TThreadLoader& operator=(const TThreadLoader&) = delete;

  // Works are accepted only while active; inactive, painting threads decode for themselves. A new
  // loader is inactive; the process-wide one starts active.
  void setActive(bool active);
  bool Active() const { return active_.load(); }

  // Queues a job; null when the loader is not active.
  std::shared_ptr<TThreadLoaderWork> AddWork(std::function<void()> job);
  // Called by the painting thread when it reaches the work's layer: runs the job here when no worker
  // has taken it, else waits for the worker. Returns whether the job succeeded.
  bool Complete(const std::shared_ptr<TThreadLoaderWork>& work);
  // Queues a job nobody waits for (the view's content, handed back by the job itself): run by a
  // worker, forgotten when done, neither run nor waited for by EndLoad. False when not active.
  bool AddDetachedWork(std::function<void()> job);
  // Waits until every queued work has finished and forgets them (detached ones excepted).
  void EndLoad();
  // A paint that was called off takes its works back: those no worker has started are dropped
  // unrun (as failed), those running are waited for; other painters' works are left alone.
  void Withdraw(const std::vector<std::shared_ptr<TThreadLoaderWork>>& works);

  int WorkerCount() const { return int(workers_.size()); }

  static TThreadLoader& instance();

 private:
  void workerLoop();
  static void run(TThreadLoaderWork& work);

  QMutex CritSection;
  QWaitCondition workAdded_;
  QWaitCondition workFinished_;
  std::vector<std::shared_ptr<TThreadLoaderWork>> Works;
  std::vector<std::thread> workers_;
  std::atomic<bool> active_{false};
  bool terminating_ = false;
};

}  // namespace larime::engine
