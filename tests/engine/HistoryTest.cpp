// The history on its own, with small recordable objects standing in for pages and layers.
#include "engine/History.h"
#include "engine/Recordable.h"
#include "engine/ZebException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace larime;

namespace {

// Declared ahead because Item keeps a reference to the Pool that creates it.
class Pool;

// An object owned by a pool that, like a layer, is only flagged when deleted and freed by the
// history's apply/about rules.
class Item : public TGR32_Recordable {
 public:
  // The constructor records a ".Create" marker, so the note that made the item can later mark it
  // deleted on undo.
  Item(Pool& pool, TGR32_History* history);
  QString ClassName() const override { return QStringLiteral("Item"); }
  // Goes through the recorded property. Setting an equal value records nothing, as the
  // empty-change test shows.
  void SetValue(float v) { SetRecorded(kValue, v); }
  void SetName(const QString& v) { SetRecorded(kName, v); }
  float Value() const { return FValue; }
  const QString& Name() const { return FName; }
  bool Deleted() const { return FDeleted; }
  void Delete() {
    // The marker and the flag land in one change. The object stays in the pool until the history
    // releases it.
    TGR32_HistoryChange change(History(), this);
    Record<qint32>(u".Delete", 0, 0);
    FDeleted = true;
  }
  // Returning true asks the history to release the object. On apply that happens for a deletion
  // note leaving the undo side for good, and on about for a creation note dropped from the redo
  // side. Undo and redo then set the deleted flag and restore the recorded fields.
  bool HistoryEvent(TGR32_HistoryNote& note, TGR32_HistoryNoteMode mode) override {
    ++events[mode];
    if (throwOnUndo && mode == hnmUndo) throw std::runtime_error("handler failed");
    const bool created = Recorded(note, u".Create"), deleted = Recorded(note, u".Delete");
    if (mode == hnmApply) return deleted;
    if (mode == hnmAbout) return created;
    // Undoing a creation sets the flag and undoing a deletion clears it. A note holding neither
    // marker leaves the flag as it was.
    if (mode == hnmUndo) FDeleted = created || (!deleted && FDeleted);
    if (mode == hnmRedo) FDeleted = deleted || (!created && FDeleted);
    Restore(note, kValue);
    Restore(note, kName);
    return false;
  }
  void ReleaseFromHistory() override;

  // Counts HistoryEvent calls, indexed by mode.
  int events[6] = {};
  bool throwOnUndo = false;

 private:
  static const TRecordedProperty<Item, float> kValue;
  static const TRecordedProperty<Item, QString> kName;
  Pool& FPool;
  float FValue = 0;
  QString FName;
  bool FDeleted = false;
};

// Owns items by unique pointer. Free removes an item and destroys it, and does nothing for an item
// it does not hold.
class Pool {
 public:
  explicit Pool(TGR32_History* history) : FHistory(history) {}
  Item* Create() {
    // Wrapping the construction makes each creation exactly one note.
    TGR32_HistoryChange change(FHistory);
    items.push_back(std::make_unique<Item>(*this, FHistory));
    return items.back().get();
  }
  bool Contains(const Item* item) const {
    return std::any_of(items.begin(), items.end(), [item](const auto& p) { return p.get() == item; });
  }
  void Free(Item* item) {
    auto it = std::find_if(items.begin(), items.end(), [item](const auto& p) { return p.get() == item; });
    if (it == items.end()) return;
    // The item is moved out before erasing, so it is destroyed only after it has left the vector.
    std::unique_ptr<Item> taken = std::move(*it);
    items.erase(it);
  }
  std::vector<std::unique_ptr<Item>> items;

 private:
  TGR32_History* FHistory;
};

const TRecordedProperty<Item, float> Item::kValue{u".Value", &Item::FValue, nullptr};
const TRecordedProperty<Item, QString> Item::kName{u".Name", &Item::FName, nullptr};

Item::Item(Pool& pool, TGR32_History* history) : TGR32_Recordable(history), FPool(pool) {
  Record<qint32>(u".Create", 0, 0);
}

// Hands the item back to its pool, which destroys it.
void Item::ReleaseFromHistory() { FPool.Free(this); }

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    history.SetEnable(true);
    history.SetOnRebuild([this](TGR32_History&) { ++rebuilds; });
  }
  // Each call is one stored note that changes a fresh, permanent object.
  void recordNotes(int count) {
    for (int i = 0; i < count; ++i) scratch->SetValue(scratch->Value() + 1);
  }
  // Declaration order matters: the history is built before pool and scratch, which both take its
  // address.
  TGR32_History history;
  Pool pool{&history};
  // scratch lives outside pool.items, so a release of it finds nothing and it stays alive through
  // every test.
  std::unique_ptr<Item> scratch = std::make_unique<Item>(pool, &history);
  int rebuilds = 0;
};

}  // namespace

