#pragma once
// A developed RAW picture as a file the editor can place: a PNG under a run-unique stored name in
// the project's temporary folder. Shared by the development dialog and larime-cli.
#include <QImage>
#include <QString>

namespace larime::raw {

// Writes Image atomically as Folder + run stamp + ".png". The path only when the file was fully
// written; otherwise empty, with the reason in Error.
QString SaveDevelopedPicture(const QImage& Image, const QString& Folder, QString* Error);

// Opens FileName, develops it at full size with the default settings and saves it into Folder.
// The saved path, or empty with the reason in Error. Unsupported (when given) tells that LibRaw
// does not know the file, so the caller may hand it to the ordinary picture reader instead.
QString DevelopRawFile(const QString& FileName, const QString& Folder, QString* Error, bool* Unsupported = nullptr);

}  // namespace larime::raw
