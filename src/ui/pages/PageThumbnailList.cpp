#include "ui/pages/PageThumbnailList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace larime::ui {

namespace {
// Room under each thumbnail for its caption, and between thumbnails.
constexpr int kCaptionHeight = 22;
constexpr int kGap = 8;
// How close to the top or bottom edge a drag scrolls the list.
constexpr int kAutoScrollMargin = 24;
}  // namespace

PageThumbnailList::PageThumbnailList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("ImageEnMViewPreviewPages"));
  setViewMode(QListView::IconMode);
  setFlow(QListView::TopToBottom);
  setWrapping(false);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
  setAcceptDrops(false);
  setUniformItemSizes(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setContextMenuPolicy(Qt::CustomContextMenu);
  setIconSize(QSize(kThumbnailWidth, FThumbnailHeight));
  updateGrid();
}

void PageThumbnailList::SetThumbnailHeight(int Height) {
  Height = std::max(1, Height);
  if (Height == FThumbnailHeight) return;
  FThumbnailHeight = Height;
  setIconSize(QSize(kThumbnailWidth, FThumbnailHeight));
  updateGrid();
}

void PageThumbnailList::updateGrid() {
  // One column as wide as the list: the thumbnails stand centred in it.
  const int width = std::max(kThumbnailWidth + 4, viewport()->width());
  setGridSize(QSize(width, FThumbnailHeight + kCaptionHeight + kGap));
}

void PageThumbnailList::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  updateGrid();
}

int PageThumbnailList::DropTargetIndex(int Y) const {
  int target = -1;
  for (int i = 0; i < count(); ++i)
    if (visualItemRect(item(i)).center().y() < Y) target = i;
  return target;
}

int PageThumbnailList::dropLineY(int Y) const {
  const int target = DropTargetIndex(Y);
  if (count() == 0) return 0;
  if (target < 0) return visualItemRect(item(0)).top();
  return visualItemRect(item(target)).bottom() + 1;
}

void PageThumbnailList::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) {
    FPreviewDrag = true;
    FPreviewDragMouse = event->position().toPoint();
  }
}

void PageThumbnailList::mouseMoveEvent(QMouseEvent* event) {
  if (!FPreviewDrag) {
    QListWidget::mouseMoveEvent(event);
    return;
  }
  // While a press is armed the base class must not see the move: it would select other
  // thumbnails under the mouse, and with them other pages.
  const QPoint pos = event->position().toPoint();
  if (!FPreviewDragDrop) {
    const QPoint moved = pos - FPreviewDragMouse;
    if (std::abs(moved.x()) <= kDragDistance && std::abs(moved.y()) <= kDragDistance) return;
    FPreviewDragDrop = true;
    viewport()->setCursor(Qt::DragMoveCursor);
  }
  QScrollBar* bar = verticalScrollBar();
  if (pos.y() < kAutoScrollMargin)
    bar->setValue(bar->value() - bar->singleStep());
  else if (pos.y() > viewport()->height() - kAutoScrollMargin)
    bar->setValue(bar->value() + bar->singleStep());
  FDropY = viewport()->rect().contains(pos) ? dropLineY(pos.y()) : -1;
  viewport()->update();
}

void PageThumbnailList::mouseReleaseEvent(QMouseEvent* event) {
  const bool dropped = FPreviewDragDrop;
  const QPoint pos = event->position().toPoint();
  endDrag();
  if (!dropped) {
    QListWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) Q_EMIT thumbnailClicked();
    return;
  }
  // The press began in the base class; its state ends here, without the release selecting anything.
  setState(NoState);
  // A release outside the list is no drop: the strip takes drops only from itself, into itself.
  if (viewport()->rect().contains(pos)) Q_EMIT thumbnailDropped(DropTargetIndex(pos.y()) + 1);
}

void PageThumbnailList::keyPressEvent(QKeyEvent* event) {
  if (FPreviewDragDrop && event->key() == Qt::Key_Escape) {
    endDrag();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void PageThumbnailList::endDrag() {
  FPreviewDrag = false;
  FPreviewDragDrop = false;
  FDropY = -1;
  viewport()->unsetCursor();
  viewport()->update();
}

void PageThumbnailList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!FPreviewDragDrop || FDropY < 0) return;
  QPainter painter(viewport());
  painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
  painter.drawLine(4, FDropY, viewport()->width() - 4, FDropY);
}

}  // namespace larime::ui
