#include "ui/main/PickedPicture.h"
#include "base/WindowTexts.h"

#include "engine/image/DecodeLimits.h"
#include "engine/image/ImageDecoder.h"

#include <QFileInfo>
#include <QImageReader>

namespace larime::ui {

namespace {

bool refuse(QString* why, const QString& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

bool isUsablePictureFile(const QString& file, QString* why) {
  const QFileInfo info(file);
  if (!info.exists()) return refuse(why, ui(UiText::PickedFileNotFound));
  // Never a folder, pipe or device: reading those blocks or never ends.
  if (!info.isFile() || !info.isReadable()) return refuse(why, ui(UiText::PickedFileUnreadable));
  if (engine::forcedFormatFor(file) == engine::ForcedFormat::Metafile)
    return refuse(why, ui(UiText::PickedMetafile));
  QImageReader reader(file);
  if (reader.format().isEmpty() || !reader.canRead()) return refuse(why, ui(UiText::PickedNotPicture));
  // Refused for its size when placed, so refused here already, with the same words.
  const QString oversize = engine::oversizeReason(file);
  if (!oversize.isEmpty()) return refuse(why, oversize);
  return true;
}

}  // namespace larime::ui
