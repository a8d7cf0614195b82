#pragma once
// A project caught at one moment as plain data: its tag tree and the files its archive would
// hold. Taking it reads the document and must run on the document's thread; it is cheap (no
// pixels, no file contents). Writing it touches only the snapshot and the files, so it may run
// on any thread while the user keeps editing.
#include "base/Archive.h"
#include "base/SonTree.h"
#include "engine/Project.h"

#include <QList>
#include <QString>

namespace larime::persistence {

struct ProjectSnapshot {
  SonTag document;
  QList<ArchiveEntry> files;  // regular files under valid, distinct stored names
};

// SaveType and OnlyPageIndex as for TGR32_ProjectFile::Save. Records nothing in the history.
ProjectSnapshot TakeProjectSnapshot(TGR32_CoreProject& Project, TGR32_ProjectSaveType SaveType, int OnlyPageIndex);

// Writes the snapshot as a project archive at FileName: "Project.son" and "dublicates.txt" are
// made in ScratchFolder (which must exist and belong to the caller), identical files are stored
// once, and the archive goes through a temporary sibling renamed over FileName, so a failure
// keeps the old file.
bool WriteProjectSnapshot(const ProjectSnapshot& Snapshot, const QString& FileName, const QString& ScratchFolder,
                          QString* Error = nullptr);

}  // namespace larime::persistence
