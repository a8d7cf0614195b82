/*
 * Tries the file in each candidate folder of the chosen set, then of the default set, which is
 * skipped when it names the same folder ignoring case.
 */
#include "ui/shell/LookFileSearch.h"

#include "base/LookFolders.h"

namespace larime::ui {

bool readFromSets(const QString& folder, const QString& defaultFolder, const QString& file,
                  const std::function<bool(const QString& path, QString* why)>& read, QStringList* problems) {
  QStringList folders{folder};
  if (defaultFolder.compare(folder, Qt::CaseInsensitive) != 0) folders << defaultFolder;
  QStringList reasons;
  for (const QString& set : folders) {
    const QStringList candidates = lookFolderCandidates(set);
    // A set with no folder at all is noted, since the loop below would otherwise leave no reason.
    if (candidates.isEmpty()) reasons << QStringLiteral("no folder %1").arg(set);
    for (const QString& base : candidates) {
      QString why;
      if (read(base + file, &why)) {
        // Reasons from earlier failed candidates are reported even when a later one succeeds.
        problems->append(reasons);
        return true;
      }
      reasons << why;
    }
  }
  problems->append(reasons);
  return false;
}

}  // namespace larime::ui
