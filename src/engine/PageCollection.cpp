/*
 * Keeps the project's pages in one owning vector and brackets each insertion and removal with the
 * Changing/Changed callbacks and a refresh key raised on the project. Raw indices count every
 * entry, while the active-index helpers walk the vector and skip pages whose Deleted flag is set,
 * so a position the user sees maps onto a raw position. A page move is recorded as the whole order
 * before and after, as text from StackOrder, and HistoryEvent puts one of the two back on undo or
 * redo. Without a project, Rebuild and PageDestroyed do nothing and GetActivePageActiveIndex gives
 * -1.
 */
#include "engine/PageCollection.h"

#include "engine/ClassRegistry.h"
#include "engine/Project.h"
#include "engine/StackOrder.h"

#include <algorithm>

namespace larime {

TGR32_PageCollection::TGR32_PageCollection(TGR32_CoreProject* Project, TGR32_History* History)
    : TGR32_Recordable(History), FProject(Project) {}

TGR32_PageCollection::~TGR32_PageCollection() { Clear(); }

// The factory receives the collection itself; Assign and LoadSonTags never Add the page it
// returns.
TGR32_CorePage* TGR32_PageCollection::CreatePageByClassName(const QString& ClassName) {
  const TPageFactory create = PageClasses().Find(ClassName);
  return create ? create(*this) : nullptr;
}

void TGR32_PageCollection::Add(std::unique_ptr<TGR32_CorePage> Page) {
  if (!Page) return;
  Changing();
  // Changed runs from this destructor, so it follows Changing even when push_back or Rebuild
  // throws.
  struct Close {
    TGR32_PageCollection* self;
    ~Close() { self->Changed(); }
  } close{this};
  FPages.push_back(std::move(Page));
  Rebuild(QStringLiteral("PageCollection.Add"));
}

std::unique_ptr<TGR32_CorePage> TGR32_PageCollection::Remove(TGR32_CorePage* Page) {
  const int index = IndexOf(Page);
  // An unknown or null page returns nullptr before Changing, so no callback fires.
  if (index < 0) return nullptr;
  Changing();
  struct Close {
    TGR32_PageCollection* self;
    ~Close() { self->Changed(); }
  } close{this};
  // Ownership goes to the caller; a caller that drops the result frees the page.
  std::unique_ptr<TGR32_CorePage> taken = std::move(FPages[size_t(index)]);
  FPages.erase(FPages.begin() + index);
  Rebuild(QStringLiteral("PageCollection.Remove"));
  return taken;
}

void TGR32_PageCollection::Destroy(TGR32_CorePage* Page) {
  std::unique_ptr<TGR32_CorePage> taken = Remove(Page);
  // An unknown page gives nullptr here and nothing is freed.
  taken.reset();
}

void TGR32_PageCollection::Clear() {
  while (!FPages.empty()) {
    // The entry leaves the vector before the page is freed, so while its destructor runs the
    // collection no longer lists it and IndexOf gives -1 for it.
    std::unique_ptr<TGR32_CorePage> taken = std::move(FPages.back());
    FPages.pop_back();
    taken.reset();
  }
}

int TGR32_PageCollection::IndexOf(const TGR32_CorePage* Page) const {
  for (size_t i = 0; i < FPages.size(); ++i)
    if (FPages[i].get() == Page) return int(i);
  return -1;
}

TGR32_CorePage* TGR32_PageCollection::Page(int Index) const {
  return Index >= 0 && Index < GetCount() ? FPages[size_t(Index)].get() : nullptr;
}

int TGR32_PageCollection::GetActivePagesCount() const {
  return int(std::count_if(FPages.begin(), FPages.end(), [](const auto& p) { return !p->Deleted(); }));
}

TGR32_CorePage* TGR32_PageCollection::ActivePage(int ActiveIndex) const {
  if (ActiveIndex < 0) return nullptr;
  // ActiveIndex is counted down only on pages that are not deleted; for [A, B deleted, C] and 1, A
  // takes it to 0, B is passed over, and C matches.
  for (const auto& page : FPages)
    if (!page->Deleted() && ActiveIndex-- == 0) return page.get();
  return nullptr;
}

int TGR32_PageCollection::IndexInActivePages(const TGR32_CorePage* Page) const {
  int active = 0;
  for (const auto& page : FPages) {
    // A deleted page has no active index.
    if (page.get() == Page) return page->Deleted() ? -1 : active;
    if (!page->Deleted()) ++active;
  }
  return -1;
}

int TGR32_PageCollection::ActiveIndexToIndex(int ActiveIndex) const {
  if (const TGR32_CorePage* page = ActivePage(ActiveIndex)) return IndexOf(page);
  // With three active pages, 3 gives raw index 3 (after the last page) and -1 gives 0.
  return ActiveIndex > 0 ? GetCount() : 0;
}

int TGR32_PageCollection::GetActivePageActiveIndex() const {
  return FProject && FProject->ActivePage() ? IndexInActivePages(FProject->ActivePage()) : -1;
}

// The page is not flagged and no history is recorded; it just leaves the list.
std::unique_ptr<TGR32_CorePage> TGR32_PageCollection::DeleteActiveIndex(int ActiveIndex) {
  TGR32_CorePage* page = ActivePage(ActiveIndex);
  return page ? Remove(page) : nullptr;
}

TGR32_CorePage* TGR32_PageCollection::PageByHistoryName(const QString& Name) const {
  // An empty name matches nothing, even a page whose history name is empty.
  if (Name.isEmpty()) return nullptr;
  for (const auto& page : FPages)
    if (page->HistoryName() == Name) return page.get();
  return nullptr;
}

// Both indices are clamped to the list; no history, callbacks or refresh.
void TGR32_PageCollection::MoveRaw(int From, int To) {
  const int count = GetCount();
  if (count == 0) return;
  From = std::clamp(From, 0, count - 1);
  To = std::clamp(To, 0, count - 1);
  if (From == To) return;
  std::unique_ptr<TGR32_CorePage> page = std::move(FPages[size_t(From)]);
  FPages.erase(FPages.begin() + From);
  // After the erase, inserting at To leaves the page at raw index To: moving 0 to 2 in [A, B, C]
  // gives [B, C, A].
  FPages.insert(FPages.begin() + To, std::move(page));
}

QString TGR32_PageCollection::Order() const { return MemberOrder(FPages); }

void TGR32_PageCollection::RestoreOrder(const QString& Value) { RestoreMemberOrder(FPages, Value); }

// Example with [A, B deleted, C, D], From 0 and To 2: D is raw 3, reduced to 2, the list becomes
// [B, C, A, D] and A's new active index is 1.
int TGR32_PageCollection::MovePageToNewIndex(int From, int To) {
  if (From == To) return From;
  TGR32_CorePage* page = ActivePage(From);
  if (!page) return From;
  TProjectUpdateScope update(FProject);
  TGR32_HistoryChange change(History(), this);
  const int oldRaw = IndexOf(page);
  // Taken before the move, as the undo side of the note.
  const QString oldOrder = Order();
  // Inserting before the page at active index To; once the page's own entry is gone, the
  // positions after it move up by one.
  int newRaw = ActiveIndexToIndex(std::max(To, 0));
  if (newRaw > oldRaw) --newRaw;
  MoveRaw(oldRaw, newRaw);
  const int result = IndexInActivePages(page);
  // For [A, B deleted, C] with From 0 and To 1, A moves only past B and its active index stays 0.
  if (result == From) {
    // Only deleted pages were passed: the user sees no change, so neither the order nor the
    // history may change (an undo step that does nothing would also discard the redo side).
    MoveRaw(newRaw, oldRaw);
    change.SetValid(false);
    return From;
  }
  // The whole order by names: undo must put this very page back, also after the history has freed
  // deleted pages that stood before it.
  if (change.Recording() && newRaw != oldRaw)
    THistoryCodec<QString>::Write(*change.Note(), ValueName(u".PageMove"), Order(), oldOrder);
  change.SetValid(result != From);
  // Raised only for a move the user can see; the early return above skips it.
  Rebuild(QStringLiteral("PageCollection.PageMove"));
  return result;
}

void TGR32_PageCollection::Assign(const TGR32_PageCollection& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(FProject);
  TGR32_HistoryChange change(History(), this);
  // The old pages are freed outright; copies whose class is not registered here are skipped, so
  // the result can hold fewer pages than the source.
  Clear();
  for (const auto& source : Source.FPages)
    if (TGR32_CorePage* page = CreatePageByClassName(source->ClassName())) page->Assign(*source);
}

void TGR32_PageCollection::Rebuild(const QString& Key) {
  if (FProject) FProject->RefreshEvent().Rebuild(Key);
}

void TGR32_PageCollection::Changing() {
  if (FOnChanging) FOnChanging();
}

void TGR32_PageCollection::Changed() {
  if (FOnChanged) FOnChanged();
}

bool TGR32_PageCollection::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Only undo and redo with a ".PageMove" value holding two strings act; it returns false in every
  // case.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  THistoryValue redo, undo;
  if (!Note.GetValue(ValueName(u".PageMove"), redo, undo)) return false;
  const QString* newOrder = std::get_if<QString>(&redo);
  const QString* oldOrder = std::get_if<QString>(&undo);
  if (!newOrder || !oldOrder) return false;
  {
    // The inner block ends the project update before OnHistoryEventCallBack runs.
    TProjectUpdateScope update(FProject);
    RestoreOrder(Mode == hnmUndo ? *oldOrder : *newOrder);
    Rebuild(QStringLiteral("PageCollection.PageMove"));
  }
  if (OnHistoryEventCallBack) OnHistoryEventCallBack();
  return false;
}

void TGR32_PageCollection::PageDestroyed(TGR32_CorePage* Page) {
  if (FProject) FProject->PageDestroyed(Page);
}

}  // namespace larime
