// Project and template files: what goes into the archive, what comes back, and how saving and
// loading fail without losing anything.
#include "ProjectFileFixture.h"
#include "base/FileOps.h"
#include "engine/EngineTexts.h"
#include "persistence/Duplicates.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLock.h"

#include <sys/stat.h>

#include <QFileInfo>

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

TEST_F(ProjectFileTest, SharedPicturesAreStoredOnceAndAllComeBack) {
  // Two files of 40000 bytes each with different bytes show that equal size alone does not make a
  // duplicate.
  const QByteArray photo(40000, 'p');
  const QString one = file("photos/one.jpg", photo);
  const QString copy = file("elsewhere/copy of one.jpg", photo);       // other path, same bytes
  const QString two = file("photos/two.png", QByteArray(40000, 'q'));  // same size, other bytes
  TGR32_CorePage* a = addPage(*project, "A");
  TGR32_CorePage* b = addPage(*project, "B");
  TGR32_CorePage* c = addPage(*project, "C");
  // Pages A and B share one path. Page C uses a copy of it at another path, and a different file
  // of the same size.
  a->FillPictureFromFile().SetName(one);
  b->FillPictureFromFile().SetName(one);
  c->FillPicture().SetName(copy);
  c->FillTexture().SetName(two);

  const QString target = dir + "shared.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  QString folder;
  const QStringList names = archiveNames(target, &folder);
  EXPECT_EQ(names.size(), 4) << names.join(", ").toStdString();  // Project.son, one, two, dublicates.txt
  EXPECT_EQ(names.first(), "Project.son");
  EXPECT_EQ(names.last(), "dublicates.txt");
  const QList<QByteArray> pairs = readFile(folder + "dublicates.txt").split('\n');
  EXPECT_EQ(pairs.size(), 5);  // two pairs of lines and the final line break
  // A normal save makes the target the project's path and marks the project saved and unmodified.
  EXPECT_EQ(project->Path(), target);
  EXPECT_TRUE(project->Saved());
  EXPECT_FALSE(project->Modifed());

  auto reopened = makeProject();
  TGR32_ProjectFile reopenedFile(*reopened);
  ASSERT_TRUE(reopenedFile.Load(target, true)) << reopenedFile.LastError().toStdString();
  ASSERT_EQ(reopened->Pages().GetCount(), 3);
  // Each reloaded name points into the new project's temporary folder, including the restored
  // duplicates, which hold the same bytes.
  const QString pa = reopened->Pages().Page(0)->FillPictureFromFile().Name();
  const QString pb = reopened->Pages().Page(1)->FillPictureFromFile().Name();
  const QString pc = reopened->Pages().Page(2)->FillPicture().Name();
  for (const QString& name : {pa, pb, pc}) {
    EXPECT_TRUE(name.startsWith(reopened->TempFolder())) << name.toStdString();
    EXPECT_EQ(readFile(name), photo) << name.toStdString();
  }
  EXPECT_EQ(readFile(reopened->Pages().Page(2)->FillTexture().Name()), QByteArray(40000, 'q'));
  EXPECT_EQ(reopened->Path(), target);
  EXPECT_TRUE(reopened->Saved());
  EXPECT_FALSE(reopened->Modifed());
  // After loading, the first page is the active one.
  EXPECT_EQ(reopened->ActivePage(), reopened->Pages().Page(0));

  // A second save of the reopened project packs the unpacked files again, once.
  const QString again = dir + "again.cpf";
  // The files unpacked by the load are found to share content again, so the second archive also
  // has four entries.
  ASSERT_TRUE(reopenedFile.Save(again, pstNormal, -1, true));
  EXPECT_EQ(archiveNames(again).size(), 4);
}

