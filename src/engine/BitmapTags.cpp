// How an engine bitmap is referenced from a document: the "Name" of a file reference.
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Bitmap.h"
#include "engine/StoredNames.h"

namespace larime {

namespace {

const QString tagName = QStringLiteral("Name");

}  // namespace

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
      const QString resolved = ResolveStoredName(tag.value(), Path);
      SetName(resolved);
      // A document's own reference (no owner's folder in front) is written back as read while
      // its file is missing.
      FReadReference = Path.isEmpty() ? tag.value() : QString();
      FReadResolved = resolved;
    } else {
      LoadSonTagsUnknown(tag);
    }
  }
}

}  // namespace larime
