#pragma once
// All pages of a project, in order. The collection owns them. Deleted pages stay in the list
// (raw indices count them) so that undo can restore them; the user interface counts in active
// indices, which skip deleted pages.
#include "engine/ClassNames.h"
#include "engine/Page.h"
#include "engine/Recordable.h"
#include "engine/StoreTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace larime {

class TGR32_CoreProject;
class SonTag;

class TGR32_PageCollection : public TGR32_Recordable {
 public:
  // Project may be null (a stand-alone collection); History is then the caller's.
  TGR32_PageCollection(TGR32_CoreProject* Project, TGR32_History* History);
  ~TGR32_PageCollection() override;

  QString ClassName() const override { return classname::PageCollection; }
  TGR32_CoreProject* Project() const { return FProject; }

  // Creates a page of class T at the end, inside one change.
  template <class T>
  T* CreatePage() {
    TProjectUpdateScope update(FProject);
    TGR32_HistoryChange change(History());
    auto page = std::make_unique<T>(this);
    T* raw = page.get();
    Add(std::move(page));
    return raw;
  }
  // Creates a page by stored class name; nullptr when the class is not registered.
  TGR32_CorePage* CreatePageByClassName(const QString& ClassName);

  // Appends a page made for this collection ("PageCollection.Add").
  void Add(std::unique_ptr<TGR32_CorePage> Page);
  // Takes a page out without destroying it ("PageCollection.Remove").
  std::unique_ptr<TGR32_CorePage> Remove(TGR32_CorePage* Page);
  // Frees one page now (history rules).
  void Destroy(TGR32_CorePage* Page);
  // Frees every page.
  void Clear();

  int IndexOf(const TGR32_CorePage* Page) const;
  int GetCount() const { return int(FPages.size()); }
  TGR32_CorePage* Page(int Index) const;
  int GetActivePagesCount() const;
  // The n-th page that is not deleted; nullptr out of range.
  TGR32_CorePage* ActivePage(int ActiveIndex) const;
  int IndexInActivePages(const TGR32_CorePage* Page) const;
  // Raw index of the n-th active page; without one: the page count for a positive argument, else 0.
  int ActiveIndexToIndex(int ActiveIndex) const;
  // Active index of the project's active page, -1 when none.
  int GetActivePageActiveIndex() const;
  // Takes the entry at that active index out of the list without destroying it.
  std::unique_ptr<TGR32_CorePage> DeleteActiveIndex(int ActiveIndex);
  // The page with this history name (undo of the active page), nullptr when it is gone.
  TGR32_CorePage* PageByHistoryName(const QString& Name) const;

  // Moves the page at active index From so that it stands before the page at active index To
  // (To = the active count moves it to the end). Returns its new active index. Recorded as
  // ".PageMove" with raw positions, so undo restores the order even when deleted pages lie between.
  int MovePageToNewIndex(int From, int To);
  // Raw move, unrecorded (page ".Index" and the history).
  void MoveRaw(int From, int To);
  // The pages' order as the history records it, and putting it back (StackOrder.h).
  QString Order() const;
  void RestoreOrder(const QString& Value);

  // Replaces the pages with re-created copies of the source's pages.
  void Assign(const TGR32_PageCollection& Source);

  // Raises Key on the project's refresh notifier.
  void Rebuild(const QString& Key);
  void Changing();
  void Changed();
  void SetOnChanging(std::function<void()> Value) { FOnChanging = std::move(Value); }
  void SetOnChanged(std::function<void()> Value) { FOnChanged = std::move(Value); }
  // Called after a page move was undone or redone.
  std::function<void()> OnHistoryEventCallBack;

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (PageCollectionTags.cpp). The pages a save writes (PagesToSave): with pstNormal
  // every page that is not deleted, only the one at raw index OnlyPageIndex unless it is -1; with
  // pstTemplate exactly one page: the project's active page for -1, else the page at that index.
  // The resource list and the tree use the same selection, so no file travels that the tree does
  // not name.
  QList<TGR32_CorePage*> PagesToSave(TGR32_ProjectSaveType SaveType, int OnlyPageIndex) const;
  void SaveSonTags(SonTag& Parent, TGR32_ProjectSaveType SaveType, int OnlyPageIndex);
  // Appends one page per child named after a registered page class; other children go to the hook.
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // Stand-alone files (root "TGR32_PageCollection"). Loading appends the pages; false for a file
  // that cannot be read or has another root.
  bool LoadSon(const QString& FileName);
  bool SaveSon(const QString& FileName);

  // Called by a page that is being destroyed.
  void PageDestroyed(TGR32_CorePage* Page);

 protected:
  TGR32_CoreProject* UpdateProject() const override { return FProject; }

 private:
  TGR32_CoreProject* FProject;
  std::vector<std::unique_ptr<TGR32_CorePage>> FPages;
  std::function<void()> FOnChanging;
  std::function<void()> FOnChanged;
};

}  // namespace larime
