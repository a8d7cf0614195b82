#include "ui/shell/LarimeApplication.h"

#include "ui/shell/ExceptionBoundary.h"

#include <QSocketNotifier>

#include <csignal>
#include <exception>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace larime::ui {

namespace {
#ifdef Q_OS_UNIX
int g_signalPipe[2] = {-1, -1};
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}
#endif
}  // namespace

LarimeApplication::LarimeApplication(int& argc, char** argv) : QApplication(argc, argv) { watchTerminationSignals(); }

LarimeApplication::~LarimeApplication() = default;

bool LarimeApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    handleException(&e);
  } catch (...) {
    handleException(nullptr);
  }
  return false;
}

void LarimeApplication::watchTerminationSignals() {
#ifdef Q_OS_UNIX
  // Signal handlers may only write to a pipe; the notifier turns the byte into a queued signal.
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    [[maybe_unused]] const auto readBytes = ::read(g_signalPipe[0], &byte, 1);
    Q_EMIT terminationRequested();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
#endif
}

}  // namespace larime::ui
