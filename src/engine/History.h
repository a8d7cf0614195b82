#pragma once
// Undo/redo history. Objects record the old and new value of each changed property under their
// history name and the property suffix; undo and redo hand the note back to every object that took
// part, which writes the values into its own fields. Created and deleted objects are never freed at
// once: a note that falls off the old end ("apply") frees what it deleted, a note discarded from
// the redo side ("about") frees what it created.
#include "engine/EngineTypes.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace larime {

class TGR32_History;
class TGR32_HistoryNote;
class SonTag;

enum TGR32_HistoryNoteMode : quint8 { hnmUnknown, hnmDestroy, hnmUndo, hnmRedo, hnmApply, hnmAbout };

// The kinds of values a note holds. Lists are held by value, so no note shares or frees another's.
using THistoryValue = std::variant<std::monostate, bool, qint32, float, QString, QStringList, QVector<TColor32>, double>;

// An object that can take part in a note.
class TGR32_HistoryTarget {
 public:
  virtual ~TGR32_HistoryTarget() = default;
  // Stored class name of the object (string constant, never derived from the C++ type).
  virtual QString ClassName() const = 0;
  // Replays the note on this object. Returns true when the object must now be freed (apply of a
  // note that deleted it, about of one that created it); the history then forgets it and calls
  // ReleaseFromHistory, after which the object must not be touched.
  virtual bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) = 0;
  // Frees the object through its owner. Only called after HistoryEvent returned true.
  virtual void ReleaseFromHistory() {}
};

class TGR32_HistoryNote {
 public:
  // Throws EGR32_ZebException without a history.
  explicit TGR32_HistoryNote(TGR32_History* History);
  // Fires hnmDestroy on the targets that are still alive.
  ~TGR32_HistoryNote();
  TGR32_HistoryNote(const TGR32_HistoryNote&) = delete;
  TGR32_HistoryNote& operator=(const TGR32_HistoryNote&) = delete;

  // Keeps the first old value and the last new value of a name.
  void SetValue(const QString& Name, THistoryValue NewValue, THistoryValue OldValue);
  // True when Name was recorded. Value is the old value in undo, the new value in redo, and the
  // integer 0 in the other modes.
  bool GetValue(const QString& Name, THistoryValue& Value) const;
  bool GetValue(const QString& Name, THistoryValue& RedoValue, THistoryValue& UndoValue) const;
  bool HasValue(const QString& Name) const { return FValues.contains(Name); }

  void AddTarget(TGR32_HistoryTarget* Target);
  // Clears the target's entry; the entry stays so that a replay in progress keeps its place.
  void RemoveTarget(TGR32_HistoryTarget* Target);
  bool HasTarget(TGR32_HistoryTarget* Target) const { return FTargetIndex.contains(Target); }

  void NoteUndo();
  void NoteRedo();
  void NoteApply();
  void NoteAbout();

  TGR32_HistoryNoteMode Mode() const { return FMode; }
  TGR32_History* History() const { return FHistory; }
  int TargetCount() const { return int(FTargetIndex.size()); }
  int ValueCount() const { return int(FValues.size()); }
  QStringList ValueNames() const { return FValues.keys(); }

 private:
  friend class TGR32_History;
  struct Target {
    TGR32_HistoryTarget* object;
  };
  struct Values {
    THistoryValue redo;
    THistoryValue undo;
  };

  void FireEvents();

  TGR32_History* FHistory;
  TGR32_HistoryNoteMode FMode = hnmUnknown;
  std::vector<Target> FTargetList;
  QHash<TGR32_HistoryTarget*, int> FTargetIndex;
  QHash<QString, Values> FValues;
  bool FAborted = false;
};

