/*
 * On Unix, turns SIGTERM, SIGINT and SIGHUP into the requested() Qt signal. The handler writes one
 * byte to a socket pair, and a QSocketNotifier on its read end emits requested() from the event
 * loop. It writes a second byte to a pipe read by a detached watchdog thread, which then sleeps
 * for the grace period and calls _exit(1). The constructor sets this up once per process; on other
 * platforms it does nothing.
 */
#include "ui/shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <chrono>
#include <csignal>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace larime::ui {

namespace {
#ifdef Q_OS_UNIX
// Index 0 is read by the notifier and index 1 is written by the handler. The value stays -1 until
// the constructor creates the pair, so it also tells whether a watcher already exists.
int g_signalPipe[2] = {-1, -1};
int g_watchdogPipe[2] = {-1, -1};

void onSignal(int) {
  // Only async-signal-safe calls here: one byte to the event loop, one to the watchdog.
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
  [[maybe_unused]] const auto woken = ::write(g_watchdogPipe[1], &byte, 1);
}

void watchdog(int graceMs) {
  char byte = 0;
  // Retries only while read fails, for example when a signal interrupts it. Any other return,
  // including 0 at end of file, starts the grace period.
  while (::read(g_watchdogPipe[0], &byte, 1) < 0) {
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(graceMs));
  ::_exit(1);
}
#endif
}  // namespace

TerminationSignals::TerminationSignals(int GraceMs, QObject* Parent) : QObject(Parent) {
#ifdef Q_OS_UNIX
  if (g_signalPipe[0] >= 0) return;  // one watcher per process
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0) return;
  if (::pipe(g_watchdogPipe) == 0) std::thread(watchdog, GraceMs).detach();
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    char byte = 0;
    // Drains the handler's byte so the notifier stops reporting data that is already handled.
    [[maybe_unused]] const auto readBytes = ::read(g_signalPipe[0], &byte, 1);
    Q_EMIT requested();
  });
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // With SA_RESTART, system calls interrupted by these signals resume instead of failing with
  // EINTR.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
#else
  (void)GraceMs;
#endif
}

TerminationSignals::~TerminationSignals() = default;

}  // namespace larime::ui