TEST_F(ProjectFileTest, AResourcePictureKeepsItsShortNameAndIsNotCopied) {
  // A picture below the base resource root counts as a resource.
  const QString sea = file("base/Backgrounds/Sea.jpg", "sea");
  addPage(*project, "A")->FillPicture().SetName(sea);
  const QString target = dir + "resource.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true));
  // A resource is not packed; the document stores its name relative to the base root.
  EXPECT_EQ(archiveNames(target), (QStringList{"Project.son", "dublicates.txt"}));
  const SonTag tree = archiveTree(target);
  EXPECT_EQ(tree.find("Pages")->child(0).find("FillPicture")->childValue("Name"), "Backgrounds/Sea.jpg");

  auto reopened = makeProject();
  TGR32_ProjectFile reopenedFile(*reopened);
  ASSERT_TRUE(reopenedFile.Load(target, true));
  // On load the short name resolves back to the full path under the base root.
  EXPECT_EQ(reopened->Pages().Page(0)->FillPicture().Name(), sea);
}

TEST_F(ProjectFileTest, MissingPicturesAndDeletedPagesStayOutOfTheArchive) {
  const QString kept = file("photos/kept.jpg", "kept");
  const QString gone = file("photos/deleted-page.jpg", "gone");
  TGR32_CorePage* a = addPage(*project, "A");
  a->FillPicture().SetName(kept);
  // This file is never created, so it stays out of the archive.
  a->FillTexture().SetName(dir + "photos/never-there.jpg");
  // `mkfifo` returns 0 on success; the pipe has a picture's name but is not a regular file.
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir + "photos/pipe.jpg").constData(), 0600), 0);
  a->FillPictureFromFile().SetName(dir + "photos/pipe.jpg");  // never read: it would block
  TGR32_CorePage* b = addPage(*project, "B");
  b->FillPicture().SetName(gone);
  // A deleted page is not saved, so its picture is not packed, and the document keeps one page.
  b->Delete();

  const QString target = dir + "partial.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  QString folder;
  const QStringList names = archiveNames(target, &folder);
  ASSERT_EQ(names.size(), 3) << names.join(", ").toStdString();  // Project.son, kept, dublicates.txt
  // `names[1]` is the one packed picture, between the document and the duplicates list.
  EXPECT_EQ(readFile(folder + names[1]), "kept");
  const SonTag tree = archiveTree(target);
  const SonTag* pages = tree.find("Pages");
  ASSERT_EQ(pages->childCount(), 1);
  // The missing pictures keep their references.
  EXPECT_FALSE(pages->child(0).find("FillTexture")->childValue("Name").isEmpty());
  EXPECT_FALSE(pages->child(0).find("FillPictureFromFile")->childValue("Name").isEmpty());
}

// A save that fails must leave the earlier file and the unsaved state untouched.
TEST_F(ProjectFileTest, AFailedSaveKeepsTheOldFileAndTheProjectModified) {
  addPage(*project, "A");
  const QString target = dir + "kept.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true));
  const QByteArray before = readFile(target);
  // Changing a caption makes the project unsaved, so the save state checked below is the result of
  // the failed save.
  project->Pages().Page(0)->SetCaption("changed");
  ASSERT_FALSE(project->Saved());

  ASSERT_TRUE(deleteFolder(project->TempFolder()));  // the working folder is gone: nothing can be written
  // The failed save must not touch the earlier archive on disk, checked byte for byte below.
  EXPECT_FALSE(projectFile.Save(target, pstNormal, -1, true));
  EXPECT_FALSE(projectFile.LastError().isEmpty());
  EXPECT_EQ(readFile(target), before);
  EXPECT_FALSE(project->Saved());
  EXPECT_TRUE(project->Modifed());

  // A folder of the target's name makes the final write impossible.
  const QString intoAFolder = dir + "a-folder.cpf";
  ASSERT_TRUE(QDir().mkpath(intoAFolder));
  // The working folder is recreated so this failure comes from the target alone.
  ASSERT_TRUE(createFolder(project->TempFolder()));
  EXPECT_FALSE(projectFile.Save(intoAFolder, pstNormal, -1, true));
  // The project keeps the path of its last successful save.
  EXPECT_EQ(project->Path(), target);
  EXPECT_FALSE(project->Saved());
  QStringList leftovers;
  listFolder(dir, nullptr, &leftovers);
  // No file whose name contains .tmp may remain in the case folder after the failed save.
  EXPECT_TRUE(leftovers.filter(".tmp").isEmpty()) << leftovers.join(", ").toStdString();
}

