#pragma once
// The text styles as the style grid offers them: every "Text/Text.son" of the program's and the
// user's resource folders, which of them the user may delete, the user's own file (the only one
// ever written), saving a layer's look as a new style, and the grid's rendered previews.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace larime {
class TGR32_Text;
class TGR32_TextCollection;
class TGR32_TextLayer;
class TManagerFolder;
}  // namespace larime

namespace larime::panels {

// Loads the style files of the program's folders, then the user's (each root's "Text" folder and
// its sub-folders), into Styles, which is cleared first. A file that does not load is skipped.
void LoadTextStyleCatalog(const TManagerFolder& Folders, TGR32_TextCollection& Styles);
// The user's style file (below the first user root); empty without a user root.
QString UserTextStyleFile(const TManagerFolder& Folders);
// Whether a style read from Source may be deleted: it came from a user folder.
bool IsUserTextStyle(const TManagerFolder& Folders, const QString& Source);

// Adds the layer's look (its shadow as the style's shadow) to the user's style file. The file is
// read first; when it exists but cannot be read nothing is written (the user's styles would be
// lost). The layer itself is left untouched. False with Error on failure.
bool SaveLayerStyle(const TGR32_TextLayer& Layer, const QString& UserFile, QString* Error = nullptr);

// Rewrites the user's style file with every style of Styles that came from it except the
// indices in Removed.
bool RemoveUserTextStyles(const TGR32_TextCollection& Styles, const QList<int>& Removed, const QString& UserFile,
                          QString* Error = nullptr);

// A sample of the style: Sample drawn in it, as large as fits Size with a margin, its shadow
// drawn as a layer would draw it.
QImage RenderTextStylePreview(const TGR32_Text& Style, QSize Size, const QString& Sample);

}  // namespace larime::panels
