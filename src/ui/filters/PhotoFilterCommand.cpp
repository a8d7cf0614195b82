#include "ui/filters/PhotoFilterCommand.h"

#include "base/LangTable.h"
#include "engine/FilterCollection.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "panels/EditSession.h"
#include "panels/FilterApplication.h"
#include "panels/FilterEditorModel.h"
#include "ui/filters/TWFilterProperty.h"

#include <QMenu>

namespace larime::ui {

QMenu* addPhotoFilterMenu(QMenu& Menu, bool Enabled, const std::function<void(const QString&)>& Choose) {
  QMenu* filters = Menu.addMenu(panels::CurrentFilterEditorTexts().Menu);
  filters->setObjectName(QStringLiteral("WPopupFilters"));
  filters->setEnabled(Enabled);
  TGR32_FilterCollection names(nullptr);
  for (const QString& className : FilterClasses().ClassNames()) {
    const TGR32_CoreFilter* sample = names.CreateByClassName(className);
    QAction* action = filters->addAction(texts().filterName(className, sample ? sample->Description() : className));
    action->setData(className);
    QObject::connect(action, &QAction::triggered, filters, [Choose, className] { Choose(className); });
  }
  return filters;
}

bool RunPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, const QString& ClassName) {
  TGR32_History* history = Photo.Project() ? Photo.Project()->History() : Photo.History();
  auto session = std::make_unique<panels::PanelEditSession>(history);
  const panels::FilterApplication applied = panels::ApplyGalleryFilter(Photo, ClassName, *session);
  if (!applied.Filter) {
    session->Finish(false);
    return false;
  }
  TWFilterProperty dialog(Parent);
  const bool ok = dialog.ExecuteShow(*applied.Filter, &Photo, applied.Created);
  return panels::ClosePanelSession(session, ok, [&dialog] { dialog.FlushPending(); }) && ok;
}

}  // namespace larime::ui