// Within one change, repeated sets of a property merge into one entry that keeps the first old
// value (0) and the last new one (3). Value and Name give two entries.
TEST_F(HistoryTest, OneNamePerPropertyWithFirstOldAndLastNewValue) {
  history.Clear();
  {
    TGR32_HistoryChange change(&history);
    scratch->SetValue(1);
    scratch->SetValue(2);
    scratch->SetValue(3);
    scratch->SetName(QStringLiteral("x"));
  }
  ASSERT_EQ(history.NoteCount(), 1);
  const TGR32_HistoryNote* note = history.Note(0);
  EXPECT_EQ(note->ValueCount(), 2);
  THistoryValue redo, undo;
  ASSERT_TRUE(note->GetValue(scratch->ValueName(u".Value"), redo, undo));
  EXPECT_EQ(std::get<float>(undo), 0.0f);
  EXPECT_EQ(std::get<float>(redo), 3.0f);
  history.Undo();
  EXPECT_EQ(scratch->Value(), 0);
  EXPECT_EQ(scratch->Name(), QString());
  history.Redo();
  EXPECT_EQ(scratch->Value(), 3);
  EXPECT_EQ(scratch->Name(), QStringLiteral("x"));
}

// A change that records nothing stores no note and leaves the index alone. The rebuild callback
// still fires once.
TEST_F(HistoryTest, EmptyChangeIsNotStoredButStillNotifies) {
  history.Clear();
  recordNotes(2);
  const int index = history.Index(), before = rebuilds;
  {
    TGR32_HistoryChange change(&history);
    scratch->SetValue(scratch->Value());  // unchanged: records nothing
  }
  EXPECT_EQ(history.NoteCount(), 2);
  EXPECT_EQ(history.Index(), index);
  EXPECT_EQ(rebuilds, before + 1);
}

// Three creations make three notes. After two undos, the new change discards both redo notes, and
// the about rule frees the two items they created.
TEST_F(HistoryTest, NewChangeAfterTwoUndosFreesWhatTheRedoSideCreated) {
  history.Clear();
  Item* kept = pool.Create();
  Item* second = pool.Create();
  Item* third = pool.Create();
  ASSERT_EQ(history.NoteCount(), 3);
  history.Undo();
  history.Undo();
  EXPECT_TRUE(second->Deleted());
  EXPECT_TRUE(third->Deleted());
  EXPECT_EQ(pool.items.size(), 3u) << "undone creations stay until the redo side goes";
  scratch->SetValue(42);
  EXPECT_EQ(history.NoteCount(), 2);
  EXPECT_EQ(history.Index(), 2);
  EXPECT_TRUE(pool.Contains(kept));
  EXPECT_FALSE(pool.Contains(second));
  EXPECT_FALSE(pool.Contains(third));
}

// Clear drops the creation note without freeing the item. At depth 3 the fourth note pushes out
// the deletion note, and its apply frees the item.
TEST_F(HistoryTest, TrimmingAtDepthAppliesTheOldestNote) {
  history.Clear();
  history.SetDepth(3);
  Item* doomed = pool.Create();
  history.Clear();
  doomed->Delete();  // note 1: deletes it
  recordNotes(2);
  EXPECT_TRUE(pool.Contains(doomed));
  recordNotes(1);  // the fourth note pushes the first out: its deletion is now permanent
  EXPECT_EQ(history.NoteCount(), 3);
  EXPECT_EQ(history.Index(), 3);
  EXPECT_FALSE(pool.Contains(doomed));
}

