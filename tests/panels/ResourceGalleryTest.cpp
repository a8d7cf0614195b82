#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "panels/ResourceGallery.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::panels;
using larime::test::writeFile;

namespace {

// A program root and a user root, each with a "Gradient" folder and a grouped "Frame" folder.
class ResourceGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = larime::test::sandboxDir() + "/gallery-" +
           QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(root).removeRecursively();
    program = root + "/Data/";
    user = root + "/User/";
    folders.addBase(program);
    folders.addAdvance(user);
    for (const char* name : {"blue", "red", "shared"}) put(program + "Gradient/" + name, {".png", ".son"});
    put(program + "Gradient/lonely", {".png"});  // no stored gradient: not an item
    put(user + "Gradient/mine", {".png", ".son"});
    put(user + "Gradient/shared", {".png", ".son"});  // the user's copy hides the program's
    put(program + "Frame/Classic/gold", {".jpg", ".son", ".frame.png"});
    put(user + "Frame/Classic/wood", {".jpg", ".son", ".frame.png", ".mask.png"});
    put(user + "Frame/Light/thin", {".jpg", ".son"});
  }
  void TearDown() override { QDir(root).removeRecursively(); }
  static void put(const QString& base, std::initializer_list<const char*> suffixes) {
    for (const char* s : suffixes) ASSERT_TRUE(writeFile(base + s, "x"));
  }
  static QStringList names(const QList<GalleryItem>& items) {
    QStringList out;
    for (const auto& i : items)
      out << QFileInfo(i.Path).fileName() + (i.Origin == ResourceOrigin::User ? "(user)" : "");
    return out;
  }
  GalleryItem item(const QList<GalleryItem>& items, const QString& file) {
    for (const auto& i : items)
      if (QFileInfo(i.Path).fileName() == file) return i;
    ADD_FAILURE() << file.toStdString();
    return {};
  }

  QString root, program, user;
  TManagerFolder folders;
  const GalleryLayout gradients{"Gradient", false, {"png"}, ".son", {".son"}};
  const GalleryLayout frames{"Frame", true, {"jpg"}, ".son", {".son", ".frame.png", ".mask.png"}};
};

}  // namespace

TEST_F(ResourceGalleryTest, MergesBothRootsKeepingEachItemsOrigin) {
  ResourceGallery g(folders, gradients);
  EXPECT_EQ(names(g.Items()), QStringList({"blue.png", "mine.png(user)", "red.png", "shared.png(user)"}));
  ResourceGallery f(folders, frames);
  EXPECT_EQ(f.Groups(), QStringList({"Classic", "Light"}));
  EXPECT_EQ(names(f.Items("Classic")), QStringList({"gold.jpg", "wood.jpg(user)"}));
  EXPECT_EQ(names(f.AllItems()), QStringList({"gold.jpg", "wood.jpg(user)", "thin.jpg(user)"}));
  EXPECT_EQ(item(f.AllItems(), "thin.jpg").Group, "Light");

  // A missing or empty catalogue is an empty gallery.
  TManagerFolder none;
  none.addBase(root + "/nothing/");
  EXPECT_TRUE(ResourceGallery(none, frames).Groups().isEmpty());
  EXPECT_TRUE(ResourceGallery(none, gradients).Items().isEmpty());
}

TEST_F(ResourceGalleryTest, DeleteRefusesProgramAndUsedItemsAndRemovesEveryCompanion) {
  ResourceGallery f(folders, frames);
  const auto items = f.AllItems();
  const GalleryItem gold = item(items, "gold.jpg"), wood = item(items, "wood.jpg"), thin = item(items, "thin.jpg");

  // A program item, even one flagged as the user's, and a selection holding one: nothing goes.
  GalleryItem forged = gold;
  forged.Origin = ResourceOrigin::User;
  for (const auto& selection : {QList<GalleryItem>{gold}, QList<GalleryItem>{wood, forged}}) {
    const auto r = f.Delete(selection, {});
    EXPECT_EQ(r.Outcome, GalleryDeleteResult::ProgramItem);
    EXPECT_TRUE(fileExists(gold.Path));
    EXPECT_TRUE(fileExists(wood.Path));
  }
  // Used by the project: by absolute path or by short name, of the picture or of a companion.
  for (const QString& used : {wood.Path, QString("Frame/Classic/wood.son"), QString("Frame\\Classic\\WOOD.frame.png")}) {
    const auto r = f.Delete({wood}, {used});
    EXPECT_EQ(r.Outcome, GalleryDeleteResult::InUse) << used.toStdString();
    EXPECT_TRUE(fileExists(wood.Path));
  }
  const auto r = f.Delete({wood, thin}, {program + "Frame/Classic/gold.jpg"});
  EXPECT_EQ(r.Outcome, GalleryDeleteResult::Deleted);
  for (const char* s : {".jpg", ".son", ".frame.png", ".mask.png"})
    EXPECT_FALSE(fileExists(user + "Frame/Classic/wood" + s)) << s;
  EXPECT_FALSE(fileExists(user + "Frame/Light/thin.son"));
  EXPECT_EQ(names(f.AllItems()), QStringList({"gold.jpg"}));
}

// A gradient is a picture and its stored gradient: when one cannot go, both stay.
TEST_F(ResourceGalleryTest, AFailedDeleteLeavesTheWholeItem) {
  ResourceGallery g(folders, gradients);
  const GalleryItem mine = item(g.Items(), "mine.png");
  // Something in the way of the stored gradient being moved aside.
  ASSERT_TRUE(writeFile(user + "Gradient/mine.son.deleting/blocker", "x"));
  const auto r = g.Delete({mine}, {});
  EXPECT_EQ(r.Outcome, GalleryDeleteResult::Failed);
  EXPECT_TRUE(r.File.endsWith("mine.son"));
  EXPECT_TRUE(fileExists(user + "Gradient/mine.png"));
  EXPECT_TRUE(fileExists(user + "Gradient/mine.son"));
}
