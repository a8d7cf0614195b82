#pragma once
// Resource folders: resolves resource names across the temporary folders of open projects, the
// user's folder and the program's data folder. Roots end with "/"; names may come with "\" (older
// stored names) and are turned into "/" first.
#include <QString>
#include <QStringList>

namespace larime {

enum TManagerFolderFlag : int {
  mffBase = 1,
  mffAdvance = 2,
  mffTemp = 4,
  mffRootFolder = 8,   // EnumPath: include root + folder itself
  mffSubFolder = 16,   // also its immediate sub-folders
  mffRecursive = 32,   // sub-folders at any depth
  mffOverride = 64,    // accept a candidate without checking that it exists
};
using TManagerFolderFlags = int;

class TManagerFolder {
 public:
  QStringList FBase;     // the program's resources
  QStringList FAdvance;  // the user's copies and additions
  QStringList FTemp;     // temporary folders of open projects

  void clearRoots();
  void addBase(const QString& root);
  void addAdvance(const QString& root);
  void addTemp(const QString& root);
  void removeTemp(const QString& root);

  bool CheckPath(const QString& path, TManagerFolderFlags flags) const;
  // Short form: the first matching root (temporary, additional, base) removed; else unchanged.
  QString PathExpand(const QString& path, TManagerFolderFlags flags) const;
  // Long form of a short or absolute name: the first candidate folder holding the file (or the first
  // candidate with mffOverride), joined with the file name; else the name unchanged.
  QString PathCollapse(const QString& path, TManagerFolderFlags flags) const;
  // Candidate folders for a relative folder, in the order temporary, additional, base.
  QStringList EnumPath(const QString& path, TManagerFolderFlags flags) const;
  // Every item in short form, duplicates removed, sorted.
  QStringList EnumExpand(const QStringList& list, TManagerFolderFlags flags) const;
  // Searches the flagged roots and all their sub-folders for a file of that name; false when none.
  bool FindFile(const QString& fileName, TManagerFolderFlags flags, QString& result) const;
  // Copies the long form of fileName under the source roots to every destination root lacking it.
  void Synchronization(const QString& fileName, TManagerFolderFlags flagsSource,
                       TManagerFolderFlags flagsDestination) const;

 private:
  QStringList roots(TManagerFolderFlags flags) const;
  QStringList candidates(const QString& folder, TManagerFolderFlags flags, bool includeSelf) const;
};

// The process-wide instance.
TManagerFolder& managerFolder();

// "\" turned into "/".
QString toInternalPath(const QString& path);

}  // namespace larime