// Lowering the depth with notes waiting for redo must neither treat undone notes as applied nor
// free what they deleted (the deletion was undone: the object is alive).
TEST_F(HistoryTest, LoweringDepthWithPendingRedoKeepsIndexConsistent) {
  // Five deletion notes, three of them undone, leave the index at 2. Depth 2 keeps notes 2 and 3,
  // both undone, so the index becomes 0. Notes 0 and 1 are applied away, freeing items 0 and 1,
  // and note 4 is dropped.
  history.Clear();
  std::vector<Item*> items;
  for (int i = 0; i < 5; ++i) items.push_back(pool.Create());
  history.Clear();
  for (Item* item : items) item->Delete();  // notes 0..4, each deletes one item
  history.Undo();
  history.Undo();
  history.Undo();  // items 2, 3, 4 are alive again
  ASSERT_EQ(history.Index(), 2);
  history.SetDepth(2);
  EXPECT_EQ(history.NoteCount(), 2);
  EXPECT_EQ(history.Index(), 0) << "only undone notes remain";
  EXPECT_FALSE(pool.Contains(items[0]));
  EXPECT_FALSE(pool.Contains(items[1]));
  for (int i = 2; i < 5; ++i) {
    ASSERT_TRUE(pool.Contains(items[size_t(i)])) << i;
    EXPECT_FALSE(items[size_t(i)]->Deleted()) << i;
  }
  EXPECT_TRUE(history.RedoEnable());
  history.Redo();
  EXPECT_TRUE(items[2]->Deleted());
  history.Redo();
  EXPECT_TRUE(items[3]->Deleted());
  EXPECT_FALSE(history.RedoEnable());
  EXPECT_FALSE(items[4]->Deleted()) << "its note was discarded, its deletion never comes back";
}

// Five notes trimmed to two keep the last two, so two undos take the value from 5 to 3. A negative
// depth is clamped to 0, which empties the history.
TEST_F(HistoryTest, LoweringDepthWithoutRedoTrimsFromTheOldEnd) {
  history.Clear();
  recordNotes(5);
  history.SetDepth(2);
  EXPECT_EQ(history.NoteCount(), 2);
  EXPECT_EQ(history.Index(), 2);
  history.Undo();
  history.Undo();
  EXPECT_EQ(scratch->Value(), 3);
  history.SetDepth(-4);
  EXPECT_EQ(history.Depth(), 0);
  EXPECT_EQ(history.NoteCount(), 0);
}

// Undo at index 0 and redo at the end leave both the index and the value unchanged.
TEST_F(HistoryTest, UndoAtStartAndRedoAtEndDoNothing) {
  history.Clear();
  history.Undo();
  EXPECT_EQ(history.Index(), 0);
  recordNotes(1);
  history.Redo();
  EXPECT_EQ(history.Index(), 1);
  EXPECT_EQ(scratch->Value(), 1);
  history.SetEnable(false);
  EXPECT_FALSE(history.UndoEnable()) << "the interface offers undo only while recording";
}

// The exception from the inner change unwinds the outer change too. The value goes back to 5, the
// item it created is freed, and only the earlier note stays.
TEST_F(HistoryTest, ExceptionRollsBackTheWholeChangeAndFreesWhatItCreated) {
  history.Clear();
  scratch->SetValue(5);
  const size_t items = pool.items.size();
  EXPECT_THROW(
      {
        TGR32_HistoryChange change(&history);
        scratch->SetValue(6);
        pool.Create()->SetValue(1);
        {
          TGR32_HistoryChange inner(&history);
          throw std::runtime_error("command failed");
        }
      },
      std::runtime_error);
  EXPECT_EQ(scratch->Value(), 5) << "rolled back";
  EXPECT_EQ(pool.items.size(), items) << "no hidden leftovers of the failed change";
  EXPECT_EQ(history.NoteCount(), 1);
  EXPECT_EQ(history.ActiveNote(), nullptr);
}

// The inner change marked invalid does not cancel the outer change.
TEST_F(HistoryTest, InnerInvalidEndDoesNotCancelTheOuterChange) {
  history.Clear();
  {
    TGR32_HistoryChange outer(&history);
    scratch->SetValue(1);
    TGR32_HistoryChange inner(&history);
    inner.SetValid(false);
  }
  EXPECT_EQ(history.NoteCount(), 1) << "only the outermost level decides";
}

