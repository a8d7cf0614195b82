#pragma once
// The page commands on the document, without any window: a new page (blank, a full copy of the
// active page, or a copy of its background only), deleting a page with the choice of the page
// shown next, and moving pages. Each is one step of the project's history, recorded with the
// project as a target, so that undo and redo also bring back the page that was active.
#include <QtGlobal>

namespace larime {
class TGR32_CoreProject;
class TGR32_CorePage;
class TGR32_PageCollection;
}  // namespace larime

namespace larime::ui {

enum TCreateNewPageMode : quint8 { cnpmBlank, cnpmCopyAll, cnpmCopyBackground, cnpmTemplate };

// Creates a page in the mode, in the active page's format, and makes it active. Returns it, or
// nullptr when nothing was made: cnpmTemplate needs the template wizard, which runs in the
// window; the copy modes need an active page.
TGR32_CorePage* CreateNewPage(TGR32_CoreProject& Project, TCreateNewPageMode Mode);

// The background of Source on Target: fill with its colour, gradient, texture and pictures, the
// picture filters, the border ("conture") and the frame. Layers and caption stay.
void CopyPageBackground(TGR32_CorePage& Target, TGR32_CorePage& Source);

// The page shown after Page is deleted: the nearest page before it that is not deleted, wrapping
// from the first page to the last. nullptr when Page is the only page left.
TGR32_CorePage* PageToActivateAfterDelete(const TGR32_PageCollection& Pages, const TGR32_CorePage* Page);

// Deletes the active page (undoably) and activates the page PageToActivateAfterDelete names, in
// one step. False, and nothing done, when fewer than two pages are left.
bool DeleteActivePage(TGR32_CoreProject& Project);

// Older versions wrote a placeholder folder name into background picture names; the active
// page's picture-from-file background gets the program's folder name instead. Not recorded, and
// the project's saved state stays as it was.
void ReplaceLegacyBackgroundFolder(TGR32_CoreProject& Project);

}  // namespace larime::ui
