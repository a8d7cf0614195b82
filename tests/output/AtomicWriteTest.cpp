/*
 * Checks the image and PDF writers used by export: a failed write keeps the old file and leaves no
 * extra entry beside it, a picture wider than the format allows is refused, a folder where the
 * file should go is untouched, a missing or read-only folder is reported, and a successful write
 * replaces the file. Each case works in a folder that folderFor empties and recreates, so counting
 * its entries shows any leftover temporary file.
 */
#include "output/writers/ImageFileWriter.h"
#include "output/writers/PdfPages.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace larime;

namespace {

// The six raster kinds; PDF is added in the tests that cover it because it goes through
// savePdfFile.
const ExportFileKind kImageKinds[] = {ExportFileKind::Jpeg, ExportFileKind::Png,  ExportFileKind::Bmp,
                                      ExportFileKind::Tga,  ExportFileKind::Tiff, ExportFileKind::Gif};

QString folderFor(const QString& name) {
  const QString folder = test::sandboxDir() + "/" + name + "/";
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

QStringList entriesOf(const QString& folder) {
  // Hidden entries are listed too, so a dot-named temporary file left behind would be counted.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QImage smallPage() {
  QImage page(40, 30, QImage::Format_ARGB32);
  page.fill(qRgb(10, 120, 230));
  return page;
}

QString extensionOf(ExportFileKind kind) { return exportFilter(kind).extension; }

// Writes kind at path with picture, through the writer an export would use.
bool save(ExportFileKind kind, const QImage& picture, const QString& path, QString* error) {
  // PDF writes a single page holding the picture; every other kind goes through saveImageFile with
  // default save properties.
  if (kind == ExportFileKind::Pdf) return savePdfFile(path, QList<QImage>{picture}, QSizeF(50, 40), 72, error);
  return saveImageFile(kind, picture, 72, TGR32_ImageEnSaveProp(), path, error);
}

}  // namespace

TEST(AtomicWrite, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  QList<ExportFileKind> kinds(std::begin(kImageKinds), std::end(kImageKinds));
  kinds << ExportFileKind::Pdf;
  for (ExportFileKind kind : kinds) {
    const QString folder = folderFor("failed" + extensionOf(kind));
    const QString path = folder + "a" + extensionOf(kind);
    ASSERT_TRUE(test::writeFile(path, "the old file"));
    QString error;
    // The writer starts (the temporary file exists) and then has no picture to write.
    EXPECT_FALSE(save(kind, QImage(), path, &error)) << path.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(test::readFile(path), "the old file") << path.toStdString();
    // The folder must hold only the original file, with no temporary left next to it.
    EXPECT_EQ(entriesOf(folder), QStringList({"a" + extensionOf(kind)}));
  }
}

TEST(AtomicWrite, PicturesTooLargeForTheFormatAreRefusedAndTheOldFileKept) {
  // Width 70000 is above 65535, the largest width JPEG, TGA and GIF can record in their 16-bit
  // size fields, and the error must quote it.
  const QImage wide(70000, 1, QImage::Format_RGB32);
  for (ExportFileKind kind : {ExportFileKind::Jpeg, ExportFileKind::Tga, ExportFileKind::Gif}) {
    const QString folder = folderFor("wide" + extensionOf(kind));
    const QString path = folder + "a" + extensionOf(kind);
    ASSERT_TRUE(test::writeFile(path, "the old file"));
    QString error;
    EXPECT_FALSE(save(kind, wide, path, &error));
    EXPECT_TRUE(error.contains("70000")) << error.toStdString();
    EXPECT_EQ(test::readFile(path), "the old file");
    EXPECT_EQ(entriesOf(folder).size(), 1);
  }
}

TEST(AtomicWrite, AFolderWhereTheFileShouldBeIsLeftAlone) {
  QList<ExportFileKind> kinds(std::begin(kImageKinds), std::end(kImageKinds));
  kinds << ExportFileKind::Pdf;
  for (ExportFileKind kind : kinds) {
    const QString folder = folderFor("isfolder" + extensionOf(kind));
    const QString path = folder + "a" + extensionOf(kind);
    // A directory named like the target, with a file inside, stands where the output should go.
    ASSERT_TRUE(test::writeFile(path + "/inside.txt", "kept"));
    QString error;
    EXPECT_FALSE(save(kind, smallPage(), path, &error)) << path.toStdString();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(test::readFile(path + "/inside.txt"), "kept");
    EXPECT_EQ(entriesOf(folder).size(), 1) << entriesOf(folder).join(", ").toStdString();
  }
}

TEST(AtomicWrite, AMissingFolderIsReportedByName) {
  const QString path = test::sandboxDir() + "/no/such/folder/a.png";
  QString error;
  EXPECT_FALSE(save(ExportFileKind::Png, smallPage(), path, &error));
  EXPECT_TRUE(error.contains(path)) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(AtomicWrite, AReadOnlyFolderKeepsItsFile) {
  // The superuser ignores folder permissions, so the refusal could not happen.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const QString folder = folderFor("readonly");
  const QString path = folder + "a.jpg";
  ASSERT_TRUE(test::writeFile(path, "the old file"));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  QString error;
  EXPECT_FALSE(save(ExportFileKind::Jpeg, smallPage(), path, &error));
  // Write permission is restored before the checks so later runs of folderFor can remove this
  // folder.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(test::readFile(path), "the old file");
}

TEST(AtomicWrite, ASuccessfulWriteReplacesTheOldFileAndLeavesNothingElse) {
  for (ExportFileKind kind : kImageKinds) {
    const QString folder = folderFor("replaced" + extensionOf(kind));
    const QString path = folder + "a" + extensionOf(kind);
    ASSERT_TRUE(test::writeFile(path, "the old file"));
    QString error;
    ASSERT_TRUE(save(kind, smallPage(), path, &error)) << error.toStdString();
    // The written file is read back as an image to confirm it holds the 40 x 30 page, not the old
    // text.
    EXPECT_EQ(QImage(path).size(), QSize(40, 30)) << path.toStdString();
    EXPECT_EQ(entriesOf(folder).size(), 1);
  }
}
