#include "engine/ClassRegistry.h"

#include "engine/ClassNames.h"
#include "engine/Layer.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"

namespace larime {

TGR32_ClassRegistry<TPageFactory>& PageClasses() {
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
  if (!PageClasses().IsRegistered(classname::CorePage))
    PageClasses().Register(classname::CorePage,
                           [](TGR32_PageCollection& owner) { return owner.CreatePage<TGR32_CorePage>(); });
  if (!LayerClasses().IsRegistered(classname::CoreLayer))
    LayerClasses().Register(classname::CoreLayer,
                            [](TGR32_LayerCollection& owner) { return owner.Add<TGR32_CoreLayer>(); });
}

}  // namespace larime
