/*
 * Reads skin folders and applies one to the application. loadSkin tries each candidate copy of a
 * folder in turn and takes the first whose style sheet and palette both read within their limits;
 * the background is read then, but a failure there only records a problem. applySkin tries the
 * requested skin, then the default. On success it points the "skin:" search path at that folder
 * and installs the program style, palette and sheet through applyFusion. If both fail, it clears
 * that path and uses the style's standard palette with no sheet.
 */
#include "ui/shell/Skins.h"

#include "base/LookFiles.h"
#include "base/LookFolders.h"
#include "base/PaletteFile.h"
#include "base/TraceLog.h"
#include "ui/shell/LarimeStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStyle>

#include <optional>

namespace larime::ui {

namespace {

const QString kSkinRoot = QString::fromLatin1(look::kSkinRoot);

bool readStyleSheet(const QString& path, QString* sheet, QString* error) {
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("no style sheet %1").arg(path);
    return false;
  }
  // Reading one byte past the limit tells an over-long file apart from one exactly at it: a file
  // of 1048577 bytes yields 1048577 and is refused, while one of 1048576 passes.
  const QByteArray bytes = file.read(kMaxStyleSheetBytes + 1);
  if (bytes.size() > kMaxStyleSheetBytes) {
    *error = QStringLiteral("style sheet %1 is larger than %2 bytes").arg(path).arg(kMaxStyleSheetBytes);
    return false;
  }
  *sheet = QString::fromUtf8(bytes);
  return true;
}

QImage readBackground(const QString& path, QString* problem) {
  if (!QFileInfo(path).isFile()) {
    *problem = QStringLiteral("no background %1").arg(path);
    return {};
  }
  QImageReader reader(path);
  // The size comes from the reader before any decoding, so an oversized picture is refused without
  // being loaded.
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxBackgroundSide || size.height() > kMaxBackgroundSide) {
    *problem = QStringLiteral("background %1 has no usable size").arg(path);
    return {};
  }
  QImage image = reader.read();
  if (image.isNull()) *problem = QStringLiteral("background %1: %2").arg(path, reader.errorString());
  return image;
}

// No palette means the style's own.
void applyFusion(QApplication& app, const std::optional<QPalette>& palette, const QString& styleSheet) {
  // A style sheet wraps the style; drop it first so the check sees the program style itself.
  app.setStyleSheet(QString());
  // The style is replaced only when the current one is not already the program style, so repeated
  // skin changes keep one instance.
  if (!qobject_cast<LarimeStyle*>(QApplication::style())) QApplication::setStyle(new LarimeStyle);
  QApplication::setPalette(palette ? *palette : QApplication::style()->standardPalette());
  app.setStyleSheet(styleSheet);
}

}  // namespace

QList<SkinEntry> availableSkins() {
  QList<SkinEntry> skins;
  for (const QString& folder : listLookFolders(kSkinRoot)) skins << SkinEntry{folder, lookFolderDisplayName(folder)};
  return skins;
}

bool loadSkin(const QString& folder, SkinData* skin, QString* error) {
  const QString shortForm = normaliseLookFolder(folder, kSkinRoot);
  if (shortForm.isEmpty()) {
    if (error) *error = QStringLiteral("\"%1\" is not a skin folder").arg(folder);
    return false;
  }
  const QStringList candidates = lookFolderCandidates(shortForm);
  if (candidates.isEmpty()) {
    if (error) *error = QStringLiteral("no skin folder %1").arg(shortForm);
    return false;
  }
  QStringList reasons;
  for (const QString& path : candidates) {
    SkinData data;
    QString why;
    if (!readStyleSheet(path + look::kSkinStyleSheet, &data.styleSheet, &why) ||
        !loadPaletteFile(path + look::kSkinPalette, &data.palette, &why)) {
      reasons << why;
      continue;
    }
    data.folder = shortForm;
    data.path = path;
    data.background = readBackground(path + look::kSkinBackground, &data.backgroundProblem);
    *skin = data;
    return true;
  }
  if (error) *error = reasons.join(QStringLiteral("; "));
  return false;
}

AppliedSkin applySkin(QApplication& app, const QString& requested) {
  AppliedSkin applied;
  const QString fallback = QString::fromLatin1(look::kDefaultSkin);
  // There are two passes, the requested folder and then the default; the first that loads wins,
  // and each failure's reason is kept in problems.
  for (const QString& folder : {requested, fallback}) {
    SkinData skin;
    QString error;
    if (!loadSkin(folder, &skin, &error)) {
      applied.problems << error;
      if (folder.compare(fallback, Qt::CaseInsensitive) == 0) break;  // the default was asked for
      continue;
    }
    QDir::setSearchPaths(QStringLiteral("skin"), {skin.path});
    applyFusion(app, skin.palette, skin.styleSheet);
    if (!skin.backgroundProblem.isEmpty()) traceLog(QStringLiteral("Skin: %1").arg(skin.backgroundProblem));
    applied.folder = skin.folder;
    applied.background = skin.background;
    // Problems are logged only after a success here, so a fallback to the default still records
    // why the requested skin failed.
    for (const QString& problem : applied.problems) traceLog(QStringLiteral("Skin: %1").arg(problem));
    return applied;
  }
  QDir::setSearchPaths(QStringLiteral("skin"), {});
  applyFusion(app, std::nullopt, QString());
  for (const QString& problem : applied.problems) traceLog(QStringLiteral("Skin: %1").arg(problem));
  return applied;
}

}  // namespace larime::ui
