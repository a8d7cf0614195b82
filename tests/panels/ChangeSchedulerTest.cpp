/*
 * Checks the change scheduler under its three apply policies against a fake timer that the test
 * ticks by hand, so no real time passes. Each control keeps only its latest posted work, and
 * controls are applied in the order they were first posted. Queued applies one control per tick,
 * Debounced restarts the wait on each post and then applies everything, and Immediate runs work at
 * once. FlushAll, Clear, work that throws, and the idle and applied hooks are checked on the same
 * rig.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "panels/ChangeScheduler.h"
#include "support/FakePanelTimer.h"

using namespace larime;
using namespace larime::panels;
using larime::test::FakePanelTimer;

namespace {

// A scheduler over a fake timer, recording what was applied (control=value) and the idle calls.
struct Rig {
  explicit Rig(ApplyPolicy policy, int interval = 400) {
    auto t = std::make_unique<FakePanelTimer>();
    // The scheduler owns the timer once it is moved in; this raw pointer lets the test tick it and
    // stays valid as long as the scheduler lives.
    timer = t.get();
    scheduler = std::make_unique<ChangeScheduler>(policy, interval, std::move(t));
    scheduler->SetOnIdle([this] { log << QStringLiteral("idle"); });
  }
  void post(const QString& control, int value) {
    // Each entry records the value captured at post time, so the log shows which of several posts
    // to one control actually ran.
    scheduler->Post(control, [this, control, value] { log << control + QLatin1Char('=') + QString::number(value); });
  }
  FakePanelTimer* timer;
  std::unique_ptr<ChangeScheduler> scheduler;
  QStringList log;
};

}  // namespace

TEST(ChangeScheduler, QueuedAppliesOneControlPerTickWithItsLatestValueInFirstPostedOrder) {
  Rig rig(ApplyPolicy::Queued);
  for (int v = 1; v <= 10; ++v) rig.post("alpha", v);
  rig.post("shadow", 5);
  rig.post("alpha", 11);
  EXPECT_TRUE(rig.log.isEmpty());
  EXPECT_EQ(rig.timer->lastInterval, 400);
  // alpha was posted first, so the first tick takes it, with 11 rather than any of 1 to 10.
  rig.timer->Elapse();
  EXPECT_EQ(rig.log, QStringList({"alpha=11"}));
  EXPECT_TRUE(rig.timer->active);  // more is waiting
  rig.timer->Elapse();
  EXPECT_EQ(rig.log, QStringList({"alpha=11", "shadow=5", "idle"}));
  EXPECT_FALSE(rig.timer->active);
  EXPECT_FALSE(rig.scheduler->Pending());
}

TEST(ChangeScheduler, DebouncedWaitsForQuietThenAppliesEverythingOnce) {
  Rig rig(ApplyPolicy::Debounced, 500);
  rig.post("radius", 1);
  rig.post("beams", 7);
  rig.post("radius", 3);
  EXPECT_EQ(rig.timer->starts, 3);  // each change restarts the wait
  rig.timer->Elapse();
  EXPECT_EQ(rig.log, QStringList({"radius=3", "beams=7", "idle"}));
}

TEST(ChangeScheduler, ImmediateAppliesAtOnce) {
  Rig rig(ApplyPolicy::Immediate);
  rig.post("bold", 1);
  EXPECT_EQ(rig.log, QStringList({"bold=1", "idle"}));
  EXPECT_FALSE(rig.timer->active);
}

// OK must never lose a change, whatever the policy and however little time passed.
TEST(ChangeScheduler, FlushAllAppliesEverythingPendingForEveryPolicy) {
  for (ApplyPolicy policy : {ApplyPolicy::Queued, ApplyPolicy::Debounced, ApplyPolicy::Immediate}) {
    Rig rig(policy);
    rig.post("a", 1);
    rig.post("b", 2);
    rig.post("a", 3);
    rig.scheduler->FlushAll();
    EXPECT_TRUE(rig.log.contains("a=3")) << int(policy);
    EXPECT_TRUE(rig.log.contains("b=2")) << int(policy);
    // Immediate ran a=1 when it was posted, so only the other policies must have dropped it in
    // favour of a=3.
    EXPECT_FALSE(rig.log.contains("a=1") && policy != ApplyPolicy::Immediate) << int(policy);
    EXPECT_FALSE(rig.scheduler->Pending());
    EXPECT_FALSE(rig.timer->active);
    const qsizetype before = rig.log.size();
    rig.scheduler->FlushAll();  // nothing left: nothing runs, no second idle
    rig.timer->Elapse();
    EXPECT_EQ(rig.log.size(), before);
  }
}

TEST(ChangeScheduler, WorkThatThrowsIsNotRunAgainAndTheRestStaysPending) {
  Rig rig(ApplyPolicy::Queued);
  int runs = 0;
  rig.scheduler->Post("bad", [&] {
    ++runs;
    throw std::runtime_error("broken");
  });
  rig.post("good", 1);
  // The exception leaves Elapse, yet the failing control is already off the pending list, so the
  // flush below runs only good.
  EXPECT_THROW(rig.timer->Elapse(), std::runtime_error);
  EXPECT_EQ(rig.scheduler->PendingControls(), QStringList({"good"}));
  rig.scheduler->FlushAll();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(rig.log, QStringList({"good=1", "idle"}));
}

TEST(ChangeScheduler, ClearDropsPendingWork) {
  Rig rig(ApplyPolicy::Debounced);
  rig.post("a", 1);
  rig.scheduler->Clear();
  rig.timer->Elapse();
  rig.scheduler->FlushAll();
  EXPECT_TRUE(rig.log.isEmpty());
}

TEST(ChangeScheduler, AppliedHookFollowsEachControl) {
  Rig rig(ApplyPolicy::Queued);
  QStringList applied;
  rig.scheduler->SetOnApplied([&](const QString& c) { applied << c; });
  rig.post("left", 1);
  rig.post("top", 2);
  rig.scheduler->FlushAll();
  EXPECT_EQ(applied, QStringList({"left", "top"}));
}