// Freeing an object removes it as a target from every note. The empty notes stay, and undo and
// redo still move the index across them.
TEST_F(HistoryTest, DestroyedTargetsLeaveTheHistory) {
  history.Clear();
  Item* item = pool.Create();
  item->SetValue(3);
  ASSERT_EQ(history.NoteCount(), 2);
  pool.Free(item);
  EXPECT_EQ(history.Note(0)->TargetCount(), 0);
  EXPECT_EQ(history.Note(1)->TargetCount(), 0);
  history.Undo();
  history.Undo();
  history.Redo();
  EXPECT_EQ(history.Index(), 1);
}

// The handler throws inside Undo. Recording must be switched on again afterwards so that later
// changes are still stored.
TEST_F(HistoryTest, FailingHandlerEndsOnlyThatReplay) {
  history.Clear();
  scratch->SetValue(1);
  scratch->throwOnUndo = true;
  history.Undo();
  EXPECT_TRUE(history.Enable()) << "recording is switched on again";
  scratch->throwOnUndo = false;
  scratch->SetValue(9);
  EXPECT_EQ(history.NoteCount(), 1) << "the new change replaced the redo side";
}

// SetIndex replays notes back to index 1 and drops those after it. An index past the count leaves
// the history at 1.
TEST_F(HistoryTest, SetIndexReplaysNotes) {
  history.Clear();
  recordNotes(4);
  history.SetIndex(1);
  EXPECT_EQ(scratch->Value(), 1) << "undone, not merely marked";
  EXPECT_EQ(history.NoteCount(), 1);
  history.SetIndex(99);
  EXPECT_EQ(history.Index(), 1);
}

// No Clear happens before recording here, so scratch's creation note also exists. That gives at
// least three destroy events, counting the undone note.
TEST_F(HistoryTest, ClearFreesEveryNoteWithTheDestroyMode) {
  recordNotes(3);
  history.Undo();
  const int destroysBefore = scratch->events[hnmDestroy];
  history.Clear();
  EXPECT_EQ(history.NoteCount(), 0);
  EXPECT_EQ(history.Index(), 0);
  EXPECT_GE(scratch->events[hnmDestroy] - destroysBefore, 3);
}

// With recording off the value still changes. A suspend turns recording off only inside its scope.
TEST_F(HistoryTest, NothingIsRecordedWhileSwitchedOff) {
  history.Clear();
  history.SetEnable(false);
  scratch->SetValue(7);
  EXPECT_EQ(scratch->Value(), 7);
  EXPECT_EQ(history.NoteCount(), 0);
  history.SetEnable(true);
  {
    TGR32_HistorySuspend suspend(&history);
    scratch->SetValue(8);
  }
  EXPECT_TRUE(history.Enable());
  EXPECT_EQ(history.NoteCount(), 0);
}

// GenName reads a counter shared across the process, and constructing another history between the
// two calls takes no number from it.
TEST(HistoryNames, ComeFromOneCounterForTheProcess) {
  const int a = TGR32_History::GenName().toInt();
  TGR32_History other;
  const int b = TGR32_History::GenName().toInt();
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, a + 1);
}

// A note built without a history throws the engine's exception.
TEST(HistoryNotes, NeedAHistory) { EXPECT_THROW(TGR32_HistoryNote note(nullptr), EGR32_ZebException); }

// A stored depth below 3 becomes 3 and one above 100 becomes 100. Unreadable or empty text gives
// 100. Only "1" switches recording on.
TEST(HistorySettings, StoredDepthIsBounded) {
  const struct {
    const char* text;
    int depth;
  } cases[] = {{"0", 3},     {"1", 3},     {"2", 3},  {"3", 3},     {"50", 50},
               {"100", 100}, {"500", 100}, {"-7", 3}, {"abc", 100}, {"", 100}};
  for (const auto& c : cases)
    EXPECT_EQ(TGR32_History::DepthFromStoredText(QString::fromLatin1(c.text)), c.depth) << c.text;
  EXPECT_TRUE(TGR32_History::EnableFromStoredText(QStringLiteral("1")));
  EXPECT_FALSE(TGR32_History::EnableFromStoredText(QStringLiteral("0")));
  EXPECT_FALSE(TGR32_History::EnableFromStoredText(QStringLiteral("yes")));
}
