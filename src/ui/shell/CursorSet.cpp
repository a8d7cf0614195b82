/*
 * Loads one cursor per TransformCursor value from the chosen cursor set, falling back to the
 * default set through readFromSets and then to a system shape. Each problem met on the way is
 * collected and traced. makeCursor marks every picture with a pixel ratio derived from its width,
 * so large pictures keep their nominal on-screen size.
 */
#include "ui/shell/CursorSet.h"

#include "base/CursorFile.h"
#include "base/LookFolders.h"
#include "base/TraceLog.h"
#include "ui/shell/LookFileSearch.h"

#include <QPixmap>

#include <cmath>

namespace larime::ui {

namespace {

// A cursor whose hot spot is given in device-independent pixels, as QCursor expects for a pixmap
// with a pixel ratio.
QCursor makeCursor(const CursorImage& picture, int nominalSize) {
  QPixmap pixmap = QPixmap::fromImage(picture.image);
  // A picture 64 pixels wide with a nominal size of 32 gets ratio 2, and a hot spot at (15, 9)
  // becomes (7, 4). A picture smaller than the nominal size keeps ratio 1 and is never scaled up.
  const qreal ratio = std::max<qreal>(1, qreal(picture.image.width()) / nominalSize);
  pixmap.setDevicePixelRatio(ratio);
  return QCursor(pixmap, int(std::floor(picture.hotspot.x() / ratio)), int(std::floor(picture.hotspot.y() / ratio)));
}

}  // namespace

Qt::CursorShape CursorSet::standInShape(look::TransformCursor which) {
  switch (which) {
    case look::TransformCursor::Move: return Qt::SizeAllCursor;
    case look::TransformCursor::Rotate: return Qt::CrossCursor;
    case look::TransformCursor::CornerNWSE: return Qt::SizeFDiagCursor;
    case look::TransformCursor::CornerNESW: return Qt::SizeBDiagCursor;
    case look::TransformCursor::SideNS: return Qt::SizeVerCursor;
    case look::TransformCursor::SideEW: return Qt::SizeHorCursor;
    case look::TransformCursor::GroupMove: return Qt::SizeAllCursor;
  }
  // Reached only for a value outside the enumerated cases.
  return Qt::ArrowCursor;
}

CursorSet CursorSet::load(const QString& requested, qreal devicePixelRatio) {
  const QString root = QString::fromLatin1(look::kCursorRoot);
  const QString fallback = QString::fromLatin1(look::kDefaultCursorSet);
  CursorSet set;
  // An empty result means the request does not name a usable folder under the cursor root; the
  // default set is used instead.
  set.folder_ = normaliseLookFolder(requested, root);
  if (set.folder_.isEmpty()) {
    set.problems_ << QStringLiteral("\"%1\" is not a cursor set").arg(requested);
    set.folder_ = fallback;
  }
  // This is the wanted picture size in device pixels: with a nominal size of 32 and a ratio of 1.5
  // it is 48. Ratios below 1 count as 1.
  const int wanted = int(std::lround(look::kCursorSize * std::max<qreal>(1, devicePixelRatio)));
  for (int i = 0; i < look::kTransformCursorCount; ++i) {
    const auto which = look::TransformCursor(i);
    QCursor& target = set.cursors_[std::size_t(i)];
    const bool found = readFromSets(
        set.folder_, fallback, look::transformCursorFile(which),
        [&target, wanted](const QString& path, QString* why) {
          QList<CursorImage> pictures;
          if (!readCursorFile(path, &pictures, why)) return false;
          // The nominal size is passed rather than wanted, so the ratio comes from the width of
          // the picture actually chosen.
          target = makeCursor(pictures[bestCursorImage(pictures, wanted)], look::kCursorSize);
          return true;
        },
        &set.problems_);
    // The target is still default-constructed here; it is replaced by a system cursor of the same
    // meaning.
    if (!found) target = QCursor(standInShape(which));
  }
  for (const QString& problem : set.problems_) traceLog(QStringLiteral("Cursors: %1").arg(problem));
  return set;
}

}  // namespace larime::ui
