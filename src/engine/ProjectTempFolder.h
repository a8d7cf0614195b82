#pragma once
// The project's working folder: where an opened archive is unpacked and new pictures are put.
// It lives below this running copy's private temporary folder (mode 0700, never a fixed name in a
// shared folder) and is registered in the resource-folder manager's temporary list, so that stored
// names resolve to the unpacked files.
#include <QString>

namespace larime {

// This copy's temporary folder (the run folder made at start-up); without one (tests, tools that
// did not make it) a private folder of this process below the per-user private root.
QString ProjectTempRoot();

// Re-creates the project's folder: unregisters OldFolder, registers the new folder
// root + Company + "/" + Program + Prefix + "/", deletes it with its contents when it exists and
// creates it again. Names that could leave the root (empty, "/", "\", "." or "..") are refused.
// Throws EGR32_ZebException "Не могу создать временную папку" when the folder cannot be made.
QString RecreateProjectTempFolder(const QString& OldFolder, const QString& Company, const QString& Program,
                                  const QString& Prefix);
// Deletes the folder with its contents (links removed, never followed) and unregisters it.
void RemoveProjectTempFolder(const QString& Folder);

}  // namespace larime
