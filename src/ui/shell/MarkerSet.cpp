#include "ui/shell/MarkerSet.h"

#include "base/LookFolders.h"
#include "base/TraceLog.h"
#include "ui/shell/LookFileSearch.h"

#include <QFileInfo>
#include <QImageReader>

namespace larime::ui {

namespace {

bool readMarkerPicture(const QString& path, QImage* image, QString* why) {
  if (!QFileInfo(path).isFile()) {
    *why = QStringLiteral("no file %1").arg(path);
    return false;
  }
  QImageReader reader(path);
  const QSize size = reader.size();
  // The size is read from the header before decoding, so an oversized file is rejected without
  // being decoded. An invalid size means the reader could not make sense of the file.
  if (!size.isValid() || size.width() > kMaxMarkerSide || size.height() > kMaxMarkerSide) {
    *why = QStringLiteral("%1 is not a handle picture of at most %2 pixels").arg(path).arg(kMaxMarkerSide);
    return false;
  }
  const QImage read = reader.read();
  if (read.isNull()) {
    *why = QStringLiteral("%1: %2").arg(path, reader.errorString());
    return false;
  }
  *image = read.convertToFormat(QImage::Format_ARGB32);
  return true;
}

}  // namespace

MarkerSet MarkerSet::load(const QString& requested) {
  const QString root = QString::fromLatin1(look::kMarkerRoot);
  const QString fallback = QString::fromLatin1(look::kDefaultMarkerSet);
  MarkerSet set;
  set.folder_ = normaliseLookFolder(requested, root);
  if (set.folder_.isEmpty()) {
    set.problems_ << QStringLiteral("\"%1\" is not a marker set").arg(requested);
    set.folder_ = fallback;
  }
  for (int i = 0; i < look::kMarkerPictureCount; ++i) {
    for (bool enabled : {true, false}) {
      QImage& target = (enabled ? set.enabled_ : set.disabled_)[std::size_t(i)];
      readFromSets(
          set.folder_, fallback, look::markerPictureFile(look::MarkerPicture(i), enabled),
          [&target](const QString& path, QString* why) { return readMarkerPicture(path, &target, why); },
          &set.problems_);
    }
  }
  for (int i = 0; i < look::kMarkerStippleCount; ++i) {
    StipplePattern& target = set.stipples_[std::size_t(i)];
    readFromSets(
        set.folder_, fallback, look::markerStippleFile(look::MarkerStipple(i)),
        [&target](const QString& path, QString* why) {
          // The existence check gives a missing file the same "no file" reason that pictures get.
          if (!QFileInfo(path).isFile()) {
            *why = QStringLiteral("no file %1").arg(path);
            return false;
          }
          return loadStippleFile(path, target, why);
        },
        &set.problems_);
  }
  // Each collected problem is traced once per load, including the reasons from fallbacks that
  // succeeded.
  for (const QString& problem : set.problems_) traceLog(QStringLiteral("Markers: %1").arg(problem));
  return set;
}

}  // namespace larime::ui