TEST_F(ProjectFileTest, ATemplateSaveLeavesTheProjectItsPathStateAndLock) {
  const QString photo = file("photos/p.jpg", "photo");
  addPage(*project, "A")->FillPicture().SetName(photo);
  addPage(*project, "B");
  const QString own = dir + "own.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(own, pstNormal, -1, true));
  // An unsaved change on page B before the template save.
  project->Pages().Page(1)->SetCaption("B2");  // unsaved work
  // A template save must leave the project's path, its unsaved state and its lock as they were.
  ASSERT_TRUE(projectFile.Save(dir + "t.ctf", pstTemplate, -1, false));
  EXPECT_EQ(project->Path(), own);
  EXPECT_FALSE(project->Saved());
  EXPECT_TRUE(project->Modifed());
  EXPECT_EQ(projectFile.LockedPath(), own);
  const SonTag tree = archiveTree(dir + "t.ctf");
  // The template holds only page A, with its caption.
  ASSERT_EQ(tree.find("Pages")->childCount(), 1);
  EXPECT_EQ(tree.find("Pages")->child(0).childValue("Caption"), "A");

  // Opened as a new project, a template is untitled and unmodified.
  auto opened = makeProject();
  TGR32_ProjectFile openedFile(*opened);
  ASSERT_TRUE(openedFile.Load(dir + "t.ctf", false));
  // Loading with the last argument false opens the file as an untitled project, named with the
  // engine's default project name.
  EXPECT_EQ(opened->Path(), EngineTexts().DefaultProjectName);
  EXPECT_TRUE(opened->Saved());
  EXPECT_FALSE(opened->Modifed());
  EXPECT_EQ(opened->Pages().GetCount(), 1);
  // Opened this way, no lock is taken on the template file.
  EXPECT_TRUE(openedFile.LockedPath().isEmpty());
}

TEST_F(ProjectFileTest, AnOpenProjectIsLockedAgainstASecondEditor) {
  addPage(*project, "A");
  const QString target = dir + "locked.cpf";
  auto projectFile = std::make_unique<TGR32_ProjectFile>(*project);
  ASSERT_TRUE(projectFile->Save(target, pstNormal, -1, true));
  // The editor that saved holds the lock itself, so it is not held elsewhere.
  EXPECT_FALSE(projectFile->LockHeldElsewhere());

  auto second = makeProject();
  TGR32_ProjectFile secondFile(*second);
  ASSERT_TRUE(secondFile.Load(target, true));
  // A second project opening the same file sees the first editor's lock.
  EXPECT_TRUE(secondFile.LockHeldElsewhere());

  projectFile.reset();  // the first editor closes: its lock goes with it
  TProjectFileLock third;
  // Once the first editor's file object is destroyed, a fresh lock on the target can be acquired.
  ASSERT_TRUE(third.Acquire(target));
  EXPECT_FALSE(third.HeldElsewhere());  // the second editor opened it while it was held: no lock of its own
}

