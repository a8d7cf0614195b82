// Pictures that are not where the project expects them: a photo that vanished keeps its reference
// through saves and comes back when it is found again; the user's own resources travel in the
// archive and are found on a machine whose user folder lacks them.
#include <QImageReader>
#include <QProcess>

#include "ProjectFileFixture.h"
#include "engine/RelinkPictures.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "persistence/ProjectFile.h"

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

// Encodes a solid image of the given colour as PNG bytes, which serve both as file content and as
// the value compared after unpacking.
QByteArray png(QColor color) { return encodedImage(color, "png"); }

template <class T>
T* firstLayer(TGR32_CoreProject& p) {
  // Returns the first layer of the first page cast to T; nullptr if there are no pages or if that
  // layer is of another type.
  return p.Pages().GetCount() ? dynamic_cast<T*>(p.Pages().Page(0)->Layers().Item(0)) : nullptr;
}

QString storedPictureName(const SonTag& tree) {
  // Walks the stored tree to the first layer of the first page and returns its Picture Name, or an
  // empty string when that layer has no Picture tag.
  const SonTag* layer = &tree.find("Pages")->child(0).find("Layers")->child(0);
  return layer->find("Picture") ? layer->find("Picture")->childValue("Name") : QString();
}

}  // namespace

TEST_F(ProjectFileTest, AVanishedPhotoKeepsItsReferenceThroughSavesAndComesBackWhenFound) {
  const QString photo = file("photos/beach.png", png(Qt::blue));
  auto* layer = addPage(*project, "A")->Layers().Add<TGR32_PictureLayer>();
  layer->SetLocation({10, 10, 110, 90});
  layer->Picture().SetName(photo);
  // The photo is removed after it is set but before the save, so the save has nothing to pack.
  ASSERT_TRUE(QFile::remove(photo));  // moved away before the save

  const QString first = dir + "first.cpf";
  ASSERT_TRUE(TGR32_ProjectFile(*project).Save(first, pstNormal, -1, true));
  // With the photo missing, the archive holds only the document and the duplicates list, with no
  // picture entry.
  EXPECT_EQ(archiveNames(first), (QStringList{"Project.son", "dublicates.txt"}));
  EXPECT_EQ(storedPictureName(archiveTree(first)), photo) << "the document names the photo as the user chose it";

  // Reopened and saved again: still missing, still the same reference, never a new stored name.
  auto reopened = makeProject();
  TGR32_ProjectFile reopenedFile(*reopened);
  ASSERT_TRUE(reopenedFile.Load(first, true)) << reopenedFile.LastError().toStdString();
  // Loading keeps the missing reference on the layer and also registers it with MissingFiles.
  EXPECT_EQ(MissingPictureReferences(*reopened), QStringList{photo});
  EXPECT_TRUE(engine::MissingFiles::instance().list().contains(photo));
  const QString second = dir + "second.cpf";
  ASSERT_TRUE(reopenedFile.Save(second, pstNormal, -1, true));
  EXPECT_EQ(storedPictureName(archiveTree(second)), photo);

  // The file returns; the user points at its folder.
  file("photos/beach.png", png(Qt::blue));
  // A folder without the file relinks nothing; the photos folder, where the file now exists again,
  // relinks the one layer.
  EXPECT_EQ(RelinkMissingPictures(*reopened, dir + "elsewhere"), 0);
  EXPECT_EQ(RelinkMissingPictures(*reopened, dir + "photos"), 1);
  auto* found = firstLayer<TGR32_PictureLayer>(*reopened);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Picture().Name(), photo);
  EXPECT_TRUE(MissingPictureReferences(*reopened).isEmpty());
  EXPECT_FALSE(engine::MissingFiles::instance().list().contains(photo));
  const QString third = dir + "third.cpf";
  ASSERT_TRUE(reopenedFile.Save(third, pstNormal, -1, true));
  QString folder;
  const QStringList names = archiveNames(third, &folder);
  // Once found, the third save packs the photo again: three entries, with the picture at index 1.
  ASSERT_EQ(names.size(), 3) << names.join(", ").toStdString();
  EXPECT_EQ(readFile(folder + names[1]), png(Qt::blue)) << "the photo travels again";

  // Relinking is one undo step, and undo brings back the kept reference.
  reopened->History()->Undo();
  // A single undo restores the missing reference, so relinking was recorded as one history step.
  EXPECT_EQ(MissingPictureReferences(*reopened), QStringList{photo});
}

