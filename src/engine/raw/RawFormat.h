#pragma once
// Which picked files are camera RAW files. The test is on the whole extension: a name such as
// "photo.r" or "scan.2" is not RAW just because its letters occur inside a listed extension.
#include <QString>
#include <QStringList>

namespace larime::raw {

// The camera RAW extensions, lower case, without the dot.
const QStringList& RawExtensions();
// Extension without its leading "." (any case); an empty extension is not RAW.
bool IsRawFormat(const QString& Extension);
// The file's name ends with a listed RAW extension.
bool IsRawFile(const QString& FileName);

}  // namespace larime::raw
