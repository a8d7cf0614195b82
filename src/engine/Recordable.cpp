/*
 * Base behaviour of recorded engine objects. Attaching a history draws a name only when none is
 * held yet, and destruction makes a still-living history forget the object. Changes reach the
 * rebuild callback only while rebuilding is enabled.
 */
#include "engine/Recordable.h"

namespace larime {

TGR32_Recordable::TGR32_Recordable(TGR32_History* History) { AttachHistory(History); }

TGR32_Recordable::~TGR32_Recordable() {
  if (TGR32_History* history = FHistory.data()) history->ForgetTarget(this);
}

void TGR32_Recordable::AttachHistory(TGR32_History* History) {
  FHistory = History;
  if (History && FHistoryName.isEmpty()) FHistoryName = TGR32_History::GenName();
}

void TGR32_Recordable::DoOnRebuild() {
  if (FRebuildEnable && FOnRebuild) FOnRebuild();
}

bool TGR32_Recordable::HistoryEvent(TGR32_HistoryNote&, TGR32_HistoryNoteMode) { return false; }

void TGR32_Recordable::PropertyChanged(const char*) { DoOnRebuild(); }

}  // namespace larime
