// A project opened for an export leaves its photos in the archive until the decodes read them:
// the pages come out byte for byte as from a project unpacked whole, a later save still packs
// every photo, and a damaged photo entry refuses the export with the entry's own message.
#include "persistence/ProjectFileFixture.h"

#include "base/DeferredFiles.h"
#include "engine/Page.h"
#include "engine/layers/PictureLayer.h"
#include "output/CliPrintFixture.h"
#include "output/ExportPages.h"
#include "persistence/ProjectFile.h"

#include <QRandomGenerator>

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

// A photo-like JPEG: noise makes it large enough (well over 64 KB) to stay in the archive.
QByteArray noisyJpeg(quint32 seed) {
  QImage image(480, 360, QImage::Format_RGB32);
  QRandomGenerator random(seed);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb((x + int(random.bounded(64))) % 256, (y + int(random.bounded(64))) % 256, int(seed * 40 % 256)));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(95);
  writer.write(image);
  return bytes;
}

class DeferredPictures : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    photos = {noisyJpeg(1), noisyJpeg(2), noisyJpeg(3)};
    // Four photos in a 2 x 2 grid; the fourth is another file with the first one's bytes, stored
    // once and restored as a duplicate.
    const QStringList paths = {file("photos/a.jpg", photos[0]), file("photos/b.jpg", photos[1]),
                               file("photos/c.jpg", photos[2]), file("elsewhere/a copy.jpg", photos[0])};
    TGR32_CorePage* page = addPage(*project, "P");
    TGR32_HistoryChange change(project->History());
    for (int i = 0; i < paths.size(); ++i) {
      auto* photo = page->Layers().Add<TGR32_PictureLayer>();
      photo->Picture().SetName(paths[i]);
      const float x = float(20 + (i % 2) * 230), y = float(20 + (i / 2) * 180);
      photo->SetLocation({x, y, x + 220, y + 170});
    }
    saved = dir + "photos.cpf";
    TGR32_ProjectFile projectFile(*project);
    ASSERT_TRUE(projectFile.Save(saved, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  }

  std::unique_ptr<TGR32_CoreProject> open(const QString& file, bool defer) {
    auto opened = makeProject();
    TGR32_ProjectFile projectFile(*opened);
    projectFile.SetDeferPictures(defer);
    EXPECT_TRUE(projectFile.Load(file, true)) << projectFile.LastError().toStdString();
    return opened;
  }

  QStringList photoFiles(TGR32_CoreProject& opened) {
    QStringList names;
    for (int i = 0; i < opened.Pages().Page(0)->Layers().Count(); ++i)
      names << dynamic_cast<TGR32_PictureLayer*>(opened.Pages().Page(0)->Layers().Item(i))->Picture().Name();
    return names;
  }

  QByteArray exported(TGR32_CoreProject& opened, const QString& name) {
    ExportRequest request;
    request.chosenName = dir + name;
    request.kind = *exportKindOfName(name);
    request.pages = {0};
    request.prop.JPEG.Quality = 90;
    const ExportResult result = exportPages(opened, request);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return readFile(dir + name);
  }

  QList<QByteArray> photos;
  QString saved;
};

}  // namespace

TEST_F(DeferredPictures, PagesComeOutAsFromAProjectUnpackedWhole) {
  auto whole = open(saved, false);
  auto deferred = open(saved, true);
  const QStringList files = photoFiles(*deferred);
  ASSERT_EQ(files.size(), 4);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(DeferredFiles::instance().contains(name));
    EXPECT_TRUE(QFileInfo(name).isFile()) << "the document finds its file";
    EXPECT_EQ(QFileInfo(name).size(), 0) << "its bytes are still in the archive";
  }
  for (const char* kind : {"jpg", "png"}) {
    SCOPED_TRACE(kind);
    const QByteArray reference = exported(*whole, QStringLiteral("whole.") + kind);
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_TRUE(exported(*deferred, QStringLiteral("deferred.") + kind) == reference);
  }
  EXPECT_TRUE(DeferredFiles::instance().broken().isEmpty());
}

TEST_F(DeferredPictures, SavingWritesThePhotosOutFirst) {
  auto deferred = open(saved, true);
  const QString again = dir + "again.cpf";
  TGR32_ProjectFile projectFile(*deferred);
  ASSERT_TRUE(projectFile.Save(again, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  const QStringList files = photoFiles(*deferred);
  for (const QString& name : files) EXPECT_FALSE(DeferredFiles::instance().contains(name)) << name.toStdString();
  EXPECT_EQ(readFile(files[1]), photos[1]);
  EXPECT_EQ(readFile(files[3]), photos[0]) << "the duplicate too";

  auto reopened = open(again, false);
  const QStringList reread = photoFiles(*reopened);
  ASSERT_EQ(reread.size(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(readFile(reread[i]), photos[i == 3 ? 0 : i]) << i;
}

TEST_F(DeferredPictures, ADamagedPhotoEntryRefusesTheExportAndWritesNothing) {
  QByteArray bytes = readFile(saved);
  // The middle of the second photo's data (its bytes lie in the archive as they are).
  const qsizetype at = bytes.indexOf(photos[1].mid(photos[1].size() / 2, 64));
  ASSERT_GT(at, 0);
  bytes[at] = char(bytes[at] ^ 0x55);
  const QString damaged = dir + "damaged.cpf";
  ASSERT_TRUE(writeFile(damaged, bytes));
  ASSERT_TRUE(writeFile(dir + "old.jpg", "the user's old file"));
  for (const char* output : {"new.jpg", "old.jpg", "book.pdf"}) {
    SCOPED_TRACE(output);
    const ToolRun run = larimeCli({"export", damaged, dir + output});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("CRC error")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("damaged.cpf")) << run.err.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir + "new.jpg"));
  EXPECT_FALSE(QFileInfo::exists(dir + "book.pdf"));
  EXPECT_EQ(readFile(dir + "old.jpg"), "the user's old file");
  EXPECT_EQ(QDir(dir).entryList({"*.tmp*", ".*.jpg*"}, QDir::Files | QDir::Hidden), QStringList()) << "no temporary files";
  // The whole project opened for editing is refused at once, with the same entry named.
  auto editing = makeProject();
  TGR32_ProjectFile projectFile(*editing);
  EXPECT_FALSE(projectFile.Load(damaged, true));
  EXPECT_TRUE(projectFile.LastError().contains("CRC error")) << projectFile.LastError().toStdString();
}
