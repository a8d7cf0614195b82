/*
 * Keeps a page's layers in a vector of owning pointers, bottom first, and works out the viewport
 * the layers are drawn through. Layers are created by class name through the class registry, moved
 * by clamped index, reordered from a recorded order string, and freed singly or all together. Each
 * layer is taken out of the vector before its destructor runs. Assign replaces the whole content
 * inside one project update and one history change: old layers are deleted undoably while
 * recording and freed otherwise.
 */
#include "engine/LayerCollection.h"

#include "engine/ClassRegistry.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/StackOrder.h"

#include <algorithm>

namespace larime {

TGR32_LayerCollection::TGR32_LayerCollection(TGR32_CorePage* Page) : FPage(Page) {
  if (History()) FHistoryName = TGR32_History::GenName();
}

TGR32_LayerCollection::~TGR32_LayerCollection() { Clear(); }

TGR32_CoreProject* TGR32_LayerCollection::Project() const { return FPage ? FPage->Project() : nullptr; }

TGR32_History* TGR32_LayerCollection::History() const { return FPage ? FPage->History() : nullptr; }

TGR32_CoreLayer* TGR32_LayerCollection::AddByClassName(const QString& ClassName) {
  const TLayerFactory create = LayerClasses().Find(ClassName);
  return create ? create(*this) : nullptr;
}

int TGR32_LayerCollection::IndexOf(const TGR32_CoreLayer* Layer) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == Layer) return int(i);
  return -1;
}

void TGR32_LayerCollection::Move(int From, int To) {
  const int count = Count();
  if (count == 0) return;
  // Bad indices are clamped, not rejected: with 3 layers, Move(-2, 9) takes the bottom layer (0)
  // to the top (2).
  From = std::clamp(From, 0, count - 1);
  To = std::clamp(To, 0, count - 1);
  if (From == To) return;
  // The pointer is taken before the erase, so the layer stays owned while the vector shifts; To
  // then indexes the shortened list, which leaves the layer at position To.
  auto item = std::move(FItems[size_t(From)]);
  FItems.erase(FItems.begin() + From);
  FItems.insert(FItems.begin() + To, std::move(item));
}

QString TGR32_LayerCollection::Order() const { return MemberOrder(FItems); }

void TGR32_LayerCollection::RestoreOrder(const QString& Value) { RestoreMemberOrder(FItems, Value); }

void TGR32_LayerCollection::Destroy(TGR32_CoreLayer* Layer) {
  const int index = IndexOf(Layer);
  if (index < 0) return;
  // Out of the list first, so that nothing reached from the destructor finds it here.
  std::unique_ptr<TGR32_CoreLayer> taken = std::move(FItems[size_t(index)]);
  FItems.erase(FItems.begin() + index);
  taken.reset();
}

void TGR32_LayerCollection::Clear() {
  while (!FItems.empty()) {
    // Freed top down, each one out of the list before its destructor runs, as in Destroy.
    std::unique_ptr<TGR32_CoreLayer> taken = std::move(FItems.back());
    FItems.pop_back();
    taken.reset();
  }
}

void TGR32_LayerCollection::Assign(const TGR32_LayerCollection& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History());
  // While recording, old layers are only flagged so undo can bring them back, and the copies are
  // created inside the same change.
  if (change.Recording()) {
    for (const auto& layer : FItems)
      if (!layer->Deleted()) layer->Delete();
  } else {
    Clear();
  }
  for (const auto& source : Source.FItems) {
    if (source->Deleted()) continue;
    if (TGR32_CoreLayer* copy = AddByClassName(source->ClassName())) copy->Assign(*source);
  }
}

TFloatPoint TGR32_LayerCollection::ViewportScale() const {
  if (!FPage) return {1, 1};
  TFloatPoint scale = FPage->Scale();
  const TGR32_CoreProject* project = Project();
  if (project && project->ActivePage() == FPage && !FPage->PaintToMode())
    scale = {scale.X * project->Scale().X, scale.Y * project->Scale().Y};
  return scale;
}

TFloatPoint TGR32_LayerCollection::ViewportShift() const {
  if (!FPage) return {0, 0};
  TFloatPoint shift = FPage->Shift();
  const TGR32_CoreProject* project = Project();
  if (project && project->ActivePage() == FPage && !FPage->PaintToMode())
    shift = {shift.X + project->ShiftPoint().X, shift.Y + project->ShiftPoint().Y};
  return shift;
}

}  // namespace larime
