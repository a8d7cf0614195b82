#pragma once
// The project's working folder: where an opened archive is unpacked and new pictures are put.
// It lives below this running copy's private temporary root (mode 0700, never a fixed name in a
// shared folder) and is registered with the resource-folder manager's temporary list, so that
// stored names resolve to the unpacked files.
#include <QString>

#include <functional>

namespace larime {

struct TProjectTempFolderHooks {
  // This running copy's private temporary root, ending in "/".
  std::function<QString()> SystemTempFolder;
  // Adds (true) or removes (false) a folder in the resource-folder manager's temporary list.
  std::function<void(const QString& Folder, bool Add)> RegisterTempFolder;
};

// Installs the hooks; an empty member keeps the built-in default (a private root made on first use
// and removed at exit; no registration).
void SetProjectTempFolderHooks(TProjectTempFolderHooks Hooks);

// Re-creates the project's folder: unregisters OldFolder, registers the new folder
// root + Company + "/" + Program + Prefix + "/", deletes it with its contents when it exists and
// creates it again. Names that could leave the root (empty, "/", "\", "." or "..") are refused.
// Throws EGR32_ZebException "Не могу создать временную папку" when the folder cannot be made.
QString RecreateProjectTempFolder(const QString& OldFolder, const QString& Company, const QString& Program,
                                  const QString& Prefix);
// Deletes the folder with its contents and unregisters it.
void RemoveProjectTempFolder(const QString& Folder);

}  // namespace larime
