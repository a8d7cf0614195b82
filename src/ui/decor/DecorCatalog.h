#pragma once
// The frame and mask galleries' files, without widgets: the groups (sub-folders of "Frame/" and
// "Mask/" in the program's and the user's folders), the pictures of a group with where each came
// from, and deleting user items with every file that belongs to them.
//
// A frame item is its thumbnail picture plus the ".son" frame file of the same name and the pieces
// that file names beside it (".frame", ".mask"); a mask item is the mask picture alone.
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
// The items of a group: the user's folder first, then the program's; a frame thumbnail without
// its ".son" is left out. Sorted by name within each folder.
QList<DecorItem> decorItems(DecorKind Kind, const QString& Group);
// The user's folder for a group (created when missing): where new frames and masks go.
QString decorUserFolder(const QString& Group);

// Every file of an item: the picture, and for a frame its ".son" and the pieces it names that lie
// in its own folder and that no other frame file of that folder names.
QStringList decorItemFiles(const DecorItem& Item);

enum class DecorDeleteCheck { Allowed, ProgramItem, UsedByProject, Nothing };
// Whether these items may be deleted: all user items, none of their files used by the project.
DecorDeleteCheck checkDecorDelete(const QList<DecorItem>& Items, TGR32_CoreProject* Project);
// Deletes every file of the items (after checkDecorDelete said Allowed). Files that could not be
// deleted are returned; the others are gone.
QStringList deleteDecorItems(const QList<DecorItem>& Items);

}  // namespace larime::ui