class TGR32_History : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultDepth = 100;

  TGR32_History();
  // Switches recording off and frees the notes, oldest first (each fires hnmDestroy).
  ~TGR32_History() override;

  // Opens or joins the current change; false (and nothing opened) while recording is off. Every
  // true result must be paired with one EndChange; TGR32_HistoryChange does that.
  bool BeginChange(TGR32_HistoryTarget* Target);
  // Closes one level. The outermost level stores the note when it is valid, was not aborted and
  // holds targets and values; otherwise the note is rolled back (its old values written back,
  // objects it created freed) and dropped. Either way the history notifies its rebuild.
  void EndChange(bool Valid);
  // Marks the open change as failed, so the outermost EndChange rolls it back.
  void AbortChange();
  TGR32_HistoryNote* ActiveNote() const { return FActiveNote.get(); }
  int ActiveRef() const { return FActiveRef; }

  // A new history name from one counter for the whole process: "1", "2", ...
  static QString GenName();

  void Undo();
  void Redo();
  bool UndoEnable() const { return FEnable && FIndex > 0; }
  bool RedoEnable() const { return FEnable && FIndex != NoteCount(); }

  // Without a target: frees all notes (hnmDestroy) and leaves nothing to undo or redo. With a
  // target: the object leaves every note, then the redo side is discarded.
  void Clear(TGR32_HistoryTarget* Target = nullptr);
  // Called by an object that is being destroyed: it leaves every note, nothing else changes.
  void ForgetTarget(TGR32_HistoryTarget* Target);

  void DoOnRebuild();
  void Add(std::unique_ptr<TGR32_HistoryNote> Note);
  // Takes a stored note out without firing it.
  std::unique_ptr<TGR32_HistoryNote> Remove(TGR32_HistoryNote* Note);

  bool Enable() const { return FEnable; }
  void SetEnable(bool Value) { FEnable = Value; }
  int Index() const { return FIndex; }
  // Undoes or redoes up to the clamped index, then discards the redo side.
  void SetIndex(int Value);
  int Depth() const { return FDepth; }
  // A negative depth counts as 0. Trims at once: applied notes leave from the old end, and when
  // pending redo notes alone exceed the depth they are discarded from the new end.
  void SetDepth(int Value);
  bool RebuildEnable() const { return FRebuildEnable; }
  void SetRebuildEnable(bool Value) { FRebuildEnable = Value; }
  void SetOnRebuild(std::function<void(TGR32_History&)> Value) { FOnRebuild = std::move(Value); }

  int NoteCount() const { return int(FNotes.size()); }
  TGR32_HistoryNote* Note(int Index) const { return FNotes.at(size_t(Index)).get(); }

  // Settings in the editor's environment (HistoryTags.cpp): "Enable" (1 or 0) and "Depth". Reading
  // takes "Enable" as an integer (not a number is off) and "Depth" through DepthFromStoredText.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  // Stored settings: the depth as read from a settings file, 3..100, 100 when not a number.
  static int DepthFromStoredText(const QString& Text);
  // "Enable": any integer, non-zero is on; not a number counts as 0.
  static bool EnableFromStoredText(const QString& Text);

 private:
  friend class TGR32_HistoryNote;
  void TruncateRedo();
  void TrimToDepth();

  bool FEnable = false;
  int FIndex = 0;
  int FDepth = kDefaultDepth;
  std::vector<std::unique_ptr<TGR32_HistoryNote>> FNotes;
  std::unique_ptr<TGR32_HistoryNote> FActiveNote;
  // The note whose handlers run now. It may already be out of FNotes (a note being destroyed),
  // yet objects its handlers free must still leave it.
  TGR32_HistoryNote* FFiringNote = nullptr;
  int FActiveRef = 0;
  bool FRebuildEnable = true;
  std::function<void(TGR32_History&)> FOnRebuild;
};

// One level of a change: opens (or joins) it on construction, closes it on destruction. Leaving
// the scope by an exception aborts the whole change, which is then rolled back.
class TGR32_HistoryChange {
 public:
  explicit TGR32_HistoryChange(TGR32_History* History, TGR32_HistoryTarget* Target = nullptr);
  ~TGR32_HistoryChange();
  TGR32_HistoryChange(const TGR32_HistoryChange&) = delete;
  TGR32_HistoryChange& operator=(const TGR32_HistoryChange&) = delete;

  bool Recording() const { return FOpened; }
  TGR32_HistoryNote* Note() const;
  void SetValid(bool Valid) { FValid = Valid; }

 private:
  TGR32_History* FHistory = nullptr;
  bool FOpened = false;
  bool FValid = true;
  int FExceptions = 0;
};

// Suspends recording for a scope and switches it back on only when it was on.
class TGR32_HistorySuspend {
 public:
  explicit TGR32_HistorySuspend(TGR32_History* History);
  ~TGR32_HistorySuspend();
  TGR32_HistorySuspend(const TGR32_HistorySuspend&) = delete;
  TGR32_HistorySuspend& operator=(const TGR32_HistorySuspend&) = delete;

 private:
  TGR32_History* FHistory;
  bool FWasOn;
};

}  // namespace larime
