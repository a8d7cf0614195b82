#include "engine/KeptTags.h"

#include <algorithm>

namespace larime {

void TKeptTags::WriteBack(SonTag& Parent) const {
  for (const Item& item : FTags) {
    if (item.Position < 0) {
      Parent.appendChild(SonTag(item.Tag));
      continue;
    }
    // Positions are indexes among the siblings as read, kept ones included; inserting in reading
    // order puts each back where it was while the known siblings are unchanged.
    const int at = std::min(item.Position, Parent.childCount());
    SonTag& slot = Parent.insertChild(at, item.Tag.name(), item.Tag.value());
    slot = item.Tag;
  }
}

}  // namespace larime
