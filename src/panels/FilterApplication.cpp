/*
 * Applies a gallery choice to a picture layer's filter chain inside one project update scope:
 * classes in kReused take the first live filter of their class, while other classes, or a reused
 * class with none live, get a new filter from the chain. An unregistered class returns an empty
 * result before anything is touched.
 */
#include "panels/FilterApplication.h"

#include <QStringList>

#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "panels/EditSession.h"

namespace larime::panels {

namespace {

const QStringList kReused{QStringLiteral("TGR32_BCSCorrectFilter"), QStringLiteral("TGR32_AutoContrastFilter"),
                          QStringLiteral("TGR32_ContrastFilter"), QStringLiteral("TGR32_SaturationFilter")};

// The chain can hold filters marked deleted; they are skipped, and the first live one of the class
// wins.
TGR32_CoreFilter* liveFilterOf(TGR32_FilterCollection& Chain, const QString& ClassName) {
  for (int i = 0; i < Chain.Count(); ++i) {
    TGR32_CoreFilter* f = Chain.Item(i);
    if (!f->Deleted() && f->ClassName() == ClassName) return f;
  }
  return nullptr;
}

}  // namespace

FilterApplication ApplyGalleryFilter(TGR32_PictureLayer& Layer, const QString& ClassName, PanelEditSession& Session) {
  FilterApplication result;
  if (!FilterClasses().Find(ClassName)) return result;
  TGR32_FilterCollection& chain = Layer.Filters();
  TProjectUpdateScope update(Layer.Project());
  if (kReused.contains(ClassName)) result.Filter = liveFilterOf(chain, ClassName);
  if (!result.Filter) {
    result.Filter = chain.CreateByClassName(ClassName);
    result.Created = result.Filter != nullptr;
  }
  if (!result.Filter) return result;
  // The editor edits the layer's own correction through these two: they stay off themselves.
  if (result.Created &&
      (ClassName == QLatin1String("TGR32_ContrastFilter") || ClassName == QLatin1String("TGR32_SaturationFilter")))
    result.Filter->SetEnable(false);
  // Choosing the brightness/contrast/saturation correction turns off any live automatic contrast,
  // whether the correction was reused or created.
  if (ClassName == QLatin1String("TGR32_BCSCorrectFilter"))
    if (TGR32_CoreFilter* automatic = liveFilterOf(chain, QStringLiteral("TGR32_AutoContrastFilter")))
      automatic->SetEnable(false);
  if (result.Created && !Session.Open()) {
    // Nothing records this change: Cancel must take the new filter out by hand, once the session
    // has ended.
    TGR32_CoreFilter* created = result.Filter;
    TGR32_FilterCollection* owner = &chain;
    // Captures raw pointers; the IndexOf check skips a filter that is no longer in the chain.
    Session.AfterRollback([owner, created] {
      if (owner->IndexOf(created) >= 0) owner->Destroy(created);
    });
  }
  return result;
}

}  // namespace larime::panels
