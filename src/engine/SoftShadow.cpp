/*
 * Implements the shadow's recorded values. Each setter passes through SetRecorded with a static
 * descriptor that ties a stored name to one field. Undo and redo replay the same descriptors
 * through Restore. Assign runs its setters inside one history change, and HistoryEvent rebuilds
 * once when any value came back.
 */
#include "engine/SoftShadow.h"

namespace larime {

const TRecordedProperty<TGR32_SoftShadow, bool> TGR32_SoftShadow::kEnable{u".Enable", &TGR32_SoftShadow::FEnable,
                                                                          nullptr};
const TRecordedProperty<TGR32_SoftShadow, float> TGR32_SoftShadow::kAngle{u".Angle", &TGR32_SoftShadow::FAngle,
                                                                          nullptr};
const TRecordedProperty<TGR32_SoftShadow, float> TGR32_SoftShadow::kLength{u".Length", &TGR32_SoftShadow::FLength,
                                                                           nullptr};
const TRecordedProperty<TGR32_SoftShadow, float> TGR32_SoftShadow::kSmooth{u".Smooth", &TGR32_SoftShadow::FSmooth,
                                                                           nullptr};
const TRecordedProperty<TGR32_SoftShadow, TColor32> TGR32_SoftShadow::kColor{u".Color", &TGR32_SoftShadow::FColor,
                                                                             nullptr};

TGR32_SoftShadow::TGR32_SoftShadow(TGR32_History* History) : TGR32_Recordable(History) {}

void TGR32_SoftShadow::SetEnable(bool Value) { SetRecorded(kEnable, Value); }
void TGR32_SoftShadow::SetAngle(float Value) { SetRecorded(kAngle, Value); }
void TGR32_SoftShadow::SetLength(float Value) { SetRecorded(kLength, Value); }
void TGR32_SoftShadow::SetSmooth(float Value) { SetRecorded(kSmooth, Value); }
void TGR32_SoftShadow::SetColor(TColor32 Value) { SetRecorded(kColor, Value); }

void TGR32_SoftShadow::Assign(const TGR32_SoftShadow& Source) {
  // The change object lives until Assign returns, so it encloses all five setter calls.
  TGR32_HistoryChange change(History(), this);
  SetEnable(Source.FEnable);
  SetAngle(Source.FAngle);
  SetLength(Source.FLength);
  SetSmooth(Source.FSmooth);
  SetColor(Source.FColor);
}

bool TGR32_SoftShadow::isEqualTo(const TGR32_SoftShadow* A, const TGR32_SoftShadow* B) {
  if (!A || !B) return !A && !B;
  // Floats compare exactly, so any difference in angle, length or softness makes the shadows
  // unequal.
  return A->FEnable == B->FEnable && A->FAngle == B->FAngle && A->FLength == B->FLength && A->FSmooth == B->FSmooth &&
         A->FColor == B->FColor;
}

bool TGR32_SoftShadow::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Other note modes are left alone and reported as not handled.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  // The results are combined with |= and not ||, so every property is restored even after an
  // earlier one already changed.
  bool any = Restore(Note, kEnable);
  any |= Restore(Note, kAngle);
  any |= Restore(Note, kLength);
  any |= Restore(Note, kSmooth);
  any |= Restore(Note, kColor);
  if (any) DoOnRebuild();
  // The result is false in undo and redo too, whether or not anything was restored.
  return false;
}

}  // namespace larime
