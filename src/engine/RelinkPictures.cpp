/*
 * Finds a project's missing pictures by walking its used files (pstNormal, index -1). Both relink
 * entry points share one loop, run inside a single update bracket and history change. The loop
 * asks a lookup for a candidate file per missing reference and renames the bitmap when that file
 * exists. TakeReturnedPictures only clears registry entries whose own file exists again, with no
 * rename.
 */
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
  // Backslashes become slashes first, so a reference such as C:\pics\a.png yields a.png on every
  // platform.
  return QFileInfo(QString(reference).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

TGR32_UsesFileList usedFiles(TGR32_CoreProject& Project) {
  TGR32_UsesFileList uses;
  Project.GetUsesFile(uses, pstNormal, -1);
  return uses;
}

// Relinks every missing picture for which FileFor gives an existing file, in one history change.
template <class F>
int relink(TGR32_CoreProject& Project, F FileFor) {
  int relinked = 0;
  TProjectUpdateScope update(&Project);
  TGR32_HistoryChange change(Project.History());
  for (const TUsedFile& item : usedFiles(Project)) {
    TGR32_Bitmap* bitmap = item.Bitmap;
    if (!bitmap) continue;
    const QString reference = bitmap->MissingReference();
    if (reference.isEmpty()) continue;
    const QString file = FileFor(reference);
    if (file.isEmpty() || !fileExists(file)) continue;
    // Both the document's reference and the bitmap's current name leave the registry before the
    // rename, so neither keeps the picture listed as missing.
    engine::MissingFiles::instance().remove(reference);
    engine::MissingFiles::instance().remove(bitmap->Name());
    bitmap->SetName(file);
    ++relinked;
  }
  return relinked;
}

}  // namespace

QStringList MissingPictureReferences(TGR32_CoreProject& Project) {
  QStringList references;
  for (const TUsedFile& item : usedFiles(Project)) {
    if (!item.Bitmap) continue;
    const QString reference = item.Bitmap->MissingReference();
    // Each reference is listed once, in the order first met.
    if (!reference.isEmpty() && !references.contains(reference)) references << reference;
  }
  return references;
}

int RelinkMissingPictures(TGR32_CoreProject& Project, const QString& Folder) {
  // absolutePath resolves a relative Folder against the current directory, and the trailing slash
  // lets a file name be appended directly.
  const QString folder = QDir(Folder).absolutePath() + QLatin1Char('/');
  return relink(Project, [&](const QString& reference) {
    const QString name = fileNameOf(reference);
    return name.isEmpty() ? QString() : folder + name;
  });
}

int RelinkMissingPicture(TGR32_CoreProject& Project, const QString& Reference, const QString& File) {
  return relink(Project, [&](const QString& reference) { return reference == Reference ? File : QString(); });
}

int TakeReturnedPictures(TGR32_CoreProject& Project) {
  const QStringList listed = engine::MissingFiles::instance().list();
  int returned = 0;
  for (const TUsedFile& item : usedFiles(Project)) {
    const QString name = item.Bitmap ? item.Bitmap->Name() : QString();
    if (name.isEmpty() || !listed.contains(name) || !fileExists(name)) continue;
    engine::MissingFiles::instance().remove(name);
    ++returned;
  }
  return returned;
}

}  // namespace larime
