#pragma once
// The frame and mask galleries' files, as the shared resource gallery sees them: the groups
// (sub-folders of "Frame/" and "Mask/" in the program's and the user's folders), the pictures of a
// group with where each came from, and deleting user items with every file that belongs to them.
//
// A frame item is its thumbnail picture plus the ".son" frame file of the same name and the pieces
// that file names beside it (".frame", ".mask"); a mask item is the mask picture alone.
#include "panels/ResourceGallery.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

enum class DecorKind { Frame, Mask };

struct DecorItem {
  QString picture;     // the thumbnail (a mask's picture is the mask itself)
  QString frameFile;   // frames: the ".son" beside the thumbnail
  bool user = false;   // in the user's folder (only these can be deleted)
  QString group;       // short form, "Frame/Classic"
};

// "Frame" or "Mask".
QString decorRoot(DecorKind Kind);
// Groups in short form ("Mask/Simple"), sorted; the program's and the user's merged.
QStringList decorGroups(DecorKind Kind);
// The name a list shows for a group (language file, else the folder's own name).
QString decorGroupName(const QString& Group);
// The items of a group, sorted by name; the user's copy of a name hides the program's, and a
// frame thumbnail without its ".son" is left out.
QList<DecorItem> decorItems(DecorKind Kind, const QString& Group);
// The user's folder for a group (created when missing): where new frames and masks go.
QString decorUserFolder(const QString& Group);

// Every file of an item: the picture, and for a frame its ".son" and the pieces only it names.
QStringList decorItemFiles(const DecorItem& Item);

// Whether these items may be deleted (Allowed), before the user is asked: user items only, none
// of their files used by the project.
panels::GalleryDeleteResult checkDecorDelete(const QList<DecorItem>& Items, TGR32_CoreProject* Project);
// Deletes every file of the items, all or none (the same checks again first).
panels::GalleryDeleteResult deleteDecorItems(const QList<DecorItem>& Items, TGR32_CoreProject* Project);

}  // namespace larime::ui
