#pragma once
// "Параметры сохранения": which pages an export writes, all or a typed list ("1,3,5-12").
#include <QDialog>
#include <QList>

class QLineEdit;
class QRadioButton;

namespace larime::ui {

class TWDlgChoosePages : public QDialog {
  Q_OBJECT
 public:
  explicit TWDlgChoosePages(QWidget* parent = nullptr);

  // Fills choosedPages with active page indices. A one-page project needs no question: page 0 and
  // true. Otherwise the dialog is shown; false on cancel (the list is left empty).
  bool ExecuteShow(QList<int>& choosedPages, int pagesCount, int activePageActiveIndex);

  // The pages the dialog's current state chooses.
  QList<int> chosenPages(int pagesCount) const;

  QRadioButton* RadioButtonAll;
  QRadioButton* RadioButtonOnly;
  QLineEdit* EditOnlyValue;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace larime::ui
