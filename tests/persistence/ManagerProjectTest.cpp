// The recent-projects list: order, depth and the entries that survive a reload.
#include "base/SonFile.h"
#include "persistence/ManagerProject.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

class RecentProjects : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<QTemporaryDir>(sandboxDir() + "/recent-XXXXXX");
    d = folder->path() + "/";
    for (int i = 1; i <= 7; ++i) {
      names << d + QString("p%1.cpf").arg(i);
      writeFile(names.last(), "x");
    }
  }
  std::unique_ptr<QTemporaryDir> folder;
  QString d;
  QStringList names;
};

}  // namespace

TEST_F(RecentProjects, TheMostRecentComesFirstOnceAndTheDepthBounds) {
  TManagerProject recent;
  for (const QString& n : names) recent.AddProject(n);
  EXPECT_EQ(recent.FList, (QStringList{names[6], names[5], names[4], names[3], names[2]}));
  recent.AddProject(names[3].toUpper());  // an equal name moves to the top, whatever its case
  EXPECT_EQ(recent.FList.size(), 5);
  EXPECT_EQ(recent.FList.first(), names[3].toUpper());
  EXPECT_EQ(recent.FList.filter(names[3], Qt::CaseInsensitive).size(), 1);
  recent.AddProject("   ");
  EXPECT_EQ(recent.FList.size(), 5);
}

TEST_F(RecentProjects, AFileOfSevenWithDepthFiveKeepsTheFiveMostRecent) {
  SonTag root("ManagerProject");
  root.addChild("Depth", "5");
  for (const QString& n : names) root.addChild("Project", n);  // written last entry first: p7 is the newest
  ASSERT_TRUE(saveSonFile(d + "Projects.son", root));
  TManagerProject recent;
  ASSERT_TRUE(recent.LoadSon(d + "Projects.son"));
  EXPECT_EQ(recent.FList, (QStringList{names[6], names[5], names[4], names[3], names[2]}));

  // Saved and read back, the order and the depth stay; a depth of 2 in the file keeps 2.
  recent.FDepth = 2;
  recent.AddProject(names[0]);
  ASSERT_TRUE(recent.SaveSon());
  TManagerProject again;
  ASSERT_TRUE(again.LoadSon(d + "Projects.son"));
  EXPECT_EQ(again.FDepth, 2);
  EXPECT_EQ(again.FList, (QStringList{names[0], names[6]}));

  // Entries whose files disappeared are dropped on loading.
  QFile::remove(names[6]);
  TManagerProject third;
  ASSERT_TRUE(third.LoadSon(d + "Projects.son"));
  EXPECT_EQ(third.FList, QStringList{names[0]});
}

TEST_F(RecentProjects, HostileFilesKeepSaneValues) {
  SonTag root("ManagerProject");
  root.addChild("Depth", "999999999999");
  root.addChild("Depth", "many");  // not a number: the depth stays
  ASSERT_TRUE(saveSonFile(d + "odd.son", root));
  TManagerProject recent;
  ASSERT_TRUE(recent.LoadSon(d + "odd.son"));
  EXPECT_EQ(recent.FDepth, TManagerProject::kMaxDepth);
  SonTag other("SomethingElse");
  ASSERT_TRUE(saveSonFile(d + "other.son", other));
  TManagerProject untouched;
  EXPECT_TRUE(untouched.LoadSon(d + "other.son"));
  EXPECT_EQ(untouched.FDepth, TManagerProject::kDefaultDepth);
  EXPECT_TRUE(untouched.FName.isEmpty());
}

TEST(RecentProjectNames, LongNamesShowTheirEnds) {
  const QString name41 = QString(20, 'a') + "X" + QString(20, 'b');
  EXPECT_EQ(TManagerProject::DisplayText(name41), QString(20, 'a') + "..." + QString(20, 'b'));
  const QString name40 = QString(40, 'c');
  EXPECT_EQ(TManagerProject::DisplayText(name40), name40);
}
