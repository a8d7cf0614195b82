// The text style collection ("Text/Text.son"). A file is refused with a message and no styles,
// or its styles are read; a texture is taken only from the file's own "Images" folder; the
// styles written to another file read back the same (texture references aside: they are
// rewritten by design).
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "base/SonTree.h"
#include "engine/TextCollection.h"

#include <QFileInfo>


namespace larime::checks {

namespace {

// A text's tags without its texture reference, which a save rewrites.
SonTag storedStyle(TGR32_Text& Text) {
  SonTag tag(TGR32_TextCollection::kTextTag);
  Text.SaveSonTags(tag);
  if (SonTag* fill = tag.find(QStringLiteral("FillTexture")))
    for (int i = fill->childCount() - 1; i >= 0; --i)
      if (fill->child(i).name() == QLatin1String("Name")) fill->removeChild(i);
  return tag;
}

QString checkTexture(TGR32_Text& Text, const QString& Images) {
  const QString texture = Text.FillTexture().Name();
  if (texture.isEmpty()) return {};
  if (QFileInfo(texture).absolutePath() + QLatin1Char('/') != Images)
    return QStringLiteral("a style's texture lies outside the file's Images folder: %1").arg(texture);
  return {};
}

QString checkStyles(const QByteArray& Input) {
  const QString root = scratchFolder();
  // One real texture beside the file, so that references to it resolve.
  static const bool texture =
      !writeScratchFile(QStringLiteral("styles/Text/Images/paper.png"), QByteArray("not a picture")).isEmpty();
  if (!texture)
    return QStringLiteral("the scratch texture cannot be written");
  const QString file = writeScratchFile(QStringLiteral("styles/Text/Text.son"), Input);
  if (file.isEmpty()) return QStringLiteral("the scratch file cannot be written");

  TGR32_TextCollection styles;
  QString error;
  if (!styles.LoadSon(file, true, &error)) {
    if (error.isEmpty()) return QStringLiteral("a refused style file gives no reason");
    if (styles.Count() != 0) return QStringLiteral("a refused style file left styles behind");
    return {};
  }
  const QString images = root + QStringLiteral("styles/Text/Images/");
  for (int i = 0; i < styles.Count(); ++i)
    if (const QString broken = checkTexture(styles[i], images); !broken.isEmpty()) return broken;

  const QString copy = root + QStringLiteral("copy/Text/Text.son");
  if (!styles.SaveSon(copy, &error)) return {};  // a failed write is reported to the user
  TGR32_TextCollection again;
  if (!again.LoadSon(copy, true, &error)) return QStringLiteral("written styles are refused: %1").arg(error);
  if (again.Count() != styles.Count()) return QStringLiteral("written styles read back as %1 of %2").arg(again.Count()).arg(styles.Count());
  for (int i = 0; i < styles.Count(); ++i)
    if (!(storedStyle(again[i]) == storedStyle(styles[i])))
      return QStringLiteral("style %1 changes when written and read again").arg(i);
  return {};
}

}  // namespace

QString CheckTextStyles(const QByteArray& Input) { return checkStyles(Input); }

}  // namespace larime::checks
