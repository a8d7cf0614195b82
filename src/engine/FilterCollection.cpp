/*
 * Keeps a layer's filters in order, creates them by stored class name through a registry, and
 * turns the enabled ones into plain jobs for rendering. Each Add and each Destroy rebuilds the
 * owning layer, but Clear does not.
 */
#include "engine/FilterCollection.h"

#include "engine/Layer.h"

namespace larime {

TGR32_ClassRegistry<TFilterFactory>& FilterClasses() {
  static TGR32_ClassRegistry<TFilterFactory> registry = [] {
    // Registration order is the registry's order.
    TGR32_ClassRegistry<TFilterFactory> r({});
    // The fold over the comma operator registers each class in the order listed, and since the
    // known order is empty, the registry's order is exactly this order.
    const auto add = [&r]<class... T>() {
      (r.Register(QLatin1String(T::kClassName),
                  [](TGR32_FilterCollection& c) -> TGR32_CoreFilter* { return c.Create<T>(); }),
       ...);
    };
    add.operator()<TGR32_AutoContrastFilter, TGR32_NegativeFilter, TGR32_HSLCorrectFilter, TGR32_BCSCorrectFilter,
                   TGR32_GammaFilter, TGR32_ColorizeFilter, TGR32_SharpenFilter, TGR32_AncientPhotoFilter,
                   TGR32_ContrastFilter, TGR32_SaturationFilter, TGR32_LightnessFilter, TGR32_DarknessFilter,
                   TGR32_GrayScaleFilter, TGR32_MonochromeFilter, TGR32_FishEyeFilter, TGR32_BloatFilter,
                   TGR32_DisturbanceFilter, TGR32_TwirlFilter, TGR32_GausianBlurFilter>();
    return r;
  }();
  return registry;
}

TGR32_FilterCollection::TGR32_FilterCollection(TGR32_CoreLayer* Owner) : FLayer(Owner) {}

TGR32_FilterCollection::~TGR32_FilterCollection() { Clear(); }

TGR32_History* TGR32_FilterCollection::History() const { return FLayer ? FLayer->History() : nullptr; }

TGR32_CoreFilter* TGR32_FilterCollection::CreateByClassName(const QString& ClassName) {
  const TFilterFactory create = FilterClasses().Find(ClassName);
  return create ? create(*this) : nullptr;
}

void TGR32_FilterCollection::Add(std::unique_ptr<TGR32_CoreFilter> Filter) {
  if (!Filter) return;
  Filter->SetFilterCollection(this);
  // A filter that already has a rebuild callback keeps it; otherwise its changes rebuild the owner
  // under a fixed key.
  if (!Filter->HasOnRebuild())
    Filter->SetOnRebuild([this] { Rebuild(QStringLiteral("FilterCollection.FilterRebuild")); });
  FFilters.push_back(std::move(Filter));
  Rebuild(QStringLiteral("FilterCollection.Add"));
}

void TGR32_FilterCollection::Destroy(TGR32_CoreFilter* Filter) {
  const int index = IndexOf(Filter);
  if (index < 0) return;
  // The filter leaves the list before it is freed, so the chain no longer holds it while its
  // destructor runs.
  std::unique_ptr<TGR32_CoreFilter> taken = std::move(FFilters[size_t(index)]);
  FFilters.erase(FFilters.begin() + index);
  taken.reset();
  Rebuild(QStringLiteral("FilterCollection.Remove"));
}

void TGR32_FilterCollection::Clear() {
  // Filters are removed front first, as in Destroy, but the owner is not rebuilt.
  while (!FFilters.empty()) {
    std::unique_ptr<TGR32_CoreFilter> taken = std::move(FFilters.front());
    FFilters.erase(FFilters.begin());
    taken.reset();
  }
}

int TGR32_FilterCollection::IndexOf(const TGR32_CoreFilter* Filter) const {
  for (size_t i = 0; i < FFilters.size(); ++i)
    if (FFilters[i].get() == Filter) return int(i);
  return -1;
}

TGR32_CoreFilter* TGR32_FilterCollection::GetFilterByClass(const QString& ClassName) const {
  // Deleted and disabled filters match too, since neither is checked here.
  for (const auto& f : FFilters)
    if (f->ClassName() == ClassName) return f.get();
  return nullptr;
}

bool TGR32_FilterCollection::HasEnabledAutoContrast() const {
  for (const auto& f : FFilters)
    if (f->ClassName() == QLatin1String("TGR32_AutoContrastFilter") && f->Enable() && !f->Deleted()) return true;
  return false;
}

void TGR32_FilterCollection::Assign(const TGR32_FilterCollection& Source) {
  if (&Source == this) return;
  // One history change covers the clearing and every re-created filter, though each Create still
  // rebuilds the owner once. Deleted source filters are copied as well.
  TGR32_HistoryChange change(History());
  Clear();
  // CreateStored never returns null, so each source filter has a target to assign into.
  for (const auto& source : Source.FFilters) CreateStored(source->ClassName())->Assign(*source);
}

TGR32_CoreFilter* TGR32_FilterCollection::CreateStored(const QString& ClassName) {
  if (TGR32_CoreFilter* filter = CreateByClassName(ClassName)) return filter;
  auto kept = std::make_unique<TGR32_KeptFilter>(History(), ClassName);
  TGR32_CoreFilter* raw = kept.get();
  Add(std::move(kept));
  return raw;
}

std::vector<TFilterPixelJob> TGR32_FilterCollection::PixelJobs(bool Output) const {
  std::vector<TFilterPixelJob> jobs;
  for (const auto& f : FFilters) {
    if (f->Deleted() || !f->Enable()) continue;
    // A filter may return an empty job, which is left out.
    if (TFilterPixelJob job = f->PixelJob(this, Output)) jobs.push_back(std::move(job));
  }
  return jobs;
}

std::optional<TGR32_FilterCollection::TPartJobs> TGR32_FilterCollection::PartJobs(bool Output, QSize Whole) const {
  TPartJobs part;
  for (const auto& f : FFilters) {
    if (f->Deleted() || !f->Enable()) continue;
    std::optional<TFilterPartJob> job = f->PartJob(this, Output, Whole);
    // If any one filter needs the whole picture, the chain cannot run on a window at all.
    if (!job) return std::nullopt;
    if (!job->job) continue;
    part.jobs.push_back(std::move(job->job));
    // An empty job adds no margin; for filter margins of 2 and 3 the window needs a margin of 5.
    part.margin += job->margin;
  }
  return part;
}

void TGR32_FilterCollection::DoPaint(TGR32_Bitmap& Buffer) {
  if (Buffer.Empty()) return;
  // The jobs run in chain order, each over the buffer's image.
  for (const TFilterPixelJob& job : PixelJobs()) job(Buffer.Image());
}

void TGR32_FilterCollection::Rebuild(const QString& Key) {
  // A chain without an owner has nothing to rebuild; the notifier is raised before the layer
  // rebuilds.
  if (!FLayer) return;
  FLayer->RebuildEvent(Key);
  FLayer->Rebuild();
}

}  // namespace larime
