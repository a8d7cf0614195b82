/*
 * Writes the history's two stored settings, the enable flag and the depth, and reads them back;
 * every other child tag goes to the unknown-tag hooks.
 */
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/History.h"

namespace larime {

namespace {
const QString tagEnable = QStringLiteral("Enable");
const QString tagDepth = QStringLiteral("Depth");
}  // namespace

void TGR32_History::SaveSonTags(SonTag& Parent) const {
  son::AddB(Parent, tagEnable, FEnable);
  son::AddI(Parent, tagDepth, FDepth);
  SaveSonTagsUnknown(Parent);
}

void TGR32_History::LoadSonTags(const SonTag& Parent) {
  // Tags are matched by name in any order; a repeated tag is applied again, so the last one wins.
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (tag.name() == tagEnable)
      SetEnable(EnableFromStoredText(tag.value()));
    else if (tag.name() == tagDepth)
      SetDepth(DepthFromStoredText(tag.value()));
    else
      LoadSonTagsUnknown(tag);
  }
}

}  // namespace larime
