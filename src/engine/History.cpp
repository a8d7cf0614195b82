/*
 * Records undoable edits as notes of named old and new values plus the targets that took part.
 * BeginChange and EndChange nest through a reference count around one active note; the outermost
 * EndChange either appends it to FNotes or replays it as undo and frees it. FIndex splits FNotes
 * into applied notes before it and undone ones after it. Undo, Redo, depth trimming and redo
 * truncation reach targets through FireEvents, which switches recording off and records the firing
 * note, so a target released by its handler is removed from every note. TGR32_HistoryChange and
 * TGR32_HistorySuspend are scope guards over these calls.
 */
#include "engine/History.h"

#include "base/Numbers.h"
#include "engine/ZebException.h"

#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <exception>

namespace larime {

// ---------------------------------------------------------------------------------------------
// Note

TGR32_HistoryNote::TGR32_HistoryNote(TGR32_History* History) : FHistory(History) {
  if (!History) throw EGR32_ZebException(QStringLiteral("Bad constructor from \"TGR32_HistoryNote.Create\""));
}

TGR32_HistoryNote::~TGR32_HistoryNote() {
  // Targets still held by the note receive hnmDestroy as it is freed.
  FMode = hnmDestroy;
  FireEvents();
}

void TGR32_HistoryNote::SetValue(const QString& Name, THistoryValue NewValue, THistoryValue OldValue) {
  if (!FHistory->FEnable) return;
  auto it = FValues.find(Name);
  // The first write of a name keeps both values; later writes update only redo. For example,
  // setting x from 1 to 2 and then from 2 to 3 gives undo 1 and redo 3.
  if (it == FValues.end())
    FValues.insert(Name, Values{std::move(NewValue), std::move(OldValue)});
  else
    it->redo = std::move(NewValue);
}

bool TGR32_HistoryNote::GetValue(const QString& Name, THistoryValue& Value) const {
  const auto it = FValues.constFind(Name);
  if (it == FValues.cend()) return false;
  // Any other mode reads as qint32 0, and the name still counts as found.
  if (FMode == hnmUndo)
    Value = it->undo;
  else if (FMode == hnmRedo)
    Value = it->redo;
  else
    Value = qint32(0);
  return true;
}

bool TGR32_HistoryNote::GetValue(const QString& Name, THistoryValue& RedoValue, THistoryValue& UndoValue) const {
  const auto it = FValues.constFind(Name);
  if (it == FValues.cend()) return false;
  RedoValue = it->redo;
  UndoValue = it->undo;
  return true;
}

void TGR32_HistoryNote::AddTarget(TGR32_HistoryTarget* Target) {
  // Duplicates are ignored; the index records the target's slot for RemoveTarget.
  if (!Target || !FHistory->FEnable || FTargetIndex.contains(Target)) return;
  FTargetIndex.insert(Target, int(FTargetList.size()));
  FTargetList.push_back({Target});
}

void TGR32_HistoryNote::RemoveTarget(TGR32_HistoryTarget* Target) {
  const auto it = FTargetIndex.find(Target);
  if (it == FTargetIndex.end()) return;
  // The slot is nulled instead of erased, so the slots stored for the other targets stay valid
  // even while FireEvents is looping over the list.
  FTargetList[size_t(*it)].object = nullptr;
  FTargetIndex.erase(it);
}

void TGR32_HistoryNote::NoteUndo() {
  FMode = hnmUndo;
  FireEvents();
}

void TGR32_HistoryNote::NoteRedo() {
  FMode = hnmRedo;
  FireEvents();
}

void TGR32_HistoryNote::NoteApply() {
  FMode = hnmApply;
  FireEvents();
}

void TGR32_HistoryNote::NoteAbout() {
  FMode = hnmAbout;
  FireEvents();
}

void TGR32_HistoryNote::FireEvents() {
  // Nothing a handler does (setters included) is recorded.
  const bool wasOn = FHistory->FEnable;
  FHistory->FEnable = false;
  TGR32_HistoryNote* const outerNote = FHistory->FFiringNote;
  FHistory->FFiringNote = this;
  // AddTarget refuses targets while FEnable is off, so the list cannot grow during the loop.
  const int count = int(FTargetList.size());
  try {
    // Undo and the freeing modes visit targets newest first, redo in the order they took part.
    for (int i = count - 1; i >= 0; --i) {
      // With count 3, undo and the freeing modes visit slots 2, 1, 0, and redo visits 0, 1, 2.
      const size_t pos = size_t(FMode == hnmRedo ? count - 1 - i : i);
      TGR32_HistoryTarget* target = FTargetList[pos].object;
      if (!target) continue;
      // True hands the target back: its slot and index entry go, every other note forgets it
      // through ForgetTarget, and then ReleaseFromHistory is called.
      if (target->HistoryEvent(*this, FMode)) {
        FTargetList[pos].object = nullptr;
        FTargetIndex.remove(target);
        FHistory->ForgetTarget(target);
        target->ReleaseFromHistory();
      }
    }
  } catch (const std::exception& e) {
    // A failing handler ends this replay only; the document stays usable.
    qWarning("History replay stopped: %s", e.what());
  } catch (...) {
    qWarning("History replay stopped by an unknown exception");
  }
  // Restored after an exception too, so a replay nested inside another sees the outer note again.
  FHistory->FFiringNote = outerNote;
  FHistory->FEnable = wasOn;
}

// ---------------------------------------------------------------------------------------------
// History

TGR32_History::TGR32_History() = default;

TGR32_History::~TGR32_History() {
  // With recording off, any change a hnmDestroy handler tries to open is refused by BeginChange.
  FEnable = false;
  FActiveNote.reset();
  for (auto& note : FNotes) note.reset();
  FNotes.clear();
}

bool TGR32_History::BeginChange(TGR32_HistoryTarget* Target) {
  if (!FEnable) return false;
  if (FActiveNote) {
    // A nested begin joins the open note; only the outermost EndChange closes it.
    ++FActiveRef;
  } else {
    FActiveNote = std::make_unique<TGR32_HistoryNote>(this);
    FActiveRef = 1;
  }
  FActiveNote->AddTarget(Target);
  return true;
}

void TGR32_History::EndChange(bool Valid) {
  if (FActiveRef <= 0 || !FActiveNote) return;
  if (--FActiveRef != 0) return;
  std::unique_ptr<TGR32_HistoryNote> note = std::move(FActiveNote);
  // A note is stored only if it was not aborted and has at least one target and one value;
  // otherwise it is undone and dropped.
  const bool store = Valid && !note->FAborted && note->TargetCount() > 0 && note->ValueCount() > 0;
  if (store) {
    Add(std::move(note));
  } else {
    // Roll back, and free what the change created: nothing can ever bring it back.
    note->NoteUndo();
    note->NoteAbout();
    note.reset();
  }
  DoOnRebuild();
}

void TGR32_History::AbortChange() {
  // The flag is only read by the outermost EndChange.
  if (FActiveNote) FActiveNote->FAborted = true;
}

QString TGR32_History::GenName() {
  // A process-wide counter, so the names stay distinct across histories; the first is "1".
  static std::atomic<quint64> counter{0};
  return QString::number(++counter);
}

void TGR32_History::Undo() {
  if (FActiveNote) throw EGR32_ZebException(QStringLiteral("Undo while a change is being recorded"));
  if (FIndex <= 0) return;
  // FIndex counts applied notes, so the note to undo sits at FIndex - 1 and the one to redo at
  // FIndex.
  --FIndex;
  FNotes[size_t(FIndex)]->NoteUndo();
  // The document now differs from what was saved.
  DoOnRebuild();
}

void TGR32_History::Redo() {
  if (FActiveNote) throw EGR32_ZebException(QStringLiteral("Redo while a change is being recorded"));
  if (FIndex >= NoteCount()) return;
  FNotes[size_t(FIndex)]->NoteRedo();
  ++FIndex;
  DoOnRebuild();
}

void TGR32_History::Clear(TGR32_HistoryTarget* Target) {
  if (!Target) {
    // Notes are freed newest first, and each one fires hnmDestroy as it goes.
    while (!FNotes.empty()) {
      std::unique_ptr<TGR32_HistoryNote> note = std::move(FNotes.back());
      FNotes.pop_back();
      note.reset();
    }
    FIndex = 0;
    DoOnRebuild();
    return;
  }
  // With a target, it is removed from every note and the undone notes are dropped.
  ForgetTarget(Target);
  TruncateRedo();
}

void TGR32_History::ForgetTarget(TGR32_HistoryTarget* Target) {
  for (auto& note : FNotes)
    if (note) note->RemoveTarget(Target);
  if (FActiveNote) FActiveNote->RemoveTarget(Target);
  // An object freed by a handler of a note that is itself being dropped (its slot in FNotes is
  // already empty): the note must not call it afterwards.
  if (FFiringNote) FFiringNote->RemoveTarget(Target);
}

void TGR32_History::DoOnRebuild() {
  if (FRebuildEnable && FOnRebuild) FOnRebuild(*this);
}

void TGR32_History::Add(std::unique_ptr<TGR32_HistoryNote> Note) {
  if (!Note) return;
  // A new note discards the redo branch first.
  TruncateRedo();
  FNotes.push_back(std::move(Note));
  FIndex = NoteCount();
  // Depth trimming can drop the oldest notes, including the one just added when the depth is 0.
  TrimToDepth();
}

std::unique_ptr<TGR32_HistoryNote> TGR32_History::Remove(TGR32_HistoryNote* Note) {
  // The caller takes ownership; no events fire for the removed note.
  const auto it = std::find_if(FNotes.begin(), FNotes.end(), [Note](const auto& n) { return n.get() == Note; });
  if (it == FNotes.end()) return nullptr;
  const int position = int(it - FNotes.begin());
  std::unique_ptr<TGR32_HistoryNote> taken = std::move(*it);
  FNotes.erase(it);
  // Keeps FIndex on the same boundary between applied and undone notes.
  if (position < FIndex) --FIndex;
  TruncateRedo();
  TrimToDepth();
  return taken;
}

void TGR32_History::SetIndex(int Value) {
  // Each step fires the note's undo or redo.
  Value = std::clamp(Value, 0, NoteCount());
  while (FIndex > Value) Undo();
  while (FIndex < Value) Redo();
  // After moving back, the notes now undone are discarded and can no longer be redone.
  TruncateRedo();
}

void TGR32_History::SetDepth(int Value) {
  // A negative depth counts as 0, which trims every note.
  FDepth = std::max(Value, 0);
  TrimToDepth();
}

void TGR32_History::TruncateRedo() {
  if (FIndex == NoteCount()) return;
  while (FIndex < NoteCount()) {
    std::unique_ptr<TGR32_HistoryNote> note = std::move(FNotes.back());
    FNotes.pop_back();
    // Undone notes get hnmAbout before they are freed.
    note->NoteAbout();
    note.reset();
  }
  FIndex = NoteCount();
  DoOnRebuild();
}

void TGR32_History::TrimToDepth() {
  bool changed = false;
  // Applied notes leave from the old end: their changes become permanent.
  while (NoteCount() > FDepth && FIndex > 0) {
    std::unique_ptr<TGR32_HistoryNote> note = std::move(FNotes.front());
    FNotes.erase(FNotes.begin());
    --FIndex;
    note->NoteApply();
    note.reset();
    changed = true;
  }
  // Only undone notes are left beyond the depth: they can never be redone.
  while (NoteCount() > FDepth) {
    std::unique_ptr<TGR32_HistoryNote> note = std::move(FNotes.back());
    FNotes.pop_back();
    note->NoteAbout();
    note.reset();
    changed = true;
  }
  if (changed) DoOnRebuild();
}

int TGR32_History::DepthFromStoredText(const QString& Text) {
  std::int64_t value = 0;
  if (!tryTextToInteger(Text, &value)) return kDefaultDepth;
  // Text that does not parse gives the default; anything else is clamped to 3..kDefaultDepth, so
  // "1" gives 3.
  return int(std::clamp<std::int64_t>(value, 3, kDefaultDepth));
}

bool TGR32_History::EnableFromStoredText(const QString& Text) {
  std::int64_t value = 0;
  // Any nonzero integer enables recording; text that does not parse disables it.
  return tryTextToInteger(Text, &value) && value != 0;
}

// ---------------------------------------------------------------------------------------------
// Scopes

TGR32_HistoryChange::TGR32_HistoryChange(TGR32_History* History, TGR32_HistoryTarget* Target)
    : FHistory(History), FExceptions(std::uncaught_exceptions()) {
  // No history, or a history with recording off, leaves the guard closed, and its destructor does
  // nothing.
  FOpened = FHistory && FHistory->BeginChange(Target);
}

TGR32_HistoryChange::~TGR32_HistoryChange() {
  if (!FOpened) return;
  // Compared with the count taken at construction, so a guard made during an earlier unwind only
  // reacts to a new exception.
  const bool unwinding = std::uncaught_exceptions() > FExceptions;
  try {
    if (unwinding) FHistory->AbortChange();
    // While unwinding, the note is marked aborted and closed as invalid, so EndChange undoes it.
    FHistory->EndChange(FValid && !unwinding);
  } catch (const std::exception& e) {
    // Closing runs in a destructor: it must not throw, least of all while unwinding.
    qWarning("Closing a history change failed: %s", e.what());
  } catch (...) {
    qWarning("Closing a history change failed");
  }
}

TGR32_HistoryNote* TGR32_HistoryChange::Note() const { return FOpened ? FHistory->ActiveNote() : nullptr; }

TGR32_HistorySuspend::TGR32_HistorySuspend(TGR32_History* History)
    : FHistory(History), FWasOn(History && History->Enable()) {
  // Remembers the previous state, so only the suspend that switched recording off turns it back
  // on.
  if (FHistory) FHistory->SetEnable(false);
}

TGR32_HistorySuspend::~TGR32_HistorySuspend() {
  // Nested suspends leave recording off until the outermost one ends.
  if (FHistory && FWasOn) FHistory->SetEnable(true);
}

}  // namespace larime
