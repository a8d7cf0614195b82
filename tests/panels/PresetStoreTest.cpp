/*
 * Checks a preset store that joins a read-only program preset file with a user file. Load reads
 * both, Put and Remove change only user entries, and Save writes only the user's entries to the
 * user file, creating its folder. The test then reads the files back: a program entry beats a
 * hand-written user entry of the same name, and a broken user file makes Load fail with an error
 * while the program's entries stay.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "base/SonFile.h"
#include "panels/PresetStore.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::panels;

namespace {

// Builds one "Preset" tag with Name and Value children, the shape of each child of the files'
// root.
SonTag entry(const QString& name, const QString& value) {
  SonTag t("Preset");
  t.addChild("Name", name);
  t.addChild("Value", value);
  return t;
}

}  // namespace

TEST(PresetStore, ProgramEntriesAreReadOnlyAndOnlyTheUsersAreSaved) {
  const QString dir = larime::test::sandboxDir() + "/presets";
  QDir(dir).removeRecursively();
  const QString programFile = dir + "/program/Presets.son", userFile = dir + "/user/sub/Presets.son";
  SonTag programRoot("Presets");
  programRoot.appendChild(entry("Sepia", "1"));
  programRoot.appendChild(entry("Cold", "2"));
  QDir().mkpath(dir + "/program");
  ASSERT_TRUE(saveSonFile(programFile, programRoot));

  PresetStore store("Presets");
  ASSERT_TRUE(store.Load(programFile, userFile));  // no user file yet
  ASSERT_EQ(store.Entries().size(), 2);
  // The lookup by "sepia" reaches the program's "Sepia" entry, so names match without regard to
  // case.
  EXPECT_TRUE(store.Find("sepia")->Program);

  EXPECT_FALSE(store.Put("Sepia", entry("x", "9")));  // a program name is taken
  EXPECT_FALSE(store.Remove("Cold"));
  EXPECT_FALSE(store.Put("  ", entry("x", "9")));
  // The saved file later shows Name "Mine", not "ignored": the key given to Put becomes the
  // entry's name.
  EXPECT_TRUE(store.Put("Mine", entry("ignored", "3")));
  EXPECT_TRUE(store.Put("Mine", entry("ignored", "4")));  // replaces
  EXPECT_TRUE(store.Put("Other", entry("", "5")));
  EXPECT_TRUE(store.Remove("Other"));
  ASSERT_TRUE(store.Save());

  SonTag saved;
  ASSERT_TRUE(loadSonFile(userFile, saved));
  // One child: "Other" was removed and the program's two entries are not written to the user file.
  ASSERT_EQ(saved.childCount(), 1);
  EXPECT_EQ(saved.child(0).childValue("Name"), "Mine");
  EXPECT_EQ(saved.child(0).childValue("Value"), "4");

  // Read back, and a user entry that carries a program name (written by hand) does not win.
  saved.appendChild(entry("Cold", "99"));
  ASSERT_TRUE(saveSonFile(userFile, saved));
  PresetStore again("Presets");
  ASSERT_TRUE(again.Load(programFile, userFile));
  // Three, not four: Sepia and Cold come from the program and Mine from the user, and the
  // hand-written Cold is dropped.
  EXPECT_EQ(again.Entries().size(), 3);
  EXPECT_EQ(again.Find("Cold")->Data.childValue("Value"), "2");
  EXPECT_FALSE(again.Find("Mine")->Program);

  // A broken user file is reported; the program's entries are still there.
  ASSERT_TRUE(larime::test::writeFile(userFile, "\x01\x02 not a tag file"));
  PresetStore broken("Presets");
  QString error;
  EXPECT_FALSE(broken.Load(programFile, userFile, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(broken.Entries().size(), 2);
}
