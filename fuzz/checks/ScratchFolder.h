#pragma once
// A private folder for the checks whose readers take a file: made once per process (on tmpfs when
// there is one, so that a fuzzer's file writes cost little) and removed at exit.
#include <QByteArray>
#include <QString>

namespace larime::checks {

// The folder's path, ending in "/".
QString scratchFolder();
// Writes Bytes to Relative below the scratch folder (making its folders) and gives the full path;
// an empty path when that fails.
QString writeScratchFile(const QString& Relative, const QByteArray& Bytes);
QByteArray readScratchFile(const QString& Path);
// Removes what Folder holds, keeping the folder itself: cheaper than making it again per input.
void emptyScratchFolder(const QString& Folder);

}  // namespace larime::checks
