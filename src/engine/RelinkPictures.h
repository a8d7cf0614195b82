#pragma once
// Missing pictures of a project found again. A document's reference that this program does not
// open on its own (an absolute path could name any file of the user's) is only followed to a
// folder the user points at.
#include <QString>
#include <QStringList>

namespace larime {

class TGR32_CoreProject;

// The references of the project's missing pictures (pages and layers that are not deleted) as the
// user knows them: the path chosen, or the reference the document held; each once.
QStringList MissingPictureReferences(TGR32_CoreProject& Project);

// Every missing picture whose file name is a regular file in Folder takes that file, in one
// history change. Returns how many pictures were relinked.
int RelinkMissingPictures(TGR32_CoreProject& Project, const QString& Folder);

// Every missing picture with this reference takes File (a file the user chose under another
// name), in one history change. Returns how many pictures were relinked.
int RelinkMissingPicture(TGR32_CoreProject& Project, const QString& Reference, const QString& File);

// Pictures whose own file (one the user chose in this run) is there again leave the missing-files
// list. Returns how many came back; their layers need a rebuild to show them.
int TakeReturnedPictures(TGR32_CoreProject& Project);

}  // namespace larime
