/*
 * Holds the one texts object, which is built on the first call.
 */
#include "engine/EngineTexts.h"

namespace larime {

TGR32_EngineTexts& EngineTexts() {
  static TGR32_EngineTexts texts;
  return texts;
}

}  // namespace larime
