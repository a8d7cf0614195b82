// Recovery slots: a copy written on another thread from a snapshot, which copies a later start
// may offer, and a copy that survives its writer being killed.
#include "ProjectFileFixture.h"

#include "persistence/ProjectFile.h"
#include "persistence/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <csignal>
#include <cstdio>

using namespace larime;
using namespace larime::test;
using persistence::RecoveryInfo;
using persistence::RecoverySlot;

namespace {

using RecoveryStoreTest = ProjectFileTest;

// Collects the captions of the pages not flagged Deleted, in page order; pages flagged Deleted are
// still counted by GetCount, so they are filtered out here to compare against a plain list.
QStringList captionsOf(const TGR32_CoreProject& p) {
  QStringList captions;
  for (int i = 0; i < p.Pages().GetCount(); ++i)
    if (!p.Pages().Page(i)->Deleted()) captions << p.Pages().Page(i)->Caption();
  return captions;
}

}  // namespace

TEST_F(RecoveryStoreTest, ACopyWrittenOnAWorkerHoldsTheSnapshotNotLaterEdits) {
  const QString photo = file("photos/sea.jpg", "not really a jpeg, bytes are enough");
  addPage(*project, "A")->FillPicture().SetName(photo);
  addPage(*project, "B");
  project->SetPath(dir + "trip.cpf");
  project->SetSaved(false);
  project->SetModifed(true);

  RecoverySlot slot(dir + "recovery");
  // The snapshot is taken on the test thread before the worker starts, so the worker reads only
  // the snapshot and never the live project.
  const persistence::ProjectSnapshot snapshot = persistence::TakeProjectSnapshot(*project, pstNormal, -1);
  const RecoveryInfo info{dir + "trip.cpf", "trip.cpf", QDateTime::currentDateTime()};
  // The user goes on editing while the worker packs.
  QFuture<bool> written = QtConcurrent::run([&] { return slot.Write(snapshot, info); });
  // This page is added while Write may still be running; the restored captions must be only A and
  // B, so the copy reflects the snapshot and not this edit.
  addPage(*project, "C");
  // result() blocks until the worker returns; slot and snapshot are captured by reference, so they
  // must stay alive until this point.
  ASSERT_TRUE(written.result());
  EXPECT_FALSE(project->Saved()) << "the copy leaves the project's state alone";
  EXPECT_EQ(project->Path(), dir + "trip.cpf");

  auto restored = makeProject();
  persistence::TGR32_ProjectFile restoredFile(*restored);
  // The project path recorded in the info is handed back on load, so the restored project gets the
  // original path while staying unsaved.
  ASSERT_TRUE(restoredFile.LoadRecovered(slot.ArchivePath(), info.projectPath)) << restoredFile.LastError().toStdString();
  EXPECT_EQ(captionsOf(*restored), QStringList({"A", "B"}));
  EXPECT_EQ(restored->Path(), dir + "trip.cpf");
  EXPECT_FALSE(restored->Saved());
  // Comparing sizes checks that the picture's bytes were packed and unpacked into a readable file,
  // not just that its name was kept.
  EXPECT_EQ(QFileInfo(restored->Pages().Page(0)->FillPicture().Name()).size(), QFileInfo(photo).size());
}

