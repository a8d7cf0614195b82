#include "output/writers/AtomicFile.h"

#include <QDir>
#include <QSaveFile>

namespace larime {

bool reportFailure(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

bool writeFileAtomically(const QString& path, const DeviceWriter& write, QString* error) {
  const QString shown = QDir::toNativeSeparators(path);
  // QSaveFile is the temporary-sibling-and-rename scheme; with direct-write fallback left off it
  // never writes into the target itself.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return reportFailure(error, QStringLiteral("Cannot create \"%1\": %2").arg(shown, file.errorString()));
  QString reason;
  if (!write(file, &reason)) {
    file.cancelWriting();  // the destructor removes the temporary file; the target is untouched
    return reportFailure(error, QStringLiteral("Cannot write \"%1\": %2").arg(shown, reason));
  }
  if (!file.commit())
    return reportFailure(error, QStringLiteral("Cannot write \"%1\": %2").arg(shown, file.errorString()));
  return true;
}

}  // namespace larime
