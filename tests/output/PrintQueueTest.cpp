// The real print path: a CUPS scheduler of the test's own with a cups-pdf queue, a project printed
// to it by larime-cli through Qt's print support, and the PDF the queue wrote read back. Where the
// scheduler cannot run here (no CUPS, no cups-pdf, not root), the test says so and skips.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include "CliPrintFixture.h"
#include "support/TestSupport.h"

using namespace larime::test;

namespace {

const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kCupsConfigFolder = QStringLiteral("/etc/cups");

// Why the scheduler cannot run here, or empty when it can.
QString schedulerUnavailable() {
  for (const QString& path : {kCupsd, kBackend, kPpd})
    if (!QFileInfo::exists(path)) return path + " is not installed (packages cups and printer-driver-cups-pdf)";
  if (QStandardPaths::findExecutable("lpadmin").isEmpty()) return "lpadmin is not installed";
  // cups-pdf runs only as root, which a scheduler started by another user cannot give it.
  if (geteuid() != 0) return "the cups-pdf backend needs a scheduler started as root";
  if (!QFileInfo(kCupsConfigFolder).isWritable()) return kCupsConfigFolder + " is not writable for the queue's settings";
  return {};
}

// A scheduler on a socket of its own, with its own spool, logs and one cups-pdf queue whose
// settings file names the output folder; all removed again at the end.
class PrivateScheduler {
 public:
  bool start(QString* error) {
    if (!folder_.isValid()) return fail(error, "no temporary folder");
    root_ = folder_.path();
    // Filters run as the scheduler's unprivileged user: it must reach the spool.
    QFile(root_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                QFileDevice::ExeOther);
    for (const char* sub : {"spool", "tmp", "cache", "state", "pdf"}) QDir(root_).mkpath(sub);
    QFile(root_ + "/tmp").setPermissions(QFileDevice::Permissions(0x7777));
    socket_ = root_ + "/cups.sock";
    queue_ = QStringLiteral("LarimeTest%1").arg(getpid());
    instance_ = QStringLiteral("larimetest%1").arg(getpid());
    const bool written =
        writeFile(root_ + "/cupsd.conf", QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing No\n"
                                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                        "  </Limit>\n</Policy>\n")
                                             .arg(socket_)
                                             .toUtf8()) &&
        writeFile(root_ + "/cups-files.conf",
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                 "PageLog %1/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                 "SystemGroup root\nSandboxing Relaxed\n")
                      .arg(root_)
                      .toUtf8()) &&
        writeFile(queueSettings(), QStringLiteral("Out %1/pdf\nAnonDirName %1/pdf\nGrp root\n").arg(root_).toUtf8());
    if (!written) return fail(error, "cannot write the scheduler's settings");
    cupsd_.start(kCupsd, {"-f", "-c", root_ + "/cupsd.conf", "-s", root_ + "/cups-files.conf"});
    if (!cupsd_.waitForStarted()) return fail(error, "cupsd does not start");
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(socket_)) {
      if (cupsd_.state() == QProcess::NotRunning || waited.elapsed() > 20000)
        return fail(error, "cupsd did not open its socket: " + QString::fromUtf8(readFile(root_ + "/error_log")));
      QThread::msleep(100);
    }
    const ToolRun add = runTool("lpadmin", {"-h", socket_, "-p", queue_, "-E", "-v", "cups-pdf:/" + instance_, "-P", kPpd});
    if (add.exitCode != 0) return fail(error, "lpadmin: " + add.err);
    return true;
  }

  ~PrivateScheduler() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished();
    }
    QFile::remove(queueSettings());
  }

  QProcessEnvironment clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", socket_);
    return env;
  }
  const QString& queue() const { return queue_; }
  QString outputFolder() const { return root_ + "/pdf"; }
  QString log() const { return QString::fromUtf8(readFile(root_ + "/error_log")); }

 private:
  static bool fail(QString* error, const QString& text) {
    *error = text;
    return false;
  }
  QString queueSettings() const { return kCupsConfigFolder + "/cups-pdf-" + instance_ + ".conf"; }

  QTemporaryDir folder_{QStringLiteral("/tmp/larime-cups-XXXXXX")};
  QString root_, socket_, queue_, instance_;
  QProcess cupsd_;
};

}  // namespace

TEST(PrintQueue, AProjectPrintedToAPdfQueueComesOutAsItsSheets) {
  const QString unavailable = schedulerUnavailable();
  if (!unavailable.isEmpty()) GTEST_SKIP() << "CUPS scheduler cannot run here: " << unavailable.toStdString();
  PrivateScheduler scheduler;
  QString error;
  if (!scheduler.start(&error)) GTEST_SKIP() << "CUPS scheduler cannot run here: " << error.toStdString();

  QTemporaryDir scratch(sandboxDir() + "/print-queue-XXXXXX");
  const QString project = composePhotoProject(scratch.path(), 6, &error);
  ASSERT_FALSE(project.isEmpty()) << error.toStdString();
  const ToolRun run = larimeCli({"print", project, "--printer", scheduler.queue(), "--sheet", "A4", "--margin", "10",
                                 "--crop-marks"},
                                scheduler.clientEnvironment());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains("2 sheet(s)")) << run.out.toStdString();

  // The queue converts and writes in the background: wait for a complete PDF (bounded, not timed).
  QString written;
  QElapsedTimer waited;
  waited.start();
  PdfInfo info;
  while (waited.elapsed() < 180000) {
    const QStringList found = QDir(scheduler.outputFolder()).entryList({"*.pdf"}, QDir::Files);
    if (!found.isEmpty()) {
      written = scheduler.outputFolder() + "/" + found.first();
      info = pdfInfo(written);
      if (info.pages > 0) break;
    }
    QThread::msleep(500);
  }
  ASSERT_FALSE(written.isEmpty()) << "the queue wrote no PDF; scheduler log:\n" << scheduler.log().toStdString();
  EXPECT_EQ(info.pages, 2);
  EXPECT_TRUE(info.pageSize.contains("A4") || info.pageSize.startsWith("595")) << info.pageSize.toStdString();
  const QImage first = pdfPageImage(written, 1, 100, scratch.path());
  ASSERT_FALSE(first.isNull());
  // 10 mm margins at 100 dpi: the first block starts near (39, 39); a red photo fills it.
  const QRgb c = first.pixel(39 + 150, 39 + 250);
  EXPECT_GT(qRed(c), 150);
  EXPECT_LT(qGreen(c), 100);
}
