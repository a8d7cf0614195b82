/*
 * Turns settings text into the short "root/name" form of a look set, and finds such sets through
 * the process-wide folder manager, with the user's roots searched before the program's.
 * listLookFolders passes every found folder back through normaliseLookFolder, so only plain
 * one-level folders below root are listed.
 */
#include "base/LookFolders.h"

#include "base/ManagerFolder.h"
#include "base/ZebLang.h"

namespace larime {

QString normaliseLookFolder(const QString& text, const QString& root) {
  QString path = toInternalPath(text.trimmed());
  while (path.endsWith(u'/')) path.chop(1);
  const QStringList parts = path.split(u'/');
  if (parts.size() != 2 || parts[0].compare(root, Qt::CaseInsensitive) != 0) return {};
  const QString& name = parts[1];
  // A drive-like name containing ":" and the dot names are refused even though they are one
  // component.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u':'))
    return {};
  return root + u'/' + name;
}

QStringList lookFolderCandidates(const QString& folder) {
  if (folder.isEmpty()) return {};
  return managerFolder().EnumPath(folder, mffAdvance | mffBase);
}

QStringList listLookFolders(const QString& root) {
  const TManagerFolder& folders = managerFolder();
  const QStringList found =
      folders.EnumExpand(folders.EnumPath(root, mffBase | mffAdvance | mffSubFolder), mffBase | mffAdvance);
  QStringList result;
  for (const QString& item : found) {
    const QString folder = normaliseLookFolder(item, root);
    // Items deeper than one level, and the same set found under both roots, are dropped here.
    if (!folder.isEmpty() && !result.contains(folder)) result << folder;
  }
  return result;
}

QString lookFolderDisplayName(const QString& folder) {
  QString name;
  if (languageLoader().LoadValue(QStringLiteral("ManagerFolder"), folder, name)) return name;
  return folder.section(u'/', -1);
}

}  // namespace larime
