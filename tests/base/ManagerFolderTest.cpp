/*
 * Checks the folder manager over three roots, temp, user (added with addAdvance) and base, laid
 * out as the fixture comment shows, and the manager of numbered temporary files. Full paths are
 * shortened to names relative to a root, such names are turned back into full paths by searching
 * temp, then user, then base, folders and files are searched, and missing files are copied between
 * roots. Flags passed to each call select the roots and how far below the named folder a search
 * goes. Each fixture file holds its own relative path as content, so reading one shows which root
 * it came from.
 */
#include "base/ManagerFolder.h"
#include "base/TempManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace larime;

namespace {

// temp/   a.jpg  Pages/p.son
// user/   Frames/f.png  Frames/Gold/g.png  Config/Env.son
// base/   Frames/f.png  Frames/Silver/s.png  Frames/Silver/Deep/d.png  Config/Env.son  Config/Projects.son
struct Fixture {
  QString root = test::sandboxDir() + "/folders/";
  TManagerFolder m;
  Fixture() {
    for (const char* f : {"temp/a.jpg", "temp/Pages/p.son", "user/Frames/f.png", "user/Frames/Gold/g.png",
                          "user/Config/Env.son", "base/Frames/f.png", "base/Frames/Silver/s.png",
                          "base/Frames/Silver/Deep/d.png", "base/Config/Env.son", "base/Config/Projects.son"})
      test::writeFile(root + f, QByteArray(f));
    // Roots are added with and without a trailing '/', and the results below are the same form
    // either way.
    m.addTemp(root + "temp");
    m.addAdvance(root + "user/");
    m.addBase(root + "base/");
  }
};

}  // namespace

TEST(ManagerFolder, PathExpandGivesTheShortForm) {
  Fixture fx;
  const QString r = fx.root;
  const struct { QString in; int flags; QString out; } cases[] = {
      {r + "base/Frames/f.png", mffBase | mffAdvance, "Frames/f.png"},
      {r + "user/Frames/f.png", mffBase | mffAdvance, "Frames/f.png"},
      {r + "user/Frames/f.png", mffBase, r + "user/Frames/f.png"},
      {r + "temp/a.jpg", mffTemp | mffBase, "a.jpg"},
      {QString(r + "base/Frames/f.png").replace('/', '\\'), mffBase, "Frames/f.png"},
      {"/elsewhere/x.png", mffBase | mffAdvance | mffTemp, "/elsewhere/x.png"},
  };
  // A path under a root the flags allow loses that root's prefix, backslashes are read as '/', and
  // a path under no allowed root comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(fx.m.PathExpand(c.in, c.flags), c.out) << c.in.toStdString();
  // CheckPath tells whether a path lies under a root chosen by the flags.
  EXPECT_TRUE(fx.m.CheckPath(r + "user/x", mffAdvance));
  EXPECT_FALSE(fx.m.CheckPath(r + "user/x", mffBase | mffTemp));
}

TEST(ManagerFolder, PathCollapseResolvesInTempUserBaseOrder) {
  Fixture fx;
  const QString r = fx.root;
  const int all = mffTemp | mffAdvance | mffBase | mffSubFolder;
  const struct { QString in; int flags; QString out; } cases[] = {
      {"a.jpg", all, r + "temp/a.jpg"},
      {"Frames/f.png", all, r + "user/Frames/f.png"},                    // the user's copy first
      {"Frames/f.png", mffBase, r + "base/Frames/f.png"},
      {"Frames\\f.png", mffBase | mffAdvance, r + "user/Frames/f.png"},  // older names with "\"
      {"Frames/s.png", mffBase | mffSubFolder, r + "base/Frames/Silver/s.png"},
      {"Frames/d.png", mffBase | mffSubFolder, "Frames/d.png"},          // two levels down: not a candidate
      {"Frames/d.png", mffBase | mffRecursive, r + "base/Frames/Silver/Deep/d.png"},
      {"Frames/none.png", all, "Frames/none.png"},
      {"Config/Env.son", mffAdvance | mffOverride, r + "user/Config/Env.son"},
      {"Config/New.son", mffAdvance | mffOverride, r + "user/Config/New.son"},
      // Names stored on systems that ignore case still find the resource.
      {"frames/F.PNG", mffBase, r + "base/Frames/f.png"},
      {"FRAMES/silver/S.png", mffBase, r + "base/Frames/Silver/s.png"},
      {"Frames/S.PNG", mffBase | mffSubFolder, r + "base/Frames/Silver/s.png"},
      {"config/projects.son", all, r + "base/Config/Projects.son"},
      {"Config/none.SON", all, "Config/none.SON"},
  };
  // mffSubFolder searches one level below the named folder, mffRecursive any depth, and
  // mffOverride gives the user path even where no file exists yet; a name found nowhere comes back
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(fx.m.PathCollapse(c.in, c.flags), c.out) << c.in.toStdString();
}

