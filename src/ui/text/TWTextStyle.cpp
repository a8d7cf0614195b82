/*
 * Shows the stored text styles as a two-column table of rendered samples in a pop-up frame.
 * ExecuteShow records the layer, reloads the catalog, rebuilds the table and selects the first
 * style the layer already shows. A click applies a style through a temporary TextPropertyEditor
 * and then calls the applied hook. Samples are cached in FPreviews by style file and position, and
 * the cache is emptied on every reload. The context menu either reloads or deletes styles that
 * came from the user's own style file, then reloads.
 */
#include "ui/text/TWTextStyle.h"

#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/TextCollection.h"
#include "engine/layers/TextLayer.h"
#include "panels/TextProperties.h"
#include "panels/TextStyleCatalog.h"
#include "ui/shell/MessageBox.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace larime::ui {

namespace {
// Styles fill the table row by row, so index = row * kColumns + column everywhere below.
constexpr int kColumns = 2;
// Size of one rendered sample; each cell is 8 pixels larger in both directions.
const QSize kCell(170, 64);
}  // namespace

// As a Qt::Popup the frame closes when the user clicks outside it.
TWTextStyle::TWTextStyle(QWidget* Parent) : QFrame(Parent, Qt::Popup) {
  setObjectName(QStringLiteral("TWTextStyle"));
  setWindowTitle(ui(UiText::TextStyleTitle));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  WGrid = new QTableWidget(this);
  WGrid->setObjectName(QStringLiteral("WGrid"));
  WGrid->setColumnCount(kColumns);
  WGrid->horizontalHeader()->hide();
  WGrid->verticalHeader()->hide();
  WGrid->setShowGrid(false);
  WGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  WGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  WGrid->setIconSize(kCell);
  WGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  // With per-item scrolling one scroll-bar step is one row, which wheelEvent relies on.
  WGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  // Samples in dark and light colours both show on a light card.
  QPalette card = WGrid->palette();
  card.setColor(QPalette::Base, QColor(236, 236, 232));
  WGrid->setPalette(card);
  layout->addWidget(WGrid);
  // Room for both columns, the scroll bar and four rows: with 170×64 samples the height is 4 × 72
  // + 8 = 296 pixels.
  resize(kColumns * (kCell.width() + 8) + WGrid->verticalScrollBar()->sizeHint().width() + 8, 4 * (kCell.height() + 8) + 8);
  connect(WGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { ChooseCell(r, c); });
  connect(WGrid, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) { showMenu(at); });
}

int TWTextStyle::StyleCount() const { return TextStyles().Count(); }

// Returns -1 for a cell past the last style; with 3 styles, cell (1, 1) gives index 3 and so -1,
// the empty second cell of the last row.
int TWTextStyle::styleAt(int Row, int Column) const {
  const int index = Row * kColumns + Column;
  return Row >= 0 && Column >= 0 && index < TextStyles().Count() ? index : -1;
}

void TWTextStyle::ExecuteRefresh() {
  panels::LoadTextStyleCatalog(managerFolder(), TextStyles());
  FPreviews.clear();
  fillGrid();
}

// The row count rounds up: 5 styles give (5 + 1) / 2 = 3 rows, and the last of them has one cell
// with no item.
void TWTextStyle::fillGrid() {
  TGR32_TextCollection& styles = TextStyles();
  WGrid->clear();
  WGrid->setRowCount((styles.Count() + kColumns - 1) / kColumns);
  const QString sample = ui(UiText::TextStyleSample);
  for (int i = 0; i < styles.Count(); ++i) {
    // One file can hold several styles, so the index is joined to the file name to keep their keys
    // apart.
    const QString key = styles.Source(i) + QLatin1Char('#') + QString::number(i);
    auto it = FPreviews.find(key);
    if (it == FPreviews.end()) it = FPreviews.insert(key, panels::RenderTextStylePreview(styles[i], kCell, sample));
    auto* item = new QTableWidgetItem(QIcon(QPixmap::fromImage(*it)), QString());
    item->setToolTip(styles.Source(i));
    // The source file kept on the item lets showMenu tell the user's own styles from the others.
    item->setData(Qt::UserRole, styles.Source(i));  // the file the style came from
    WGrid->setItem(i / kColumns, i % kColumns, item);
  }
  for (int c = 0; c < kColumns; ++c) WGrid->setColumnWidth(c, kCell.width() + 8);
  for (int r = 0; r < WGrid->rowCount(); ++r) WGrid->setRowHeight(r, kCell.height() + 8);
}

