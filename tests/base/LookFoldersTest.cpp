// Finding skin and set folders: settings may carry "\" and trailing separators but can never
// point outside the set's root.
#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace larime;

TEST(LookFolders, SettingTextsBecomeOneFolderBelowTheRoot) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Marker\\Classic", "Marker/Classic"},
      {"Marker/Classic/", "Marker/Classic"},
      {"Marker\\Classic\\", "Marker/Classic"},
      {"marker/Modern", "Marker/Modern"},
      {"  Marker/Classic  ", "Marker/Classic"},
      {"Marker/Office 2007 Black", "Marker/Office 2007 Black"},
      {"Marker", ""},
      {"Marker/", ""},
      {"Marker/..", ""},
      {"Marker/.", ""},
      {"Marker/../../etc", ""},
      {"Marker/Classic/Enabled", ""},
      {"/Marker/Classic", ""},
      {"/etc/passwd", ""},
      {"C:/Marker/Classic", ""},
      {"Marker/C:evil", ""},
      {"Skin/Classic", ""},
      {"", ""},
  };
  // Backslashes become '/', blanks and trailing separators go, and the first part matches the root
  // ignoring case but is written as the root is; only root plus exactly one name passes, and
  // anything else, such as '.', '..', absolute paths, drive letters, other roots or deeper paths,
  // gives an empty string.
  for (const auto& c : cases)
    EXPECT_EQ(normaliseLookFolder(QString::fromUtf8(c.text), "Marker"), QString::fromUtf8(c.expected)) << c.text;
}

TEST(LookFolders, SetsAreListedFromBothRootsOnceAndUserCopiesComeFirst) {
  const QString root = test::sandboxDir() + "/look-folders/";
  for (const char* f : {"base/Skin/Office 2007 Black/Skin.qss", "base/Skin/Office 2007 Silver/Skin.qss",
                        "user/Skin/Office 2007 Black/Skin.qss", "user/Skin/Mine/Skin.qss", "base/Skin/loose.qss"})
    test::writeFile(root + f, "x");
  TManagerFolder& folders = managerFolder();
  // managerFolder() is shared across the process, so its roots are saved here and restored at the
  // end for the tests that follow.
  const TManagerFolder saved = folders;
  folders.clearRoots();
  folders.addBase(root + "base");
  folders.addAdvance(root + "user");

  // Sets in both roots are listed once and sorted, and loose.qss directly under Skin is not a set.
  EXPECT_EQ(listLookFolders("Skin"), QStringList({"Skin/Mine", "Skin/Office 2007 Black", "Skin/Office 2007 Silver"}));
  // Candidates come from the user root first, each with a trailing '/'; an unknown or empty name
  // gives none.
  EXPECT_EQ(lookFolderCandidates("Skin/Office 2007 Black"),
            QStringList({root + "user/Skin/Office 2007 Black/", root + "base/Skin/Office 2007 Black/"}));
  EXPECT_EQ(lookFolderCandidates("Skin/Nowhere"), QStringList());
  EXPECT_EQ(lookFolderCandidates(""), QStringList());
  EXPECT_EQ(listLookFolders("Marker"), QStringList());
  // Without a language file the folder's own name is shown.
  EXPECT_EQ(lookFolderDisplayName("Skin/Mine"), QString("Mine"));
  folders = saved;
}
