/*
 * Keeps raised keys once each after case folding and counts every raise. DoRebuild moves them into
 * a local set, which IsKey and Keys read while the handler runs.
 */
#include "engine/RebuildEvent.h"

#include <utility>

namespace larime {

void TGR32_RebuildEvent::Rebuild(const QString& Key) {
  const QString folded = Key.toCaseFolded();
  if (!FFolded.contains(folded)) {
    FFolded.insert(folded);
    FKey.append(Key);
  }
  ++FCount;
}

bool TGR32_RebuildEvent::IsKey(const QString& Key) const {
  const QString folded = Key.toCaseFolded();
  return FFiring ? FFiring->folded.contains(folded) : FFolded.contains(folded);
}

void TGR32_RebuildEvent::DoRebuild() {
  if (!FEnable || FCount <= 0) return;
  const KeySet firing{std::exchange(FKey, {}), std::exchange(FFolded, {})};
  FCount = 0;
  if (!FEvent) return;
  // Restore puts the outer set back even when the handler throws, so a nested firing unwinds to
  // its caller's keys.
  const KeySet* outer = std::exchange(FFiring, &firing);
  struct Restore {
    const KeySet*& slot;
    const KeySet* value;
    ~Restore() { slot = value; }
  } restore{FFiring, outer};
  FEvent(*this);
}

}  // namespace larime
