#pragma once
// The editor's only editing window.
#include "ui/shell/ErrorReporter.h"

#include <QMainWindow>

#include <exception>

class QLabel;

namespace larime::ui {

class TWLarimeMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TWLarimeMain(QWidget* parent = nullptr);
  ~TWLarimeMain() override;

  // The application-events handler every unhandled exception ends in.
  void WAppEventException(const std::exception* e) noexcept;
  ErrorReporter& errorReporter() { return reporter_; }

  // Opens a project file (the command line's, or one handed over by another copy).
  void DoOpenProject(const QString& name);

 public Q_SLOTS:
  // Another copy of the program asked to open a file: come to the front and queue the open.
  void openFromOtherCopy(const QString& path);

 private:
  void createMenus();
  void createStatusBar();

  ErrorReporter reporter_;
  bool FSkipMessage = false;
  QLabel* statusPanels_[5] = {};
};

}  // namespace larime::ui
