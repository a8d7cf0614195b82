#pragma once
#include <QApplication>

namespace larime::ui {

// The application object: its notify() is the backstop of the exception boundary. SIGTERM, SIGINT
// and SIGHUP (a logout) raise terminationRequested from the event loop; a program that has not
// ended kTerminationGraceMs after the first of them is ended by a watchdog thread
// (TerminationSignals).
class LarimeApplication : public QApplication {
  Q_OBJECT
 public:
  static constexpr int kTerminationGraceMs = 5000;

  LarimeApplication(int& argc, char** argv);
  ~LarimeApplication() override;
  bool notify(QObject* receiver, QEvent* event) override;

 Q_SIGNALS:
  // A termination signal arrived (see TerminationSignals).
  void terminationRequested();
};

}  // namespace larime::ui
