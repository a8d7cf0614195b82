#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"

namespace larime {

namespace {
const QString tagCaption = QStringLiteral("Caption");
const QString tagEnable = QStringLiteral("Enable");
const QString tagAmount = QStringLiteral("Amount");
const QString tagRadius = QStringLiteral("Radius");
const QString tagKernelSize = QStringLiteral("KernelSize");
const QString tagBrightness = QStringLiteral("Brightness");
const QString tagContrast = QStringLiteral("Contrast");
const QString tagSaturation = QStringLiteral("Saturation");
const QString tagChainRoot = QStringLiteral("TGR32_FilterCollection");
// A chain longer than this is no photo's: every filter runs over the whole picture.
constexpr int kMaxFilters = 256;
// The photo panel's ranges: brightness and saturation 0..255, contrast 0..100.
constexpr qint32 kMaxContrast = 100;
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

void TGR32_BCSCorrectFilter::SaveSonTagsUnknown(SonTag& Parent) const {
  TGR32_CoreFilter::SaveSonTagsUnknown(Parent);
  son::AddI(Parent, tagBrightness, FBrightness);
  son::AddI(Parent, tagContrast, FContrast);
  son::AddI(Parent, tagSaturation, FSaturation);
}

void TGR32_BCSCorrectFilter::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreFilter::LoadSonTagsUnknown(Tag);
  if (Tag.name() == tagBrightness)
    SetBrightness(son::ReadIClamped(Tag, 0, kMaxAmount));
  else if (Tag.name() == tagContrast)
    SetContrast(son::ReadIClamped(Tag, 0, kMaxContrast));
  else if (Tag.name() == tagSaturation)
    SetSaturation(son::ReadIClamped(Tag, 0, kMaxAmount));
}

TGR32_KeptFilter::TGR32_KeptFilter(TGR32_History* History, const QString& StoredClass)
    : TGR32_CoreFilter(History, StoredClass), FStoredClass(StoredClass) {}

void TGR32_KeptFilter::Assign(const TGR32_CoreFilter& Source) {
  TGR32_CoreFilter::Assign(Source);
  if (const auto* kept = dynamic_cast<const TGR32_KeptFilter*>(&Source); kept && kept->FStoredClass == FStoredClass)
    FTags = kept->FTags;
}

void TGR32_KeptFilter::SaveSonTagsUnknown(SonTag& Parent) const {
  TGR32_CoreFilter::SaveSonTagsUnknown(Parent);
  for (const SonTag& tag : FTags) Parent.appendChild(SonTag(tag));
}

void TGR32_KeptFilter::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreFilter::LoadSonTagsUnknown(Tag);
  FTags.append(Tag);
}

// ---------------------------------------------------------------------------------------------
// The chain

void TGR32_FilterCollection::SaveSonTags(SonTag& Parent) const {
  for (const auto& filter : FFilters)
    if (!filter->Deleted()) filter->SaveSonTags(Parent.addChild(filter->ClassName()));
  SaveSonTagsUnknown(Parent);
}

void TGR32_FilterCollection::LoadSonTags(const SonTag& Parent, bool ReuseDefault) {
  // A photo is made with its brightness/contrast/saturation filter; its stored chain begins with
  // that same filter, which must take the default's place, not follow it (the chain would grow
  // by one filter on every save and reload).
  bool reuse = ReuseDefault && Count() == 1 && !Item(0)->Deleted();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (reuse && Item(0)->ClassName() == tag.name()) {
      reuse = false;
      Item(0)->LoadSonTags(tag);
      continue;
    }
    reuse = false;
    if (Count() >= kMaxFilters) son::Refuse(tag, QStringLiteral("more than %1 filters in one chain").arg(kMaxFilters));
    CreateStored(tag.name())->LoadSonTags(tag);
  }
}

bool TGR32_FilterCollection::LoadSon(const QString& FileName, bool Clear) {
  SonTag root;
  if (!loadSonFile(FileName, root) || root.name() != tagChainRoot) return false;
  // Read into a chain of its own first, so that a malformed preset changes nothing.
  TGR32_FilterCollection read(nullptr);
  try {
    read.LoadSonTags(root);
  } catch (const LarimeError&) {
    return false;
  }
  if (Clear) this->Clear();
  for (int i = 0; i < read.Count(); ++i) CreateStored(read.Item(i)->ClassName())->Assign(*read.Item(i));
  return true;
}

bool TGR32_FilterCollection::SaveSon(const QString& FileName) const {
  SonTag root(tagChainRoot);
  SaveSonTags(root);
  return saveSonFile(FileName, root);
}

}  // namespace larime
