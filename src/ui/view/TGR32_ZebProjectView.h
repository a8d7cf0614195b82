#pragma once
// The project view: the widget the user edits on. It is a thin surface over a project and its
// manipulator stack: it shows the project's rendered buffer with the manipulators drawn over it,
// forwards the mouse and Ctrl to the stack, and shows the pointer shape and lock hint the stack
// asks for. All geometry and selection rules live in engine/manip.
//
// Only the part of the view that the scroll box shows is rendered (a zoomed page is far larger
// than the window), and the manipulators are drawn straight onto the widget over that picture.
// Around the page the view keeps room for the handles of a layer flush with a page edge.
//
// The project must outlive the view: the owner deletes the view before the project.
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "engine/manip/ProjectManipulators.h"
#include "ui/shell/CursorSet.h"

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class MarkerSet;

class TGR32_ZebProjectView : public QWidget, public TGR32_ManipulatorSurface {
  Q_OBJECT
 public:
  // Attaches itself to Project as its surface and registers the manipulators' groups of the
  // environment file with it, so they are read and written with the rest of "Config/Env.son".
  explicit TGR32_ZebProjectView(TGR32_CoreProject& Project, QWidget* Parent = nullptr);
  ~TGR32_ZebProjectView() override;

  TGR32_CoreProject& Project() const { return FProject; }
  TGR32_ProjectManipulators& ProjectManipulators() const { return *FManipulators; }

  // The handle pictures and dash patterns of the chosen marker set, shared by the manipulators.
  void SetMarkerSet(const MarkerSet& Markers);
  // The pointer shapes of the chosen cursor set.
  void SetCursorSet(const CursorSet& Cursors);

  // The context menu a right press pops up; the main window chooses it on every press and release
  // (OnMouseDown, OnMouseUp). With none set, a right press goes to the manipulators like any other.
  void SetPopupMenu(QMenu* Menu) { FPopupMenu = Menu; }
  QMenu* PopupMenu() const { return FPopupMenu; }

  // The lock hint shown while the pointer tries to drag a locked layer (empty otherwise).
  const QString& Hint() const { return FShownHint; }

  // TGR32_ProjectSurface
  TIntSize ControlSize() const override;
  TIntRect ExposedRect() const override;
  bool ControlVisible() const override;
  void Invalidate() override;
  void RenderNow() override;

 Q_SIGNALS:
  // Fired before the view acts on a press or release (control pixels), so that the owner can
  // choose the context menu for the selection as it is at that moment.
  void OnMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
  void OnMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
  // A double click: the properties of the selected layer.
  void OnDblClick();
  void HintChanged(const QString& Hint);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  void showCursor();
  // Room around the page for the handles, from the manipulator's settings and pictures.
  void updatePageMargin();
  void showHint(const QPoint& GlobalPos);

  TGR32_CoreProject& FProject;
  std::unique_ptr<TGR32_ProjectManipulators> FManipulators;
  std::optional<CursorSet> FCursors;
  TManipCursor FShownCursor = TManipCursor::Default;
  QString FShownHint;
  bool FPainting = false;
  QPointer<QMenu> FPopupMenu;
};

// The marker set's pictures and patterns in the form the manipulators draw with.
std::shared_ptr<const TGR32_ManipulatorLook> ManipulatorLookFrom(const MarkerSet& Markers);
// The cursor a manipulator asks for, from the set; without a set the system cursor of the same
// meaning. TManipCursor::Default is the arrow, the sub-move handle the pointing hand.
QCursor CursorFor(const CursorSet* Cursors, TManipCursor Which);

}  // namespace larime::ui
