/*
 * Turns file references read from stored documents into absolute paths, and refuses any reference
 * that could point outside the known folders. A thread-local unpack folder, set and restored by
 * TGR32_UnpackFolderScope, is tried first for bare names. After that the resource folders are
 * searched, then the archive copy under its hashed packed name. A name found nowhere still gets a
 * path below a fallback root, and only refused or rootless names come back empty and are listed as
 * missing.
 */
#include "engine/StoredNames.h"

#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "engine/image/MissingFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace larime {

namespace {

// Either empty or ending with "/", because the scope constructor appends one; callers concatenate
// names onto it directly.
thread_local QString currentUnpackFolder;

// Examples: "/x", "C:x", ":res", "a/../b", "./a" and "Image/" are all refused, while
// "Image/Blank.png" passes.
bool refusedReference(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return true;                // absolute or network path
  if (name.size() >= 2 && name[1] == QLatin1Char(':')) return true;  // drive ("C:...")
  if (name.startsWith(QLatin1Char(':'))) return true;  // Qt opens ":..." from inside the program
  for (QChar c : name)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
  const QStringList parts = name.split(QLatin1Char('/'));
  for (const QString& part : parts)
    if (part == QLatin1String("..") || part == QLatin1String(".")) return true;
  return name.endsWith(QLatin1Char('/'));  // a folder, not a file
}

// The first root of the flagged lists, or empty.
QString firstRoot(TManagerFolderFlags flags) {
  const TManagerFolder& folders = managerFolder();
  // Roots are tried in the order temporary, advance, base, whatever order the flags are given in.
  if ((flags & mffTemp) && !folders.FTemp.isEmpty()) return folders.FTemp.first();
  if ((flags & mffAdvance) && !folders.FAdvance.isEmpty()) return folders.FAdvance.first();
  if ((flags & mffBase) && !folders.FBase.isEmpty()) return folders.FBase.first();
  return {};
}

}  // namespace

// The previous folder is saved first, so the destructor can bring back the outer scope's value
// when scopes nest.
TGR32_UnpackFolderScope::TGR32_UnpackFolderScope(const QString& Folder) : FPrevious(currentUnpackFolder) {
  currentUnpackFolder = Folder;
  if (!currentUnpackFolder.isEmpty() && !currentUnpackFolder.endsWith(QLatin1Char('/')))
    currentUnpackFolder += QLatin1Char('/');
}

TGR32_UnpackFolderScope::~TGR32_UnpackFolderScope() { currentUnpackFolder = FPrevious; }

QString TGR32_UnpackFolderScope::Current() { return currentUnpackFolder; }

// The empty string is not bare, and neither kind of slash may appear anywhere.
bool IsBareStoredName(const QString& Name) {
  return !Name.isEmpty() && !Name.contains(QLatin1Char('/')) && !Name.contains(QLatin1Char('\\')) &&
         Name != QLatin1String(".") && Name != QLatin1String("..");
}

QString StoredExtension(const QString& FileName) {
  const QString suffix = QFileInfo(FileName).suffix();
  // Only the last suffix counts: "a.tar.gz" gives ".gz", "photo.JPEG" keeps ".JPEG", and "pic.jpé"
  // or a suffix over 16 characters gives none.
  if (suffix.isEmpty() || suffix.size() > 16) return {};
  for (QChar c : suffix)
    if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
      return {};
  return QLatin1Char('.') + suffix;
}

QString PackedResourceName(const QString& ShortName) {
  // Case folding makes "Clipart/A.png" and "clipart/a.png" share one packed name; the name keeps
  // 16 hex digits, the first 8 bytes of the digest.
  const QByteArray digest =
      QCryptographicHash::hash(toInternalPath(ShortName).toCaseFolded().toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("user-") + QString::fromLatin1(digest.toHex().left(16)) + StoredExtension(ShortName);
}

QString UserFacingFileName(const QString& Path) {
  const QString path = toInternalPath(Path);
  const QString unpack = TGR32_UnpackFolderScope::Current();
  // The unpack folder is matched case-sensitively and the temporary roots case-insensitively; the
  // returned name is the part after the root.
  if (!unpack.isEmpty() && path.startsWith(unpack)) return path.mid(unpack.size());
  for (const QString& root : managerFolder().FTemp)
    if (path.startsWith(root, Qt::CaseInsensitive)) return path.mid(root.size());
  // Anything else comes back as the caller's own text with native separators.
  return QDir::toNativeSeparators(Path);
}

QString BlankPictureShortName() { return QStringLiteral("Image/Blank.png"); }

QString ResolveStoredName(const QString& Value, const QString& Prefix) {
  QString stored = Value;
  // The token is removed wherever it appears, in any case, before separators are normalised.
  stored.remove(QStringLiteral("$DataFolder$"), Qt::CaseInsensitive);
  stored = toInternalPath(stored);
  // The original Value, not the cleaned name, is what the missing-files list shows.
  if (stored.isEmpty() || refusedReference(stored)) {
    engine::MissingFiles::instance().add(Value);
    return {};
  }
  const QString prefix = toInternalPath(Prefix);
  // An absolute prefix skips every lookup and fallback, so the file need not exist.
  if (QDir::isAbsolutePath(prefix)) return prefix + stored;  // a catalog entry's own folder

  const QString name = prefix + stored;
  const QString unpack = TGR32_UnpackFolderScope::Current();
  const bool bare = IsBareStoredName(name);
  // Only bare names may come from the unpack folder, and only if the file really exists there.
  if (bare && !unpack.isEmpty() && fileExists(unpack + name)) return unpack + name;
  // A relative result means the search found nothing, and the later fallbacks apply.
  const QString found = managerFolder().PathCollapse(name, mffBase | mffAdvance | mffTemp | mffSubFolder);
  if (QDir::isAbsolutePath(found)) return found;
  // A user's resource of another machine: its copy travelled in the archive.
  if (!bare && !unpack.isEmpty() && fileExists(unpack + PackedResourceName(name)))
    return unpack + PackedResourceName(name);
  // Found nowhere: keep it inside the folders, where it stays missing and keeps its stored form.
  QString root = bare ? (unpack.isEmpty() ? firstRoot(mffTemp) : unpack) : firstRoot(mffBase);
  if (root.isEmpty()) root = firstRoot(mffTemp | mffAdvance | mffBase);
  // Only when no folder list has any root does a name stay unresolved and get listed as missing.
  if (root.isEmpty()) {
    engine::MissingFiles::instance().add(Value);
    return {};
  }
  return root + name;
}

}  // namespace larime
