/*
 * Finds the Text/Text.son files below the program's and the user's resource roots and loads them,
 * program first, into one collection. Only the user's file is rewritten when a style is added or
 * removed. Each style remembers the file it came from, and IsUserTextStyle and
 * RemoveUserTextStyles compare that source as an absolute path. RenderTextStylePreview draws a
 * sample string in a style into a picture of its own, applies the style's shadow, and fits the
 * result centred into the grid cell.
 */
#include "panels/TextStyleCatalog.h"

#include "base/ManagerFolder.h"
#include "base/Numbers.h"
#include "engine/TextCollection.h"
#include "engine/layers/TextLayer.h"
#include "engine/render/ContentJobs.h"
#include "panels/TextProperties.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace larime::panels {

namespace {

const QString kStyleFolder = QStringLiteral("Text");
const QString kStyleFile = QStringLiteral("Text.son");

QStringList styleFiles(const TManagerFolder& Folders, TManagerFolderFlags Roots) {
  QStringList files;
  // Both the root Text folder and its sub-folders are searched. A file reached twice is listed
  // once, compared by absolute path.
  for (const QString& folder : Folders.EnumPath(kStyleFolder, Roots | mffRootFolder | mffSubFolder)) {
    const QString file = QDir(folder).filePath(kStyleFile);
    if (QFileInfo(file).isFile() && !files.contains(QFileInfo(file).absoluteFilePath()))
      files << QFileInfo(file).absoluteFilePath();
  }
  return files;
}

}  // namespace

void LoadTextStyleCatalog(const TManagerFolder& Folders, TGR32_TextCollection& Styles) {
  Styles.Clear();
  // Program roots come first and then the user's, so the program's styles come before the user's
  // in the collection.
  for (TManagerFolderFlags roots : {TManagerFolderFlags(mffBase), TManagerFolderFlags(mffAdvance)})
    for (const QString& file : styleFiles(Folders, roots)) Styles.LoadSon(file, false);
}

QString UserTextStyleFile(const TManagerFolder& Folders) {
  const QStringList folders = Folders.EnumPath(kStyleFolder, TManagerFolderFlags(mffAdvance | mffRootFolder | mffOverride));
  // Only the first folder returned is used as the place to write.
  return folders.isEmpty() ? QString() : QDir(folders.first()).filePath(kStyleFile);
}

bool IsUserTextStyle(const TManagerFolder& Folders, const QString& Source) {
  // Source is made absolute first, so a relative or differently written path to the same file
  // still matches.
  const QString path = QFileInfo(Source).absoluteFilePath();
  for (const QString& file : styleFiles(Folders, TManagerFolderFlags(mffAdvance)))
    if (file == path) return true;
  return false;
}

bool SaveLayerStyle(const TGR32_TextLayer& Layer, const QString& UserFile, QString* Error) {
  if (UserFile.isEmpty()) {
    if (Error) *Error = QStringLiteral("no user folder");
    return false;
  }
  TGR32_TextCollection styles;
  // An existing file that fails to load stops the save before anything is written over it. A
  // missing file starts from an empty collection.
  if (QFileInfo::exists(UserFile) && !styles.LoadSon(UserFile, true, Error)) return false;
  // The style is a copy: the layer's text never carries the temporary shadow, so nothing has to
  // be taken back from it whichever way the save ends.
  TGR32_Text style;
  StyleOfLayer(Layer, style);
  // The new style is added with UserFile as its source.
  styles.Add(style, UserFile);
  // The folder is created just before writing, because the user's Text folder may not exist yet.
  if (!QDir().mkpath(QFileInfo(UserFile).absolutePath())) {
    if (Error) *Error = QStringLiteral("%1: cannot create the folder").arg(UserFile);
    return false;
  }
  return styles.SaveSon(UserFile, Error);
}

bool RemoveUserTextStyles(const TGR32_TextCollection& Styles, const QList<int>& Removed, const QString& UserFile,
                          QString* Error) {
  const QString path = QFileInfo(UserFile).absoluteFilePath();
  TGR32_TextCollection kept;
  // Only styles whose source is the user file are kept, so the program's styles are never written
  // into it. Removed holds indices into Styles, not into the user file.
  for (int i = 0; i < Styles.Count(); ++i)
    if (QFileInfo(Styles.Source(i)).absoluteFilePath() == path && !Removed.contains(i)) kept.Add(Styles[i], UserFile);
  return kept.SaveSon(UserFile, Error);
}

QImage RenderTextStylePreview(const TGR32_Text& Style, QSize Size, const QString& Sample) {
  QImage image(Size, QImage::Format_ARGB32);
  // A zero or negative Size gives a null QImage, which is returned as it is.
  if (image.isNull()) return image;
  image.fill(0);
  TGR32_Text text;
  text.Assign(Style);
  text.SetText(Sample);
  text.SetCoreHAlign(tahCenter);
  text.SetCoreVAlign(tavCenter);
  text.SetCoreAngle(0);
  // A line height that fills about 60 % of the cell's height, lowered when the sample is too wide.
  text.SetFontHeight(float(Size.height()) * 0.6f);
  float w = 0, h = 0;
  text.FullSize(w, h, true);
  const float room = float(Size.width()) * 0.9f;
  if (w > room && w > 0) text.SetFontHeight(text.FontHeight() * room / w);
  text.FullSize(w, h, true);
  // A margin round the text leaves the shadow room.
  const int margin = Style.Shadow() ? std::max(2, int(h * 0.15f)) : 0;
  // max(1, …) keeps the picture at least one pixel on each side, even for a sample that measures
  // nothing.
  QImage sample(std::max(1, int(std::ceil(w))) + 2 * margin, std::max(1, int(std::ceil(h))) + 2 * margin,
                QImage::Format_ARGB32);
  sample.fill(0);
  text.Draw(sample, {double(margin), double(margin), double(sample.width() - margin), double(sample.height() - margin)});
  if (const TGR32_SoftShadow* shadow = Style.Shadow()) {
    TShadowSpec shadowLook;
    shadowLook.enable = true;
    shadowLook.color = shadow->Color();
    shadowLook.angle = shadow->Angle();
    shadowLook.length = shadow->Length();
    shadowLook.smooth = shadow->Smooth();
    applyShadow(sample, shadowLook);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The shadow may have grown the picture: it is fitted back into the cell.
  const QSizeF fit = QSizeF(sample.size()).scaled(QSizeF(Size) * 0.96, Qt::KeepAspectRatio);
  // A sample that fits the cell is drawn at its own size. A larger one is scaled, keeping its
  // aspect, to 96 % of the cell, and either way it is centred.
  const QSizeF shown = sample.width() <= Size.width() && sample.height() <= Size.height() ? QSizeF(sample.size()) : fit;
  p.drawImage(QRectF(QPointF((Size.width() - shown.width()) / 2, (Size.height() - shown.height()) / 2), shown), sample);
  return image;
}

}  // namespace larime::panels
