#pragma once
// The limits of a project's or template's document ("Project.son"), written and read alike: well
// above the largest real projects (docs/ARCHITECTURE.md gives the numbers), still bounded so that
// a hostile file cannot exhaust memory.
#include "base/SonFile.h"

namespace larime {

inline SonLimits projectDocumentLimits() {
  SonLimits limits;
  limits.maxFileBytes = qint64(256) * 1024 * 1024;
  limits.maxNodes = 8'000'000;
  limits.maxDepth = 256;
  limits.maxStringLength = qint64(16) * 1024 * 1024;
  return limits;
}

}  // namespace larime
