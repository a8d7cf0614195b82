#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a kill) as a Qt signal: the handlers only write a byte to a
// pipe, and a socket notifier raises requested() from the event loop, where it is safe to write
// files and close windows. A watchdog thread ends the process when it is still running GraceMs
// after the first of these signals (work that never returns to the event loop must not hold a
// logout). One watcher per process.
#include <QObject>

namespace larime::ui {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(int GraceMs, QObject* Parent = nullptr);
  ~TerminationSignals() override;

 Q_SIGNALS:
  void requested();
};

}  // namespace larime::ui
