/*
 * Turns a RAW file into a PNG on disk. DevelopRawFile opens and unpacks the file with a
 * TRawDeveloper, develops a full-size image from the developer's default settings and passes it to
 * SaveDevelopedPicture. That function names the file after the run stamp and writes it through
 * QSaveFile. Any failure returns an empty path and, when Error is given, a message; a null Error
 * or Unsupported pointer is skipped.
 */
#include "engine/raw/RawDevelop.h"

#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

#include "base/WindowTexts.h"
#include "engine/image/RunStamp.h"
#include "engine/raw/RawDeveloper.h"

namespace larime::raw {

namespace {
// zlib level 1 through QImageWriter's quality scale: a 12-megapixel development is written in
// well under a second, and the file is only the project's working copy.
constexpr int kPngQuality = 90;
}  // namespace

QString SaveDevelopedPicture(const QImage& Image, const QString& Folder, QString* Error) {
  // Writes the reason only when the caller passed Error, and returns the empty path, so each check
  // below ends in a single return.
  const auto failWith = [&](const QString& reason) {
    if (Error) *Error = reason;
    return QString();
  };
  if (Image.isNull()) return failWith(windowText(UiText::MessageRawNothingToSave));
  if (Folder.isEmpty() || !QDir().mkpath(Folder)) return failWith(windowText(UiText::ShellNoTempFolder));
  const QString path = QDir(Folder).filePath(engine::nextRunStamp() + QStringLiteral(".png"));
  // QSaveFile writes to a temporary file and renames it to path only at commit, so a failed write
  // never leaves a partial PNG under the final name.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return failWith(windowText(UiText::MessageCannotWriteFile).arg(path));
  QImageWriter writer(&file, "png");
  writer.setQuality(kPngQuality);
  if (!writer.write(Image)) {
    // Drops the temporary file so that nothing is renamed into place when the QSaveFile goes out
    // of scope.
    file.cancelWriting();
    return failWith(windowText(UiText::MessageCannotWriteFileBecause).arg(path, writer.errorString()));
  }
  if (!file.commit()) return failWith(windowText(UiText::MessageCannotWriteFileBecause).arg(path, file.errorString()));
  return path;
}

QString DevelopRawFile(const QString& FileName, const QString& Folder, QString* Error, bool* Unsupported) {
  TRawDeveloper developer;
  // Cleared first so that a file LibRaw opens but then fails to develop is never reported as
  // unsupported.
  if (Unsupported) *Unsupported = false;
  if (!developer.Open(FileName)) {
    if (Unsupported) *Unsupported = developer.Unsupported();
    if (Error) *Error = developer.ErrorText();
    return {};
  }
  TPresetRecord settings = developer.DefaultSettings();
  // The defaults are read from LibRaw's own parameters and may ask for half size; forcing it off
  // makes the saved picture full size.
  settings.HalfSize = false;
  const QImage image = developer.Develop(settings);
  if (image.isNull()) {
    if (Error) *Error = developer.ErrorText();
    return {};
  }
  return SaveDevelopedPicture(image, Folder, Error);
}

}  // namespace larime::raw
