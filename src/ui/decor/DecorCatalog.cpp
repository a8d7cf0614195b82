#include "ui/decor/DecorCatalog.h"

#include "base/FileOps.h"
#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "engine/Bitmap.h"
#include "engine/Project.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace larime::ui {

namespace {

const QStringList kPictureFilters = {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif", "*.tif", "*.tiff"};

QString canonical(const QString& path) {
  const QString c = QFileInfo(path).canonicalFilePath();
  return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// The piece files a frame file names, as absolute paths in its folder (bare names only: a frame
// file must not make us delete anything outside its own folder).
QStringList framePieces(const QString& frameFile) {
  SonTag root;
  if (!loadSonFile(frameFile, root) || root.name() != QLatin1String("TGR32_FrameBitmap")) return {};
  const QString folder = QFileInfo(frameFile).absolutePath() + u'/';
  QStringList pieces;
  for (const char* tag : {"Frame", "MaskA", "MaskB"}) {
    const SonTag* piece = root.find(QString::fromLatin1(tag));
    const SonTag* name = piece ? piece->find(QStringLiteral("Name")) : nullptr;
    if (!name) continue;
    const QString value = toInternalPath(name->value());
    if (value.isEmpty() || value.contains(u'/') || value == QLatin1String("..") || value == QLatin1String("."))
      continue;
    pieces << folder + value;
  }
  return pieces;
}

}  // namespace

QString decorRoot(DecorKind Kind) { return Kind == DecorKind::Frame ? QStringLiteral("Frame") : QStringLiteral("Mask"); }

QStringList decorGroups(DecorKind Kind) { return listLookFolders(decorRoot(Kind)); }

QString decorGroupName(const QString& Group) { return lookFolderDisplayName(Group); }

QList<DecorItem> decorItems(DecorKind Kind, const QString& Group) {
  QList<DecorItem> items;
  QSet<QString> seen;
  for (const QString& folder : lookFolderCandidates(Group)) {
    const bool user = managerFolder().CheckPath(folder, mffAdvance) && !managerFolder().CheckPath(folder, mffBase);
    const QStringList names = QDir(folder).entryList(kPictureFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
      DecorItem item;
      item.picture = folder + name;
      item.user = user;
      item.group = Group;
      if (Kind == DecorKind::Frame) {
        item.frameFile = folder + QFileInfo(name).completeBaseName() + QStringLiteral(".son");
        if (!QFileInfo(item.frameFile).isFile()) continue;
      }
      if (seen.contains(canonical(item.picture))) continue;
      seen.insert(canonical(item.picture));
      items << item;
    }
  }
  return items;
}

QString decorUserFolder(const QString& Group) {
  if (managerFolder().FAdvance.isEmpty()) return {};
  const QString folder = managerFolder().FAdvance.first() + Group + u'/';
  QDir().mkpath(folder);
  return folder;
}

QStringList decorItemFiles(const DecorItem& Item) {
  QStringList files{Item.picture};
  if (Item.frameFile.isEmpty()) return files;
  files << Item.frameFile;
  // Pieces another frame of the same folder still names stay.
  QSet<QString> shared;
  const QDir folder = QFileInfo(Item.frameFile).absoluteDir();
  for (const QString& other : folder.entryList({"*.son"}, QDir::Files)) {
    const QString path = folder.absoluteFilePath(other);
    if (canonical(path) == canonical(Item.frameFile)) continue;
    for (const QString& piece : framePieces(path)) shared.insert(canonical(piece));
  }
  for (const QString& piece : framePieces(Item.frameFile))
    if (!shared.contains(canonical(piece)) && QFileInfo(piece).isFile() && !files.contains(piece)) files << piece;
  return files;
}

DecorDeleteCheck checkDecorDelete(const QList<DecorItem>& Items, TGR32_CoreProject* Project) {
  if (Items.isEmpty()) return DecorDeleteCheck::Nothing;
  for (const DecorItem& item : Items)
    if (!item.user) return DecorDeleteCheck::ProgramItem;
  if (!Project) return DecorDeleteCheck::Allowed;
  TGR32_UsesFileList used;
  Project->GetUsesFile(used, pstNormal, -1);
  QSet<QString> usedFiles;
  for (const TUsedFile& file : used) usedFiles.insert(canonical(file.Source));
  for (const DecorItem& item : Items)
    for (const QString& file : decorItemFiles(item))
      if (usedFiles.contains(canonical(file))) return DecorDeleteCheck::UsedByProject;
  return DecorDeleteCheck::Allowed;
}

QStringList deleteDecorItems(const QList<DecorItem>& Items) {
  QStringList failed;
  for (const DecorItem& item : Items) {
    // Program items are never touched, whatever the caller checked.
    if (!item.user) {
      failed << item.picture;
      continue;
    }
    for (const QString& file : decorItemFiles(item))
      if (QFileInfo::exists(file) && !deleteFile(file)) failed << file;
  }
  return failed;
}

}  // namespace larime::ui
