// larime-looksheet OUT_FOLDER: writes icons.png, markers.png, cursors.png and one
// skin-<name>.png per skin, drawn from the Data folder (LARIME_DATA_DIR, or the build tree's)
// through the program's own loaders. Run headless with QT_QPA_PLATFORM=offscreen.
#include "Gallery.h"
#include "Sheets.h"

#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "base/ZebLang.h"
#include "ui/shell/Skins.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: larime-looksheet OUT_FOLDER\n");
    return 2;
  }
  const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  QDir().mkpath(out);
  larime::TManagerFolder& folders = larime::managerFolder();
  folders.clearRoots();
  folders.addBase(larime::dataFolder());
  larime::languageLoader().LoadSon(larime::dataFolder() + "Language/Rus/Language.son");

  bool ok = looksheet::iconSheet().save(out + "/icons.png") && looksheet::markerSheet().save(out + "/markers.png") &&
            looksheet::cursorSheet().save(out + "/cursors.png");
  for (const larime::ui::SkinEntry& skin : larime::ui::availableSkins()) {
    const QString name = skin.folder.section('/', 1).replace(' ', '-');
    ok = looksheet::skinGallery(app, skin.folder).save(out + "/skin-" + name + ".png") && ok;
  }
  std::printf("%s\n", qUtf8Printable(out));
  return ok ? 0 : 1;
}
