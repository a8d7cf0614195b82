#include "engine/Filters.h"

#include "content/ColorFilters.h"
#include "engine/Bitmap.h"
#include "engine/EngineTexts.h"
#include "engine/FilterCollection.h"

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

void TGR32_CoreFilter::DoPaint(TGR32_Bitmap& Buffer) {
  if (Buffer.Empty()) return;
  if (const TFilterPixelJob job = PixelJob(FFilterCollection)) job(Buffer.Image());
}

void TGR32_CoreFilter::ReleaseFromHistory() {
  if (FFilterCollection) FFilterCollection->Destroy(this);
}

bool TGR32_CoreFilter::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool created = Recorded(Note, u".Create");
  const bool deleted = Recorded(Note, u".Delete");
  // Filters on their own (the page background's) belong to their owner: the history frees only
  // filters of a chain.
  if (Mode == hnmApply) return deleted && FFilterCollection;
  if (Mode == hnmAbout) return created && FFilterCollection;
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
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

TFilterPixelJob TGR32_LightnessFilter::PixelJob(const TGR32_FilterCollection*) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applyLightness(image, amount); };
}

TGR32_DarknessFilter::TGR32_DarknessFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Затемнить")) {}

TFilterPixelJob TGR32_DarknessFilter::PixelJob(const TGR32_FilterCollection*) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applyDarkness(image, amount); };
}

TGR32_GrayScaleFilter::TGR32_GrayScaleFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Обесцветить")) {}

TFilterPixelJob TGR32_GrayScaleFilter::PixelJob(const TGR32_FilterCollection*) const {
  return [](QImage& image) { content::applyGrayScale(image); };
}

const TRecordedProperty<TGR32_BCSCorrectFilter, qint32> TGR32_BCSCorrectFilter::kBrightness{
    u".Brightness", &TGR32_BCSCorrectFilter::FBrightness, nullptr};
const TRecordedProperty<TGR32_BCSCorrectFilter, qint32> TGR32_BCSCorrectFilter::kContrast{
    u".Contrast", &TGR32_BCSCorrectFilter::FContrast, nullptr};
const TRecordedProperty<TGR32_BCSCorrectFilter, qint32> TGR32_BCSCorrectFilter::kSaturation{
    u".Saturation", &TGR32_BCSCorrectFilter::FSaturation, nullptr};

TGR32_BCSCorrectFilter::TGR32_BCSCorrectFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Яркость...")) {}

void TGR32_BCSCorrectFilter::SetBrightness(qint32 Value) { SetRecorded(kBrightness, Value); }
void TGR32_BCSCorrectFilter::SetContrast(qint32 Value) { SetRecorded(kContrast, Value); }
void TGR32_BCSCorrectFilter::SetSaturation(qint32 Value) { SetRecorded(kSaturation, Value); }

void TGR32_BCSCorrectFilter::InitValues(qint32 Brightness, qint32 Contrast, qint32 Saturation) {
  FBrightness = Brightness;
  FContrast = Contrast;
  FSaturation = Saturation;
}

void TGR32_BCSCorrectFilter::Assign(const TGR32_CoreFilter& Source) {
  TGR32_HistoryChange change(History(), this);
  TGR32_CoreFilter::Assign(Source);
  if (Source.ClassName() == ClassName()) {
    const auto& bcs = static_cast<const TGR32_BCSCorrectFilter&>(Source);
    SetBrightness(bcs.FBrightness);
    SetContrast(bcs.FContrast);
    SetSaturation(bcs.FSaturation);
  }
}

TFilterPixelJob TGR32_BCSCorrectFilter::PixelJob(const TGR32_FilterCollection* Chain) const {
  const int b = FBrightness, s = FSaturation;
  const int c = (Chain && Chain->HasEnabledAutoContrast()) ? 0 : FContrast;
  if (b == 0 && c == 0 && s == 0) return {};  // the identity: skip the pass
  return [b, c, s](QImage& image) { content::applyBrightnessContrastSaturation(image, b, c, s); };
}

bool TGR32_BCSCorrectFilter::RestoreParameters(TGR32_HistoryNote& Note) {
  bool any = Restore(Note, kBrightness);
  any |= Restore(Note, kContrast);
  any |= Restore(Note, kSaturation);
  return any;
}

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

TFilterPixelJob TGR32_GausianBlurFilter::PixelJob(const TGR32_FilterCollection*) const {
  const double radius = FRadius;
  return [radius](QImage& image) { content::applyGaussianBlur(image, radius); };
}

bool TGR32_GausianBlurFilter::RestoreParameters(TGR32_HistoryNote& Note) {
  bool any = Restore(Note, kRadius);
  any |= Restore(Note, kKernelSize);
  return any;
}

}  // namespace larime
