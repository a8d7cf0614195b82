/*
 * Keeps the recent-projects list in FList, newest first, and reads and writes it as a tag tree.
 * Entries enter only through AddProject, both from callers and from LoadSon, so the
 * case-insensitive deduplication and the FDepth cap hold on both paths. LoadSon applies a Depth
 * tag only to the Project tags that follow it, which SaveSon guarantees by writing Depth first;
 * Refresh then drops files that are gone.
 */
#include "persistence/ManagerProject.h"

#include "base/FileOps.h"
#include "base/Numbers.h"
#include "base/SonFile.h"

#include <QFileInfo>

#include <algorithm>

namespace larime::persistence {

namespace {
const QString tagRoot = QStringLiteral("ManagerProject");
const QString tagDepth = QStringLiteral("Depth");
const QString tagProject = QStringLiteral("Project");
}  // namespace

void TManagerProject::AddProject(const QString& Name) {
  if (Name.trimmed().isEmpty()) return;
  // Removing the equal entry before prepending keeps one entry per name, and the new spelling
  // replaces the old one's letter case.
  const int existing = indexOfTextIgnoreCase(FList, Name);
  if (existing >= 0) FList.removeAt(existing);
  // The loop below trims from the bottom; a negative FDepth counts as 0, leaving the list empty.
  FList.prepend(Name);
  while (FList.size() > std::max(FDepth, 0)) FList.removeLast();
}

void TManagerProject::Refresh() {
  FList.erase(std::remove_if(FList.begin(), FList.end(), [](const QString& name) { return !fileExists(name); }),
              FList.end());
}

bool TManagerProject::LoadSon(const QString& FileName) {
  SonTag root;
  if (!loadSonFile(FileName, root)) return false;
  // A tree with another root is not treated as an error: FName and the list stay unchanged.
  if (root.name() != tagRoot) return true;
  FName = FileName;
  for (int i = 0; i < root.childCount(); ++i) {
    const SonTag& tag = root.child(i);
    if (tag.name() == tagDepth) {
      std::int64_t depth = 0;
      // For example, Depth 500 becomes 100 and -3 becomes 0.
      if (tryTextToInteger(tag.value(), &depth)) FDepth = int(std::clamp<std::int64_t>(depth, 0, kMaxDepth));
    } else if (tag.name() == tagProject) {
      AddProject(tag.value());
    }
  }
  Refresh();
  return true;
}

bool TManagerProject::SaveSon(const QString& FileName) {
  const QString target = FileName.isEmpty() ? FName : FileName;
  if (target.isEmpty()) return false;
  createFolder(QFileInfo(target).absolutePath());
  SonTag root(tagRoot);
  root.addChild(tagDepth, QString::number(FDepth));
  // For example, the list [A, B, C] is written as C, B, A, and prepending each on reading rebuilds
  // [A, B, C].
  for (qsizetype i = FList.size() - 1; i >= 0; --i) root.addChild(tagProject, FList[i]);
  return saveSonFile(target, root);
}

QString TManagerProject::DisplayText(const QString& Name) {
  // For example, a 50-character name shows characters 0 to 19, "...", then 30 to 49: 43
  // characters.
  if (Name.size() <= 40) return Name;
  return Name.left(20) + QStringLiteral("...") + Name.right(20);
}

}  // namespace larime::persistence
