// larime-cli compose with camera RAW files: developed with the default settings, packed into the
// project as pictures, and refused with the file named when LibRaw cannot develop them.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/Archive.h"
#include "support/DngFixture.h"
#include "support/TestSupport.h"

using namespace larime;

namespace {

// Returns the exit code only for a normal exit. A timeout of 120 s or a crash gives -1, so neither
// can pass for success. `err` is filled only when the process finished.
int runCli(const QStringList& arguments, QString* err) {
  QProcess process;
  process.start(QStringLiteral(LARIME_CLI_PATH), arguments);
  if (!process.waitForFinished(120000)) return -1;
  *err = QString::fromUtf8(process.readAllStandardError());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

TEST(CliRawCompose, DngIsDevelopedAndPacked) {
  QTemporaryDir scratch(test::sandboxDir() + "/cli-raw-XXXXXX");
  const QString dir = scratch.path() + "/";
  test::DngShot shot;
  // The comma operator sets both fields in one statement.
  shot.width = 320, shot.height = 240;
  ASSERT_TRUE(test::writeDng(dir + "shot.DNG", shot));
  QString err;
  // One 1x1 grid cell with no gap on an 80x60 mm landscape page at 100 dpi, so the single picture
  // fills the page.
  ASSERT_EQ(runCli({"compose", dir + "raw.cpf", dir + "shot.DNG", "--format", "80x60mm", "--landscape", "--dpi", "100",
                    "--grid", "1x1", "--gap", "0"},
                   &err),
            0)
      << err.toStdString();

  QStringList names;
  // The developed RAW must be packed as exactly one PNG entry; the error output pointer is left
  // null.
  ASSERT_TRUE(decompressArchive(dir + "raw.cpf", dir + "unpacked", nullptr, {}, &names));
  EXPECT_TRUE(names.filter(QRegularExpression("\\.png$")).size() == 1) << names.join(", ").toStdString();

  ASSERT_EQ(runCli({"export", dir + "raw.cpf", dir + "page.png"}, &err), 0) << err.toStdString();
  const QImage page(dir + "page.png");
  ASSERT_FALSE(page.isNull());
  // Samples at a quarter and three quarters of the width on the middle row. The checks expect red
  // to lead blue by more than 60 on the left, and blue to lead red on the right.
  const QRgb left = page.pixel(page.width() / 4, page.height() / 2);
  const QRgb right = page.pixel(page.width() * 3 / 4, page.height() / 2);
  EXPECT_GT(qRed(left), qBlue(left) + 60) << std::hex << left;
  EXPECT_GT(qBlue(right), qRed(right) + 60) << std::hex << right;
}

TEST(CliRawCompose, BrokenRawIsNamed) {
  QTemporaryDir scratch(test::sandboxDir() + "/cli-raw-XXXXXX");
  const QString dir = scratch.path() + "/";
  const QByteArray whole = test::makeDng({});
  // Only the first half of a valid DNG is written, under a .nef name, so LibRaw cannot develop it.
  ASSERT_TRUE(test::writeFile(dir + "cut.nef", whole.left(whole.size() / 2)));
  QString err;
  // A development failure exits with 1, names the file on stderr and leaves no project file
  // behind.
  EXPECT_EQ(runCli({"compose", dir + "out.cpf", dir + "cut.nef"}, &err), 1);
  EXPECT_TRUE(err.contains("cut.nef")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(dir + "out.cpf"));
}
