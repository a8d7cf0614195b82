/*
 * Maps frame and mask decor items onto the shared ResourceGallery. Each public function builds a
 * gallery for the kind and converts between DecorItem and GalleryItem. Masks are plain pictures;
 * frames are pictures with a ".son" companion, whose named pieces join the item's files. The
 * group's part after the first slash serves as the gallery sub-folder. Delete checks and deletes
 * pass the project's used files, so the gallery can refuse items in use.
 */
#include "ui/decor/DecorCatalog.h"

#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "panels/FramePieces.h"
#include "panels/ProjectResources.h"

#include <QDir>

namespace larime::ui {

using panels::GalleryItem;
using panels::ResourceGallery;

namespace {

const QStringList kPictureSuffixes = {"jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff"};

DecorKind kindOf(const QString& Group) {
  // Case-insensitive prefix test; any group not under "Frame/" counts as a mask.
  return Group.startsWith(decorRoot(DecorKind::Frame) + u'/', Qt::CaseInsensitive) ? DecorKind::Frame : DecorKind::Mask;
}

ResourceGallery galleryOf(DecorKind Kind) {
  // Masks have no companion file and no extra files.
  if (Kind == DecorKind::Mask) return ResourceGallery(managerFolder(), {decorRoot(Kind), true, kPictureSuffixes, {}, {}});
  const QString son = QStringLiteral(".son");
  // Frames require the ".son" companion, and the callback adds the piece files that companion
  // names.
  return ResourceGallery(managerFolder(), {decorRoot(Kind), true, kPictureSuffixes, son, {son}},
                         [son](const GalleryItem& Item) {
                           return panels::FramePieceFiles(ResourceGallery::CompanionPath(Item, son));
                         });
}

// "Frame/Classic" -> "Classic": the gallery's own name of the group.
QString subFolder(const QString& Group) { return Group.section(u'/', 1); }

GalleryItem galleryItem(const DecorItem& Item) {
  return {Item.picture, subFolder(Item.group),
          Item.user ? panels::ResourceOrigin::User : panels::ResourceOrigin::Program};
}

QList<GalleryItem> galleryItems(const QList<DecorItem>& Items) {
  QList<GalleryItem> items;
  for (const DecorItem& item : Items) items << galleryItem(item);
  return items;
}

// An empty list is treated as masks; the gallery then has nothing to check.
DecorKind kindOf(const QList<DecorItem>& Items) { return Items.isEmpty() ? DecorKind::Mask : kindOf(Items.first().group); }

}  // namespace

QString decorRoot(DecorKind Kind) { return Kind == DecorKind::Frame ? QStringLiteral("Frame") : QStringLiteral("Mask"); }

QStringList decorGroups(DecorKind Kind) { return listLookFolders(decorRoot(Kind)); }

QString decorGroupName(const QString& Group) { return lookFolderDisplayName(Group); }

QList<DecorItem> decorItems(DecorKind Kind, const QString& Group) {
  QList<DecorItem> items;
  for (const GalleryItem& item : galleryOf(Kind).Items(subFolder(Group))) {
    DecorItem decor;
    decor.picture = item.Path;
    // Only frames get a frame file; decorItemFiles later uses its emptiness to tell the kinds
    // apart.
    if (Kind == DecorKind::Frame) decor.frameFile = ResourceGallery::CompanionPath(item, QStringLiteral(".son"));
    decor.user = item.Origin == panels::ResourceOrigin::User;
    decor.group = Group;
    items << decor;
  }
  return items;
}

QString decorUserFolder(const QString& Group) {
  // With no user folder configured the result is empty; otherwise the first one is used.
  if (managerFolder().FAdvance.isEmpty()) return {};
  const QString folder = managerFolder().FAdvance.first() + Group + u'/';
  QDir().mkpath(folder);
  return folder;
}

QStringList decorItemFiles(const DecorItem& Item) {
  // The kind comes from whether frameFile is set, not from the group.
  return galleryOf(Item.frameFile.isEmpty() ? DecorKind::Mask : DecorKind::Frame).FilesOf(galleryItem(Item));
}

panels::GalleryDeleteResult checkDecorDelete(const QList<DecorItem>& Items, TGR32_CoreProject* Project) {
  return galleryOf(kindOf(Items)).CheckDelete(galleryItems(Items), panels::ProjectUsedFiles(Project));
}

panels::GalleryDeleteResult deleteDecorItems(const QList<DecorItem>& Items, TGR32_CoreProject* Project) {
  return galleryOf(kindOf(Items)).Delete(galleryItems(Items), panels::ProjectUsedFiles(Project));
}

}  // namespace larime::ui
