#pragma once
// File helpers of the support library. Paths use "/" inside. Functions that change files return
// false on failure and, when error is given, say why. Every write that replaces a file goes
// through a temporary sibling renamed over the target, so a failure keeps the old file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <filesystem>

namespace larime {

// A regular file (or a symbolic link to one) / a folder (or a link to one).
bool fileExists(const QString& path);
bool folderExists(const QString& path);

// Creates an empty file and any missing folders above it. An existing file is kept as it is.
bool createFile(const QString& path, QString* error = nullptr);

// Copies a regular file over destination (replacing it atomically). The destination's folder
// must exist. Copying a file onto itself leaves it unchanged.
bool copyFile(const QString& destination, const QString& source, QString* error = nullptr);

// Deletes a file or a symbolic link (never what the link points to). False when there is nothing
// to delete or path is a folder.
bool deleteFile(const QString& path, QString* error = nullptr);

// Creates a folder with all missing parents; true when it exists afterwards.
bool createFolder(const QString& path, QString* error = nullptr);

// Deletes a folder with everything in it. Symbolic links inside are removed as links and never
// followed, so nothing outside the folder is touched; when path itself is a link, only the link
// goes. Works without recursion, whatever the nesting.
bool deleteFolder(const QString& path, QString* error = nullptr);

// Names (not paths) of a folder's sub-folders and files, sorted by name ignoring case; "." and
// ".." are skipped, hidden entries included, devices, pipes and sockets left out. fileLimit
// stops the file list after that many names (-1: no limit). Either list may be null. False when
// the folder does not exist.
bool listFolder(const QString& folder, QStringList* subFolders, QStringList* files, int fileLimit = -1);
QStringList folderFiles(const QString& folder);

// Writes bytes to path through a temporary sibling renamed over it. The folder must exist.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Renames from to to, replacing a file (or link) at to in one step.
bool renameReplacing(const QString& from, const QString& to, QString* error = nullptr);

// The path as the operating system wants it (UTF-16 on Windows, the local 8-bit encoding else).
std::filesystem::path nativePath(const QString& path);

}  // namespace larime
