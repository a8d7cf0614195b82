/*
 * Builds the strip as one row: the fixed-width toggle, then a panel with the thumbnail list above
 * the copy and delete buttons. Each button and menu item only re-emits one of the strip's signals;
 * nothing here changes the project. SetShown switches the panel's visibility and the strip's fixed
 * width together, and ApplyStates sets the delete and move commands from StripCommandStatesFor on
 * the list's count and current row. The Del key reaches the strip through an event filter on the
 * thumbnail list.
 */
#include "ui/pages/PageStrip.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "ui/pages/PageThumbnailList.h"

namespace larime::ui {

namespace {
// The character five times, one per line, so the narrow toggle shows a column of marks rather than
// one small glyph.
QString fiveLines(QChar c) {
  QStringList lines;
  for (int i = 0; i < 5; ++i) lines << QString(c);
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

PageStrip::PageStrip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PanelPreviewContainer"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  FToggle = new QToolButton(this);
  FToggle->setObjectName(QStringLiteral("LabelOpenPreviewPanel"));
  FToggle->setAutoRaise(true);
  FToggle->setFixedWidth(kHiddenWidth);
  FToggle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // Clicking the toggle leaves the keyboard focus where it was.
  FToggle->setFocusPolicy(Qt::NoFocus);
  row->addWidget(FToggle);
  connect(FToggle, &QToolButton::clicked, this, &PageStrip::toggleRequested);

  FPanel = new QWidget(this);
  auto* column = new QVBoxLayout(FPanel);
  column->setContentsMargins(0, 2, 2, 2);
  column->setSpacing(4);
  FThumbnails = new PageThumbnailList(FPanel);
  // Stretch 1: the list takes the height left over after the button row.
  column->addWidget(FThumbnails, 1);
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(4);
  FCopyButton = new QToolButton(FPanel);
  FCopyButton->setObjectName(QStringLiteral("WButtonPreviewPanelCopyPage"));
  FCopyButton->setText(ui(UiText::PageStripCopy));
  FCopyButton->setToolTip(ui(UiText::PageStripCopyPage));
  FDeleteButton = new QToolButton(FPanel);
  FDeleteButton->setObjectName(QStringLiteral("WButtonPreviewPanelDeletePage"));
  FDeleteButton->setText(ui(UiText::CommonDelete));
  FDeleteButton->setToolTip(ui(UiText::PageStripDeletePage));
  for (QToolButton* b : {FCopyButton, FDeleteButton}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttons->addWidget(b);
  }
  column->addLayout(buttons);
  row->addWidget(FPanel, 1);
  connect(FCopyButton, &QToolButton::clicked, this, &PageStrip::copyPageRequested);
  connect(FDeleteButton, &QToolButton::clicked, this, &PageStrip::deletePageRequested);

  FMenu = new QMenu(this);
  FMenu->setObjectName(QStringLiteral("WPreviewPanelPopupMenu"));
  connect(FMenu->addAction(ui(UiText::PageStripAddPage)), &QAction::triggered, this,
          &PageStrip::addPageRequested);
  connect(FMenu->addAction(ui(UiText::PageStripCopyPage)), &QAction::triggered, this,
          &PageStrip::copyPageRequested);
  FDeleteAction = FMenu->addAction(ui(UiText::CommonDelete));
  FDeleteAction->setObjectName(QStringLiteral("WPreviewPanelDelete"));
  // Del deletes a layer in the editor; while the thumbnails have the focus they take the key
  // before the window's shortcut sees it (eventFilter), so one Del is never ambiguous. The menu
  // shows the key and takes it while it is open.
  FDeleteAction->setShortcut(QKeySequence::Delete);
  FDeleteAction->setShortcutContext(Qt::WidgetShortcut);
  FThumbnails->installEventFilter(this);
  connect(FDeleteAction, &QAction::triggered, this, &PageStrip::deletePageRequested);
  FMenu->addSeparator();
  FMoveUpAction = FMenu->addAction(ui(UiText::PageStripMoveUp));
  FMoveUpAction->setObjectName(QStringLiteral("WPreviewPanelMoveUp"));
  FMoveDownAction = FMenu->addAction(ui(UiText::PageStripMoveDown));
  FMoveDownAction->setObjectName(QStringLiteral("WPreviewPanelMoveDown"));
  connect(FMoveUpAction, &QAction::triggered, this, &PageStrip::moveUpRequested);
  connect(FMoveDownAction, &QAction::triggered, this, &PageStrip::moveDownRequested);

  // The strip starts closed.
  SetShown(false);
}

bool PageStrip::eventFilter(QObject* Watched, QEvent* Event) {
  // Both events are taken: accepting ShortcutOverride makes Qt deliver Del to the list as a key
  // press instead of firing a window shortcut, and the key press itself does the delete.
  if (Watched == FThumbnails && (Event->type() == QEvent::ShortcutOverride || Event->type() == QEvent::KeyPress)) {
    const auto* key = static_cast<QKeyEvent*>(Event);
    // Only a bare Del; with any modifier the key goes on as usual.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
      Event->accept();
      // A disabled delete still swallows the key, so Del never falls through to the editor while
      // the list has the focus.
      if (Event->type() == QEvent::KeyPress && FDeleteAction->isEnabled()) Q_EMIT deletePageRequested();
      return true;
    }
  }
  return QWidget::eventFilter(Watched, Event);
}

void PageStrip::SetShown(bool Shown) {
  // Updates are off while the panel, width and text change, so no half-switched strip is painted.
  setUpdatesEnabled(false);
  FPanel->setVisible(Shown);
  setFixedWidth(Shown ? kShownWidth : kHiddenWidth);
  FToggle->setText(fiveLines(Shown ? QChar(0x203A) : QChar(0x2039)));
  FToggle->setToolTip(texts().get(Shown ? Text::LANG_HINT_HIDE_PAGE_LIST : Text::LANG_HINT_SHOW_PAGE_LIST));
  setUpdatesEnabled(true);
  // Puts the strip above its sibling widgets.
  raise();
}

void PageStrip::ApplyStates(int ActivePages) {
  // The delete button and delete action share one enabled state; the move items get both
  // visibility and enabled state.
  const StripCommandStates s = StripCommandStatesFor(FThumbnails->count(), FThumbnails->currentRow(), ActivePages);
  FDeleteButton->setEnabled(s.DeleteEnabled);
  FDeleteAction->setEnabled(s.DeleteEnabled);
  FMoveUpAction->setVisible(s.MoveUpVisible);
  FMoveUpAction->setEnabled(s.MoveUpEnabled);
  FMoveDownAction->setVisible(s.MoveDownVisible);
  FMoveDownAction->setEnabled(s.MoveDownEnabled);
}

void PageStrip::ShowMenu(const QPoint& Pos, int ActivePages) {
  ApplyStates(ActivePages);
  // Pos is in the list's viewport coordinates; popup needs global ones and returns at once.
  FMenu->popup(FThumbnails->viewport()->mapToGlobal(Pos));
}

}  // namespace larime::ui
