#include "ui/view/TGR32_ZebProjectView.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/TransformLayer.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/MarkerSet.h"

namespace larime::ui {

namespace {

// Resets a flag when the scope ends, whichever way it ends.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

}  // namespace

std::shared_ptr<const TGR32_ManipulatorLook> ManipulatorLookFrom(const MarkerSet& Markers) {
  auto look = std::make_shared<TGR32_ManipulatorLook>();
  for (int i = 0; i < look::kMarkerPictureCount; ++i) {
    look->Enabled[size_t(i)] = Markers.picture(look::MarkerPicture(i), true);
    look->Disabled[size_t(i)] = Markers.picture(look::MarkerPicture(i), false);
  }
  for (int i = 0; i < look::kMarkerStippleCount; ++i)
    look->Stipples[size_t(i)] = Markers.stipple(look::MarkerStipple(i));
  return look;
}

QCursor CursorFor(const CursorSet* Cursors, TManipCursor Which) {
  look::TransformCursor fromSet = look::TransformCursor::Move;
  switch (Which) {
    case TManipCursor::Default:
      return QCursor(Qt::ArrowCursor);
    case TManipCursor::HandPoint:
      return QCursor(Qt::PointingHandCursor);
    case TManipCursor::Move:
      fromSet = look::TransformCursor::Move;
      break;
    case TManipCursor::Rotate:
      fromSet = look::TransformCursor::Rotate;
      break;
    case TManipCursor::CornerNWSE:
      fromSet = look::TransformCursor::CornerNWSE;
      break;
    case TManipCursor::CornerNESW:
      fromSet = look::TransformCursor::CornerNESW;
      break;
    case TManipCursor::SideNS:
      fromSet = look::TransformCursor::SideNS;
      break;
    case TManipCursor::SideEW:
      fromSet = look::TransformCursor::SideEW;
      break;
    case TManipCursor::GroupMove:
      fromSet = look::TransformCursor::GroupMove;
      break;
  }
  return Cursors ? Cursors->cursor(fromSet) : QCursor(CursorSet::standInShape(fromSet));
}

TGR32_ZebProjectView::TGR32_ZebProjectView(TGR32_CoreProject& Project, QWidget* Parent)
    : QWidget(Parent), FProject(Project), FManipulators(std::make_unique<TGR32_ProjectManipulators>(Project)) {
  setObjectName(QStringLiteral("WProject"));
  // Hover shows the handles' cursors; a click gives the keyboard focus for Ctrl.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetManipulators(FManipulators.get());
  FProject.SetSurface(this);
  for (const auto& section : FManipulators->EnvironmentSections())
    FProject.SetEnvSection(section.ClassName, {section.Save, [this, load = section.Load](const SonTag& tag) {
                                                 load(tag);
                                                 updatePageMargin();
                                               }});
  updatePageMargin();
  // A project that already shows a page: the frame follows its selected layer from now on.
  if (TGR32_CorePage* page = FProject.ActivePage()) FManipulators->ActiveLayerChanged(page, page->ActiveLayer());
  FManipulators->SelectionChanged();
}

TGR32_ZebProjectView::~TGR32_ZebProjectView() {
  // The environment is saved while the window closes, before the view goes.
  for (const QString& name : TGR32_CoreProject::EnvSectionNames()) FProject.SetEnvSection(name, {});
  if (FProject.Surface() == this) FProject.SetSurface(nullptr);
  SetManipulators(nullptr);
}

void TGR32_ZebProjectView::SetMarkerSet(const MarkerSet& Markers) {
  FManipulators->SetLook(ManipulatorLookFrom(Markers));
  updatePageMargin();
}

void TGR32_ZebProjectView::updatePageMargin() { FProject.SetPageMargin(FManipulators->Layer().HandleReach()); }

void TGR32_ZebProjectView::SetCursorSet(const CursorSet& Cursors) {
  FCursors = Cursors;
  if (FShownCursor != TManipCursor::Default) setCursor(CursorFor(&*FCursors, FShownCursor));
}

TIntSize TGR32_ZebProjectView::ControlSize() const { return {width(), height()}; }

bool TGR32_ZebProjectView::ControlVisible() const { return isVisible(); }

TIntRect TGR32_ZebProjectView::ExposedRect() const {
  // A view that is not on screen (yet) renders whole, as a headless project does.
  const QRect r = visibleRegion().boundingRect();
  if (r.isEmpty()) return {0, 0, width(), height()};
  return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void TGR32_ZebProjectView::Invalidate() { update(); }

void TGR32_ZebProjectView::RenderNow() {
  // Inside a paint the render is already running; a hidden view renders when it is shown (the
  // buffer stays stale until then).
  if (FPainting)
    update();
  else if (isVisible())
    repaint();
}

void TGR32_ZebProjectView::paintEvent(QPaintEvent* Event) {
  FlagScope painting(FPainting);
  FProject.PaintBuffer();
  QPainter painter(this);
  const QImage& buffer = FProject.Buffer();
  const QRect shown(FProject.BufferOrigin(), buffer.size());
  // While a resize waits for its rebuild the buffer keeps its old size and place.
  const QRegion uncovered = Event->region() - QRegion(buffer.isNull() ? QRect() : shown);
  if (!uncovered.isEmpty()) {
    const QColor workspace = QColor::fromRgba(FProject.ControlColor());
    for (const QRect& r : uncovered) painter.fillRect(r, workspace);
  }
  if (!buffer.isNull()) painter.drawImage(shown.topLeft(), buffer);
  FManipulators->Paint(painter);
}

void TGR32_ZebProjectView::resizeEvent(QResizeEvent*) {
  guarded([this] {
    updatePageMargin();
    FProject.ControlResized();
  });
}

void TGR32_ZebProjectView::mousePressEvent(QMouseEvent* Event) {
  const QPoint pos = Event->position().toPoint();
  guarded([&] {
    Q_EMIT OnMouseDown(Event->button(), Event->modifiers(), pos);
    setFocus(Qt::MouseFocusReason);
    if (Event->button() == Qt::RightButton && FPopupMenu) {
      // The menu is for the selection as it is: a right click never changes it.
      if (!FPopupMenu->isEmpty()) FPopupMenu->popup(mapToGlobal(pos));
      return;
    }
    // Ctrl may have been pressed while another window had the keys.
    if (Event->modifiers().testFlag(Qt::ControlModifier))
      FManipulators->KeyDown(Event->modifiers());
    else
      FManipulators->KeyUp(Event->modifiers());
    FManipulators->MouseDown(Event->button(), Event->modifiers(), pos.x(), pos.y());
    showCursor();
  });
}

void TGR32_ZebProjectView::mouseDoubleClickEvent(QMouseEvent* Event) {
  // The second press of a double click only chooses the menu and opens the properties; the first
  // press already selected the layer.
  const QPoint pos = Event->position().toPoint();
  guarded([&] {
    Q_EMIT OnMouseDown(Event->button(), Event->modifiers(), pos);
    setFocus(Qt::MouseFocusReason);
    if (Event->button() == Qt::LeftButton) Q_EMIT OnDblClick();
  });
}

void TGR32_ZebProjectView::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint pos = Event->position().toPoint();
  guarded([&] {
    FManipulators->MouseMove(Event->modifiers(), pos.x(), pos.y());
    showCursor();
    showHint(Event->globalPosition().toPoint());
  });
}

void TGR32_ZebProjectView::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint pos = Event->position().toPoint();
  guarded([&] {
    Q_EMIT OnMouseUp(Event->button(), Event->modifiers(), pos);
    FManipulators->MouseUp(Event->button(), Event->modifiers(), pos.x(), pos.y());
    showCursor();
  });
}

