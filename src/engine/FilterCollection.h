#pragma once
// A layer's filter chain: filters run in list order over the layer's freshly built picture. The
// chain owns its filters; a filter the user deletes stays in the list (skipped, kept for undo)
// until the history frees it.
#include "engine/ClassRegistry.h"
#include "engine/Filters.h"

#include <memory>
#include <vector>

namespace larime {

class TGR32_CoreLayer;
class TGR32_History;
class SonTag;

class TGR32_FilterCollection {
 public:
  // Owner may be null (a chain of the filter editor or a preset file).
  explicit TGR32_FilterCollection(TGR32_CoreLayer* Owner);
  virtual ~TGR32_FilterCollection();
  TGR32_FilterCollection(const TGR32_FilterCollection&) = delete;
  TGR32_FilterCollection& operator=(const TGR32_FilterCollection&) = delete;

  TGR32_CoreLayer* Layer() const { return FLayer; }
  TGR32_History* History() const;

  // Creates a filter of class T at the end of the chain (records ".Create").
  template <class T>
  T* Create() {
    auto filter = std::make_unique<T>(History());
    T* raw = filter.get();
    Add(std::move(filter));
    return raw;
  }
  // Creates a filter by stored class name; nullptr when the class is not registered.
  TGR32_CoreFilter* CreateByClassName(const QString& ClassName);
  // The same, or for a class that is not registered a filter that keeps its stored tags.
  TGR32_CoreFilter* CreateStored(const QString& ClassName);
  void Add(std::unique_ptr<TGR32_CoreFilter> Filter);
  // Takes the filter out of the chain and frees it.
  void Destroy(TGR32_CoreFilter* Filter);
  void Clear();
  int Count() const { return int(FFilters.size()); }
  TGR32_CoreFilter* Item(int Index) const { return FFilters.at(size_t(Index)).get(); }
  int IndexOf(const TGR32_CoreFilter* Filter) const;
  // The first filter of that class, or nullptr.
  TGR32_CoreFilter* GetFilterByClass(const QString& ClassName) const;
  bool HasEnabledAutoContrast() const;
  // Clears, then re-creates every source filter by its class and assigns it (one history change).
  void Assign(const TGR32_FilterCollection& Source);

  // Runs the enabled, not deleted filters over Buffer.
  void DoPaint(TGR32_Bitmap& Buffer);
  // The same work as plain functions for a render job; Output for a page painted for output.
  std::vector<TFilterPixelJob> PixelJobs(bool Output = false) const;
  // The same work for a window of a picture of size Whole, with the margin the window needs
  // around it (the filters' margins add up); none when some filter needs the whole picture.
  struct TPartJobs {
    std::vector<TFilterPixelJob> jobs;
    int margin = 0;
  };
  std::optional<TPartJobs> PartJobs(bool Output, QSize Whole) const;

  // Raises Key on the owner's refresh notifier and rebuilds the owner.
  void Rebuild(const QString& Key);

  // Stored form (FilterTags.cpp): one child per filter that is not deleted, named after its class.
  // Reading appends; with ReuseDefault a chain that holds only its constructor's default filter
  // reads a first stored filter of the same class into it instead of appending a second one.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent, bool ReuseDefault = false);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // Filter preset files (root "TGR32_FilterCollection"); Clear empties the chain first.
  bool LoadSon(const QString& FileName, bool Clear);
  bool SaveSon(const QString& FileName) const;

 private:
  TGR32_CoreLayer* FLayer;
  std::vector<std::unique_ptr<TGR32_CoreFilter>> FFilters;
};

// Filter classes by stored name, in the registry's fixed order.
using TFilterFactory = std::function<TGR32_CoreFilter*(TGR32_FilterCollection& Owner)>;
TGR32_ClassRegistry<TFilterFactory>& FilterClasses();

}  // namespace larime
