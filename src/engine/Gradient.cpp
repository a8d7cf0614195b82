/*
 * Implements the gradient's recorded properties. Each setter checks or normalises its value and
 * stores it through SetRecorded with one of five static property descriptors. HistoryEvent
 * restores the same five from a note on undo or redo, and Assign groups the setters into a single
 * history change. Drawing works on the plain copy from Data, while AddColor and RemoveColor edit
 * FColors directly, outside the history.
 */
#include "engine/Gradient.h"

#include "base/Errors.h"

#include <cmath>

namespace larime {

// Each descriptor pairs a note key with the member it reads and writes; the third argument is
// nullptr for all five.
const TRecordedProperty<TGR32_Gradient, QVector<TColor32>> TGR32_Gradient::kColors{u".Colors", &TGR32_Gradient::FColors,
                                                                                   nullptr};
const TRecordedProperty<TGR32_Gradient, TGR32_GradientStyle> TGR32_Gradient::kStyle{u".Style", &TGR32_Gradient::FStyle,
                                                                                    nullptr};
const TRecordedProperty<TGR32_Gradient, float> TGR32_Gradient::kShift{u".Shift", &TGR32_Gradient::FShift, nullptr};
const TRecordedProperty<TGR32_Gradient, float> TGR32_Gradient::kAngle{u".Angle", &TGR32_Gradient::FAngle, nullptr};
const TRecordedProperty<TGR32_Gradient, bool> TGR32_Gradient::kReverse{u".Reverse", &TGR32_Gradient::FReverse, nullptr};

TGR32_Gradient::TGR32_Gradient(TGR32_History* History) : TGR32_Recordable(History) {}

void TGR32_Gradient::Assign(const TGR32_Gradient& Source) {
  // Self-assignment returns before a history change is opened.
  if (&Source == this) return;
  // One change holds all five setters, so a single undo reverts the whole copy.
  TGR32_HistoryChange change(History(), this);
  SetStyle(Source.FStyle);
  SetColors(Source.FColors);
  SetShift(Source.FShift);
  SetAngle(Source.FAngle);
  SetReverse(Source.FReverse);
}

bool TGR32_Gradient::IsEqualTo(const TGR32_Gradient& Other) const {
  return FName == Other.FName && FColors == Other.FColors && FStyle == Other.FStyle && FShift == Other.FShift &&
         FAngle == Other.FAngle && FReverse == Other.FReverse;
}

void TGR32_Gradient::SetColors(const QVector<TColor32>& Value) { SetRecorded(kColors, Value); }

void TGR32_Gradient::SetStyle(TGR32_GradientStyle Value) {
  // gsButterfly is the last style. The enum's quint8 type has no negative values, so only the
  // upper end needs a check.
  if (Value > gsButterfly) throw EBadInput(QStringLiteral("Unknown gradient style %1").arg(int(Value)));
  SetRecorded(kStyle, Value);
}

// No upper limit is applied here; the stored-file reader clamps to its own maximum before calling
// this.
void TGR32_Gradient::SetShift(float Value) { SetRecorded(kShift, (Value < 0 || std::isnan(Value)) ? 0.01f : Value); }

float TGR32_Gradient::NormalizeAngle(float Value) {
  if (!std::isfinite(Value)) return 0;  // callers refuse these before; never a hang or a NaN
  // For example, -30 becomes 330, and -750 becomes -390 here and then fmod(-390, 360) + 360 = 330.
  if (Value < 0) Value = 360 + Value;
  // Far below -360 the rule above alone would leave a negative angle.
  if (Value < 0) Value = std::fmod(Value, 360.0f) + 360;
  // For example, 370 becomes 10, while 720 gives fmod 0 and is kept as 360. 360 and 0 themselves
  // pass through unchanged.
  if (Value > 360) {
    Value = std::fmod(Value, 360.0f);
    if (Value == 0) Value = 360;
  }
  return Value;
}

void TGR32_Gradient::SetAngle(float Value) {
  if (!std::isfinite(Value)) return;  // no angle to keep: the gradient stays as it is
  SetRecorded(kAngle, NormalizeAngle(Value));
}

void TGR32_Gradient::SetReverse(bool Value) { SetRecorded(kReverse, Value); }

content::GradientData TGR32_Gradient::Data() const {
  content::GradientData data;
  data.colors = FColors;
  data.style = FStyle;
  data.shift = FShift;
  data.angle = FAngle;
  data.reverse = FReverse;
  return data;
}

void TGR32_Gradient::Draw(QImage& Dest, const TIntRect& Rect) const {
  if (Rect.isEmpty()) return;
  content::drawGradient(Dest, QRect(Rect.Left, Rect.Top, Rect.width(), Rect.height()), Data());
}

int TGR32_Gradient::AddColor() {
  // Appends a stop with the same value as the default first stop and returns its index.
  FColors.append(0xFF000000u);
  return int(FColors.size()) - 1;
}

void TGR32_Gradient::RemoveColor(int Id) {
  // A ramp needs a stop to read: the last one stays.
  if (FColors.size() > 1 && Id >= 0 && Id < FColors.size()) FColors.removeAt(Id);
}

bool TGR32_Gradient::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Only undo and redo restore values; every other mode leaves the gradient as it is.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kColors);
  // |= does not short-circuit, so every property is restored even after an earlier one matched.
  any |= Restore(Note, kStyle);
  any |= Restore(Note, kShift);
  any |= Restore(Note, kAngle);
  any |= Restore(Note, kReverse);
  if (any) DoOnRebuild();
  // False keeps this gradient registered as a target of the note.
  return false;
}

}  // namespace larime
