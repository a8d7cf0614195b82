#pragma once
// The round trip every document must survive: a tree read into a project, written, read into a
// second project and written again gives the same tree (file references aside: their stored stems
// are drawn anew at every save). A project that changes a little at every save loses data slowly,
// so the fuzz target and the regression tests ask this one question of every document they meet.
#include <QString>

#include "base/SonTree.h"

namespace larime {

enum class TDocumentRoundTrip {
  Refused,        // the first read refused the tree (a malformed document): nothing to compare
  Stable,         // both writes gave the same tree
  Unstable,       // the second write differs from the first
  OwnRefused,     // the engine refused the tree it wrote itself
  UpdateLeftOpen  // a read, refused or not, left a project update open
};

struct TDocumentRoundTripResult {
  TDocumentRoundTrip Outcome = TDocumentRoundTrip::Refused;
  SonTag First;   // the first write (file references emptied)
  SonTag Second;  // the second write (file references emptied)
};

// Root is read as a document of a plain engine project, whatever its root's name.
TDocumentRoundTripResult CheckDocumentRoundTrip(const SonTag& Root);

}  // namespace larime