// Hostile files, each a small crafted archive: refused with a message, the open project left as
// it was, nothing written outside the project's temporary folders.
TEST_F(ProjectFileTest, HostileFilesAreRefusedAndTheOpenProjectStays) {
  addPage(*project, "Mine");
  const QString own = dir + "own.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(own, pstNormal, -1, true));
  // A valid one-page document, serialized, that most crafted archives carry beside the entry under
  // test.
  const QByteArray good = son(onePageDocument());

  QByteArray manyPairs;
  // 100001 pairs of lines, each pairing one packed picture with a new name.
  for (int i = 0; i <= 100'000; ++i) manyPairs += "20240101000000000.jpg\nd" + QByteArray::number(i) + "\n";
  // The bytes of a real saved project, half of which make the truncated case.
  const QByteArray validArchive = readFile(own);

  // A case has a name for `SCOPED_TRACE` and a builder that writes the file and returns its path.
  struct Case {
    const char* name;
    std::function<QString()> make;
  };
  const Case cases[] = {
      {"not an archive", [&] { return file("garbage.cpf", "this is no archive at all"); }},
      {"truncated", [&] { return file("truncated.cpf", validArchive.left(validArchive.size() / 2)); }},
      {"no document",
       [&] {
         // An archive without Project.son.
         return craft("empty.cpf", {{"photo.jpg", "x"}});
       }},
      {"entry escaping the folder",
       [&] {
         // An entry name with `..` would be written one folder above the unpack folder, into the
         // case folder checked below.
         return craft("escape.cpf", {{"Project.son", good}, {"../escaped.txt", "x"}});
       }},
      {"entry with a folder",
       [&] {
         // An entry inside a subfolder, which the archive format allows.
         return craft("folder.cpf", {{"Project.son", good}, {"sub/x.jpg", "x"}});
       }},
      {"names clashing in letter case",
       [&] {
         // Two entries whose names differ only in letter case.
         return craft("twice.cpf", {{"Project.son", good}, {"PROJECT.SON", good}});
       }},
      {"zip bomb",
       [&] {
         // 4 << 20 = 4194304 zero bytes, which compress to a tiny entry.
         return craft("bomb.cpf", {{"Project.son", good}, {"b.jpg", QByteArray(4 << 20, '\0')}});
       }},
      {"duplicates list replacing the document",
       [&] {
         // A pair whose second name is Project.son, so copying the picture would overwrite the
         // document.
         return craft("d1.cpf", {{"Project.son", good}, {"p.jpg", "x"}, {"dublicates.txt", "p.jpg\nProject.son\n"}});
       }},
      {"duplicates list naming an absent file",
       [&] {
         // A pair whose source is an absolute path outside the archive.
         return craft("d2.cpf", {{"Project.son", good}, {"dublicates.txt", "/etc/passwd\nx.jpg\n"}});
       }},
      {"duplicates list escaping the folder",
       [&] {
         // A pair whose copy name climbs out of the folder, to the out.jpg checked below.
         return craft("d3.cpf", {{"Project.son", good}, {"p.jpg", "x"}, {"dublicates.txt", "p.jpg\n../out.jpg\n"}});
       }},
      {"duplicates list replacing a picture",
       [&] {
         // A copy name that matches the packed q.jpg when letter case is ignored.
         return craft("d4.cpf",
                      {{"Project.son", good}, {"p.jpg", "x"}, {"q.jpg", "y"}, {"dublicates.txt", "p.jpg\nQ.JPG\n"}});
       }},
      {"millions of pairs",
       [&] {
         // The very long duplicates list built above, with its one picture present.
         return craft("d5.cpf", {{"Project.son", good}, {"20240101000000000.jpg", "x"}, {"dublicates.txt", manyPairs}});
       }},
      {"document that is no tag tree",
       [&] {
         // A document that is not in the tag-tree format.
         return craft("t1.cpf", {{"Project.son", "<xml/>"}});
       }},
      {"document of another program",
       [&] {
         // A valid tag tree whose root is not a project class.
         return craft("t2.cpf", {{"Project.son", son(SonTag("SomethingElse"))}});
       }},
      {"malformed colour",
       [&] {
         // A colour value that is not a valid colour.
         return craft("t3.cpf",
                      {{"Project.son", son(onePageDocument([](SonTag& p) { p.addChild("FillSolidColor", "$XYZ"); }))}});
       }},
      {"malformed boolean",
       [&] {
         // A boolean tag with a value that is neither true nor false.
         return craft("t4.cpf", {{"Project.son", son(onePageDocument([](SonTag& p) {
                                    p.addChild("FillPictureGrayScaleFilterValue", "perhaps");
                                  }))}});
       }},
      {"malformed number in a layer",
       [&] {
         // A number written with a comma.
         return craft("t5.cpf", {{"Project.son", son(onePageDocument([](SonTag& p) {
                                    p.addChild("Layers").addChild("TGR32_CoreLayer").addChild("Angle", "1.234,5");
                                  }))}});
       }},
      {"ordinal out of range",
       [&] {
         // A page orientation outside the values the enum defines.
         return craft("t6.cpf", {{"Project.son", son(onePageDocument([](SonTag& p) {
                                    p.addChild("PageFormat").addChild("Orientation", "7");
                                  }))}});
       }},
      {"a second page failing after a good first one",
       [&] {
         // The first page parses; the second has an invalid fill type. The whole load must fail,
         // so the good first page is not kept either.
         SonTag root = onePageDocument();
         root.find("Pages")->addChild("TGR32_CorePage").addChild("FillType", "77");
         return craft("t7.cpf", {{"Project.son", son(root)}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = c.make();
    // Each case must fail with a message and leave the open project as it was: its one page, path
    // and lock, and an update count back at 0.
    EXPECT_FALSE(projectFile.Load(path, true));
    EXPECT_FALSE(projectFile.LastError().isEmpty());
    ASSERT_EQ(project->Pages().GetCount(), 1);
    EXPECT_EQ(project->Pages().Page(0)->Caption(), "Mine");
    EXPECT_EQ(project->Path(), own);
    EXPECT_EQ(projectFile.LockedPath(), own);
    EXPECT_EQ(project->UpdateCount(), 0);
    // Neither escape target may appear in the case folder.
    EXPECT_FALSE(QFileInfo::exists(dir + "escaped.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir + "out.jpg"));
  }
  // The project still works: it saves and reads back.
  ASSERT_TRUE(projectFile.Save(own, pstNormal, -1, true));
  // After all the refused files, the own archive still loads.
  ASSERT_TRUE(projectFile.Load(own, true));
  EXPECT_EQ(project->Pages().Page(0)->Caption(), "Mine");
}

// A document may name any file; references that reach outside the folders are not followed, and
// the next save does not pack them.
TEST_F(ProjectFileTest, ForeignReferencesAreNeitherReadNorPacked) {
  // A file in the case folder, outside the project's folders and the resource roots.
  const QString secret = file("secret.txt", "secret");
  const SonTag document = onePageDocument([&](SonTag& p) {
    // The same file is reached three ways: by absolute path, by a relative path with many `..`
    // steps, and by a backslash path.
    p.addChild("FillPicture").addChild("Name", secret);
    p.addChild("FillTexture").addChild("Name", "../../../../../../" + secret);
    p.addChild("FillPictureFromFile").addChild("Name", "..\\secret.txt");
  });
  const QString path = craft("foreign.cpf", {{"Project.son", son(document)}});
  TGR32_ProjectFile projectFile(*project);
  // The load itself succeeds; only the references are dropped.
  ASSERT_TRUE(projectFile.Load(path, true)) << projectFile.LastError().toStdString();
  TGR32_CorePage* page = project->Pages().Page(0);
  // All three references are cleared rather than followed.
  EXPECT_EQ(page->FillPicture().Name(), "");
  EXPECT_EQ(page->FillTexture().Name(), "");
  EXPECT_EQ(page->FillPictureFromFile().Name(), "");
  // The absolute reference is recorded in the missing-files list.
  EXPECT_TRUE(engine::MissingFiles::instance().list().contains(secret));

  const QString resaved = dir + "resaved.cpf";
  // No entry of the saved archive may hold the secret file's bytes.
  ASSERT_TRUE(projectFile.Save(resaved, pstNormal, -1, true));
  QString folder;
  for (const QString& name : archiveNames(resaved, &folder))
    EXPECT_NE(readFile(folder + name), "secret") << name.toStdString();
}

TEST_F(ProjectFileTest, ATemplatePageComesWithItsPicturesAndNeverReplacesTheProjects) {
  // A template whose stored picture name equals a file of the open project.
  const QString stem = "20200101000000000.jpg";
  // A one-page template with a 300 x 200 page format and a picture stored under `stem`.
  const SonTag document = onePageDocument([&](SonTag& p) {
    p.addChild("FillPicture").addChild("Name", stem);
    SonTag& format = p.addChild("PageFormat");
    format.addChild("Width", "300");
    format.addChild("Height", "200");
  });
  const QString tpl = craft("page.ctf", {{"Project.son", son(document)}, {stem.toUtf8(), "template picture"}});
  TGR32_CorePage* page = addPage(*project, "Open");
  // The open project already has a file with that stored name in its temporary folder.
  ASSERT_TRUE(writeFile(project->TempFolder() + stem, "project picture"));

  // A 640 x 480 source format; after the load the page's format must equal it rather than the
  // template's 300 x 200.
  TGR32_PageFormat source;
  source.SetWidth(640);
  source.SetHeight(480);
  QString error;
  // The page takes the template page's caption ("P") and its picture.
  ASSERT_TRUE(LoadFromTemplate(*page, tpl, &source, &error)) << error.toStdString();
  EXPECT_EQ(page->Caption(), "P");
  EXPECT_TRUE(page->PageFormat().isEqual(source));
  // The page's picture holds the template's bytes, while the project's own file of the same name
  // keeps its content, so the template picture was placed under another name.
  EXPECT_EQ(readFile(page->FillPicture().Name()), "template picture");
  EXPECT_EQ(readFile(project->TempFolder() + stem), "project picture");
  // One change: one undo takes the whole template back.
  project->Undo();
  // One undo restores the caption and clears the picture.
  EXPECT_EQ(page->Caption(), "Open");
  EXPECT_EQ(page->FillPicture().Name(), "");

  // A malformed template changes nothing.
  const QString bad =
      craft("bad.ctf", {{"Project.son", son(onePageDocument([](SonTag& p) { p.addChild("FillType", "x"); }))}});
  // A null source format is accepted; the malformed fill type makes the load fail and leaves the
  // caption unchanged.
  EXPECT_FALSE(LoadFromTemplate(*page, bad, nullptr, &error));
  EXPECT_EQ(page->Caption(), "Open");
}

// Files equal in content, whether by the same path or by equal bytes, are found in list order.
TEST(Duplicates, LaterCopiesOfTheSameContentAreListedAfterTheFirst) {
  QTemporaryDir folder(sandboxDir() + "/dups-XXXXXX");
  const QString d = folder.path() + "/";
  writeFile(d + "a", QByteArray(1000, 'a'));
  writeFile(d + "a2", QByteArray(1000, 'a'));
  writeFile(d + "b", QByteArray(1000, 'b'));  // same size, other bytes
  writeFile(d + "c", "c");
  // Pairs of source path and stored name: a repeated path, a copy with equal bytes, equal size
  // with other bytes, a small file, an empty source, an empty stored name and a file that does not
  // exist.
  TGR32_UsesFileList list = {{d + "a", "1.jpg"}, {d + "b", "2.jpg"}, {d + "a", "3.jpg"}, {d + "a2", "4.jpg"},
                             {d + "c", "5.jpg"}, {"", "6.jpg"},      {d + "c", ""},      {d + "missing", "7.jpg"}};
  // Later entries whose content equals an earlier one are removed and returned as (first, later)
  // stored-name pairs. The entries with an empty source or stored name are dropped, and the
  // missing file is kept.
  const DuplicatePairs pairs = RemoveDuplicates(list);
  EXPECT_EQ(pairs, (DuplicatePairs{{"1.jpg", "3.jpg"}, {"1.jpg", "4.jpg"}}));
  QStringList kept;
  for (const auto& item : list) kept << item.Stored;
  EXPECT_EQ(kept, (QStringList{"1.jpg", "2.jpg", "5.jpg", "7.jpg"}));
  // Each pair becomes two lines, first name then later name, ended with CRLF.
  EXPECT_EQ(DuplicatesText(pairs), "1.jpg\r\n3.jpg\r\n1.jpg\r\n4.jpg\r\n");
}
