/*
 * Keeps a recovery copy of the open project while it has unsaved changes, and discards the copy
 * once the project is saved. A coarse timer calls Tick, which takes the snapshot on the calling
 * thread and writes it on the worker pool, one write at a time. WriteNow and Discard first wait
 * for that write, then act synchronously. The newest instance is reachable through Current, which
 * the terminate handler from writeRecoveryOnFatalError uses for a last write.
 */
#include "ui/main/ProjectRecovery.h"

#include "base/TraceLog.h"
#include "base/WorkerPool.h"
#include "engine/EngineTexts.h"
#include "engine/Project.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>

namespace larime::ui {

namespace {
std::atomic<ProjectRecovery*> g_current{nullptr};
}

ProjectRecovery::ProjectRecovery(TGR32_CoreProject& Project, std::function<bool()> CanSnapshot, QString Folder,
                                 QObject* Parent)
    : QObject(Parent), FProject(Project), FCanSnapshot(std::move(CanSnapshot)), FSlot(std::move(Folder)) {
  FTimer = new QTimer(this);
  FTimer->setTimerType(Qt::VeryCoarseTimer);
  connect(FTimer, &QTimer::timeout, this, &ProjectRecovery::Tick);
  // Each new instance replaces any earlier one as Current.
  g_current = this;
}

ProjectRecovery::~ProjectRecovery() {
  ProjectRecovery* self = this;
  // Cleared only while it still points at this instance, so destroying an older one never unhooks
  // a newer one.
  g_current.compare_exchange_strong(self, nullptr);
  // The pending write's lambda captures this, so it must finish before the object goes.
  WaitIdle();
}

ProjectRecovery* ProjectRecovery::Current() { return g_current; }

void ProjectRecovery::SetIntervalMinutes(int Minutes) {
  // Zero or a negative count stops the timer, and IntervalMs then reports 0.
  if (Minutes <= 0) {
    FTimer->stop();
    return;
  }
  FTimer->start(std::chrono::minutes(Minutes));
}

int ProjectRecovery::IntervalMs() const { return FTimer->isActive() ? FTimer->interval() : 0; }

bool ProjectRecovery::unsaved() const { return !FProject.Saved(); }

persistence::RecoveryInfo ProjectRecovery::info() const {
  persistence::RecoveryInfo result;
  const QString path = FProject.Path();
  // Untitled when there is no path or the path is just the default project name; the copy then
  // records no path.
  const bool untitled = path.isEmpty() || path == EngineTexts().DefaultProjectName;
  result.projectPath = untitled ? QString() : path;
  result.caption = untitled ? EngineTexts().DefaultProjectName : QFileInfo(path).fileName();
  result.savedAt = QDateTime::currentDateTime();
  return result;
}

void ProjectRecovery::Tick() {
  if (FPending.isRunning()) return;  // the previous copy is still being written
  if (!unsaved()) {
    FSlot.Discard();
    return;
  }
  if (FCanSnapshot && !FCanSnapshot()) return;
  // Taken on this thread; held by a shared pointer so the worker keeps it alive until the write
  // ends.
  auto snapshot =
      std::make_shared<persistence::ProjectSnapshot>(persistence::TakeProjectSnapshot(FProject, pstNormal, -1));
  const persistence::RecoveryInfo about = info();
  FPending = QtConcurrent::run(workerPool(), [this, snapshot, about] {
    QString error;
    const bool ok = FSlot.Write(*snapshot, about, &error);
    if (!ok) traceLog(QStringLiteral("Recovery copy not written: %1").arg(error));
    // Written is emitted on this object's thread through a queued call, not on the worker.
    QMetaObject::invokeMethod(this, [this, ok, error] { Q_EMIT Written(ok, error); }, Qt::QueuedConnection);
  });
}

bool ProjectRecovery::WriteNow() {
  WaitIdle();
  if (!unsaved()) {
    FSlot.Discard();
    return true;
  }
  // Half-way through a load the last background copy is the best there is.
  if (FCanSnapshot && !FCanSnapshot()) return FSlot.HasCopy();
  QString error;
  const bool ok = FSlot.Write(persistence::TakeProjectSnapshot(FProject, pstNormal, -1), info(), &error);
  if (!ok) traceLog(QStringLiteral("Recovery copy not written: %1").arg(error));
  Q_EMIT Written(ok, error);
  return ok;
}

void ProjectRecovery::Discard() {
  WaitIdle();
  FSlot.Discard();
}

void ProjectRecovery::WaitIdle() {
  if (FPending.isValid()) FPending.waitForFinished();
}

// The static initialiser installs the handler on the first call only and keeps the previous one,
// which is called afterwards. Only the first terminate on the application's main thread writes a
// copy; anything WriteNow throws is swallowed, and the process aborts in every case.
void writeRecoveryOnFatalError() {
  static const std::terminate_handler previous = std::set_terminate([] {
    static std::atomic<bool> once{false};
    QCoreApplication* app = QCoreApplication::instance();
    if (!once.exchange(true) && app && QThread::currentThread() == app->thread()) {
      try {
        if (ProjectRecovery* recovery = ProjectRecovery::Current()) recovery->WriteNow();
      } catch (...) {
      }
    }
    if (previous) previous();
    std::abort();
  });
}

}  // namespace larime::ui
