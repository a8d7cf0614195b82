#pragma once
// A filter chosen from a gallery for a photo, inside the panel's edit session: the brightness /
// contrast / saturation, automatic contrast, contrast and saturation classes reuse the layer's
// filter of that class, any other class adds a new filter. A filter created here is never freed
// by the panel while the session's note still holds it: Cancel rolls the note back, which frees
// it; only without a history does the panel remove it itself, after the rollback.
#include <QString>

namespace larime {
class TGR32_CoreFilter;
class TGR32_PictureLayer;
}  // namespace larime

namespace larime::panels {

class PanelEditSession;

struct FilterApplication {
  TGR32_CoreFilter* Filter = nullptr;  // nullptr: the class is not registered, nothing changed
  bool Created = false;
};

FilterApplication ApplyGalleryFilter(TGR32_PictureLayer& Layer, const QString& ClassName, PanelEditSession& Session);

}  // namespace larime::panels
