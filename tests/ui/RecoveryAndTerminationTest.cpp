// Recovery copies of an unsaved project and the end of the run on SIGTERM: the periodic copy, the
// offer at the next start, and a real editor process killed while a modal box is open.
#include "base/AppPaths.h"
#include "engine/Project.h"
#include "persistence/ProjectFile.h"
#include "persistence/RecoveryStore.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/main/ProjectRecovery.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <deque>

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

const QString kPhoto = QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg");

// Answers the recovery question from a queue, adds kPhoto when asked for a picture, and keeps
// every other question at its first button.
class RecoveryPrompts : public CancellingPrompts {
 public:
  explicit RecoveryPrompts(std::deque<RecoveryAnswer> answers) : CancellingPrompts(QMessageBox::No), answers_(std::move(answers)) {}
  RecoveryAnswer OfferRecovery(const QString& text) override {
    questions << text;
    if (answers_.empty()) return RecoveryAnswer::Later;
    const RecoveryAnswer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  QString OpenImageFile(const QString&, const QString&) override { return kPhoto; }
  QStringList questions;

 private:
  std::deque<RecoveryAnswer> answers_;
};

// A window with an unsaved project of three pages and one photo.
void makeUnsavedEdits(TWLarimeMain& window) {
  window.DoCreateProject(ptNormal);
  window.DoCreateNewPage(cnpmBlank);
  window.DoCreateNewPage(cnpmBlank);
  window.DoAddPhoto();
}

int layerCount(const TGR32_CoreProject& project) {
  int count = 0;
  for (int i = 0; i < project.Pages().GetCount(); ++i)
    if (!project.Pages().Page(i)->Deleted()) count += project.Pages().Page(i)->Layers().Count();
  return count;
}

QString recoveryFolder() { return persistence::RecoverySlot::DefaultFolder(); }

// A project of the window's class with a working folder of its own, to read copies into.
std::unique_ptr<TGR32_CoreProject> readerProject() {
  auto p = std::make_unique<TGR32_CoreProject>();
  p->SetDocumentClassName(QStringLiteral("TGR32_ZebProjectView"));
  p->SetCompanyName(QStringLiteral("ORV Software"));
  p->SetProgramName(QStringLiteral("Larime"));
  p->prefixTempFolder = QStringLiteral("RecoveryReader");
  p->ClearTemp();
  return p;
}

}  // namespace

TEST(ProjectRecovery, BackgroundCopyLeavesTheProjectAsItWasAndFollowsItsSavedState) {
  ShippedFoldersScope folders;
  TWLarimeMain window;
  window.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{}));
  makeUnsavedEdits(window);
  TGR32_CoreProject& project = window.Project();
  ASSERT_FALSE(project.Saved());
  const QString path = project.Path();
  EXPECT_EQ(window.Recovery().IntervalMs(), 3 * 60 * 1000) << "the setting's default, 3 minutes";

  window.Recovery().Tick();
  window.Recovery().WaitIdle();
  ASSERT_TRUE(window.Recovery().Slot().HasCopy());
  EXPECT_FALSE(project.Saved());
  EXPECT_TRUE(project.Modifed());
  EXPECT_EQ(project.Path(), path);

  // The copy reads back as the project it was taken from.
  auto copy = readerProject();
  persistence::TGR32_ProjectFile file(*copy);
  ASSERT_TRUE(file.LoadRecovered(window.Recovery().Slot().ArchivePath(), QString())) << file.LastError().toStdString();
  EXPECT_EQ(copy->Pages().GetActivePagesCount(), 3);
  EXPECT_EQ(layerCount(*copy), 1);
  EXPECT_FALSE(copy->Saved());

  // Saved: the next step removes the copy; a clean close does too.
  project.SetSaved(true);
  window.Recovery().Tick();
  EXPECT_FALSE(window.Recovery().Slot().HasCopy());
  project.SetSaved(false);
  window.Recovery().WriteNow();
  ASSERT_TRUE(window.Recovery().Slot().HasCopy());
  // Closing the window, changes discarded ("Нет"), is a clean close: the copy goes.
  ASSERT_TRUE(window.Recovery().WriteNow());
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.Recovery().Slot().HasCopy());
}

