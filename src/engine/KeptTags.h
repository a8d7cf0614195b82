#pragma once
// Tags a document object read but does not understand (written by a newer program): kept as they
// were read and written back, so that opening and saving a newer file here never drops them.
// Each kept tag remembers its place among the siblings of its kind (a layer class among the
// layers), so a kept object keeps its position as far as the known ones allow.
#include <QList>

#include "base/SonTree.h"

namespace larime {

class TKeptTags {
 public:
  void Keep(const SonTag& Tag, int Position = -1) { FTags.append({Position, Tag}); }
  void Clear() { FTags.clear(); }
  bool IsEmpty() const { return FTags.isEmpty(); }
  // Appends every kept tag to Parent; tags with a position go before the child at that position
  // (after the last child when there are fewer), in the order they were read.
  void WriteBack(SonTag& Parent) const;

 private:
  struct Item {
    int Position;
    SonTag Tag;
  };
  QList<Item> FTags;
};

}  // namespace larime
