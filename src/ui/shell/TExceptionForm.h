#pragma once
// The error report dialog: the report in a read-only memo, a button that sends the user to support.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QLabel;
class QPushButton;

namespace larime::ui {

class TExceptionForm : public QDialog {
  Q_OBJECT
 public:
  explicit TExceptionForm(QWidget* parent = nullptr);
  void setReport(const QStringList& lines);
  QString reportText() const;

 private:
  void onSupport();

  QLabel* LabelMsg;
  QPlainTextEdit* MessageMemo;
  QPushButton* SupportButton;
  QPushButton* CloseButton;
};

}  // namespace larime::ui
