#pragma once
// A catalogue folder as the galleries show it: the program's items and the user's merged (the
// user's copy of a name hides the program's), each item knowing where it came from, and the rules
// for deleting: nothing the open project uses, nothing of the program's, and an item goes with all
// its companion files or not at all.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace larime {
class TManagerFolder;
}

namespace larime::panels {

enum class ResourceOrigin { Program, User };

struct GalleryItem {
  QString Path;           // absolute path of the thumbnail picture
  QString Group;          // sub-folder name, empty for a root folder
  ResourceOrigin Origin = ResourceOrigin::Program;
};

struct GalleryLayout {
  QString Folder;                   // relative resource folder, e.g. "Gradient" or "Frame"
  bool Grouped = false;             // the items live in sub-folders (groups) of Folder
  QStringList PictureSuffixes{"png", "jpg", "jpeg", "bmp"};
  QString RequiredCompanion;        // e.g. ".son": pictures without it are not items
  QStringList Companions;           // suffixes after the base name deleted with the picture
};

// Further files that belong to an item and go with it, such as the pieces a frame file names.
using GalleryNamedFiles = std::function<QStringList(const GalleryItem&)>;

struct GalleryDeleteResult {
  enum Status { Allowed, Deleted, Nothing, InUse, ProgramItem, Failed };
  Status Outcome = Nothing;
  QString File;                     // the file that stopped it (used, program's, or failed)
  QString Error;
};

class ResourceGallery {
 public:
  ResourceGallery(const TManagerFolder& Folders, GalleryLayout Layout, GalleryNamedFiles NamedFiles = {});

  // Group names across both roots, sorted, each once.
  QStringList Groups() const;
  // The items of a group (or of the root folder for an ungrouped gallery), sorted by file name.
  QList<GalleryItem> Items(const QString& Group = {}) const;
  // The items of every group.
  QList<GalleryItem> AllItems() const;

  // The picture and those of its companions that exist.
  QStringList FilesOf(const GalleryItem& Item) const;
  // The companion file of Item with Suffix (whether it exists or not).
  static QString CompanionPath(const GalleryItem& Item, const QString& Suffix);
  bool IsUsed(const GalleryItem& Item, const QStringList& UsedFiles) const;

  // Whether Delete would go ahead (Allowed), before the user is asked: Nothing for no items,
  // ProgramItem or InUse naming the first file that stops it.
  GalleryDeleteResult CheckDelete(const QList<GalleryItem>& Items, const QStringList& UsedFiles) const;
  // Deletes the items with their companions. Refused as a whole when any is used by the project
  // (UsedFiles: its resource list, absolute or in the short form of the resource folders) or is
  // the program's. Files are first moved aside and only removed once every one moved, so a
  // failure puts them back and never leaves half an item.
  GalleryDeleteResult Delete(const QList<GalleryItem>& Items, const QStringList& UsedFiles) const;

  const GalleryLayout& Layout() const { return FLayout; }

 private:
  QList<GalleryItem> ItemsIn(const QString& Relative, const QString& Group) const;
  bool IsPicture(const QString& FileName) const;
  QString ShortName(const QString& Path) const;

  const TManagerFolder& FFolders;
  GalleryLayout FLayout;
  GalleryNamedFiles FNamedFiles;
};

}  // namespace larime::panels
