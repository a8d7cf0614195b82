#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Filters.h"

namespace larime {

namespace {
const QString tagCaption = QStringLiteral("Caption");
const QString tagEnable = QStringLiteral("Enable");
const QString tagAmount = QStringLiteral("Amount");
const QString tagRadius = QStringLiteral("Radius");
const QString tagKernelSize = QStringLiteral("KernelSize");
// The filter panels' ranges: amounts 0..255, blur radius up to 100 (the background's blur).
constexpr qint32 kMaxAmount = 255;
constexpr float kMaxRadius = 100;
constexpr qint32 kMaxKernelSize = 99;
}  // namespace

void TGR32_CoreFilter::SaveSonTags(SonTag& Parent) const {
  son::AddS(Parent, tagCaption, FCaption);
  son::AddB(Parent, tagEnable, FEnable);
  SaveSonTagsUnknown(Parent);
}

void TGR32_CoreFilter::LoadSonTags(const SonTag& Parent) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (tag.name() == tagCaption)
      SetCaption(tag.value());
    else if (tag.name() == tagEnable)
      SetEnable(son::ReadB(tag));
    else
      LoadSonTagsUnknown(tag);
  }
}

void TGR32_AmountFilter::SaveSonTagsUnknown(SonTag& Parent) const {
  TGR32_CoreFilter::SaveSonTagsUnknown(Parent);
  son::AddI(Parent, tagAmount, FAmount);
}

void TGR32_AmountFilter::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreFilter::LoadSonTagsUnknown(Tag);
  if (Tag.name() == tagAmount) SetAmount(son::ReadIClamped(Tag, 0, kMaxAmount));
}

void TGR32_GausianBlurFilter::SaveSonTagsUnknown(SonTag& Parent) const {
  TGR32_CoreFilter::SaveSonTagsUnknown(Parent);
  son::AddF(Parent, tagRadius, FRadius);
  son::AddI(Parent, tagKernelSize, FKernelSize);
}

void TGR32_GausianBlurFilter::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreFilter::LoadSonTagsUnknown(Tag);
  if (Tag.name() == tagRadius)
    SetRadius(son::ReadFloatClamped(Tag, 0, kMaxRadius));
  else if (Tag.name() == tagKernelSize)
    SetKernelSize(son::ReadIClamped(Tag, 1, kMaxKernelSize));
}

}  // namespace larime
