// Where the open-image dialog starts: the "Найти…" of missing photos passes a bare file name and
// the folder the photo was in; the photo commands pass full paths.
#include "ui/dialogs/OpenImageDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace larime::ui;

TEST(OpenImageDialog, StartsInTheFolderOfTheSelectionOrTheGivenOne) {
  QTemporaryDir photos, other;
  ASSERT_TRUE(photos.isValid() && other.isValid());
  const QString cwd = QDir::currentPath();
  const struct {
    const char* name;
    QString folder, selected, expected;
  } cases[] = {
      {"a bare name stays in the given folder, not the working one", photos.path(), "IMG_0001.jpg", photos.path()},
      {"a full path opens its own folder", other.path(), photos.path() + "/IMG_0001.jpg", photos.path()},
      {"no selection: the given folder", photos.path(), QString(), photos.path()},
  };
  for (const auto& c : cases) {
    OpenImageDialog dialog(nullptr);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.StartAt(c.folder, c.selected);
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(c.expected).canonicalPath()) << c.name;
    EXPECT_NE(QDir(dialog.directory()).canonicalPath(), QDir(cwd).canonicalPath()) << c.name;
  }
}
