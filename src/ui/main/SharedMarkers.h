#pragma once
// The main window's one set of handle pictures and dash patterns, loaded from the marker set the
// settings name. The manipulators share it through their look; each layer of the active page
// refers to its four corner pictures and takes a copy of the layer pattern.
#include <QString>
#include <array>
#include <memory>

#include "engine/Bitmap.h"
#include "engine/manip/ManipulatorLook.h"

namespace larime {
class TGR32_CoreLayer;
class TGR32_CorePage;
}  // namespace larime

namespace larime::ui {

class SharedMarkers {
 public:
  // Reads the set (requested: the "Marker" setting's text); broken files come from the default set.
  void Load(const QString& requested);
  const QString& Folder() const { return FFolder; }
  std::shared_ptr<const TGR32_ManipulatorLook> Look() const { return FLook; }
  // The layer's corner handles refer to the shared pictures; its pattern becomes the layer pattern.
  void Attach(TGR32_CoreLayer& Layer);
  void AttachPage(TGR32_CorePage& Page);

 private:
  QString FFolder;
  std::shared_ptr<TGR32_ManipulatorLook> FLook = std::make_shared<TGR32_ManipulatorLook>();
  // TL, TR, BR, BL; the layers hold pointers to these, so they live as long as the window.
  std::array<TGR32_Bitmap, 4> FCornerEnabled;
  std::array<TGR32_Bitmap, 4> FCornerDisabled;
};

}  // namespace larime::ui
