#pragma once
// The recent-projects list ("Config/Projects.son" in the user's folder): full file names, most
// recent first, at most FDepth of them. Stored as root "ManagerProject" with one "Depth" and one
// "Project" per entry, written from the last entry to the first so that reading them in file
// order with AddProject rebuilds the same order.
#include <QString>
#include <QStringList>

namespace larime::persistence {

class TManagerProject {
 public:
  static constexpr int kDefaultDepth = 5;
  // A stored depth is kept within this: a menu of more recent files helps nobody.
  static constexpr int kMaxDepth = 100;

  int FDepth = kDefaultDepth;
  QStringList FList;
  QString FName;

  // Ignores a name that is empty after trimming; moves an equal entry (letter case ignored) to the
  // top, or inserts the name there; drops entries from the bottom beyond FDepth.
  void AddProject(const QString& Name);
  // Drops every entry whose file no longer exists.
  void Refresh();
  // Reads FileName when its root is "ManagerProject": remembers the name, takes "Depth" (a value
  // that is not a number keeps the current depth), adds each "Project", then refreshes. True
  // whenever the file held a tag tree.
  bool LoadSon(const QString& FileName);
  // Writes the list to FileName, or to the remembered file for an empty name.
  bool SaveSon(const QString& FileName = {});

  // A name longer than 40 characters is shown as its first 20, "..." and its last 20.
  static QString DisplayText(const QString& Name);
};

}  // namespace larime::persistence
