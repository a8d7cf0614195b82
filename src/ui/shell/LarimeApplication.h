#pragma once
#include <QApplication>

namespace larime::ui {

// The application object: its notify() is the backstop of the exception boundary, and SIGTERM,
// SIGINT and SIGHUP close the main window in order, as a session logout would.
class LarimeApplication : public QApplication {
  Q_OBJECT
 public:
  LarimeApplication(int& argc, char** argv);
  ~LarimeApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

 Q_SIGNALS:
  void terminationRequested();

 private:
  void watchTerminationSignals();
};

}  // namespace larime::ui
