// The main window's recovery copies: the periodic copy of an unsaved project, the offer to restore
// a copy at start, and the end of the run on a termination request.
#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "base/Settings.h"
#include "base/TraceLog.h"
#include "engine/Project.h"
#include "persistence/ProjectFile.h"
#include "persistence/RecoveryStore.h"
#include "ui/main/ProjectRecovery.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

namespace larime::ui {

namespace {

// Ends every modal window and menu that is open, so that nothing is left on screen while the
// event loops end.
void closeModalWindows() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* menu = qobject_cast<QMenu*>(widget))
      menu->close();
    else if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isModal())
      dialog->done(QDialog::Rejected);
  }
}

QString recoveryQuestion(const persistence::RecoveryInfo& Info) {
  const QString where = Info.projectPath.isEmpty() ? QString() : QStringLiteral("\n(%1)").arg(QDir::toNativeSeparators(Info.projectPath));
  return ui(UiText::RecoveryInterrupted).arg(Info.caption) + where +
         QStringLiteral("\n\n") +
         ui(UiText::RecoveryQuestion)
             .arg(Info.savedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
}

}  // namespace

void TWLarimeMain::setupRecovery() {
  FRecovery = std::make_unique<ProjectRecovery>(*FProject, [this] { return !FLoadingInProgress && !FTerminating; });
  FRecovery->SetIntervalMinutes(readSettingInteger(QStringLiteral("RecoveryInterval"), 3));
}

void TWLarimeMain::OfferRecovery() {
  for (const persistence::RecoveryEntry& entry : persistence::RecoverySlot::Orphaned()) {
    switch (FPrompts->OfferRecovery(recoveryQuestion(entry.info))) {
      case Prompts::RecoveryAnswer::Restore:
        if (restoreRecovery(entry)) return;
        break;
      case Prompts::RecoveryAnswer::Delete:
        persistence::RecoverySlot::Remove(entry);
        break;
      case Prompts::RecoveryAnswer::Later:
        return;
    }
  }
}

bool TWLarimeMain::restoreRecovery(const persistence::RecoveryEntry& Entry) {
  if (Busy() || !QuerySaveChanges()) return false;
  bool loaded = false;
  {
    BusyScope busy(*this, texts().get(Text::LANG_PROJECT_LOAD), Entry.info.caption);
    QScopedValueRollback<bool> loading(FLoadingInProgress, true);
    loaded = FProjectFile->LoadRecovered(Entry.archive, Entry.info.projectPath);
  }
  if (!loaded) {
    FPrompts->Message(texts().get(Text::LANG_PROJECT_LOAD_BAD) + QStringLiteral("\n\n") + FProjectFile->LastError(),
                      QMessageBox::Ok, QMessageBox::Warning);
    DoRefreshProject();
    return false;
  }
  editProjectReplaced();
  FProject->SetAllPagesPreviewNeeded(true);
  // The old copy goes only once this run holds a copy of its own.
  if (FRecovery->WriteNow()) persistence::RecoverySlot::Remove(Entry);
  reportMissingFiles();
  PagesProjectChanged();
  DoRefreshProject();
  return true;
}

void TWLarimeMain::TerminateSession() {
  if (FTerminating) return;
  traceLog(QStringLiteral("TWLarimeMain.TerminateSession"));
  FRecovery->WriteNow();
  FTerminating = true;
  if (FEnvironmentChanged) {
    const QString file = EnvironmentFile();
    if (QDir::isAbsolutePath(file) && QDir().mkpath(QFileInfo(file).absolutePath())) FProject->SaveEnvSon(file);
  }
  closeModalWindows();
  // Leaves the main loop and every modal loop running inside it; loops started after this
  // return at once, so a command that asks another question on its way out cannot hold the exit.
  QCoreApplication::exit(0);
  // A command half-way may still open a window before it returns: close those too.
  auto* sweeper = new QTimer(this);
  connect(sweeper, &QTimer::timeout, this, [] { closeModalWindows(); });
  sweeper->start(50);
}

}  // namespace larime::ui