TEST(ManagerFolder, EnumPathFindFileAndSynchronization) {
  Fixture fx;
  const QString r = fx.root;
  // Subfolders one level down come with a trailing '/', user root first; mffRootFolder puts the
  // named folder itself ahead of each root's subfolders.
  EXPECT_EQ(fx.m.EnumPath("Frames", mffBase | mffAdvance | mffSubFolder),
            QStringList({r + "user/Frames/Gold/", r + "base/Frames/Silver/"}));
  EXPECT_EQ(fx.m.EnumPath("Frames", mffBase | mffAdvance | mffRootFolder | mffSubFolder),
            QStringList({r + "user/Frames/", r + "user/Frames/Gold/", r + "base/Frames/", r + "base/Frames/Silver/"}));
  // EnumExpand shortens each path and drops duplicates: Frames/ exists in both roots but appears
  // once.
  EXPECT_EQ(fx.m.EnumExpand(fx.m.EnumPath("Frames", mffBase | mffAdvance | mffRootFolder | mffSubFolder), mffBase | mffAdvance),
            QStringList({"Frames/", "Frames/Gold/", "Frames/Silver/"}));

  QString found = "unchanged";
  // FindFile matches the file name alone at any depth, ignoring the folder part, and the user root
  // wins over base for f.png.
  EXPECT_TRUE(fx.m.FindFile("d.png", mffBase, found));
  EXPECT_EQ(found, r + "base/Frames/Silver/Deep/d.png");
  EXPECT_TRUE(fx.m.FindFile("Other/f.png", mffBase | mffAdvance, found));
  EXPECT_EQ(found, r + "user/Frames/f.png");
  found = "unchanged";
  EXPECT_FALSE(fx.m.FindFile("missing.png", mffBase | mffAdvance | mffTemp, found));
  // On failure the output argument keeps its earlier value.
  EXPECT_EQ(found, "unchanged");
  EXPECT_TRUE(fx.m.FindFile("D.PNG", mffBase, found));  // a name stored under another case
  EXPECT_EQ(found, r + "base/Frames/Silver/Deep/d.png");

  // Copies only what the user folder lacks, and never overwrites the user's own file.
  test::writeFile(r + "user/Config/Env.son", "mine");
  // The name comes first, then the source roots, then the target roots.
  fx.m.Synchronization("Config/Projects.son", mffBase, mffAdvance);
  fx.m.Synchronization("Config/Env.son", mffBase, mffAdvance);
  EXPECT_EQ(test::readFile(r + "user/Config/Projects.son"), "base/Config/Projects.son");
  EXPECT_EQ(test::readFile(r + "user/Config/Env.son"), "mine");
}

TEST(TempManager, HandsOutNumberedFilesAndDeletesThem) {
  const QString folder = test::sandboxDir() + "/tempmanager/";
  QStringList names;
  {
    TTempManager manager(folder);
    names << manager.AddFile(".jpg") << manager.AddFile(".png");
    // Names are numbered from 1 in the given folder with the requested extension.
    EXPECT_EQ(names, QStringList({folder + "1.jpg", folder + "2.png"}));
    for (const QString& n : names) test::writeFile(n, "x");
    // ClearFiles deletes the handed-out files and resets the counter to 0, so the next name is 1
    // again.
    manager.ClearFiles();
    EXPECT_FALSE(QFile::exists(names[0]));
    EXPECT_EQ(manager.Counter(), 0);
    EXPECT_EQ(manager.AddFile(".tmp"), folder + "1.tmp");  // counting starts again
    test::writeFile(folder + "1.tmp", "x");
    test::writeFile(folder + "unrelated.txt", "keep");
  }  // destruction clears what it handed out, and nothing else
  // The manager deletes only the names it handed out, so unrelated.txt stays.
  EXPECT_FALSE(QFile::exists(folder + "1.tmp"));
  EXPECT_TRUE(QFile::exists(folder + "unrelated.txt"));
}
