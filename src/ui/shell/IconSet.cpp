#include "ui/shell/IconSet.h"

#include "base/LookFolders.h"

#include <QFileInfo>
#include <QImageReader>

namespace larime::ui {

namespace {

// The first file of that name and size in the chosen set's folders, then the default set's. Only
// pictures of the stated size are taken, so a stray huge file is never decoded.
QString findIconFile(const QString& folder, const QString& file, int size) {
  QStringList sets{folder};
  const QString fallback = QString::fromLatin1(look::kDefaultIconSet);
  if (folder.compare(fallback, Qt::CaseInsensitive) != 0) sets << fallback;
  for (const QString& set : sets)
    for (const QString& base : lookFolderCandidates(set)) {
      const QString path = base + file;
      if (QFileInfo(path).isFile() && QImageReader(path).size() == QSize(size, size)) return path;
    }
  return {};
}

}  // namespace

IconSet::IconSet(const QString& requested) {
  folder_ = normaliseLookFolder(requested, QString::fromLatin1(look::kIconRoot));
  if (folder_.isEmpty()) folder_ = QString::fromLatin1(look::kDefaultIconSet);
}

QIcon IconSet::icon(look::CommandIcon which) const {
  QIcon result;
  for (const bool large : {false, true}) {
    const int size = large ? look::kIconSizeLarge : look::kIconSize;
    const QString path = findIconFile(folder_, look::commandIconFile(which, large), size);
    if (!path.isEmpty()) result.addFile(path, QSize(size, size));
  }
  return result;
}

}  // namespace larime::ui
