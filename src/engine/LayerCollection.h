#pragma once
// The layers of one page, bottom first. The collection owns them; a layer the user deletes stays
// here, flagged, until the history frees it.
#include "engine/ClassNames.h"
#include "engine/History.h"
#include "engine/Layer.h"
#include "engine/Recordable.h"

#include <memory>
#include <vector>

namespace larime {

class TGR32_CorePage;
class TGR32_CoreProject;

class TGR32_LayerCollection {
 public:
  explicit TGR32_LayerCollection(TGR32_CorePage* Page);
  ~TGR32_LayerCollection();
  TGR32_LayerCollection(const TGR32_LayerCollection&) = delete;
  TGR32_LayerCollection& operator=(const TGR32_LayerCollection&) = delete;

  TGR32_CorePage* Page() const { return FPage; }
  TGR32_CoreProject* Project() const;
  TGR32_History* History() const;
  const QString& HistoryName() const { return FHistoryName; }

  // Creates a layer of class T on top, inside one change: the creation undoes in one step.
  template <class T>
  T* Add() {
    TProjectUpdateScope update(Project());
    TGR32_HistoryChange change(History());
    auto layer = std::make_unique<T>(this);
    T* raw = layer.get();
    FItems.push_back(std::move(layer));
    return raw;
  }
  // Creates a layer by stored class name; nullptr when the class is not registered.
  TGR32_CoreLayer* AddByClassName(const QString& ClassName);

  int Count() const { return int(FItems.size()); }
  TGR32_CoreLayer* Item(int Index) const { return FItems.at(size_t(Index)).get(); }
  int IndexOf(const TGR32_CoreLayer* Layer) const;
  // Moves the layer at From to position To (both raw, clamped).
  void Move(int From, int To);
  // The members' order as the history records it, and putting it back (StackOrder.h).
  QString Order() const;
  void RestoreOrder(const QString& Value);
  // Frees one layer now (history rules, clearing).
  void Destroy(TGR32_CoreLayer* Layer);
  // Frees every layer.
  void Clear();
  // Deletes (undoably when the history records, else frees) this page's layers, then re-creates
  // every live source layer by its class and assigns it.
  void Assign(const TGR32_LayerCollection& Source);

  // Viewport of the layers: the page's scale and shift, and for the project's active page (not
  // while it is painted for output) the project's zoom and offset on top.
  TFloatPoint ViewportScale() const;
  TFloatPoint ViewportShift() const;

 private:
  TGR32_CorePage* FPage;
  QString FHistoryName;
  std::vector<std::unique_ptr<TGR32_CoreLayer>> FItems;
};

}  // namespace larime
