#pragma once
// "Файл успешно сохранен. Хотите открыть его для просмотра?": after an export, the written file
// can be opened with its desktop application, or its folder shown.
#include <QDialog>

namespace larime::ui {

class TWRequestOpen : public QDialog {
  Q_OBJECT
 public:
  explicit TWRequestOpen(QWidget* parent = nullptr);
  void ExecuteShow(const QString& fileName);

 private:
  QString FFileName;
};

}  // namespace larime::ui
