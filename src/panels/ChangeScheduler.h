#pragma once
// When a panel's control changes reach the document. A control posts the work that writes its
// current value; the scheduler keeps one pending work per control (the latest replaces the earlier
// one, the control keeps its place in line) and runs it by its policy:
// - Immediate: at once (font buttons, a released trackbar).
// - Debounced: everything pending, in order, once the controls were quiet for the interval (the
//   shape parameters, the page properties, the background filter pair, typed text).
// - Queued: one control per interval, so a slow rebuild of a big photo never stacks up (the
//   photo properties).
// FlushAll runs whatever is pending at once; dialogs call it on OK so that the last change is
// never lost.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "panels/PanelTimer.h"

namespace larime::panels {

enum class ApplyPolicy { Immediate, Debounced, Queued };

class ChangeScheduler {
 public:
  ChangeScheduler(ApplyPolicy Policy, int IntervalMs, std::unique_ptr<PanelTimer> Timer = MakeQtPanelTimer());
  ~ChangeScheduler();
  ChangeScheduler(const ChangeScheduler&) = delete;
  ChangeScheduler& operator=(const ChangeScheduler&) = delete;

  // Work writes the control's value to the document; it replaces the control's pending work.
  void Post(const QString& Control, std::function<void()> Work);
  // Runs every pending work now, in line order, then the idle hook (when anything ran).
  void FlushAll();
  // Forgets what is pending without running it.
  void Clear();

  bool Pending() const { return !FOrder.isEmpty(); }
  QStringList PendingControls() const { return FOrder; }
  ApplyPolicy Policy() const { return FPolicy; }
  int Interval() const { return FInterval; }

  // Called after each control's work ran (the photo panel writes the location back there).
  void SetOnApplied(std::function<void(const QString&)> Hook) { FOnApplied = std::move(Hook); }
  // Called once the line is empty after work ran (controls are refreshed from the document there).
  void SetOnIdle(std::function<void()> Hook) { FOnIdle = std::move(Hook); }

 private:
  void OnTimeout();
  // Takes the control out of line before its work runs, so a work that throws is not run again.
  void RunOne(const QString& Control);
  void Idle();

  ApplyPolicy FPolicy;
  int FInterval;
  std::unique_ptr<PanelTimer> FTimer;
  QStringList FOrder;
  std::map<QString, std::function<void()>> FWork;
  std::function<void(const QString&)> FOnApplied;
  std::function<void()> FOnIdle;
};

}  // namespace larime::panels
