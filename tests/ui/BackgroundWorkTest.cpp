// Work off the user-interface thread: that thread keeps handling events meanwhile, calls back to
// it run there, and failures come back to the caller.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "ui/shell/BackgroundWork.h"

using namespace larime::ui;

TEST(BackgroundWork, TheWindowThreadKeepsHandlingEventsWhileTheWorkRuns) {
  std::atomic<int> ticks{0};
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(1);
  bool workSawTicks = false;
  runInBackground([&] {
    // Waits for the other thread's timer; a frozen window thread would never let it tick.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ticks < 3 && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    workSawTicks = ticks >= 3;
  });
  EXPECT_TRUE(workSawTicks);
}

TEST(BackgroundWork, CallsBackRunOnTheWindowThreadAndFailuresReachTheCaller) {
  QThread* windowThread = QCoreApplication::instance()->thread();
  QThread* ranOn = nullptr;
  int answer = 0;
  runInBackground([&] {
    EXPECT_NE(QThread::currentThread(), windowThread);
    answer = callOnGuiThread([&] {
      ranOn = QThread::currentThread();
      return 42;
    });
  });
  EXPECT_EQ(ranOn, windowThread);
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(callOnGuiThread([] { return 7; }), 7) << "on the window thread itself it simply runs";

  // A failure in the call back travels through the worker to the one who started the work.
  EXPECT_THROW(runInBackground([] { callOnGuiThread([] { throw std::runtime_error("paint failed"); }); }),
               std::runtime_error);
  EXPECT_THROW(runInBackground([] { throw std::logic_error("write failed"); }), std::logic_error);
}
