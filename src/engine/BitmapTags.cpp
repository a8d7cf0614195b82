// How an engine bitmap is named inside a project archive and referenced from a document.
#include "base/ManagerFolder.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Bitmap.h"
#include "engine/StoredNames.h"
#include "engine/image/RunStamp.h"

#include <QFileInfo>

namespace larime {

namespace {

const QString tagName = QStringLiteral("Name");

// The extension of a stored copy: kept when it is short plain ASCII, so that every stored name is
// valid on every file system; dropped otherwise (pictures are recognised by their content).
QString storedExtension(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix();
  if (suffix.isEmpty() || suffix.size() > 16) return {};
  for (QChar c : suffix)
    if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
          (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
      return {};
  return QLatin1Char('.') + suffix;
}

QString blankPicturePath() { return managerFolder().PathCollapse(BlankPictureShortName(), mffBase); }

}  // namespace

QString TGR32_Bitmap::GetOldSavedName(bool Blank) const {
  if (FName.isEmpty() || Blank || (FFlags & bfReplacedToBlank)) return {};
  if (managerFolder().CheckPath(FName, mffBase)) return {};
  return FName;
}

QString TGR32_Bitmap::GetNewSavedName(bool Blank) {
  if (Blank || (FFlags & bfReplacedToBlank)) return BlankPictureShortName();
  if (FName.isEmpty()) return {};
  if (managerFolder().CheckPath(FName, mffBase | mffAdvance)) return managerFolder().PathExpand(FName, mffAdvance | mffBase);
  if (FGenName.isEmpty()) FGenName = engine::nextRunStamp();
  const QString ext = FGenExt.isEmpty() ? storedExtension(FName) : FGenExt;
  return FGenName + ext;
}

QString TGR32_Bitmap::GetNormalizeName() const {
  if (FFlags & bfReplacedToBlank) return blankPicturePath();
  return FName;
}

void TGR32_Bitmap::GetUsesFile(TGR32_UsesFileList& List, bool Blank) {
  const QString source = GetOldSavedName(Blank);
  if (source.isEmpty()) return;
  const QString stored = GetNewSavedName(Blank);
  // A file of the user's folder keeps its short resource name and stays where it is: archives
  // hold bare names only.
  if (!IsBareStoredName(stored)) return;
  List.append({source, stored});
}

void TGR32_Bitmap::SaveSonTags(SonTag& Parent, const QString& Path, bool Blank) {
  const QString stored = GetNewSavedName(Blank);
  son::AddS(Parent, tagName, stored.isEmpty() ? QString() : Path + stored);
  SaveSonTagsUnknown(Parent);
}

void TGR32_Bitmap::LoadSonTags(const SonTag& Parent, const QString& Path) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (tag.name() == tagName) {
      if (tag.value().isEmpty()) continue;  // an empty reference leaves the name as it is
      SetName(ResolveStoredName(tag.value(), Path));
    } else {
      LoadSonTagsUnknown(tag);
    }
  }
}

}  // namespace larime
