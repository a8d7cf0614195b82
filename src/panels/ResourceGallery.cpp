/*
 * Lists picture resources from a manager folder's user roots (mffAdvance) and program roots
 * (mffBase), optionally split into group subfolders, and deletes user items together with their
 * companion files. Items are merged by lowercased file name, the user's copy winning. Delete first
 * runs CheckDelete, which refuses program items and items whose files appear in the used list. It
 * then renames every file to a ".deleting" name before deleting any, so a failed rename can be
 * undone.
 */
#include "panels/ResourceGallery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>

#include "base/FileOps.h"
#include "base/ManagerFolder.h"

namespace larime::panels {

namespace {

// An empty folder stays empty rather than becoming a bare slash.
QString withSlash(QString folder) {
  if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// Prefix match on cleaned paths with a slash appended, so root "/res/a" does not cover "/res/ab/x"
// and a root does not cover itself; empty roots are ignored and case is not compared.
bool under(const QString& path, const QStringList& roots) {
  const QString clean = QDir::cleanPath(path);
  for (const QString& root : roots) {
    const QString r = QDir::cleanPath(root);
    if (!r.isEmpty() && clean.startsWith(r + QLatin1Char('/'), Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

ResourceGallery::ResourceGallery(const TManagerFolder& Folders, GalleryLayout Layout, GalleryNamedFiles NamedFiles)
    : FFolders(Folders), FLayout(std::move(Layout)), FNamedFiles(std::move(NamedFiles)) {}

bool ResourceGallery::IsPicture(const QString& FileName) const {
  // The suffix is what follows the last dot: "a.b.png" gives "png".
  const QString suffix = QFileInfo(FileName).suffix();
  for (const QString& s : FLayout.PictureSuffixes)
    if (suffix.compare(s, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList ResourceGallery::Groups() const {
  if (!FLayout.Grouped) return {};
  // Keys are lowercased, so groups come out sorted by lowercase name and a folder present under
  // several roots appears once, with its first spelling.
  std::map<QString, QString> byKey;  // case-insensitive key -> first spelling seen
  const QStringList roots = FFolders.EnumPath(FLayout.Folder, mffBase | mffAdvance);
  for (const QString& root : roots) {
    QStringList subFolders;
    // A root that cannot be listed is skipped.
    if (!listFolder(root, &subFolders, nullptr)) continue;
    for (const QString& sub : subFolders) byKey.emplace(sub.toLower(), sub);
  }
  QStringList groups;
  for (const auto& [key, name] : byKey) groups.append(name);
  return groups;
}

QList<GalleryItem> ResourceGallery::ItemsIn(const QString& Relative, const QString& Group) const {
  // The user's folder comes before the program's, so the user's copy of a name wins.
  std::map<QString, GalleryItem> byName;
  const QStringList folders = FFolders.EnumPath(Relative, mffAdvance);
  const QStringList programFolders = FFolders.EnumPath(Relative, mffBase);
  // User folders are walked first and emplace never overwrites, so a name found there hides the
  // program's file of the same name.
  for (const QStringList* list : {&folders, &programFolders}) {
    const ResourceOrigin origin = list == &folders ? ResourceOrigin::User : ResourceOrigin::Program;
    for (const QString& folder : *list) {
      QStringList files;
      if (!listFolder(folder, nullptr, &files)) continue;
      for (const QString& file : files) {
        if (!IsPicture(file)) continue;
        GalleryItem item{withSlash(folder) + file, Group, origin};
        // With a required companion such as ".xml", "x.png" is listed only when "x.xml" exists
        // beside it.
        if (!FLayout.RequiredCompanion.isEmpty() && !fileExists(CompanionPath(item, FLayout.RequiredCompanion))) continue;
        byName.emplace(file.toLower(), item);
      }
    }
  }
  QList<GalleryItem> items;
  // The result follows the map's order, sorted by lowercase file name, whatever folder each file
  // came from.
  for (auto& [name, item] : byName) items.append(item);
  return items;
}

QList<GalleryItem> ResourceGallery::Items(const QString& Group) const {
  // An ungrouped gallery, or an empty group name, lists the top folder with an empty group.
  if (!FLayout.Grouped || Group.isEmpty()) return ItemsIn(FLayout.Folder, {});
  return ItemsIn(withSlash(FLayout.Folder) + Group, Group);
}

QList<GalleryItem> ResourceGallery::AllItems() const {
  if (!FLayout.Grouped) return Items();
  QList<GalleryItem> all;
  // Concatenated group by group in Groups() order; in a grouped gallery files lying directly in
  // the top folder are not included.
  for (const QString& group : Groups()) all += Items(group);
  return all;
}

QString ResourceGallery::CompanionPath(const GalleryItem& Item, const QString& Suffix) {
  const QFileInfo info(Item.Path);
  // completeBaseName drops only the last suffix: "a.b.png" with ".txt" gives "a.b.txt".
  return withSlash(info.path()) + info.completeBaseName() + Suffix;
}

QStringList ResourceGallery::FilesOf(const GalleryItem& Item) const {
  QStringList files{Item.Path};
  for (const QString& suffix : FLayout.Companions) {
    const QString path = CompanionPath(Item, suffix);
    // A companion that resolves to the item's own path is not listed twice.
    if (path.compare(Item.Path, Qt::CaseInsensitive) != 0 && fileExists(path)) files.append(path);
  }
  if (FNamedFiles)
    for (const QString& path : FNamedFiles(Item))
      if (!files.contains(path, Qt::CaseInsensitive) && fileExists(path)) files.append(path);
  return files;
}

QString ResourceGallery::ShortName(const QString& Path) const {
  // Normalised with toInternalPath and the manager's PathExpand over all three root kinds, then
  // lowercased, so compared paths ignore case.
  return toInternalPath(FFolders.PathExpand(toInternalPath(Path), mffBase | mffAdvance | mffTemp)).toLower();
}

bool ResourceGallery::IsUsed(const GalleryItem& Item, const QStringList& UsedFiles) const {
  // Each used file enters in two forms, expanded and cleaned, so either spelling of an item's file
  // matches.
  QSet<QString> used;
  for (const QString& f : UsedFiles) {
    if (f.isEmpty()) continue;
    used.insert(ShortName(f));
    used.insert(QDir::cleanPath(toInternalPath(f)).toLower());
  }
  for (const QString& file : FilesOf(Item)) {
    if (used.contains(ShortName(file)) || used.contains(QDir::cleanPath(file).toLower())) return true;
  }
  return false;
}

// Stops at the first refused item and reports its path; an empty list returns the result as
// default-constructed.
GalleryDeleteResult ResourceGallery::CheckDelete(const QList<GalleryItem>& Items, const QStringList& UsedFiles) const {
  GalleryDeleteResult result;
  if (Items.isEmpty()) return result;
  for (const GalleryItem& item : Items) {
    // The origin is checked against the roots again: an item's flag alone must not open the
    // program's folder to deletion.
    if (item.Origin != ResourceOrigin::User || !under(item.Path, FFolders.FAdvance) ||
        under(item.Path, FFolders.FBase)) {
      result.Outcome = GalleryDeleteResult::ProgramItem;
      result.File = item.Path;
      return result;
    }
    if (IsUsed(item, UsedFiles)) {
      result.Outcome = GalleryDeleteResult::InUse;
      result.File = item.Path;
      return result;
    }
  }
  result.Outcome = GalleryDeleteResult::Allowed;
  return result;
}

GalleryDeleteResult ResourceGallery::Delete(const QList<GalleryItem>& Items, const QStringList& UsedFiles) const {
  GalleryDeleteResult result = CheckDelete(Items, UsedFiles);
  if (result.Outcome != GalleryDeleteResult::Allowed) return result;
  // Move every file aside first; put them all back when one cannot be moved.
  QList<QPair<QString, QString>> moved;
  auto putBack = [&] {
    // Undoes the renames newest first; their results are not checked.
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) QFile::rename(it->second, it->first);
  };
  for (const GalleryItem& item : Items) {
    for (const QString& file : FilesOf(item)) {
      const QString aside = file + QStringLiteral(".deleting");
      // A leftover aside file would make the rename fail, so it is removed first.
      QFile::remove(aside);
      if (!QFile::rename(file, aside)) {
        putBack();
        result.Outcome = GalleryDeleteResult::Failed;
        result.File = file;
        result.Error = QFile(file).errorString();
        return result;
      }
      moved.append({file, aside});
    }
  }
  // Reached only once every file is renamed; a failed delete records the first failing file but
  // the remaining deletes still run.
  for (const auto& [file, aside] : moved) {
    QString error;
    if (!deleteFile(aside, &error) && result.Outcome != GalleryDeleteResult::Failed) {
      result.Outcome = GalleryDeleteResult::Failed;
      result.File = file;
      result.Error = error;
    }
  }
  // Deleted only when every aside file was removed.
  if (result.Outcome != GalleryDeleteResult::Failed) result.Outcome = GalleryDeleteResult::Deleted;
  return result;
}

}  // namespace larime::panels
