/*
 * Each command opens a project update scope and a history change before touching pages, so all its
 * edits land in that one change. CreateNewPage and DeleteActivePage check their preconditions
 * first and return without opening either. CopyPageBackground is also called from inside
 * CreateNewPage, where its scope and change nest within the outer ones. The folder rename runs
 * with the history suspended and the saved flag put back.
 */
#include "ui/pages/PageCommands.h"

#include "engine/Project.h"

namespace larime::ui {

namespace {
const QString kLegacyFolderToken = QStringLiteral("LarA420imeBB174");
const QString kProgramFolder = QStringLiteral("Larime");
}  // namespace

void CopyPageBackground(TGR32_CorePage& Target, TGR32_CorePage& Source) {
  TProjectUpdateScope update(Target.Project());
  TGR32_HistoryChange change(Target.History(), &Target);
  // The fill, its pictures and filters, the format and the foreground switch ...
  Target.Copy(Source);
  // ... and what the page's own Copy leaves out: the border and the frame.
  Target.SetContureEnable(Source.ContureEnable());
  Target.SetContureColor(Source.ContureColor());
  Target.SetContureSize(Source.ContureSize());
  Target.Frame().Assign(Source.Frame());
}

TGR32_CorePage* CreateNewPage(TGR32_CoreProject& Project, TCreateNewPageMode Mode) {
  TGR32_CorePage* previous = Project.ActivePage();
  // Template returns before any scope opens, so no page is made and nothing is recorded; the copy
  // modes below also need an active page.
  if (Mode == cnpmTemplate) return nullptr;
  if (!previous && Mode != cnpmBlank) return nullptr;
  TProjectUpdateScope update(&Project);
  TGR32_HistoryChange change(Project.History(), &Project);
  TGR32_CorePage* page = Project.Pages().CreatePage<TGR32_CorePage>();
  switch (Mode) {
    case cnpmBlank:
      // With no active page a blank page keeps the format the collection gave it.
      if (previous) page->PageFormat().Assign(&previous->PageFormat());
      break;
    case cnpmCopyAll: {
      {
        // The format is assigned in its own block, so the history suspension ends before the
        // whole-page Assign.
        TGR32_HistorySuspend quiet(Project.History());
        page->PageFormat().Assign(&previous->PageFormat());
      }
      page->Assign(*previous);
      break;
    }
    case cnpmCopyBackground:
      page->PageFormat().Assign(&previous->PageFormat());
      CopyPageBackground(*page, *previous);
      break;
    case cnpmTemplate:
      break;
  }
  Project.SetActivePage(page);
  return page;
}

TGR32_CorePage* PageToActivateAfterDelete(const TGR32_PageCollection& Pages, const TGR32_CorePage* Page) {
  const int count = Pages.GetCount();
  const int from = Pages.IndexOf(Page);
  if (from < 0) return nullptr;
  // One page back first: the page being deleted is not deleted yet, so a search that starts at it
  // would find it and leave the deleted page active.
  for (int step = 1; step < count; ++step) {
    // The double modulo keeps the index non-negative: with count 4 and from 0, step 1 gives index
    // 3, the last page. With a single page the loop never runs and nullptr comes back.
    TGR32_CorePage* candidate = Pages.Page(((from - step) % count + count) % count);
    if (!candidate->Deleted()) return candidate;
  }
  return nullptr;
}

bool DeleteActivePage(TGR32_CoreProject& Project) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page || Project.Pages().GetActivePagesCount() < 2) return false;
  TGR32_CorePage* next = PageToActivateAfterDelete(Project.Pages(), page);
  if (!next) return false;
  TProjectUpdateScope update(&Project);
  TGR32_HistoryChange change(Project.History(), &Project);
  // Another page becomes active before this one is marked deleted, both inside the same change.
  Project.SetActivePage(next);
  page->Delete();
  return true;
}

void ReplaceLegacyBackgroundFolder(TGR32_CoreProject& Project) {
  TGR32_CorePage* page = Project.ActivePage();
  if (!page) return;
  const QString name = page->FillPictureFromFile().Name();
  if (!name.contains(kLegacyFolderToken, Qt::CaseInsensitive)) return;
  QString replaced = name;
  // QString::replace changes every occurrence, ignoring case as the check above did.
  replaced.replace(kLegacyFolderToken, kProgramFolder, Qt::CaseInsensitive);
  TGR32_HistorySuspend quiet(Project.History());
  // The saved flag is read before the rename and written back after it, so the rename leaves the
  // project's saved state as it was.
  const bool saved = Project.Saved();
  page->FillPictureFromFile().SetName(replaced);
  Project.SetSaved(saved);
}

}  // namespace larime::ui
