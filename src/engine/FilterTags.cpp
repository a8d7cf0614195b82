/*
 * Converts filters and filter chains to and from the tag tree used by documents and preset files.
 * A filter writes its caption, its enable flag and one tag per entry of its parameter table, then
 * whatever its unknown-tag hook adds. Loading matches tags by name, bounds parameter values and
 * passes any other tag to that hook; TGR32_KeptFilter uses the hook to keep and write back tags it
 * does not understand. A chain writes one child per live filter, named by class, and recreates
 * filters from those names. LoadSon fills a separate chain first and changes this chain only after
 * the whole file has been read.
 */
#include "base/Errors.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"

#include <cmath>

namespace larime {

namespace {
const QString tagCaption = QStringLiteral("Caption");
const QString tagEnable = QStringLiteral("Enable");
// The root tag a preset file must carry; LoadSon returns false for any other root.
const QString tagChainRoot = QStringLiteral("TGR32_FilterCollection");
// A chain longer than this is no photo's: every filter runs over the whole picture.
constexpr int kMaxFilters = 256;

// Writes one parameter under its table name, typed by kind: integers are truncated to qint64,
// colours cast to quint32, and any nonzero number is written as true.
void saveValue(SonTag& Parent, const TFilterParameter& Parameter, double Value) {
  const QString name = QString::fromUtf16(Parameter.Name);
  switch (Parameter.Kind) {
    case TFilterValueKind::Integer:
      son::AddI(Parent, name, qint64(Value));
      break;
    case TFilterValueKind::Single:
    case TFilterValueKind::Double:
      son::AddF(Parent, name, Value);
      break;
    case TFilterValueKind::Boolean:
      son::AddB(Parent, name, Value != 0);
      break;
    case TFilterValueKind::Color:
      son::AddC(Parent, name, quint32(Value));
      break;
  }
}

// The stored value within the parameter's range: nothing a file holds reaches the pixel work
// unbounded.
double loadValue(const SonTag& Tag, const TFilterParameter& Parameter) {
  // Integers are already clamped by ReadIClamped, and a non-finite float falls back to Initial;
  // the final clamp covers every kind. For example, a stored gamma of 9.5 becomes 7.
  double value = 0;
  switch (Parameter.Kind) {
    case TFilterValueKind::Integer:
      value = son::ReadIClamped(Tag, qint32(Parameter.Min), qint32(Parameter.Max));
      break;
    case TFilterValueKind::Single:
    case TFilterValueKind::Double:
      value = son::ReadF(Tag);
      if (!std::isfinite(value)) value = Parameter.Initial;
      break;
    case TFilterValueKind::Boolean:
      value = son::ReadB(Tag) ? 1 : 0;
      break;
    case TFilterValueKind::Color:
      value = son::ReadC(Tag);
      break;
  }
  return std::clamp(TGR32_CoreFilter::Bounded(Parameter, value), Parameter.Min, Parameter.Max);
}
}  // namespace

// Values are written in table order because FValues[i] belongs to FParameters[i].
void TGR32_CoreFilter::SaveSonTags(SonTag& Parent) const {
  son::AddS(Parent, tagCaption, FCaption);
  son::AddB(Parent, tagEnable, FEnable);
  for (size_t i = 0; i < FParameters.size(); ++i) saveValue(Parent, FParameters[i], FValues[i]);
  SaveSonTagsUnknown(Parent);
}

// Tags may come in any order. Caption, enable and parameters go through the same setters an edit
// uses, and a name matching none of them goes to the hook, which the base class ignores.
void TGR32_CoreFilter::LoadSonTags(const SonTag& Parent) {
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (tag.name() == tagCaption) {
      SetCaption(tag.value());
    } else if (tag.name() == tagEnable) {
      SetEnable(son::ReadB(tag));
    } else if (const int index = ParameterIndex(tag.name()); index >= 0) {
      SetValue(index, loadValue(tag, FParameters[size_t(index)]));
    } else {
      LoadSonTagsUnknown(tag);
    }
  }
}

// The stored class name is kept so that ClassName returns the name the file gave, and saving
// writes the filter back under it.
TGR32_KeptFilter::TGR32_KeptFilter(TGR32_History* History, const QString& StoredClass)
    : TGR32_CoreFilter(History, StoredClass), FStoredClass(StoredClass) {}

void TGR32_KeptFilter::Assign(const TGR32_CoreFilter& Source) {
  TGR32_CoreFilter::Assign(Source);
  // Kept tags are copied only from a kept filter of the same stored class; otherwise tags of
  // another class would be attached.
  if (const auto* kept = dynamic_cast<const TGR32_KeptFilter*>(&Source); kept && kept->FStoredClass == FStoredClass)
    FTags = kept->FTags;
}

void TGR32_KeptFilter::SaveSonTagsUnknown(SonTag& Parent) const {
  TGR32_CoreFilter::SaveSonTagsUnknown(Parent);
  // Tags are appended after the base hook's output, in the order they were read.
  for (const SonTag& tag : FTags) Parent.appendChild(SonTag(tag));
}

void TGR32_KeptFilter::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_CoreFilter::LoadSonTagsUnknown(Tag);
  // Every unrecognised tag is kept, duplicates included.
  FTags.append(Tag);
}

// ---------------------------------------------------------------------------------------------
// The chain

void TGR32_FilterCollection::SaveSonTags(SonTag& Parent) const {
  // Deleted filters are left out. Each child is named by the filter's class, which loading uses to
  // recreate it.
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
    // Only the first stored tag can take the default's place. Any other first tag clears the flag,
    // and the loaded filters follow the default.
    if (reuse && Item(0)->ClassName() == tag.name()) {
      reuse = false;
      Item(0)->LoadSonTags(tag);
      continue;
    }
    reuse = false;
    // The count is checked before each filter is created. Once the chain holds kMaxFilters, the
    // tag is handed to son::Refuse with the reason.
    if (Count() >= kMaxFilters) son::Refuse(tag, QStringLiteral("more than %1 filters in one chain").arg(kMaxFilters));
    CreateStored(tag.name())->LoadSonTags(tag);
  }
}

bool TGR32_FilterCollection::LoadSon(const QString& FileName, bool Clear) {
  SonTag root;
  // Returns false when the file cannot be read or its root is not a filter chain.
  if (!loadSonFile(FileName, root) || root.name() != tagChainRoot) return false;
  // Read into a chain of its own first, so that a malformed preset changes nothing.
  TGR32_FilterCollection read(nullptr);
  try {
    read.LoadSonTags(root);
  } catch (const LarimeError&) {
    return false;
  }
  // Clearing comes only after a successful read, so a failed preset leaves the chain as it was.
  if (Clear) this->Clear();
  // Each filter is recreated by class name and copied with Assign. Its values therefore enter this
  // chain through the setters, and a kept filter's tags are copied because the stored class
  // matches.
  for (int i = 0; i < read.Count(); ++i) CreateStored(read.Item(i)->ClassName())->Assign(*read.Item(i));
  return true;
}

bool TGR32_FilterCollection::SaveSon(const QString& FileName) const {
  // The root is named so that LoadSon accepts the file.
  SonTag root(tagChainRoot);
  SaveSonTags(root);
  return saveSonFile(FileName, root);
}

}  // namespace larime
