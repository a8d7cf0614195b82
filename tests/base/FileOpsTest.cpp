/*
 * Exercises the file helpers in a fresh temporary folder per test: creating, copying, deleting,
 * listing and atomically writing files. Each test checks that the operations succeed and also that
 * failures leave existing content as it was. Every path is built through the fixture's path(), so
 * all entries live under the QTemporaryDir that disappears with the fixture. FIFOs, symbolic
 * links, dangling links, /dev/zero and folders provide entries that are not regular files. The
 * support readFile and writeFile set up and inspect content without going through the code under
 * test, and writeFile creates missing parent folders.
 */
#include "base/FileOps.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace larime;
using larime::test::readFile;
using larime::test::writeFile;

namespace {

// Gives each test its own folder inside the sandbox; QTemporaryDir replaces XXXXXX with a unique
// name and removes the folder with its content when the test ends.
class FileOps : public ::testing::Test {
 protected:
  // Joins a relative name onto the temporary folder with '/'; the relative part may hold
  // subfolders such as "a/b/c".
  QString path(const QString& relative) const { return dir_.path() + "/" + relative; }
  QTemporaryDir dir_{larime::test::sandboxDir() + "/fileops-XXXXXX"};
};

// Creates a named pipe that only the owner can read and write, and returns false if mkfifo fails,
// for example when the name is taken.
bool makeFifo(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

}  // namespace

TEST_F(FileOps, CreateFileMakesFoldersAndKeepsExistingContent) {
  EXPECT_TRUE(createFile(path("a/b/c/empty.txt")));
  EXPECT_TRUE(fileExists(path("a/b/c/empty.txt")));
  EXPECT_EQ(QFileInfo(path("a/b/c/empty.txt")).size(), 0);
  ASSERT_TRUE(writeFile(path("kept.txt"), "content"));
  // Creating over an existing file succeeds and must not truncate it.
  EXPECT_TRUE(createFile(path("kept.txt")));
  EXPECT_EQ(readFile(path("kept.txt")), "content");
  EXPECT_FALSE(createFile(path("a/b")));  // a folder has that name
  ASSERT_TRUE(writeFile(path("plain"), "x"));
  EXPECT_FALSE(createFile(path("plain/below.txt")));  // a file stands where a folder should be
  // The existence checks tell the kinds apart: a folder is not a file, and a file is not a folder.
  EXPECT_TRUE(folderExists(path("a/b")));
  EXPECT_FALSE(fileExists(path("a/b")));
  EXPECT_FALSE(folderExists(path("plain")));
}

TEST_F(FileOps, CopyFileReplacesAtomicallyAndRefusesNonFiles) {
  QByteArray binary;
  // A little over 3 MiB of cycling byte values with an uneven length, so a truncated or altered
  // copy shows in the comparison.
  for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) binary += char(i * 7);
  ASSERT_TRUE(writeFile(path("src.bin"), binary));
  ASSERT_TRUE(writeFile(path("dst.bin"), "old"));
  QString error;
  // Destination comes first and source second; the error text is printed only when the copy fails.
  ASSERT_TRUE(copyFile(path("dst.bin"), path("src.bin"), &error)) << error.toStdString();
  EXPECT_EQ(readFile(path("dst.bin")), binary);
  // Copying a file onto itself must succeed and keep the content intact.
  ASSERT_TRUE(copyFile(path("dst.bin"), path("dst.bin"), &error)) << error.toStdString();
  EXPECT_EQ(readFile(path("dst.bin")), binary);

  ASSERT_TRUE(writeFile(path("dst.txt"), "old"));
  ASSERT_TRUE(makeFifo(path("fifo")));
  // A missing path, a FIFO, a character device and a folder are all refused as sources, and the
  // destination keeps "old" each time.
  for (const QString& source : {path("missing"), path("fifo"), QString("/dev/zero"), dir_.path()}) {
    EXPECT_FALSE(copyFile(path("dst.txt"), source, &error)) << source.toStdString();
    EXPECT_EQ(readFile(path("dst.txt")), "old");
  }
  // A destination whose parent folder is missing fails rather than having the folder created, and
  // a folder as destination fails too.
  EXPECT_FALSE(copyFile(path("no/folder/dst.txt"), path("src.bin")));
  EXPECT_FALSE(copyFile(dir_.path(), path("src.bin")));
  // Only the three regular files remain, so the copies, failed ones included, left no extra files
  // behind, hidden ones included.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"dst.bin", "dst.txt", "src.bin"}));
}

TEST_F(FileOps, DeleteFileRemovesLinksNotTheirTargets) {
  ASSERT_TRUE(writeFile(path("target.txt"), "x"));
  ASSERT_TRUE(QFile::link(path("target.txt"), path("link.txt")));
  // gone.txt never exists, so this link dangles.
  ASSERT_TRUE(QFile::link(path("gone.txt"), path("dangling.txt")));
  // The link itself is removed whether or not its target exists, and the target file stays.
  EXPECT_TRUE(deleteFile(path("link.txt")));
  EXPECT_TRUE(deleteFile(path("dangling.txt")));
  EXPECT_TRUE(fileExists(path("target.txt")));
  EXPECT_FALSE(QFileInfo(path("link.txt")).isSymLink());
  EXPECT_TRUE(deleteFile(path("target.txt")));
  EXPECT_FALSE(fileExists(path("target.txt")));
  // Deleting a name that is already gone reports failure.
  EXPECT_FALSE(deleteFile(path("target.txt")));
  ASSERT_TRUE(createFolder(path("folder")));
  // deleteFile refuses a folder and leaves it in place.
  EXPECT_FALSE(deleteFile(path("folder")));
  EXPECT_TRUE(folderExists(path("folder")));
}

