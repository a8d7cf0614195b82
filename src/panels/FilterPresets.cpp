/*
 * Reads a filter class's presets from the program's and the user's ".son" files into a
 * PresetStore, then rebuilds a filter chain holding one filter per store entry of that class.
 * FEntryOf runs parallel to the chain and records which store entry each chain item came from.
 * Gallery indices are chain indices, so IsUser, Save and Remove reach the store through FEntryOf.
 * Save and Remove change the store, write it and rebuild, so an index taken before either call may
 * name a different preset afterwards.
 */
#include "panels/FilterPresets.h"

#include "base/ManagerFolder.h"
#include "engine/FilterCollection.h"

#include <QFileInfo>

namespace larime::panels {

namespace {
const QString kChainRoot = QStringLiteral("TGR32_FilterCollection");
const QString kCaption = QStringLiteral("Caption");

// Roots are joined to Relative without a separator, so each root must end in one; with MustExist
// only a root whose path is a regular file counts. No roots, or no existing file, gives an empty
// string.
QString firstRootFile(const QStringList& Roots, const QString& Relative, bool MustExist) {
  for (const QString& root : Roots) {
    const QString path = root + Relative;
    if (!MustExist || QFileInfo(path).isFile()) return path;
  }
  return {};
}
}  // namespace

FilterPresets::FilterPresets(QString ClassName)
    : FClassName(std::move(ClassName)), FStore(kChainRoot, kCaption), FChain(std::make_unique<TGR32_FilterCollection>(nullptr)) {}

FilterPresets::~FilterPresets() = default;

void FilterPresets::Load(const TManagerFolder& Folders) {
  const QString relative = QStringLiteral("Filter/") + FClassName + QStringLiteral(".son");
  // MustExist is false here, so the user file gets a path even before it exists; the program's
  // file is used only if it is present.
  FUserFile = firstRootFile(Folders.FAdvance, relative, false);
  FStore.Load(firstRootFile(Folders.FBase, relative, true), FUserFile);
  Rebuild();
}

void FilterPresets::Rebuild() {
  // The chain and FEntryOf are cleared together so that they stay parallel.
  FChain->Clear();
  FEntryOf.clear();
  const QList<PresetEntry>& entries = FStore.Entries();
  for (int i = 0; i < entries.size(); ++i) {
    // Another class's filter in the file is none of this gallery's business.
    if (entries[i].Data.name() != FClassName) continue;
    TGR32_CoreFilter* filter = FChain->CreateByClassName(FClassName);
    if (!filter) continue;
    // A filter whose tags fail to load is destroyed and its entry is skipped. With entries 0, 1
    // and 2 where 1 fails, the chain holds two filters and FEntryOf is {0, 2}.
    try {
      filter->LoadSonTags(entries[i].Data);
    } catch (const std::exception&) {
      FChain->Destroy(filter);
      continue;
    }
    FEntryOf.append(i);
  }
}

int FilterPresets::Count() const { return FChain->Count(); }
const TGR32_CoreFilter& FilterPresets::Preset(int Index) const { return *FChain->Item(Index); }
// Any index outside the chain, including -1, is not a user preset; otherwise the store entry's
// Program flag decides.
bool FilterPresets::IsUser(int Index) const {
  return Index >= 0 && Index < FEntryOf.size() && !FStore.Entries()[FEntryOf[Index]].Program;
}

QString FilterPresets::FreeCaption(const QString& Wanted) const {
  // A blank or all-space caption falls back to the class name; numbered suffixes are tried until
  // Find misses. If "Warm" and "Warm (2)" are taken, the result is "Warm (3)".
  const QString base = Wanted.trimmed().isEmpty() ? FClassName : Wanted.trimmed();
  QString caption = base;
  for (int n = 2; FStore.Find(caption); ++n) caption = QStringLiteral("%1 (%2)").arg(base).arg(n);
  return caption;
}

bool FilterPresets::Save(const TGR32_CoreFilter& Filter, int Index, QString* Error) {
  // The program's presets stay as shipped.
  if (Filter.ClassName() != FClassName || (Index >= 0 && !IsUser(Index))) return false;
  SonTag data(FClassName);
  Filter.SaveSonTags(data);
  QString caption;
  // Replacing a preset keeps its entry's caption, so Put targets the same key in the caption-keyed
  // store.
  if (IsUser(Index)) {
    caption = FStore.Entries()[FEntryOf[Index]].Name;
  } else {
    caption = FreeCaption(Filter.Caption());
  }
  if (!FStore.Put(caption, data)) return false;
  const bool saved = FStore.Save(Error);
  // Rebuild runs whatever Save returned, because Put has already changed the store's entries and
  // the chain must follow them.
  Rebuild();
  return saved;
}

bool FilterPresets::Remove(int Index, QString* Error) {
  if (!IsUser(Index)) return false;
  if (!FStore.Remove(FStore.Entries()[FEntryOf[Index]].Name)) return false;
  const bool saved = FStore.Save(Error);
  Rebuild();
  return saved;
}

}  // namespace larime::panels
