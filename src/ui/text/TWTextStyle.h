#pragma once
// "Стили": the pop-up grid of stored text styles, two to a row, each cell a rendered sample.
// Choosing a cell gives the text layer that look (one undo step); the pop-up menu deletes the
// user's own styles and reloads.
#include <QFrame>
#include <QHash>
#include <QImage>

#include <functional>

class QTableWidget;

namespace larime {
class TGR32_TextLayer;
}

namespace larime::ui {

class TWTextStyle : public QFrame {
  Q_OBJECT
 public:
  explicit TWTextStyle(QWidget* Parent = nullptr);

  // Shows the grid just above Owner for Layer, the cell of its current style selected.
  void ExecuteShow(QWidget* Owner, TGR32_TextLayer& Layer);
  // Reloads the styles from their files.
  void ExecuteRefresh();
  // Applies the style of a cell to the layer, as a click does.
  void ChooseCell(int Row, int Column);
  // Called after a style was applied or the list changed (the window refreshes).
  void SetOnApplied(std::function<void()> Hook) { FOnApplied = std::move(Hook); }
  int StyleCount() const;

  QTableWidget* WGrid = nullptr;

 protected:
  void wheelEvent(QWheelEvent* Event) override;

 private:
  void fillGrid();
  void selectCurrent();
  void showMenu(const QPoint& At);
  int styleAt(int Row, int Column) const;

  TGR32_TextLayer* FTextLayer = nullptr;
  QHash<QString, QImage> FPreviews;  // rendered samples by style file and index
  std::function<void()> FOnApplied;
};

}  // namespace larime::ui
