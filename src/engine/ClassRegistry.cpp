/*
 * Builds the process-wide page and layer registries, each created on first use with its known name
 * order, and fills them with the engine core's factories. Each factory creates its object through
 * the owner's template method, so the owner holds the new page or layer.
 */
#include "engine/ClassRegistry.h"

#include "engine/ClassNames.h"
#include "engine/Layer.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"

namespace larime {

TGR32_ClassRegistry<TPageFactory>& PageClasses() {
  // As a function-local static, the registry exists before any caller reaches it, whatever the
  // order of static initialisation.
  static TGR32_ClassRegistry<TPageFactory> registry({classname::CorePage});
  return registry;
}

TGR32_ClassRegistry<TLayerFactory>& LayerClasses() {
  static TGR32_ClassRegistry<TLayerFactory> registry(
      {classname::CoreLayer, classname::CropLayer, classname::ImageLayer, classname::ClipartLayer,
       classname::PictureLayer, classname::TextLayer, classname::ShapeLayer, classname::CurveLayer});
  return registry;
}

void RegisterEngineClasses() {
  // A name that is already registered is left alone, so repeated calls add nothing and an earlier
  // factory under the same name is not replaced.
  if (!PageClasses().IsRegistered(classname::CorePage))
    PageClasses().Register(classname::CorePage,
                           [](TGR32_PageCollection& owner) { return owner.CreatePage<TGR32_CorePage>(); });
  // This applies the same check to each layer class.
  auto layer = [](const QString& name, TLayerFactory create) {
    if (!LayerClasses().IsRegistered(name)) LayerClasses().Register(name, std::move(create));
  };
  layer(classname::CoreLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_CoreLayer>(); });
  layer(classname::CropLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_CropLayer>(); });
  layer(classname::ImageLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_ImageLayer>(); });
  layer(classname::ClipartLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_ClipartLayer>(); });
  layer(classname::PictureLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_PictureLayer>(); });
  layer(classname::TextLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_TextLayer>(); });
  layer(classname::ShapeLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_ShapeLayer>(); });
  layer(classname::CurveLayer, [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_CurveLayer>(); });
}

}  // namespace larime
