#pragma once
// Registration of the project and template file types the freedesktop way, below XDG_DATA_HOME:
// a shared-mime-info package per extension, its icon, and one desktop entry that opens both.
// Files are rewritten only when their content changes.
#include <QString>
#include <QStringList>

namespace larime {

struct FileTypeInfo {
  QString extension;    // ".cpf"
  QString mimeType;     // "application/x-larime-project"
  QString description;  // "Larime Project"
  QString iconPath;     // a PNG to install as the type's icon
};

// The two file types of the editor, with icons from the data folder.
QList<FileTypeInfo> editorFileTypes(const QString& dataFolder);

// Writes the MIME package and icon of one type; with force false nothing is written when the desktop
// entry already runs this executable. False when a file could not be written.
bool RegisterFileType(const QString& executablePath, const FileTypeInfo& type, bool force);
// Writes the desktop entry that opens the given MIME types with the executable.
bool registerDesktopEntry(const QString& executablePath, const QStringList& mimeTypes);
// Registers every type and the desktop entry, then refreshes the desktop's caches when anything changed.
bool registerEditorFileTypes(const QString& executablePath, const QString& dataFolder);

// The Exec= value for an executable: the path quoted and escaped as desktop entries require, then %f.
QString desktopExecLine(const QString& executablePath);

}  // namespace larime
