/*
 * Exercises platform helpers against the real file system and real processes. It covers the
 * private per-run temp folder and the sweep of folders left by dead copies, private font loading,
 * choosing a file from the command line, and writing desktop entry, MIME and icon files for the
 * editor's document types. Child roles re-run this same test binary with a gtest filter and a
 * LARIME_CHILD_ROLE variable. The child prints a READY line, and the parent reads it before
 * acting, so the parent never races the child's set-up.
 */
#include "base/AppPaths.h"
#include "base/platform/CommandLine.h"
#include "base/platform/FileTypes.h"
#include "base/platform/PrivateFonts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace larime;

// While the folder object lives, it is reported as the system temp folder and sits under the
// private root. In Qt's permission flags, 0x0077 covers the group and other bits, so both folders
// must grant nothing beyond the owner. Leaving the scope deletes the folder and clears the
// reported temp folder.
TEST(RunTempFolder, IsPrivateOwnedByOneCopyAndRemovedAtExit) {
  QString path;
  {
    RunTempFolder folder;
    ASSERT_TRUE(folder.create());
    path = folder.path();
    EXPECT_EQ(systemTempFolder(), path);
    EXPECT_TRUE(path.startsWith(privateTempRoot()));
    EXPECT_EQ(QFileInfo(privateTempRoot()).permissions() & 0x0077, 0) << "root readable by others";
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0);
    // Another copy's sweep leaves a live copy's folder alone.
    EXPECT_EQ(RunTempFolder::sweepStale(), 0);
    EXPECT_TRUE(QFileInfo(path).isDir());
  }
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(systemTempFolder().isEmpty());
}

// Run as a child by the test below: takes a run folder the normal way, then waits to be killed.
TEST(ChildProcess, HoldsARunFolderUntilKilled) {
  // The skip keeps this helper out of the normal test pass; only the parent test sets the role.
  if (qEnvironmentVariable("LARIME_CHILD_ROLE") != "run-folder") GTEST_SKIP() << "only run as a child process";
  RunTempFolder folder;
  ASSERT_TRUE(folder.create());
  // A file inside nested subfolders makes the run folder a non-empty tree, so the sweep has to
  // remove contents, not just an empty folder.
  test::writeFile(folder.path() + "ORV Software/Larime/photo.jpg", "x");
  std::printf("READY %s\n", qPrintable(folder.path()));
  std::fflush(stdout);
  // The sleep keeps the folder object alive until the parent kills the process, so its destructor
  // never runs.
  QThread::sleep(60);
}

TEST(RunTempFolder, FoldersOfCrashedCopiesAreSwept) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LARIME_CHILD_ROLE", "run-folder");
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChildProcess.HoldsARunFolderUntilKilled"});
  QString folder;
  // Output is read until a READY line arrives or ten seconds pass with no new output. The folder
  // path is whatever follows the six-character "READY " prefix.
  while (folder.isEmpty() && child.waitForReadyRead(10000)) {
    for (const QString& line : QString::fromUtf8(child.readAll()).split('\n'))
      if (line.startsWith("READY ")) folder = line.mid(6).trimmed();
  }
  ASSERT_FALSE(folder.isEmpty());
  // A sweep while the child is alive must remove nothing. After the kill the folder is still on
  // disk, so the next sweep removes exactly one folder.
  EXPECT_EQ(RunTempFolder::sweepStale(), 0) << "a live copy's folder was swept";
  child.kill();  // a crash: no clean-up runs
  child.waitForFinished();
  ASSERT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(RunTempFolder::sweepStale(), 1);
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(PrivateFonts, OnlyTtfAndOtfOfAnyCaseAreFontFiles) {
  // Only .ttf and .otf count, in any letter case. A name that is just ttf, a .ttc collection,
  // .pfb, or a double extension ending in .txt does not count.
  const struct { const char* name; bool font; } cases[] = {{"a.ttf", true}, {"B.TTF", true}, {"c.Otf", true},
                                                           {"d.ttc", false}, {"e.ttf.txt", false}, {"ttf", false},
                                                           {"f.pfb", false}, {"g.OTF", true}};
  for (const auto& c : cases) EXPECT_EQ(PrivateFonts::isFontFile(c.name), c.font) << c.name;
}

