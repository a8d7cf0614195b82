/*
 * Lists the piece files that only one frame file uses. It reads every other ".son" in the same
 * folder and collects the canonical paths of the pieces they name. It then keeps those of the
 * frame's own pieces that exist, are named by no other file and are not repeated.
 */
#include "panels/FramePieces.h"

#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "base/SonTree.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace larime::panels {

namespace {

QString canonical(const QString& path) {
  const QString c = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath is empty for a file that does not exist, so the absolute path is used
  // instead, which still compares equal across spellings.
  return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// Every piece a frame file names, as absolute paths in its folder.
QStringList namedPieces(const QString& frameFile) {
  SonTag root;
  // An unreadable file, or one whose root is not a frame bitmap, names no pieces.
  if (!loadSonFile(frameFile, root) || root.name() != QLatin1String("TGR32_FrameBitmap")) return {};
  const QString folder = QFileInfo(frameFile).absolutePath() + u'/';
  QStringList pieces;
  for (const char* tag : {"Frame", "MaskA", "MaskB"}) {
    const SonTag* piece = root.find(QString::fromLatin1(tag));
    const SonTag* name = piece ? piece->find(QStringLiteral("Name")) : nullptr;
    if (!name) continue;
    const QString value = toInternalPath(name->value());
    // Only bare names inside the frame's folder pass: empty values, any value containing '/', "."
    // and ".." are dropped.
    if (value.isEmpty() || value.contains(u'/') || value == QLatin1String("..") || value == QLatin1String("."))
      continue;
    pieces << folder + value;
  }
  return pieces;
}

}  // namespace

QStringList FramePieceFiles(const QString& FrameFile) {
  QSet<QString> shared;
  const QDir folder = QFileInfo(FrameFile).absoluteDir();
  for (const QString& other : folder.entryList({"*.son"}, QDir::Files)) {
    const QString path = folder.absoluteFilePath(other);
    if (canonical(path) == canonical(FrameFile)) continue;
    for (const QString& piece : namedPieces(path)) shared.insert(canonical(piece));
  }
  QStringList pieces;
  for (const QString& piece : namedPieces(FrameFile))
    if (!shared.contains(canonical(piece)) && QFileInfo(piece).isFile() && !pieces.contains(piece)) pieces << piece;
  return pieces;
}

}  // namespace larime::panels
