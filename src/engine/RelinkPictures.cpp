#include "engine/RelinkPictures.h"

#include <QDir>
#include <QFileInfo>

#include "base/FileOps.h"
#include "engine/Bitmap.h"
#include "engine/Project.h"
#include "engine/image/MissingFiles.h"

namespace larime {

namespace {

QString fileNameOf(const QString& reference) {
  return QFileInfo(QString(reference).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

TGR32_UsesFileList usedFiles(TGR32_CoreProject& Project) {
  TGR32_UsesFileList uses;
  Project.GetUsesFile(uses, pstNormal, -1);
  return uses;
}

}  // namespace

QStringList MissingPictureReferences(TGR32_CoreProject& Project) {
  QStringList references;
  for (const TUsedFile& item : usedFiles(Project)) {
    if (!item.Bitmap) continue;
    const QString reference = item.Bitmap->MissingReference();
    if (!reference.isEmpty() && !references.contains(reference)) references << reference;
  }
  return references;
}

int RelinkMissingPictures(TGR32_CoreProject& Project, const QString& Folder) {
  const QString folder = QDir(Folder).absolutePath() + QLatin1Char('/');
  int relinked = 0;
  TProjectUpdateScope update(&Project);
  TGR32_HistoryChange change(Project.History());
  for (const TUsedFile& item : usedFiles(Project)) {
    TGR32_Bitmap* bitmap = item.Bitmap;
    if (!bitmap) continue;
    const QString reference = bitmap->MissingReference();
    if (reference.isEmpty()) continue;
    const QString candidate = folder + fileNameOf(reference);
    if (fileNameOf(reference).isEmpty() || !fileExists(candidate)) continue;
    engine::MissingFiles::instance().remove(reference);
    engine::MissingFiles::instance().remove(bitmap->Name());
    bitmap->SetName(candidate);
    ++relinked;
  }
  return relinked;
}

}  // namespace larime
