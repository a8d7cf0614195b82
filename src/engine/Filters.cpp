#include "engine/Filters.h"

#include "engine/EngineTexts.h"

#include <atomic>

namespace larime {

namespace {
std::atomic<int> filterCounter{0};
}

const TRecordedProperty<TGR32_CoreFilter, QString> TGR32_CoreFilter::kCaption{u".Caption", &TGR32_CoreFilter::FCaption,
                                                                              nullptr};
const TRecordedProperty<TGR32_CoreFilter, bool> TGR32_CoreFilter::kEnable{u".Enable", &TGR32_CoreFilter::FEnable,
                                                                          nullptr};

TGR32_CoreFilter::TGR32_CoreFilter(TGR32_History* History, const QString& Description)
    : TGR32_Recordable(History),
      FCaption(EngineTexts().DefaultFilterCaption + QString::number(++filterCounter)),
      FDescription(Description) {
  Record<qint32>(u".Create", 0, 0);
  DoOnRebuild();
}

void TGR32_CoreFilter::SetCaption(const QString& Value) { SetRecorded(kCaption, Value); }
void TGR32_CoreFilter::SetEnable(bool Value) { SetRecorded(kEnable, Value); }

void TGR32_CoreFilter::Delete() {
  if (FDeleted) return;
  TGR32_HistoryChange change(History(), this);
  Record<qint32>(u".Delete", 0, 0);
  // Through the setter, so that undoing the deletion switches the filter back on.
  SetEnable(false);
  FDeleted = true;
  DoOnRebuild();
}

void TGR32_CoreFilter::Assign(const TGR32_CoreFilter& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  SetCaption(Source.FCaption);
  SetEnable(Source.FEnable);
  FDescription = Source.FDescription;
}

bool TGR32_CoreFilter::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Filters on their own (the page background's) belong to their owner: the history frees only
  // filters of a chain, which arrives with the filter work.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  const bool created = Recorded(Note, u".Create");
  const bool deleted = Recorded(Note, u".Delete");
  if (Mode == hnmUndo) {
    if (created)
      FDeleted = true;
    else if (deleted)
      FDeleted = false;
  } else {
    if (deleted)
      FDeleted = true;
    else if (created)
      FDeleted = false;
  }
  bool any = Restore(Note, kCaption);
  any |= Restore(Note, kEnable);
  any |= RestoreParameters(Note);
  if (any || created || deleted) DoOnRebuild();
  return false;
}

const TRecordedProperty<TGR32_AmountFilter, qint32> TGR32_AmountFilter::kAmount{u".Amount",
                                                                                &TGR32_AmountFilter::FAmount, nullptr};

void TGR32_AmountFilter::SetAmount(qint32 Value) { SetRecorded(kAmount, Value); }

void TGR32_AmountFilter::Assign(const TGR32_CoreFilter& Source) {
  TGR32_HistoryChange change(History(), this);
  TGR32_CoreFilter::Assign(Source);
  if (Source.ClassName() == ClassName()) SetAmount(static_cast<const TGR32_AmountFilter&>(Source).FAmount);
}

bool TGR32_AmountFilter::RestoreParameters(TGR32_HistoryNote& Note) { return Restore(Note, kAmount); }

TGR32_LightnessFilter::TGR32_LightnessFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Осветлить")) {}

TGR32_DarknessFilter::TGR32_DarknessFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Затемнить")) {}

TGR32_GrayScaleFilter::TGR32_GrayScaleFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Обесцветить")) {}

const TRecordedProperty<TGR32_GausianBlurFilter, float> TGR32_GausianBlurFilter::kRadius{
    u".Radius", &TGR32_GausianBlurFilter::FRadius, nullptr};
const TRecordedProperty<TGR32_GausianBlurFilter, qint32> TGR32_GausianBlurFilter::kKernelSize{
    u".KernelSize", &TGR32_GausianBlurFilter::FKernelSize, nullptr};

TGR32_GausianBlurFilter::TGR32_GausianBlurFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Размытие")) {}

void TGR32_GausianBlurFilter::SetRadius(float Value) { SetRecorded(kRadius, Value); }
void TGR32_GausianBlurFilter::SetKernelSize(qint32 Value) { SetRecorded(kKernelSize, Value); }

void TGR32_GausianBlurFilter::Assign(const TGR32_CoreFilter& Source) {
  TGR32_HistoryChange change(History(), this);
  TGR32_CoreFilter::Assign(Source);
  if (Source.ClassName() == ClassName()) {
    const auto& blur = static_cast<const TGR32_GausianBlurFilter&>(Source);
    SetRadius(blur.FRadius);
    SetKernelSize(blur.FKernelSize);
  }
}

bool TGR32_GausianBlurFilter::RestoreParameters(TGR32_HistoryNote& Note) {
  bool any = Restore(Note, kRadius);
  any |= Restore(Note, kKernelSize);
  return any;
}

}  // namespace larime
