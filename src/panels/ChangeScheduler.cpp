/*
 * Keeps the latest work per control in FWork and the order of first posts in FOrder; Post adds to
 * both, while RunOne and Clear take from both. Immediate flushes on every Post, Debounced restarts
 * the timer on each Post and flushes on timeout, and Queued runs one control per timeout,
 * restarting the timer while any remain.
 */
#include "panels/ChangeScheduler.h"

namespace larime::panels {

ChangeScheduler::ChangeScheduler(ApplyPolicy Policy, int IntervalMs, std::unique_ptr<PanelTimer> Timer)
    : FPolicy(Policy), FInterval(IntervalMs), FTimer(std::move(Timer)) {
  FTimer->SetOnTimeout([this] { OnTimeout(); });
}

ChangeScheduler::~ChangeScheduler() {
  FTimer->Stop();
  FTimer->SetOnTimeout({});
}

void ChangeScheduler::Post(const QString& Control, std::function<void()> Work) {
  if (!FWork.count(Control)) FOrder.append(Control);
  FWork[Control] = std::move(Work);
  if (FPolicy == ApplyPolicy::Immediate) {
    FlushAll();
    return;
  }
  FTimer->Start(FInterval);
}

void ChangeScheduler::FlushAll() {
  FTimer->Stop();
  // An empty line runs no idle hook, so controls are refreshed only after some work ran.
  if (FOrder.isEmpty()) return;
  while (!FOrder.isEmpty()) RunOne(FOrder.first());
  Idle();
}

void ChangeScheduler::Clear() {
  FTimer->Stop();
  FOrder.clear();
  FWork.clear();
}

void ChangeScheduler::OnTimeout() {
  if (FOrder.isEmpty()) return;
  if (FPolicy != ApplyPolicy::Queued) {
    FlushAll();
    return;
  }
  RunOne(FOrder.first());
  if (!FOrder.isEmpty())
    FTimer->Start(FInterval);
  else
    Idle();
}

void ChangeScheduler::RunOne(const QString& Control) {
  FOrder.removeOne(Control);
  auto node = FWork.extract(Control);
  if (node.empty()) return;
  if (node.mapped()) node.mapped()();
  if (FOnApplied) FOnApplied(Control);
}

void ChangeScheduler::Idle() {
  if (FOnIdle) FOnIdle();
}

}  // namespace larime::panels
