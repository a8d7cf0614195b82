#pragma once
// Finding the folders of skins, icon, marker and cursor sets across the resource roots (the
// user's folder first, then the program's). A set is named by its short form, one folder directly
// below its root: "Skin/Office 2007 Black", "Marker/Classic". Settings may hold "\" and a
// trailing separator; anything that is not one plain folder below the expected root (an absolute
// path, "..", a deeper path) is refused, so a setting cannot point the program elsewhere.
#include <QString>
#include <QStringList>

namespace larime {

// "Marker\\Classic\\" -> "Marker/Classic"; empty when the text is not one folder below root
// (compared ignoring case, the result keeps root as given).
QString normaliseLookFolder(const QString& text, const QString& root);

// Existing absolute folders (ending in "/") for a short form, user's copy first.
QStringList lookFolderCandidates(const QString& folder);

// Every set below root found in the resource roots: short forms, sorted, without duplicates.
QStringList listLookFolders(const QString& root);

// The name a menu shows for a set: from the language file's "ManagerFolder" group, else the
// folder's own name.
QString lookFolderDisplayName(const QString& folder);

}  // namespace larime
