// The main window's side of the project view: the scroll box, the look of the handles, the
// context menu choice and the double click.
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>

#include "base/Settings.h"
#include "engine/manip/ProjectManipulators.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/CursorSet.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/MarkerSet.h"
#include "ui/view/TGR32_ZebProjectView.h"

namespace larime::ui {

void TWLarimeMain::createProjectView() {
  WSB = new QScrollArea(FCentral);
  WSB->setObjectName(QStringLiteral("WSB"));
  WSB->setAlignment(Qt::AlignCenter);
  WSB->viewport()->setAutoFillBackground(true);
  // Until the zoom sizes the view, it fills the scroll box and fits the page into itself.
  WSB->setWidgetResizable(true);
  WProject = new TGR32_ZebProjectView(*FProject, WSB);
  WSB->setWidget(WProject);
  WProject->SetMarkerSet(MarkerSet::load(settings::markerSet()));
  WProject->SetCursorSet(CursorSet::load(settings::cursorSet(), devicePixelRatioF()));

  // The menus' items come with the editing commands.
  WProjectPopup = new QMenu(this);
  WProjectPopup->setObjectName(QStringLiteral("WProjectPopup"));
  WProjectPopupGroup = new QMenu(this);
  WProjectPopupGroup->setObjectName(QStringLiteral("WProjectPopupGroup"));
  WProjectPopupNoLayers = new QMenu(this);
  WProjectPopupNoLayers->setObjectName(QStringLiteral("WProjectPopupNoLayers"));
  SetProjectLayerPopup();

  connect(WProject, &TGR32_ZebProjectView::OnMouseDown, this,
          guard([this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
            LastX = pos.x();
            LastY = pos.y();
            SetProjectLayerPopup();
          }));
  connect(WProject, &TGR32_ZebProjectView::OnMouseUp, this, guard([this] { SetProjectLayerPopup(); }));
  connect(WProject, &TGR32_ZebProjectView::OnDblClick, this, guard([this] { DoProperty(); }));
}

void TWLarimeMain::SetProjectLayerPopup() {
  switch (ChooseProjectPopup(*FProject)) {
    case TProjectPopup::SingleLayer:
      WProject->SetPopupMenu(WProjectPopup);
      break;
    case TProjectPopup::Group:
      WProject->SetPopupMenu(WProjectPopupGroup);
      break;
    case TProjectPopup::NoLayers:
      WProject->SetPopupMenu(WProjectPopupNoLayers);
      break;
  }
}

}  // namespace larime::ui
