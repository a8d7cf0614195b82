/*
 * Writes and reads the page collection's stored form: each chosen page becomes a child tag named
 * after its class, and loading re-creates a page for each child whose name is a registered page
 * class, handing other children to the unknown-tag hook. LoadSon and SaveSon wrap this in a file
 * whose root must be "TGR32_PageCollection".
 */
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/ClassRegistry.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"

namespace larime {

namespace {
const QString tagRoot = QStringLiteral("TGR32_PageCollection");
}

QList<TGR32_CorePage*> TGR32_PageCollection::PagesToSave(TGR32_ProjectSaveType SaveType, int OnlyPageIndex) const {
  QList<TGR32_CorePage*> result;
  if (SaveType == pstTemplate) {
    // Without a project, -1 selects nothing; a deleted page is never chosen, so the list may be
    // empty.
    TGR32_CorePage* page = OnlyPageIndex == -1 ? (FProject ? FProject->ActivePage() : nullptr) : Page(OnlyPageIndex);
    if (page && !page->Deleted()) result.append(page);
    return result;
  }
  for (int i = 0; i < GetCount(); ++i) {
    TGR32_CorePage* page = Page(i);
    // An OnlyPageIndex that names a deleted page yields an empty list.
    if (page->Deleted() || (OnlyPageIndex != -1 && i != OnlyPageIndex)) continue;
    result.append(page);
  }
  return result;
}

void TGR32_PageCollection::SaveSonTags(SonTag& Parent, TGR32_ProjectSaveType SaveType, int OnlyPageIndex) {
  for (TGR32_CorePage* page : PagesToSave(SaveType, OnlyPageIndex))
    page->SaveSonTags(Parent.addChild(page->ClassName()));
  SaveSonTagsUnknown(Parent);
}

void TGR32_PageCollection::LoadSonTags(const SonTag& Parent) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    // Unknown tags are checked first, so they never count toward the page limit.
    if (!PageClasses().IsRegistered(tag.name())) {
      LoadSonTagsUnknown(tag);
      continue;
    }
    // The limit counts every page already in the collection, including those there before this
    // load.
    if (GetCount() >= kMaxStoredPages) son::Refuse(tag, QStringLiteral("more than %1 pages").arg(kMaxStoredPages));
    if (TGR32_CorePage* page = CreatePageByClassName(tag.name())) page->LoadSonTags(tag, nullptr);
  }
}

bool TGR32_PageCollection::LoadSon(const QString& FileName) {
  SonTag root;
  // On false the collection is untouched; a good file appends to the pages already held.
  if (!loadSonFile(FileName, root) || root.name() != tagRoot) return false;
  LoadSonTags(root);
  return true;
}

bool TGR32_PageCollection::SaveSon(const QString& FileName) {
  SonTag root(tagRoot);
  SaveSonTags(root, pstNormal, -1);
  return saveSonFile(FileName, root);
}

}  // namespace larime
