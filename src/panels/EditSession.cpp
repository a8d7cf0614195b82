/*
 * Wraps one history change: the constructor switches recording on when needed and begins a change,
 * Finish ends it once, kept or rolled back, and the destructor rolls back an unfinished session.
 * When recording was switched on here, a kept note is taken out and applied, then recording is
 * switched off again. Work queued with AfterRollback runs only when the change is not kept.
 */
#include "panels/EditSession.h"

#include <QtGlobal>

#include "engine/History.h"

namespace larime::panels {

PanelEditSession::PanelEditSession(TGR32_History* History) : FHistory(History) {
  if (!FHistory) return;
  if (!FHistory->Enable()) {
    FHistory->SetEnable(true);
    FSwitchedOn = true;
  }
  FOpen = FHistory->BeginChange(nullptr);
}

PanelEditSession::~PanelEditSession() {
  // Finish may throw and a destructor must not, so failures are only logged.
  try {
    Finish(false);
  } catch (const std::exception& e) {
    qWarning("Rolling back a panel's changes failed: %s", e.what());
  } catch (...) {
    qWarning("Rolling back a panel's changes failed");
  }
}

void PanelEditSession::AfterRollback(std::function<void()> Work) { FAfterRollback.push_back(std::move(Work)); }

bool PanelEditSession::Finish(bool Keep) {
  if (FFinished) return false;
  FFinished = true;
  if (!FOpen) {
    if (FSwitchedOn) FHistory->SetEnable(false);
    FSwitchedOn = false;
    if (!Keep) RunAfterRollback();
    return false;
  }
  FOpen = false;
  const int before = FHistory->NoteCount();
  const int indexBefore = FHistory->Index();
  FHistory->EndChange(Keep);
  // Depth trimming may keep the count; the index moving to the end is what says a note arrived.
  bool stored = Keep && (FHistory->NoteCount() != before || FHistory->Index() != indexBefore);
  if (FSwitchedOn) {
    // The user has undo switched off: the changes stay, but as no undo step.
    if (stored) {
      // The last note is the one just stored; removing and applying it keeps the changes without
      // an undo step.
      auto note = FHistory->Remove(FHistory->Note(FHistory->NoteCount() - 1));
      if (note) note->NoteApply();
      stored = false;
    }
    FHistory->SetEnable(false);
    FSwitchedOn = false;
  }
  if (!Keep) RunAfterRollback();
  return stored;
}

void PanelEditSession::RunAfterRollback() {
  // Taken out first, so work queued while these run is not run in this loop.
  auto work = std::move(FAfterRollback);
  FAfterRollback.clear();
  for (auto& w : work) w();
}

bool ClosePanelSession(std::unique_ptr<PanelEditSession>& Session, bool Keep, const std::function<void()>& Flush) {
  try {
    if (Flush) Flush();
  } catch (...) {
    Session.reset();  // rolled back
    throw;
  }
  const bool stored = Session && Session->Finish(Keep);
  Session.reset();
  return stored;
}

}  // namespace larime::panels
