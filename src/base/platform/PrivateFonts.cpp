/*
 * Registers a folder's TrueType and OpenType files with Qt's application font database and keeps
 * their ids, so removeAll, which the destructor also runs, unregisters exactly those fonts.
 */
#include "base/platform/PrivateFonts.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace larime {

bool PrivateFonts::isFontFile(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  return ext == QLatin1String("ttf") || ext == QLatin1String("otf");
}

int PrivateFonts::install(const QString& folder) {
  int added = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    if (!isFontFile(name)) continue;
    const int id = QFontDatabase::addApplicationFont(dir.filePath(name));
    // A file Qt cannot load gives -1 and is neither kept nor counted.
    if (id < 0) continue;
    ids_ << id;
    ++added;
  }
  return added;
}

void PrivateFonts::removeAll() {
  for (int id : ids_) QFontDatabase::removeApplicationFont(id);
  ids_.clear();
}

}  // namespace larime