TEST_F(FileOps, DeleteFolderNeverFollowsLinksOutOfTheFolder) {
  // Outside the folder: a file and a folder that links from inside point to.
  ASSERT_TRUE(writeFile(path("outside/file.txt"), "keep"));
  ASSERT_TRUE(writeFile(path("outside/sub/deep.txt"), "keep"));
  const QString victim = path("victim");
  ASSERT_TRUE(writeFile(victim + "/a.txt", "a"));
  ASSERT_TRUE(writeFile(victim + "/.hidden", "h"));
  QString deep = victim;
  // One hundred nested "d" folders, so the tree is far deeper than any usual layout.
  for (int i = 0; i < 100; ++i) deep += "/d";
  ASSERT_TRUE(writeFile(deep + "/bottom.txt", "b"));
  // A link to a folder, a link to a file, a link to nothing and a FIFO inside the tree; all must
  // be removed without following any link.
  ASSERT_TRUE(QFile::link(path("outside"), victim + "/link-to-folder"));
  ASSERT_TRUE(QFile::link(path("outside/file.txt"), victim + "/d/link-to-file"));
  ASSERT_TRUE(QFile::link(path("nowhere"), victim + "/dangling"));
  ASSERT_TRUE(makeFifo(victim + "/d/d/fifo"));

  QString error;
  ASSERT_TRUE(deleteFolder(victim, &error)) << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(victim));
  // The link targets outside the folder keep their content.
  EXPECT_EQ(readFile(path("outside/file.txt")), "keep");
  EXPECT_EQ(readFile(path("outside/sub/deep.txt")), "keep");

  // A link given as the folder itself: only the link goes.
  ASSERT_TRUE(QFile::link(path("outside"), path("folder-link")));
  ASSERT_TRUE(deleteFolder(path("folder-link"), &error)) << error.toStdString();
  EXPECT_FALSE(QFileInfo(path("folder-link")).isSymLink());
  EXPECT_EQ(readFile(path("outside/sub/deep.txt")), "keep");

  // A missing path and a plain file are both refused.
  EXPECT_FALSE(deleteFolder(path("missing")));
  EXPECT_FALSE(deleteFolder(path("outside/file.txt")));
}

TEST_F(FileOps, ListFolder) {
  for (const char* name : {"b.txt", "A.txt", ".hidden", "c.jpg"}) ASSERT_TRUE(writeFile(path(QString("list/") + name), "x"));
  ASSERT_TRUE(createFolder(path("list/Sub2")));
  ASSERT_TRUE(createFolder(path("list/sub1")));
  ASSERT_TRUE(makeFifo(path("list/fifo")));
  ASSERT_TRUE(QFile::link(path("nowhere"), path("list/dangling")));

  QStringList folders, files;
  ASSERT_TRUE(listFolder(path("list"), &folders, &files));
  // Both lists come back sorted without regard to case (sub1 before Sub2), the hidden file
  // included, while the FIFO and the dangling link appear in neither.
  EXPECT_EQ(folders, QStringList({"sub1", "Sub2"}));
  EXPECT_EQ(files, QStringList({".hidden", "A.txt", "b.txt", "c.jpg"}));
  // The last argument caps how many files are returned: 2 gives two of the four, 0 gives none
  // while still succeeding; a null list pointer skips that kind.
  ASSERT_TRUE(listFolder(path("list"), nullptr, &files, 2));
  EXPECT_EQ(files.size(), 2);
  ASSERT_TRUE(listFolder(path("list"), nullptr, &files, 0));
  EXPECT_TRUE(files.isEmpty());
  EXPECT_TRUE(listFolder(path("list"), &folders, nullptr));
  // folderFiles gives the same four files.
  EXPECT_EQ(folderFiles(path("list")).size(), 4);
  EXPECT_FALSE(listFolder(path("missing"), &folders, &files));
  // A missing path and a file given as folder both fail.
  EXPECT_FALSE(listFolder(path("list/b.txt"), &folders, &files));
}

TEST_F(FileOps, AtomicWritesKeepTheOldFileOnFailure) {
  ASSERT_TRUE(writeFileAtomically(path("f.txt"), "one"));
  ASSERT_TRUE(writeFileAtomically(path("f.txt"), "two"));
  EXPECT_EQ(readFile(path("f.txt")), "two");
  // Writing into a missing folder, or onto a path that is a folder, fails.
  EXPECT_FALSE(writeFileAtomically(path("missing/f.txt"), "x"));
  EXPECT_FALSE(writeFileAtomically(dir_.path(), "x"));

  ASSERT_TRUE(writeFile(path("new.txt"), "new"));
  // The first argument is moved over the second: f.txt takes the new content and new.txt is gone.
  ASSERT_TRUE(renameReplacing(path("new.txt"), path("f.txt")));
  EXPECT_EQ(readFile(path("f.txt")), "new");
  EXPECT_FALSE(fileExists(path("new.txt")));
  ASSERT_TRUE(createFolder(path("dir")));
  QString error;
  // A folder as destination is refused, with a message in error.
  EXPECT_FALSE(renameReplacing(path("f.txt"), path("dir"), &error));
  EXPECT_FALSE(error.isEmpty());
  // Only dir and f.txt remain, so neither the atomic writes nor the failed attempts left temporary
  // files, hidden ones included.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"dir", "f.txt"}));
}
