/*
 * Keeps three lists of root folders (temporary, user, program) and resolves relative resource
 * names against them, always in that order of precedence. Roots are stored with "/" and a trailing
 * "/", so a relative name can be appended directly. candidates() is the shared core: it joins each
 * flagged root with the relative folder, falls back to a case-ignoring match per component, and
 * can add sub-folders. PathCollapse, EnumPath and, through PathCollapse, Synchronization build on
 * it, while PathExpand and CheckPath only test or strip root prefixes.
 */
#include "base/ManagerFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace larime {

namespace {

#ifdef Q_OS_WIN
// Root-prefix tests follow the file system's case rule, ignoring case only on Windows.
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// Sub-folders below a folder, never through symbolic links; bounded so a huge tree cannot stall.
QStringList subFolders(const QString& folder, bool recursive) {
  constexpr int kMaxFolders = 20000;
  QStringList result;
  if (!recursive) {
    // The non-recursive listing is already sorted by name; each result keeps the folder prefix and
    // gets a trailing "/".
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString& n : names) result << folder + n + '/';
    return result;
  }
  QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
  while (it.hasNext() && result.size() < kMaxFolders) result << QDir::fromNativeSeparators(it.next()) + '/';
  std::sort(result.begin(), result.end());
  return result;
}

// One entry of a folder named like `name` ignoring case: the exact name when it exists, else the
// first such entry in name order (resource names come from stored files written on systems that
// ignore case, so "Image/empty.jpg" must find "Image/Empty.jpg"). Empty when there is none.
QString entryIgnoringCase(const QString& folder, const QString& name, bool wantFolder) {
  const QFileInfo exact(folder + name);
  // For a file, any existing entry counts, including a folder of that name; a folder request needs
  // an actual directory.
  if (wantFolder ? exact.isDir() : exact.exists()) return name;
  // Hidden entries are included, so a case variant of a hidden entry is still found.
  const QDir::Filters filter = (wantFolder ? QDir::Dirs : QDir::AllEntries) | QDir::NoDotAndDotDot | QDir::Hidden;
  for (const QString& entry : QDir(folder).entryList(filter, QDir::Name))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return {};
}

// root + relative folder, each component matched ignoring case; empty when a component is missing.
QString folderIgnoringCase(const QString& root, const QString& relative) {
  QString path = root;
  // Empty parts from doubled or trailing "/" are skipped, and each match is appended in its
  // on-disk spelling: root "/r/" with "image/a" and folder "Image/A" gives "/r/Image/A/".
  for (const QString& part : relative.split('/', Qt::SkipEmptyParts)) {
    const QString entry = entryIgnoringCase(path, part, true);
    if (entry.isEmpty()) return {};
    path += entry + '/';
  }
  return path;
}

QString normalisedRoot(const QString& root) {
  QString r = toInternalPath(root);
  // An empty root stays empty. CheckPath and PathExpand skip it.
  if (!r.isEmpty() && !r.endsWith('/')) r += '/';
  return r;
}

}  // namespace

QString toInternalPath(const QString& path) {
  QString p = path;
  p.replace('\\', '/');
  return p;
}

void TManagerFolder::clearRoots() {
  FBase.clear();
  FAdvance.clear();
  FTemp.clear();
}

// Base and advance roots are appended without a duplicate check, unlike temporary roots.
void TManagerFolder::addBase(const QString& root) { FBase << normalisedRoot(root); }
void TManagerFolder::addAdvance(const QString& root) { FAdvance << normalisedRoot(root); }
void TManagerFolder::addTemp(const QString& root) {
  const QString r = normalisedRoot(root);
  if (!FTemp.contains(r)) FTemp << r;
}
void TManagerFolder::removeTemp(const QString& root) { FTemp.removeAll(normalisedRoot(root)); }

QStringList TManagerFolder::roots(TManagerFolderFlags flags) const {
  QStringList result;
  // The concatenation order fixes precedence for every lookup: temporary, then user, then program,
  // whatever combination of flags is given.
  if (flags & mffTemp) result << FTemp;
  if (flags & mffAdvance) result << FAdvance;
  if (flags & mffBase) result << FBase;
  return result;
}

bool TManagerFolder::CheckPath(const QString& path, TManagerFolderFlags flags) const {
  const QString p = toInternalPath(path);
  for (const QString& root : roots(flags))
    if (!root.isEmpty() && p.startsWith(root, kPathCase)) return true;
  return false;
}

QString TManagerFolder::PathExpand(const QString& path, TManagerFolderFlags flags) const {
  const QString p = toInternalPath(path);
  for (const QString& root : roots(flags))
    if (!root.isEmpty() && p.startsWith(root, kPathCase)) return p.mid(root.size());
  return p;
}