TEST_F(ProjectFileTest, AUserClipartTravelsAndIsFoundUnderAnotherUsersFolder) {
  const QString star = file("user/Clipart/Misc/star.png", png(Qt::yellow));
  auto* layer = addPage(*project, "A")->Layers().Add<TGR32_ClipartLayer>();
  layer->SetLocation({10, 10, 60, 60});
  layer->Picture().SetName(star);
  const QString target = dir + "clipart.cpf";
  ASSERT_TRUE(TGR32_ProjectFile(*project).Save(target, pstNormal, -1, true));
  // The document keeps the short resource name relative to the user folder, not the absolute path
  // where it was found.
  EXPECT_EQ(storedPictureName(archiveTree(target)), "Clipart/Misc/star.png") << "the short resource name stays";
  QString folder;
  const QStringList names = archiveNames(target, &folder);
  ASSERT_EQ(names.size(), 3) << names.join(", ").toStdString();
  // The packed copy of a user resource is stored under a name beginning with "user-" and keeping
  // its extension.
  EXPECT_TRUE(names[1].startsWith("user-") && names[1].endsWith(".png")) << names[1].toStdString();
  EXPECT_EQ(readFile(folder + names[1]), png(Qt::yellow));

  // Here the user's own file answers; on a machine whose user folder lacks it, the packed copy.
  for (const bool otherUser : {false, true}) {
    // The first pass reopens with the original folders; the second replaces the roots so the user
    // folder no longer holds the clipart.
    SCOPED_TRACE(otherUser ? "another user's folder" : "the same user's folder");
    if (otherUser) {
      // The base root is kept, but the user folder becomes other-home, which lacks
      // Clipart/Misc/star.png, so only the packed copy can answer.
      managerFolder().clearRoots();
      managerFolder().addBase(base);
      managerFolder().addAdvance(dir + "other-home/");
    }
    // Clearing the registry stops a missing entry from the first pass from leaking into the
    // second.
    engine::MissingFiles::instance().clear();
    auto reopened = makeProject();
    ASSERT_TRUE(TGR32_ProjectFile(*reopened).Load(target, true));
    auto* clipart = firstLayer<TGR32_ClipartLayer>(*reopened);
    ASSERT_TRUE(clipart);
    const QString name = clipart->Picture().Name();
    // Only with the same user folder does the name equal the original path; on the other pass it
    // points to the unpacked copy, which is checked by its bytes.
    if (!otherUser) {
      EXPECT_EQ(name, star);
    }
    EXPECT_EQ(readFile(name), png(Qt::yellow)) << name.toStdString();
    EXPECT_TRUE(MissingPictureReferences(*reopened).isEmpty());
  }
}

TEST_F(ProjectFileTest, TheCommandLineExportNamesEveryMissingPhotoAndSaysSoInItsStatus) {
  const QString kept = file("photos/kept.png", png(Qt::green));
  const QString gone = file("photos/gone.png", png(Qt::red));
  TGR32_CorePage* page = addPage(*project, "A");
  // A 200 by 100 pixel page, so the exported PNG has a known, small size.
  page->PageFormat().SetUnits(pfuPx);
  page->PageFormat().SetWidth(200);
  page->PageFormat().SetHeight(100);
  for (const QString& photo : {kept, gone}) {
    auto* layer = page->Layers().Add<TGR32_PictureLayer>();
    layer->SetLocation({0, 0, 50, 50});
    layer->Picture().SetName(photo);
  }
  // Only the second photo is removed; both layers still reference their files when the project is
  // saved.
  ASSERT_TRUE(QFile::remove(gone));
  const QString target = dir + "missing.cpf";
  ASSERT_TRUE(TGR32_ProjectFile(*project).Save(target, pstNormal, -1, true));

  QProcess cli;
  // LARIME_CLI_PATH is the command-line program's path set at build time; it exports the saved
  // project to a PNG.
  cli.start(QStringLiteral(LARIME_CLI_PATH), {"export", target, dir + "page.png"});
  ASSERT_TRUE(cli.waitForFinished(120000));
  const QString err = QString::fromUtf8(cli.readAllStandardError());
  // Exit code 3 is expected: the export finishes and writes the page, yet reports a missing photo,
  // and only the missing one is named on stderr.
  EXPECT_EQ(cli.exitCode(), 3) << err.toStdString();
  EXPECT_TRUE(err.contains(gone)) << err.toStdString();
  EXPECT_FALSE(err.contains(kept)) << err.toStdString();
  EXPECT_FALSE(QImageReader(dir + "page.png").read().isNull()) << "the page is still written";
}
