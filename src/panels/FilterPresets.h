#pragma once
// A filter class's presets as the filter editor's gallery shows them: "Filter/<class>.son" of the
// program's data folder (read only) followed by the user's, kept in a PresetStore keyed by the
// presets' captions. Only the user's file is ever written, and it holds only the user's presets.
#include <QString>

#include <memory>

#include "panels/PresetStore.h"

namespace larime {
class TGR32_CoreFilter;
class TGR32_FilterCollection;
class TManagerFolder;
}  // namespace larime

namespace larime::panels {

class FilterPresets {
 public:
  explicit FilterPresets(QString ClassName);
  ~FilterPresets();

  // Reads both files; a missing or unreadable file gives no presets.
  void Load(const TManagerFolder& Folders);
  int Count() const;
  const TGR32_CoreFilter& Preset(int Index) const;
  bool IsUser(int Index) const;

  // Stores the filter's values as a user preset: in place of the user preset at Index, or as a
  // new one (Index -1, under a caption of its own). Writes the user file.
  bool Save(const TGR32_CoreFilter& Filter, int Index, QString* Error = nullptr);
  // Removes a user preset and writes the user file.
  bool Remove(int Index, QString* Error = nullptr);
  QString UserFile() const { return FUserFile; }

 private:
  void Rebuild();
  QString FreeCaption(const QString& Wanted) const;

  QString FClassName;
  QString FUserFile;
  PresetStore FStore;
  std::unique_ptr<TGR32_FilterCollection> FChain;
  QList<int> FEntryOf;  // store entry of each preset in the chain
};

}  // namespace larime::panels
