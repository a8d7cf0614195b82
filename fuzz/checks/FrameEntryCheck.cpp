// Frame catalogue entries (".son" beside its ".frame"/".mask" pieces). An entry is refused with
// the frame left as it was, or read; every piece it names lies in the entry's folder or below it,
// every file the catalogue would delete with it right in that folder; written as a new entry and
// read again it gives the same frame.
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "engine/FrameBitmap.h"
#include "panels/FramePieces.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>


namespace larime::checks {

namespace {

// What a frame is, pieces by their bare file names (the folder is the entry's).
QString describe(const TGR32_FrameBitmap& Frame) {
  const TFloatRect& r = Frame.Rect();
  QString text = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(int(Frame.Types()))
                     .arg(int(Frame.Enable()))
                     .arg(double(r.Left))
                     .arg(double(r.Top))
                     .arg(double(r.Right))
                     .arg(double(r.Bottom))
                     .arg(double(Frame.Size()));
  for (const TGR32_Bitmap* piece : {&Frame.Frame(), &Frame.MaskA(), &Frame.MaskB()})
    text += QLatin1Char(' ') + (piece->Name().isEmpty() ? QStringLiteral("-") : QStringLiteral("piece"));
  return text;
}

bool inFolder(const QString& File, const QString& Folder) {
  return QFileInfo(QDir::cleanPath(File)).absolutePath() + QLatin1Char('/') == Folder;
}
// Pieces are read relative to the entry's folder, sub-folders included; never above it.
bool belowFolder(const QString& File, const QString& Folder) { return QDir::cleanPath(File).startsWith(Folder); }

bool piecesArePictures(const TGR32_FrameBitmap& Frame) {
  for (const TGR32_Bitmap* piece : {&Frame.Frame(), &Frame.MaskA(), &Frame.MaskB()})
    if (!piece->Name().isEmpty() && !QImageReader(piece->Name()).canRead()) return false;
  return true;
}

// The pieces the seeds name, real pictures, and a sibling entry sharing one of them.
bool preparePieces() {
  static bool ready = [] {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    const QString folder = scratchFolder() + QStringLiteral("frames/Set/");
    bool ok = QDir().mkpath(folder);
    for (const char* name : {"wood.frame", "wood.mask", "shared.mask"})
      ok = ok && picture.save(folder + QLatin1String(name), "JPEG");  // the pieces are JPEG files
    return ok && !writeScratchFile(QStringLiteral("frames/Set/sibling.son"),
                                   "LarimeSon 1\n\"TGR32_FrameBitmap\"\n  \"MaskA\"\n    \"Name\"=\"shared.mask\"\nend\n")
                      .isEmpty();
  }();
  return ready;
}

QString checkEntry(const QByteArray& Input) {
  if (!preparePieces()) return QStringLiteral("the scratch pieces cannot be written");
  const QString file = writeScratchFile(QStringLiteral("frames/Set/entry.son"), Input);
  if (file.isEmpty()) return QStringLiteral("the scratch file cannot be written");
  const QString folder = QFileInfo(file).absolutePath() + QLatin1Char('/');

  TGR32_FrameBitmap frame;
  const QString before = describe(frame);
  if (!frame.LoadSon(file)) {
    if (describe(frame) != before || !frame.Name().isEmpty()) return QStringLiteral("a refused entry changed the frame");
    return {};
  }
  for (const TGR32_Bitmap* piece : {&frame.Frame(), &frame.MaskA(), &frame.MaskB()})
    if (!piece->Name().isEmpty() && !belowFolder(piece->Name(), folder))
      return QStringLiteral("an entry names a piece outside its folder: %1").arg(piece->Name());
  for (const QString& owned : panels::FramePieceFiles(file))
    if (!inFolder(owned, folder) || QFileInfo(owned).fileName() == QLatin1String("shared.mask"))
      return QStringLiteral("deleting the entry would take %1").arg(owned);

  // Pieces that are not pictures are refused by the writer; an entry whose pieces are all
  // pictures must be written.
  const QString copy = scratchFolder() + QStringLiteral("frames/Copy/entry.son");
  emptyScratchFolder(QFileInfo(copy).absolutePath());
  const QString described = describe(frame);
  if (!frame.SaveSon(copy)) {
    if (piecesArePictures(frame)) return QStringLiteral("an entry whose pieces are pictures is not written");
    return {};
  }
  TGR32_FrameBitmap again;
  if (!again.LoadSon(copy)) return QStringLiteral("a written entry is refused");
  if (describe(again) != described) return QStringLiteral("an entry changes when written and read again");
  return {};
}

}  // namespace

QString CheckFrameEntry(const QByteArray& Input) { return checkEntry(Input); }

}  // namespace larime::checks