TEST_F(RecoveryStoreTest, OnlyCopiesOfEndedWritersAreOfferedNewestFirst) {
  const QString folder = dir + "recovery/";
  addPage(*project, "A");
  const auto snapshot = persistence::TakeProjectSnapshot(*project, pstNormal, -1);
  const QDateTime now = QDateTime::currentDateTime();
  {
    // Both slots share one folder; while they are in scope their writers count as running, so
    // Orphaned offers neither of them.
    RecoverySlot older(folder), newer(folder);
    ASSERT_TRUE(older.Write(snapshot, {QString(), "Новый проект", now.addSecs(-60)}));
    ASSERT_TRUE(newer.Write(snapshot, {dir + "b.cpf", "b.cpf", now}));
    EXPECT_TRUE(RecoverySlot::Orphaned(folder).isEmpty()) << "their writers still run";
  }
  // Both slots above were destroyed at the end of the block, so their copies are now orphaned;
  // Discard removes this slot's copy so it is never offered.
  RecoverySlot discarded(folder);
  ASSERT_TRUE(discarded.Write(snapshot, {QString(), "x", now}));
  discarded.Discard();
  // A slot whose info never got written (the writer died between archive and info) is swept.
  file("recovery/half.cpf", "PK");

  // Two copies are expected: the discarded one is absent and the archive with no info is deleted;
  // the copy stamped now comes before the one stamped 60 seconds earlier.
  const QList<persistence::RecoveryEntry> copies = RecoverySlot::Orphaned(folder);
  ASSERT_EQ(copies.size(), 2);
  EXPECT_EQ(copies[0].info.caption, "b.cpf");
  EXPECT_EQ(copies[0].info.projectPath, dir + "b.cpf");
  EXPECT_EQ(copies[1].info.caption, "Новый проект");
  EXPECT_FALSE(QFileInfo::exists(folder + "half.cpf"));
  // Remove deletes one offered copy, so a second scan finds only the older one.
  RecoverySlot::Remove(copies[0]);
  EXPECT_EQ(RecoverySlot::Orphaned(folder).size(), 1);
}

// Runs only when the parent sets LARIME_CHILD_ROLE: it writes a copy, signals READY, then sleeps
// so the parent can kill it while the slot still belongs to a live process.
TEST(ChildProcess, WritesARecoveryCopyAndWaits) {
  if (qEnvironmentVariable("LARIME_CHILD_ROLE") != "recovery-writer") GTEST_SKIP() << "only run as a child process";
  TGR32_CoreProject p;
  p.SetCompanyName("ORV Software");
  p.SetProgramName("Larime");
  p.prefixTempFolder = "RecoveryWriter";
  p.ClearTemp();
  for (const char* caption : {"X", "Y"}) p.Pages().CreatePage<TGR32_CorePage>()->SetCaption(caption);
  RecoverySlot slot(qEnvironmentVariable("LARIME_CHILD_FOLDER"));
  ASSERT_TRUE(slot.Write(persistence::TakeProjectSnapshot(p, pstNormal, -1), {QString(), "crashed", QDateTime::currentDateTime()}));
  // READY is flushed at once so the parent sees it through the pipe and does not wait on buffered
  // output.
  std::printf("READY\n");
  std::fflush(stdout);
  // The sleep outlasts what the parent needs; the parent kills the process long before it ends.
  QThread::sleep(60);
}

TEST_F(RecoveryStoreTest, ACopySurvivesItsWriterBeingKilled) {
  const QString folder = dir + "killed/";
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LARIME_CHILD_ROLE", "recovery-writer");
  env.insert("LARIME_CHILD_FOLDER", folder);
  child.setProcessEnvironment(env);
  // Restarts this same test binary filtered to the child test; because LARIME_CHILD_ROLE is set,
  // the test main skips making a new sandbox, and the folder is passed through the environment.
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProcess.WritesARecoveryCopyAndWaits"});
  QByteArray output;
  while (!output.contains("READY") && child.waitForReadyRead(60000)) output += child.readAll();
  // The read loop ends either on READY or after 60 seconds without output, so a child that fails
  // is reported with whatever it printed.
  ASSERT_TRUE(output.contains("READY")) << output.toStdString();
  // While the child is alive its copy must not be offered.
  EXPECT_TRUE(RecoverySlot::Orphaned(folder).isEmpty()) << "its writer is alive";
  child.kill();  // SIGKILL: nothing runs on the way out
  child.waitForFinished();

  // A kill leaves no chance to clean up, so exactly the one copy written before READY must now be
  // offered.
  const QList<persistence::RecoveryEntry> copies = RecoverySlot::Orphaned(folder);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(copies[0].info.caption, "crashed");
  auto restored = makeProject();
  persistence::TGR32_ProjectFile restoredFile(*restored);
  // No project path was recorded for this copy, so an empty path is passed.
  ASSERT_TRUE(restoredFile.LoadRecovered(copies[0].archive, QString())) << restoredFile.LastError().toStdString();
  EXPECT_EQ(captionsOf(*restored), QStringList({"X", "Y"}));
}
