#pragma once
// The thumbnails of the page strip ("ImageEnMViewPreviewPages"): one column of page previews
// with their captions. A thumbnail dragged more than a few pixels is moved within the list: the
// list takes drops only from itself, so the drag never leaves it; the page goes below the last
// thumbnail whose middle lies above the drop point.
#include <QListWidget>

namespace larime::ui {

class PageThumbnailList : public QListWidget {
  Q_OBJECT
 public:
  static constexpr int kThumbnailWidth = 146;
  // A press turns into a drag once the mouse moved more than this in either direction.
  static constexpr int kDragDistance = 3;
  // Role of an item's page: the page's history name, which stays valid while the page lives.
  static constexpr int kPageRole = Qt::UserRole + 1;

  explicit PageThumbnailList(QWidget* parent = nullptr);

  // Thumbnails of Height pixels (the width is fixed); the items are laid out again.
  void SetThumbnailHeight(int Height);
  int ThumbnailHeight() const { return FThumbnailHeight; }
  // The last thumbnail whose vertical middle lies above Y (viewport pixels, so what is scrolled
  // away counts too); -1 when there is none.
  int DropTargetIndex(int Y) const;

  bool FPreviewDrag = false;      // a left press on a thumbnail is pending
  QPoint FPreviewDragMouse;       // where that press happened
  bool FPreviewDragDrop = false;  // a thumbnail drag is in progress

 Q_SIGNALS:
  // The dragged (active) page is dropped: it goes before the page at active index To.
  void thumbnailDropped(int To);
  // A click that was not a drag.
  void thumbnailClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void updateGrid();
  void endDrag();
  int dropLineY(int Y) const;

  int FThumbnailHeight = 110;
  int FDropY = -1;  // where the insertion line is drawn while dragging
};

}  // namespace larime::ui
