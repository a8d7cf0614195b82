#pragma once
// Keeps a recovery copy of the open project while it has unsaved changes. Every few minutes the
// tag tree is taken on this (the document's) thread, which is cheap, and packed and written on a
// worker, so editing goes on undisturbed; the project's modified state, path and lock are never
// touched. A termination writes the copy at once; a clean close removes it.
#include "persistence/RecoveryStore.h"

#include <QFuture>
#include <QObject>

#include <functional>

class QTimer;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class ProjectRecovery : public QObject {
  Q_OBJECT
 public:
  // CanSnapshot: the document is whole right now (not half-way through a load or a clear).
  ProjectRecovery(TGR32_CoreProject& Project, std::function<bool()> CanSnapshot, QString Folder = {},
                  QObject* Parent = nullptr);
  ~ProjectRecovery() override;

  // Minutes between copies; 0 or less switches the timer off.
  void SetIntervalMinutes(int Minutes);
  int IntervalMs() const;

  // The timer's step: an unsaved project is snapshotted and written in the background (unless a
  // write is still running); a saved one has its copy removed.
  void Tick();
  // Writes the copy now, on this thread, after any background write ended. True when the copy on
  // disk matches the project (or the project has nothing unsaved and its copy is gone).
  bool WriteNow();
  // A clean close: the copy goes.
  void Discard();
  // Waits for a background write to end.
  void WaitIdle();

  persistence::RecoverySlot& Slot() { return FSlot; }
  // The copy the process writes when it is about to end on a fatal error (std::terminate).
  static ProjectRecovery* Current();

 Q_SIGNALS:
  // A background or immediate write ended.
  void Written(bool Ok, const QString& Error);

 private:
  bool unsaved() const;
  persistence::RecoveryInfo info() const;

  TGR32_CoreProject& FProject;
  std::function<bool()> FCanSnapshot;
  persistence::RecoverySlot FSlot;
  QTimer* FTimer = nullptr;
  QFuture<void> FPending;
};

// On a fatal error (std::terminate: an exception nothing caught, a broken invariant) the current
// recovery copy is written before the program ends, when that happens on the document's thread.
// Crashes by signal (SIGSEGV and the like) are not handled: nothing may safely run then, and the
// last periodic copy stays for the next start.
void writeRecoveryOnFatalError();

}  // namespace larime::ui