TEST(ProjectRecovery, TheNextStartOffersCopiesOfEndedRunsOnly) {
  ShippedFoldersScope folders;
  QDir(recoveryFolder()).removeRecursively();
  {
    // A run that ended without a clean close: its slot is written and its lock let go.
    TWLarimeMain ended;
    ended.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{}));
    makeUnsavedEdits(ended);
    ASSERT_TRUE(ended.Recovery().WriteNow());
  }
  {
    TWLarimeMain running;  // holds a copy of its own, which is never offered
    running.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{}));
    makeUnsavedEdits(running);
    ASSERT_TRUE(running.Recovery().WriteNow());
    ASSERT_EQ(persistence::RecoverySlot::Orphaned().size(), 1);
    running.Recovery().Discard();
  }

  const struct {
    Prompts::RecoveryAnswer answer;
    int copiesLeft;
    bool restored;
  } cases[] = {
      {Prompts::RecoveryAnswer::Later, 1, false},
      {Prompts::RecoveryAnswer::Restore, 0, true},
  };
  for (const auto& c : cases) {
    TWLarimeMain next;
    auto prompts = std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{c.answer});
    RecoveryPrompts* asked = prompts.get();
    next.SetPrompts(std::move(prompts));
    next.OfferRecovery();
    ASSERT_EQ(asked->questions.size(), 1);
    EXPECT_TRUE(asked->questions[0].contains(QStringLiteral("«Новый проект»"))) << asked->questions[0].toStdString();
    EXPECT_EQ(persistence::RecoverySlot::Orphaned().size(), c.copiesLeft);
    EXPECT_EQ(next.Project().Pages().GetActivePagesCount(), c.restored ? 3 : 0);
    if (c.restored) {
      EXPECT_FALSE(next.Project().Saved()) << "a restored project still has to be saved";
      EXPECT_EQ(layerCount(next.Project()), 1);
      EXPECT_TRUE(next.Recovery().Slot().HasCopy()) << "the restored work is covered by this run's copy";
      next.Recovery().Discard();
    }
  }

  // "Удалить" removes the copy without opening it.
  {
    TWLarimeMain ended;
    ended.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{}));
    makeUnsavedEdits(ended);
    ASSERT_TRUE(ended.Recovery().WriteNow());
  }
  TWLarimeMain next;
  next.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{Prompts::RecoveryAnswer::Delete}));
  next.OfferRecovery();
  EXPECT_TRUE(persistence::RecoverySlot::Orphaned().isEmpty());
  EXPECT_EQ(next.Project().Pages().GetActivePagesCount(), 0) << "nothing was opened";
}

// The editor as a separate process: unsaved edits, then a modal box, then SIGTERM.
TEST(ChildProcess, EditsAndWaitsInAModalBox) {
  if (qEnvironmentVariable("LARIME_CHILD_ROLE") != "editor") GTEST_SKIP() << "only run as a child process";
  ShippedFoldersScope folders;
  TerminationSignals signalsWatcher(5000);
  TWLarimeMain window;
  window.SetPrompts(std::make_unique<RecoveryPrompts>(std::deque<Prompts::RecoveryAnswer>{}));
  makeUnsavedEdits(window);
  window.SetPrompts(std::make_unique<DialogPrompts>(&window));  // real boxes from here on
  QObject::connect(&signalsWatcher, &TerminationSignals::requested, &window, &TWLarimeMain::TerminateSession);
  window.show();
  // The box of a file that cannot be opened, as a user would meet it.
  QTimer::singleShot(0, &window, [&window] { window.DoOpenProject(QStringLiteral("/nowhere/missing.cpf")); });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("READY\n");
      std::fflush(stdout);
      poll.stop();
    }
  });
  poll.start(20);
  QApplication::exec();
}

TEST(ProjectRecovery, SigtermDuringAModalBoxWritesTheCopyAndEndsTheRun) {
  QDir(recoveryFolder()).removeRecursively();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LARIME_CHILD_ROLE", "editor");
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProcess.EditsAndWaitsInAModalBox"});
  QByteArray output;
  while (!output.contains("READY") && child.waitForReadyRead(60000)) output += child.readAll();
  ASSERT_TRUE(output.contains("READY")) << output.toStdString();

  ::kill(pid_t(child.processId()), SIGTERM);
  ASSERT_TRUE(child.waitForFinished(60000));
  // Code 0 is the orderly way out; the watchdog would have ended it with 1.
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();

  const QList<persistence::RecoveryEntry> copies = persistence::RecoverySlot::Orphaned();
  ASSERT_EQ(copies.size(), 1);
  auto restored = readerProject();
  persistence::TGR32_ProjectFile file(*restored);
  ASSERT_TRUE(file.LoadRecovered(copies[0].archive, copies[0].info.projectPath)) << file.LastError().toStdString();
  EXPECT_EQ(restored->Pages().GetActivePagesCount(), 3);
  EXPECT_EQ(layerCount(*restored), 1);
}
