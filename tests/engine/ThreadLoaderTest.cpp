/*
 * Checks TThreadLoader through its public calls. It accepts work only after setActive(true), and
 * each work runs exactly once whether a worker thread or a Complete call runs it. An exception
 * thrown by a work comes back as a false result from Complete. EndLoad finishes whatever is still
 * queued, and with zero workers it runs all of it on the calling thread.
 */
#include "engine/render/ThreadLoader.h"

#include <gtest/gtest.h>

#include <QThread>

#include <atomic>
#include <stdexcept>

using namespace larime::engine;

TEST(ThreadLoader, EveryWorkRunsExactlyOnceWhoeverRunsIt) {
  TThreadLoader loader(2);
  EXPECT_EQ(loader.AddWork([] {}), nullptr) << "inactive loaders take no work";
  loader.setActive(true);
  constexpr int kWorks = 40;
  // Atomic because worker threads and the test thread may each increment a counter; a count of 1
  // proves no work ran twice.
  std::atomic<int> runs[kWorks] = {};
  std::vector<std::shared_ptr<TThreadLoaderWork>> works;
  for (int i = 0; i < kWorks; ++i)
    works.push_back(loader.AddWork([&runs, i] {
      QThread::usleep(200);
      runs[i]++;
    }));
  // The painting thread reaches the layers in order while the workers decode ahead.
  for (int i = 0; i < kWorks; i += 2) EXPECT_TRUE(loader.Complete(works[i]));
  loader.EndLoad();
  for (int i = 0; i < kWorks; ++i) {
    EXPECT_EQ(runs[i].load(), 1) << i;
    EXPECT_TRUE(works[i]->Finished());
  }
}

TEST(ThreadLoader, AFailedWorkIsReportedNotThrown) {
  TThreadLoader loader(1);
  loader.setActive(true);
  auto work = loader.AddWork([] { throw std::runtime_error("broken photo"); });
  // The throwing work still ends up Finished, so a caller waiting on it does not hang; only the
  // bool carries the failure.
  EXPECT_FALSE(loader.Complete(work));
  EXPECT_TRUE(work->Finished());
  loader.EndLoad();
}

TEST(ThreadLoader, EndLoadWithoutWorkersRunsEverythingItself) {
  // With no worker threads nothing runs in the background, so all three increments must come from
  // EndLoad itself.
  TThreadLoader loader(0);
  loader.setActive(true);
  int ran = 0;
  for (int i = 0; i < 3; ++i) loader.AddWork([&ran] { ++ran; });
  loader.EndLoad();
  EXPECT_EQ(ran, 3);
}