QStringList TManagerFolder::candidates(const QString& folder, TManagerFolderFlags flags, bool includeSelf) const {
  QString relative = toInternalPath(folder);
  // A drive letter and leading "/" are removed, so an absolute name is reinterpreted relative to
  // every root. A non-empty folder gets a trailing "/" so a file name can be appended.
  if (relative.size() >= 2 && relative[1] == ':') relative = relative.mid(2);  // drive prefix
  while (relative.startsWith('/')) relative.remove(0, 1);
  if (!relative.isEmpty() && !relative.endsWith('/')) relative += '/';

  // Without mffOverride only existing folders are returned; with it, each root + relative is
  // returned even when missing.
  const bool mustExist = !(flags & mffOverride);
  QStringList result;
  for (const QString& root : roots(flags)) {
    QString base = root + relative;
    bool exists = QFileInfo(base).isDir();
    if (!exists && !relative.isEmpty()) {
      const QString found = folderIgnoringCase(root, relative);
      if (!found.isEmpty()) base = found, exists = true;
    }
    if (includeSelf && (exists || !mustExist)) result << base;
    // Sub-folders are listed only below a folder that exists, whether or not the folder itself was
    // included.
    if (exists && (flags & (mffSubFolder | mffRecursive))) result << subFolders(base, flags & mffRecursive);
  }
  return result;
}

QString TManagerFolder::PathCollapse(const QString& path, TManagerFolderFlags flags) const {
  const QString p = toInternalPath(path);
  const int slash = p.lastIndexOf('/');
  // The path splits at its last "/": "Image/a.jpg" gives "Image/" and "a.jpg". A bare name gives
  // an empty folder, so each root itself becomes a candidate.
  const QString folder = slash >= 0 ? p.left(slash + 1) : QString();
  const QString fileName = p.mid(slash + 1);
  const QStringList folders = candidates(folder, flags, true);
  for (const QString& candidate : folders) {
    // With mffOverride the first candidate wins at once, so the file need not exist.
    if (flags & mffOverride) return candidate + fileName;
    if (QFileInfo(candidate + fileName).exists()) return candidate + fileName;
  }
  // Nothing of that exact name: the first candidate holding it under another case.
  if (!fileName.isEmpty())
    for (const QString& candidate : folders) {
      const QString entry = entryIgnoringCase(candidate, fileName, false);
      if (!entry.isEmpty()) return candidate + entry;
    }
  // Returns the caller's original text, not the "/" form.
  return path;
}

QStringList TManagerFolder::EnumPath(const QString& path, TManagerFolderFlags flags) const {
  // The folder itself is listed when mffRootFolder is set or when no sub-folder listing is asked
  // for. Sub-folder flags alone return only the sub-folders.
  const bool includeSelf = (flags & mffRootFolder) || !(flags & (mffSubFolder | mffRecursive));
  return candidates(path, flags, includeSelf);
}

QStringList TManagerFolder::EnumExpand(const QStringList& list, TManagerFolderFlags flags) const {
  QStringList result;
  for (const QString& item : list) {
    const QString shortForm = PathExpand(item, flags);
    // Duplicates are compared in the platform's path case, so a short form found under several
    // roots appears once.
    if (!result.contains(shortForm, kPathCase)) result << shortForm;
  }
  std::sort(result.begin(), result.end());
  return result;
}

bool TManagerFolder::FindFile(const QString& fileName, TManagerFolderFlags flags, QString& result) const {
  // Only the last component is kept, so any folder part of fileName is ignored. The first match,
  // root by root and then in sorted sub-folder order, is returned.
  const QString name = QFileInfo(toInternalPath(fileName)).fileName();
  if (name.isEmpty()) return false;
  for (const QString& root : roots(flags)) {
    if (!QFileInfo(root).isDir()) continue;
    QStringList folders{root};
    folders << subFolders(root, true);
    for (const QString& folder : folders) {
      const QString entry = entryIgnoringCase(folder, name, false);
      if (!entry.isEmpty() && QFileInfo(folder + entry).isFile()) {
        result = folder + entry;
        return true;
      }
    }
  }
  return false;
}

void TManagerFolder::Synchronization(const QString& fileName, TManagerFolderFlags flagsSource,
                                     TManagerFolderFlags flagsDestination) const {
  const QString name = toInternalPath(fileName);
  const QString source = PathCollapse(name, flagsSource);
  if (!QFileInfo(source).isFile()) return;
  for (const QString& root : roots(flagsDestination)) {
    const QString target = root + name;
    // Skips a destination that already has the file and one that is the source file itself.
    if (QFileInfo::exists(target) || QFileInfo(target) == QFileInfo(source)) continue;
    // The target's folder is created first because QFile::copy does not create missing folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::copy(source, target);
  }
}

TManagerFolder& managerFolder() {
  static TManagerFolder instance;
  return instance;
}

}  // namespace larime
