/*
 * Builds the photo's filter sub-menu and runs the add, reopen and remove commands. The menu's
 * actions only call the callbacks in PhotoFilterChoice, so the caller decides which of the
 * functions below each choice runs. Adding and reopening each open a PanelEditSession on the
 * history from historyOf, then runEditor shows TWFilterProperty on the filter and closes the
 * session when the dialog ends. Removal opens no session: it deletes the filter inside a project
 * update scope.
 */
#include "ui/filters/PhotoFilterCommand.h"

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "engine/FilterCollection.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "panels/EditSession.h"
#include "panels/FilterApplication.h"
#include "panels/FilterEditorModel.h"
#include "ui/filters/TWFilterProperty.h"

#include <QMenu>

namespace larime::ui {

namespace {

// The history comes from the photo's project when it has one, else from the photo itself.
TGR32_History* historyOf(TGR32_PictureLayer& Photo) {
  return Photo.Project() ? Photo.Project()->History() : Photo.History();
}

// Deleted filters can stay in the chain, as the menu loop shows, so being found by IndexOf is not
// enough.
bool isLiveFilterOf(TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter) {
  return Photo.Filters().IndexOf(&Filter) >= 0 && !Filter.Deleted();
}

// The editor on Filter inside Session: OK keeps the session's change, anything else takes it back.
bool runEditor(QWidget* Parent, TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter, bool Fresh,
               std::unique_ptr<panels::PanelEditSession>& Session) {
  TWFilterProperty dialog(Parent);
  const bool ok = dialog.ExecuteShow(Filter, &Photo, Fresh);
  // The dialog's FlushPending goes to ClosePanelSession so control values still waiting in its
  // scheduler can reach the filter; the result is true only when the session closed and OK was
  // pressed.
  return panels::ClosePanelSession(Session, ok, [&dialog] { dialog.FlushPending(); }) && ok;
}

}  // namespace

QString FilterDisplayName(const QString& ClassName) {
  // A throwaway collection with no owner builds one sample filter only to read its Description; an
  // unknown class falls back to its class name.
  TGR32_FilterCollection names(nullptr);
  const TGR32_CoreFilter* sample = names.CreateByClassName(ClassName);
  return texts().filterName(ClassName, sample ? sample->Description() : ClassName);
}

QMenu* addPhotoFilterMenu(QMenu& Menu, bool Enabled, TGR32_PictureLayer* Photo, PhotoFilterChoice Choice) {
  QMenu* filters = Menu.addMenu(panels::CurrentFilterEditorTexts().Menu);
  filters->setObjectName(QStringLiteral("WPopupFilters"));
  filters->setEnabled(Enabled);
  for (const QString& className : FilterClasses().ClassNames()) {
    QAction* action = filters->addAction(FilterDisplayName(className));
    action->setData(className);
    // Each action keeps its own copy of the class name, and the menu is the context object, so the
    // connection goes away with the menu.
    QObject::connect(action, &QAction::triggered, filters, [add = Choice.add, className] { add(className); });
  }
  // Without a photo the sub-menu holds only the class list.
  if (!Photo) return filters;
  // The photo's own filters, in the order they run: each can be reopened or taken off.
  bool first = true;
  const TGR32_FilterCollection& chain = Photo->Filters();
  // i also counts deleted entries, so the object names follow chain position: with entry 0
  // deleted, the first item shown is WPopupPhotoFilter1.
  for (int i = 0; i < chain.Count(); ++i) {
    TGR32_CoreFilter* filter = chain.Item(i);
    if (filter->Deleted()) continue;
    // The section title is added once, before the first live filter; a chain holding only deleted
    // filters gets no section.
    if (first) {
      // A plain greyed line: the skin's menus draw a section's title as a bare separator.
      filters->addSeparator();
      filters->addAction(ui(UiText::FilterMenuOnPhoto))->setEnabled(false);
    }
    first = false;
    const QString name = FilterDisplayName(filter->ClassName());
    // A switched-off filter is listed under the FilterMenuOff pattern with its name filled in.
    QMenu* own = filters->addMenu(filter->Enable() ? name : ui(UiText::FilterMenuOff).arg(name));
    own->setObjectName(QStringLiteral("WPopupPhotoFilter%1").arg(i));
    QObject::connect(own->addAction(ui(UiText::FilterMenuEdit)), &QAction::triggered, filters,
                     [edit = Choice.edit, filter] { edit(*filter); });
    QObject::connect(own->addAction(ui(UiText::FilterMenuRemove)), &QAction::triggered, filters,
                     [remove = Choice.remove, filter] { remove(*filter); });
  }
  return filters;
}

bool RunPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, const QString& ClassName) {
  // The session opens before the filter is applied, so adding it is recorded in the session and
  // Cancel can take it back.
  auto session = std::make_unique<panels::PanelEditSession>(historyOf(Photo));
  const panels::FilterApplication applied = panels::ApplyGalleryFilter(Photo, ClassName, *session);
  // When no filter comes back, the session is finished as not kept and nothing is left on the
  // photo.
  if (!applied.Filter) {
    session->Finish(false);
    return false;
  }
  // Created is passed as Fresh, so only a newly added filter gets its class's first preset.
  return runEditor(Parent, Photo, *applied.Filter, applied.Created, session);
}

bool EditPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter) {
  // A stale or deleted filter opens no session and no dialog.
  if (!isLiveFilterOf(Photo, Filter)) return false;
  auto session = std::make_unique<panels::PanelEditSession>(historyOf(Photo));
  // Fresh is false, so the dialog opens on the controls and keeps the filter's current values.
  return runEditor(Parent, Photo, Filter, false, session);
}

bool RemovePhotoFilter(TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter) {
  if (!isLiveFilterOf(Photo, Filter)) return false;
  // The photo's project can be null here, as historyOf also allows.
  TProjectUpdateScope update(Photo.Project());
  Filter.Delete();
  return true;
}

}  // namespace larime::ui