void TGR32_ZebProjectView::wheelEvent(QWheelEvent* Event) {
  // Never a zoom: the scroll box around the view scrolls.
  Event->ignore();
}

void TGR32_ZebProjectView::keyPressEvent(QKeyEvent* Event) {
  Qt::KeyboardModifiers held = Event->modifiers();
  if (Event->key() == Qt::Key_Control) held |= Qt::ControlModifier;
  guarded([&] { FManipulators->KeyDown(held); });
  // Other keys go on to the scroll box and the window's shortcuts.
  QWidget::keyPressEvent(Event);
}

void TGR32_ZebProjectView::keyReleaseEvent(QKeyEvent* Event) {
  Qt::KeyboardModifiers held = Event->modifiers();
  if (Event->key() == Qt::Key_Control) held &= ~Qt::KeyboardModifiers(Qt::ControlModifier);
  guarded([&] { FManipulators->KeyUp(held); });
  QWidget::keyReleaseEvent(Event);
}

void TGR32_ZebProjectView::showCursor() {
  const TManipCursor wanted = FManipulators->Cursor();
  if (wanted == FShownCursor) return;
  FShownCursor = wanted;
  if (wanted == TManipCursor::Default)
    unsetCursor();
  else
    setCursor(CursorFor(FCursors ? &*FCursors : nullptr, wanted));
}

void TGR32_ZebProjectView::showHint(const QPoint& GlobalPos) {
  const QString& hint = FManipulators->Hint();
  if (hint == FShownHint) return;
  FShownHint = hint;
  setToolTip(hint);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(GlobalPos, hint, this);
  Q_EMIT HintChanged(hint);
}

}  // namespace larime::ui