TEST(PrivateFonts, InstallsMatchingFilesAndRemovesThemAgain) {
  const QString folder = test::sandboxDir() + "/fonts/";
  QDir().mkpath(folder);
  const QString source = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
  // The test is skipped when the system font it copies is not installed.
  if (!QFileInfo::exists(source)) GTEST_SKIP() << "fonts-liberation2 missing";
  QFile::copy(source, folder + "Upper.TTF");
  test::writeFile(folder + "notes.txt", "not a font");
  test::writeFile(folder + "broken.otf", "not a font either");
  PrivateFonts fonts;
  // Of the three files, only the copied font installs. The .txt file is skipped by its extension,
  // and the fake .otf fails to load, so install returns 1.
  EXPECT_EQ(fonts.install(folder), 1);
  EXPECT_TRUE(QFontDatabase::families().contains("Liberation Sans"));
  fonts.removeAll();
  EXPECT_EQ(fonts.count(), 0);
}

TEST(CommandLine, FirstExistingFileWins) {
  const QString dir = test::sandboxDir() + "/args/";
  test::writeFile(dir + "b.cpf", "x");
  test::writeFile(dir + "c.cpf", "x");
  // The first argument is the program name and is ignored. The missing path and the folder are
  // passed over, and of the two existing files the earlier one wins. When no argument names an
  // existing file, the result is an empty string.
  EXPECT_EQ(commandLineFile({"larime", dir + "missing.cpf", dir, dir + "b.cpf", dir + "c.cpf"}), dir + "b.cpf");
  EXPECT_EQ(commandLineFile({"larime", dir + "missing.cpf"}), QString());
  EXPECT_EQ(commandLineFile({"larime"}), QString());
}

TEST(FileTypes, ExecLineIsQuotedAndEscaped) {
  // The path is put in double quotes. Each double quote, dollar sign and backquote gets a
  // backslash, and each backslash is doubled. All of these backslashes are doubled again for the
  // desktop-file string level, and each percent sign is doubled so it is not taken as a field
  // code. %f is appended for the file argument.
  const struct { const char* exe; const char* exec; } cases[] = {
      {"/usr/bin/larime", R"("/usr/bin/larime" %f)"},
      {"/opt/my apps/larime", R"("/opt/my apps/larime" %f)"},
      {"/opt/a\"b$c`d/larime", R"("/opt/a\\"b\\$c\\`d/larime" %f)"},
      {"/opt/back\\slash/100%/larime", R"("/opt/back\\\\slash/100%%/larime" %f)"},
  };
  for (const auto& c : cases) EXPECT_EQ(desktopExecLine(QString::fromUtf8(c.exe)), QString::fromUtf8(c.exec)) << c.exe;
}

TEST(FileTypes, RegistersBothTypesAndRewritesOnlyWhatChanged) {
  const QString data = test::sandboxDir() + "/Data/";
  test::writeFile(data + "Icons/Document.png", "png-1");
  test::writeFile(data + "Icons/Template.png", "png-2");
  const QString home = qEnvironmentVariable("XDG_DATA_HOME");
  // Registration writes the desktop entry, one MIME package per extension, and the icons, all
  // under XDG_DATA_HOME.
  ASSERT_TRUE(registerEditorFileTypes("/opt/my apps/larime", data));
  const QString entry = home + "/applications/larime.desktop";
  const QString cpf = home + "/mime/packages/larime-cpf.xml";
  EXPECT_TRUE(QString::fromUtf8(test::readFile(entry)).contains("Exec=\"/opt/my apps/larime\" %f\n"));
  EXPECT_TRUE(QString::fromUtf8(test::readFile(entry)).contains("application/x-larime-project;application/x-larime-template;"));
  EXPECT_TRUE(test::readFile(cpf).contains("<glob pattern=\"*.cpf\"/>"));
  EXPECT_TRUE(test::readFile(home + "/mime/packages/larime-ctf.xml").contains("Larime Template"));
  EXPECT_EQ(test::readFile(home + "/icons/hicolor/64x64/mimetypes/application-x-larime-project.png"), "png-1");

  // The MIME file's time is set back by 100 seconds, so any rewrite would show as a changed time.
  // Registering again with the same executable must keep that time, while a new executable path
  // rewrites the Exec line.
  const QDateTime before = QFileInfo(cpf).lastModified();
  {
    QFile touch(cpf);
    ASSERT_TRUE(touch.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touch.setFileTime(before.addSecs(-100), QFileDevice::FileModificationTime));
  }
  ASSERT_TRUE(registerEditorFileTypes("/opt/my apps/larime", data));
  EXPECT_EQ(QFileInfo(cpf).lastModified(), before.addSecs(-100)) << "an unchanged file was rewritten";
  ASSERT_TRUE(registerEditorFileTypes("/usr/bin/larime", data));
  EXPECT_TRUE(QString::fromUtf8(test::readFile(entry)).contains("Exec=\"/usr/bin/larime\" %f\n"));
}
