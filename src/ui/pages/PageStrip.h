#pragma once
// The page strip at the right edge of the editor ("PanelPreviewContainer"): a toggle label that
// opens and closes it, the thumbnails of the pages, the buttons "Копировать текущую страницу"
// and "Удалить страницу", and its context menu. It only shows and asks; the window carries out
// the commands it signals.
#include <QWidget>

#include "ui/pages/StripRules.h"

class QAction;
class QMenu;
class QToolButton;

namespace larime::ui {

class PageThumbnailList;

class PageStrip : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShownWidth = 195;
  static constexpr int kHiddenWidth = 12;

  explicit PageStrip(QWidget* parent = nullptr);

  // Open (195 pixels, the thumbnails shown) or closed to its toggle label (12 pixels).
  void SetShown(bool Shown);
  bool Shown() const { return width() >= kShownWidth; }

  PageThumbnailList& Thumbnails() const { return *FThumbnails; }
  // Sets the buttons and the menu items from the rules, for what the strip shows now.
  void ApplyStates(int ActivePages);
  // Shows the context menu at Pos (thumbnail viewport pixels), its items set first.
  void ShowMenu(const QPoint& Pos, int ActivePages);

  QToolButton* LabelOpenPreviewPanel() const { return FToggle; }
  QToolButton* WButtonPreviewPanelCopyPage() const { return FCopyButton; }
  QToolButton* WButtonPreviewPanelDeletePage() const { return FDeleteButton; }
  QMenu* WPreviewPanelPopupMenu() const { return FMenu; }
  QAction* DeleteAction() const { return FDeleteAction; }
  QAction* MoveUpAction() const { return FMoveUpAction; }
  QAction* MoveDownAction() const { return FMoveDownAction; }

 Q_SIGNALS:
  void addPageRequested();
  void copyPageRequested();
  void deletePageRequested();
  void moveUpRequested();
  void moveDownRequested();
  // The toggle label was clicked (the window opens or closes the strip).
  void toggleRequested();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* FPanel = nullptr;
  QToolButton* FToggle = nullptr;
  PageThumbnailList* FThumbnails = nullptr;
  QToolButton* FCopyButton = nullptr;
  QToolButton* FDeleteButton = nullptr;
  QMenu* FMenu = nullptr;
  QAction* FDeleteAction = nullptr;
  QAction* FMoveUpAction = nullptr;
  QAction* FMoveDownAction = nullptr;
};

}  // namespace larime::ui
