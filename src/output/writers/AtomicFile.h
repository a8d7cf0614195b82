#pragma once
// Every file the export writes is written whole or not at all: the bytes go to a temporary file
// beside the target, which replaces the target only when everything was written. A failure or a
// cancel leaves an existing file as it was.
#include <QIODevice>
#include <QString>

#include <functional>

namespace larime {

// Writes the content into device; returns false (with a message in *error) to abandon the file.
using DeviceWriter = std::function<bool(QIODevice& device, QString* error)>;

// Runs write on a temporary sibling of path and renames it over path when write succeeded and
// every byte reached the disk. On failure returns false, sets *error (when given) to a message
// that names the file, and removes the temporary file.
bool writeFileAtomically(const QString& path, const DeviceWriter& write, QString* error);

// Sets *error when error is given; returns false, so that failures read "return reportFailure(error, ...)".
bool reportFailure(QString* error, const QString& message);

}  // namespace larime
