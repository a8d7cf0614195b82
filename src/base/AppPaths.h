#pragma once
// The per-user and per-program places the editor works in. Paths use "/" and folders end with "/".
#include <QString>

#include <memory>

namespace larime {

// The user data folder: GenericDataLocation + "/ORV Software/Larime/", created when missing
// (creation errors are ignored, as at start-up).
QString userDataFolder();

// The folder that holds Data/ and Lang/: the parent of LARIME_DATA_DIR when it is set, otherwise
// found from the executable (the build tree's bin/.. or an installed ../share/larime).
QString programFolder();
// programFolder() + "Data/", or LARIME_DATA_DIR itself.
QString dataFolder();
// programFolder() + "Lang/".
QString langFolder();

// The per-user private temporary root (mode 0700), under the user's cache folder, never in a
// shared /tmp.
QString privateTempRoot();

// This running copy's own temporary folder below the private root ("system temporary folder" for
// everything that asks for one). Empty until RunTempFolder::create() succeeded.
QString systemTempFolder();

// Owns this copy's temporary folder for the whole run: created at start, removed at exit. Each
// folder holds a lock file, so folders left by crashed runs are recognised and swept at the next start.
class RunTempFolder {
 public:
  RunTempFolder();
  ~RunTempFolder();
  RunTempFolder(const RunTempFolder&) = delete;
  RunTempFolder& operator=(const RunTempFolder&) = delete;

  // Creates the folder and makes it the process's systemTempFolder(); false when it could not.
  bool create();
  // Removes the folder with its contents (also done by the destructor).
  void remove();
  QString path() const;

  // Removes the folders of copies that are no longer running; returns how many were removed.
  static int sweepStale();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace larime