// The first matching style wins; nothing stays selected when no layer is set or no style matches.
void TWTextStyle::selectCurrent() {
  WGrid->clearSelection();
  if (!FTextLayer) return;
  panels::TextPropertyEditor editor(*FTextLayer);
  TGR32_TextCollection& styles = TextStyles();
  for (int i = 0; i < styles.Count(); ++i) {
    if (!editor.ShowsStyle(styles[i])) continue;
    WGrid->setCurrentCell(i / kColumns, i % kColumns);
    WGrid->scrollToItem(WGrid->item(i / kColumns, i % kColumns));
    return;
  }
}

void TWTextStyle::ExecuteShow(QWidget* Owner, TGR32_TextLayer& Layer) {
  FTextLayer = &Layer;
  ExecuteRefresh();
  selectCurrent();
  const QPoint at = Owner->mapToGlobal(QPoint(0, 0));
  // The frame's bottom meets the owner's top edge, clamped to y = 0 when the owner sits too close
  // to the screen top.
  move(at.x(), std::max(0, at.y() - height()));
  show();
}

void TWTextStyle::ChooseCell(int Row, int Column) {
  const int index = styleAt(Row, Column);
  // Clicks on the empty last cell, or before any ExecuteShow, do nothing.
  if (index < 0 || !FTextLayer) return;
  panels::TextPropertyEditor(*FTextLayer).ApplyStyle(TextStyles()[index]);
  if (FOnApplied) FOnApplied();
}

void TWTextStyle::showMenu(const QPoint& At) {
  QMenu menu(this);
  const QList<QTableWidgetItem*> selected = WGrid->selectedItems();
  // Delete is enabled only when something is selected and each selected item came from the user's
  // style file.
  bool deletable = !selected.isEmpty();
  for (QTableWidgetItem* item : selected)
    deletable = deletable && panels::IsUserTextStyle(managerFolder(), item->data(Qt::UserRole).toString());
  QAction* remove = menu.addAction(ui(UiText::CommonDelete));
  remove->setEnabled(deletable);
  QAction* refresh = menu.addAction(ui(UiText::CommonRefresh));
  QAction* chosen = menu.exec(WGrid->viewport()->mapToGlobal(At));
  if (chosen == refresh) {
    ExecuteRefresh();
    selectCurrent();
  } else if (chosen == remove && deletable) {
    if (ShowMessageBox(ui(UiText::TextStyleDeleteQuery), QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question,
                       QMessageBox::Cancel, commandMessageCaption()) != QMessageBox::Ok)
      return;
    QList<int> removed;
    // Items are turned back into style indices while the table still matches the catalog, before
    // the reload renumbers it.
    for (QTableWidgetItem* item : selected) removed << styleAt(item->row(), item->column());
    QString error;
    // A failed delete is reported, and the table is reloaded either way so that it matches the
    // files.
    if (!panels::RemoveUserTextStyles(TextStyles(), removed, panels::UserTextStyleFile(managerFolder()), &error))
      ShowMessageBox(ui(UiText::TextStyleNotDeleted).arg(error), QMessageBox::Ok, QMessageBox::Warning,
                     QMessageBox::NoButton, commandMessageCaption());
    ExecuteRefresh();
    selectCurrent();
  }
}

void TWTextStyle::wheelEvent(QWheelEvent* Event) {
  // One row per notch.
  QScrollBar* bar = WGrid->verticalScrollBar();
  // Moves exactly one row per wheel event, whatever the size of the delta; QScrollBar clamps the
  // value at the ends, and accepting the event keeps it from reaching the parent.
  bar->setValue(bar->value() + (Event->angleDelta().y() < 0 ? 1 : -1));
  Event->accept();
}

}  // namespace larime::ui
