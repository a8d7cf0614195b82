#include "base/platform/SingleInstance.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>
#include <unistd.h>

using namespace larime;

namespace {

QString instanceFolder() { return test::sandboxDir() + "/instance/"; }

// Starts this test program again as a second copy that tries to acquire and send `path`.
QProcess* startSecondCopy(const QString& path, QObject* parent) {
  auto* p = new QProcess(parent);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LARIME_CHILD_ROLE", "second-copy");
  env.insert("LARIME_CHILD_FOLDER", instanceFolder());
  env.insert("LARIME_CHILD_PATH", path);
  p->setProcessEnvironment(env);
  p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProcess.ActsAsSecondCopy"});
  return p;
}

}  // namespace

TEST(ChildProcess, ActsAsSecondCopy) {
  if (qEnvironmentVariable("LARIME_CHILD_ROLE") != "second-copy") GTEST_SKIP() << "only run as a child process";
  SingleInstance instance(qEnvironmentVariable("LARIME_CHILD_FOLDER"));
  ASSERT_EQ(instance.acquire(), SingleInstance::Role::Secondary);
  ASSERT_TRUE(instance.sendToPrimary(qEnvironmentVariable("LARIME_CHILD_PATH")));
}

TEST(SingleInstance, SecondProcessHandsItsFileToTheFirst) {
  SingleInstance first(instanceFolder());
  ASSERT_EQ(first.acquire(), SingleInstance::Role::Primary);
  QSignalSpy received(&first, &SingleInstance::fileReceived);

  const QString path = QStringLiteral("/фото/проект с пробелами.cpf");
  QProcess* second = startSecondCopy(path, &first);
  ASSERT_TRUE(received.wait(15000));
  EXPECT_EQ(received.first().first().toString(), path);
  ASSERT_TRUE(second->waitForFinished(15000));
  EXPECT_EQ(second->exitCode(), 0) << second->readAll().toStdString();
  EXPECT_EQ(received.size(), 1);
}

TEST(SingleInstance, LockOfACrashedCopyDoesNotBlockStartUp) {
  // The child takes the lock as first copy and is killed; the next copy must become first.
  {
    SingleInstance probe(instanceFolder());
    ASSERT_EQ(probe.acquire(), SingleInstance::Role::Primary);
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LARIME_CHILD_ROLE", "hold-instance");
  env.insert("LARIME_CHILD_FOLDER", instanceFolder());
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProcess.HoldsTheInstance"});
  QByteArray output;
  while (!output.contains("READY") && child.waitForReadyRead(15000)) output += child.readAll();
  ASSERT_TRUE(output.contains("READY"));
  SingleInstance whileAlive(instanceFolder());
  EXPECT_EQ(whileAlive.acquire(), SingleInstance::Role::Secondary);
  child.kill();
  child.waitForFinished();
  SingleInstance next(instanceFolder());
  EXPECT_EQ(next.acquire(), SingleInstance::Role::Primary);
}

TEST(ChildProcess, HoldsTheInstance) {
  if (qEnvironmentVariable("LARIME_CHILD_ROLE") != "hold-instance") GTEST_SKIP() << "only run as a child process";
  SingleInstance instance(qEnvironmentVariable("LARIME_CHILD_FOLDER"));
  ASSERT_EQ(instance.acquire(), SingleInstance::Role::Primary);
  std::printf("READY\n");
  std::fflush(stdout);
  QThread::sleep(60);
}

TEST(SingleInstance, MalformedOrOversizedMessagesAreRefused) {
  SingleInstance first(instanceFolder());
  ASSERT_EQ(first.acquire(), SingleInstance::Role::Primary);
  QSignalSpy received(&first, &SingleInstance::fileReceived);

  auto sendRaw = [&](const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(first.socketPath());
    if (!socket.waitForConnected(2000)) return;
    socket.write(bytes);
    socket.waitForBytesWritten(2000);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
  QByteArray huge(4, '\0');
  qToBigEndian<quint32>(SingleInstance::kMaxMessageBytes + 1, huge.data());
  sendRaw(huge + QByteArray(100, 'a'));
  QByteArray invalidUtf8(4, '\0');
  qToBigEndian<quint32>(2, invalidUtf8.data());
  sendRaw(invalidUtf8 + QByteArray("\xff\xfe", 2));
  QByteArray zero(4, '\0');
  sendRaw(zero);
  EXPECT_EQ(received.size(), 0);

  // A good message still gets through afterwards.
  QProcess* second = startSecondCopy("/ok.cpf", &first);
  ASSERT_TRUE(received.wait(15000));
  EXPECT_EQ(received.first().first().toString(), "/ok.cpf");
  second->waitForFinished(15000);
}

TEST(SingleInstance, ALockThatCannotBeMadeStartsTheCopyAnyway) {
  // Only a live copy's lock hands over; a folder that cannot be written, or a folder standing
  // where the lock file goes, lets this copy run without the lock, with a warning for the log.
  const QString readOnly = test::sandboxDir() + "/readonly-run/";
  QDir().mkpath(readOnly);
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
  const QString stray = test::sandboxDir() + "/stray-run/";
  QDir().mkpath(stray + "larime-instance.lock");
  const QString broken = test::sandboxDir() + "/broken-run/";
  test::writeFile(broken + "larime-instance.lock", "");
  // A runtime folder that cannot exist: its parent is a file (this also holds for root, whom
  // permissions do not stop).
  test::writeFile(test::sandboxDir() + "/a-file", "x");
  const QString underAFile = test::sandboxDir() + "/a-file/run/";
  QStringList folders{stray, broken, underAFile};
  if (::geteuid() != 0) folders << readOnly;
  for (const QString& folder : folders) {
    SingleInstance instance(folder);
    EXPECT_EQ(instance.acquire(), SingleInstance::Role::Alone) << folder.toStdString();
    EXPECT_FALSE(instance.warning().isEmpty());
    SingleInstance withFile(folder);
    EXPECT_TRUE(withFile.decideToRun("/home/u/a.cpf", 200)) << folder.toStdString();
  }
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(SingleInstance, AHandOverNobodyAcknowledgesOpensTheFileHere) {
  const QString folder = test::sandboxDir() + "/silent-first/";
  QDir().mkpath(folder);
  // A live copy holds the lock but does not answer on its socket.
  QLockFile held(folder + "larime-instance.lock");
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance second(folder);
  EXPECT_TRUE(second.decideToRun("/home/u/b.cpf", 300));
  EXPECT_TRUE(second.warning().contains("/home/u/b.cpf"));
  SingleInstance withoutFile(folder);
  EXPECT_FALSE(withoutFile.decideToRun(QString(), 300)) << "nothing to hand over: the second copy leaves";
  // (A first copy that answers takes the file: SecondProcessHandsItsFileToTheFirst.)
}
