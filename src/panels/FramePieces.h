#pragma once
// The files a frame catalogue entry owns besides its thumbnail and ".son": the pieces the frame
// file names (".frame", ".mask" pictures) that lie in its own folder and that no other frame file
// of that folder names. Only bare names count, so a frame file cannot make us delete anything
// outside its folder.
#include <QString>
#include <QStringList>

namespace larime::panels {

QStringList FramePieceFiles(const QString& FrameFile);

}  // namespace larime::panels
