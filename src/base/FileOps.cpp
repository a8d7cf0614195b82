/*
 * Gives the program its file operations, each returning false on failure and, through fail(), an
 * optional message saying why. Writes that replace a file go through QSaveFile, which writes a
 * temporary sibling and commits it over the target, so a failed write leaves the old file in
 * place. isLink and removeLink let deleteFile and deleteFolder remove links as links without
 * following them. createFile relies on createFolder for missing parents, folderFiles on
 * listFolder, and renameReplacing on nativePath to pass paths to std::filesystem.
 */
#include "base/FileOps.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <system_error>
#include <vector>

namespace larime {

namespace {

// Sets the message only when the caller asked for one, and always returns false so a failing
// branch can end with a single return fail(...).
bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// Reading 1 MiB at a time keeps memory bounded whatever the file size: a 2.5 MiB file takes three
// reads, then an empty read that ends the loop.
constexpr qint64 kCopyChunk = 1024 * 1024;

// A link of any kind: removing it must never reach what it points to.
bool isLink(const QFileInfo& info) { return info.isSymLink() || info.isJunction(); }

bool removeLink(const QString& path) {
  // A link to a folder is a folder entry on some systems; try both forms.
  return QFile::remove(path) || QDir().rmdir(path);
}

}  // namespace

std::filesystem::path nativePath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

bool fileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

bool folderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool createFile(const QString& path, QString* error) {
  const QFileInfo info(path);
  if (info.isFile()) return true;
  // isLink also catches a dangling link, for which exists() is false because QFileInfo follows
  // links.
  if (info.exists() || isLink(info)) return fail(error, QStringLiteral("%1: something else has this name").arg(path));
  // Creates missing parent folders first; its error message passes through unchanged.
  if (!createFolder(info.absolutePath(), error)) return false;
  QFile file(path);
  // NewOnly: never follow a link that appeared in the meantime.
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
    return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  return true;
}

bool copyFile(const QString& destination, const QString& source, QString* error) {
  // Only regular files: a device or pipe as source would never end.
  if (!QFileInfo(source).isFile()) return fail(error, QStringLiteral("%1: not a file").arg(source));
  if (QFileInfo(destination).isDir()) return fail(error, QStringLiteral("%1: is a folder").arg(destination));
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(error, QStringLiteral("%1: %2").arg(source, in.errorString()));
  QSaveFile out(destination);
  if (!out.open(QIODevice::WriteOnly))
    return fail(error, QStringLiteral("%1: %2").arg(destination, out.errorString()));
  // Checking the read error before the empty chunk matters because a failed read also returns an
  // empty array and would otherwise pass for end of file.
  while (true) {
    const QByteArray chunk = in.read(kCopyChunk);
    if (in.error() != QFileDevice::NoError) {
      // Dropping the temporary leaves any existing destination untouched.
      out.cancelWriting();
      return fail(error, QStringLiteral("%1: %2").arg(source, in.errorString()));
    }
    if (chunk.isEmpty()) break;
    if (out.write(chunk) != chunk.size()) {
      out.cancelWriting();
      return fail(error, QStringLiteral("%1: %2").arg(destination, out.errorString()));
    }
  }
  // The destination only changes here, when the temporary is committed over it.
  if (!out.commit()) return fail(error, QStringLiteral("%1: %2").arg(destination, out.errorString()));
  return true;
}

bool deleteFile(const QString& path, QString* error) {
  const QFileInfo info(path);
  // The link test comes before exists(), which follows links, so a dangling link is removed rather
  // than reported missing.
  if (isLink(info)) {
    if (removeLink(path)) return true;
    return fail(error, QStringLiteral("%1: the link could not be removed").arg(path));
  }
  if (!info.exists()) return fail(error, QStringLiteral("%1: the file does not exist").arg(path));
  if (info.isDir()) return fail(error, QStringLiteral("%1: is a folder").arg(path));
  QFile file(path);
  if (!file.remove()) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  return true;
}

bool createFolder(const QString& path, QString* error) {
  if (path.isEmpty()) return fail(error, QStringLiteral("empty folder path"));
  if (QFileInfo(path).isDir()) return true;
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir())
    return fail(error, QStringLiteral("%1: the folder could not be created").arg(path));
  return true;
}

bool deleteFolder(const QString& path, QString* error) {
  const QFileInfo root(path);
  if (isLink(root)) {
    if (removeLink(path)) return true;
    return fail(error, QStringLiteral("%1: the link could not be removed").arg(path));
  }
  if (!root.isDir()) return fail(error, QStringLiteral("%1: not a folder").arg(path));

  // Files go as they are met; folders are collected parents first and removed children first.
  std::vector<QString> pending{path};
  std::vector<QString> folders;
  QString firstProblem;
  // An explicit stack walks the tree depth first; each folder enters folders after its parent. For
  // A holding B holding C, folders is A, B, C and the reverse pass removes C, B, then A.
  while (!pending.empty()) {
    const QString folder = pending.back();
    pending.pop_back();
    folders.push_back(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
      const QString entry = it.next();
      const QFileInfo info = it.fileInfo();
      // A link to a folder is not descended into; it falls to the else branch and is removed as a
      // link.
      if (info.isDir() && !isLink(info)) {
        pending.push_back(entry);
      } else if (!(isLink(info) ? removeLink(entry) : QFile::remove(entry)) && firstProblem.isEmpty()) {
        // Only the first failure is kept for the message; deletion goes on over everything else.
        firstProblem = entry;
      }
    }
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it)
    if (!QDir().rmdir(*it) && firstProblem.isEmpty()) firstProblem = *it;
  if (!firstProblem.isEmpty()) return fail(error, QStringLiteral("%1: could not be deleted").arg(firstProblem));
  return true;
}

bool listFolder(const QString& folder, QStringList* subFolders, QStringList* files, int fileLimit) {
  if (!QFileInfo(folder).isDir()) return false;
  const QDir dir(folder);
  const QDir::SortFlags sort = QDir::Name | QDir::IgnoreCase;
  if (subFolders) *subFolders = dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, sort);
  if (files) {
    *files = dir.entryList(QDir::Files | QDir::Hidden, sort);
    // The cut comes after sorting, so the names kept are the first in case-insensitive order; a
    // limit of 0 leaves an empty list.
    if (fileLimit >= 0 && files->size() > fileLimit) files->resize(fileLimit);
  }
  return true;
}

QStringList folderFiles(const QString& folder) {
  QStringList files;
  // The result is ignored: for a missing folder the list stays empty.
  listFolder(folder, nullptr, &files);
  return files;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    // The reason is taken before cancelWriting, so the message reports the failed write.
    const QString reason = file.errorString();
    file.cancelWriting();
    return fail(error, QStringLiteral("%1: %2").arg(path, reason));
  }
  if (!file.commit()) return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
  return true;
}

bool renameReplacing(const QString& from, const QString& to, QString* error) {
  std::error_code code;
  // The error_code overload does not throw; any failure comes back in code.
  std::filesystem::rename(nativePath(from), nativePath(to), code);
  if (code)
    return fail(error, QStringLiteral("%1 -> %2: %3").arg(from, to, QString::fromLocal8Bit(code.message())));
  return true;
}

}  // namespace larime
