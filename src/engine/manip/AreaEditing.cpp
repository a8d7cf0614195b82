/*
 * Sets the manipulators' layer up for area editing: copies its current settings, switches off
 * guides, off-page placement and the magnet, drops the rotate, sub-move, close and change-photo
 * handles, and applies the copy back.
 */
#include "engine/manip/AreaEditing.h"

#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"

namespace larime {

void UseForAreaEditing(TGR32_ProjectManipulators& Manipulators) {
  TTransformLayerSettings settings = Manipulators.Layer().Settings();
  settings.GuideDraw = false;
  settings.OutOfPage = false;
  settings.Handles =
      TGR32_TransformLayerHandles(settings.Handles & ~tlhRotate & ~tlhSubMove & ~tlhClose & ~tlhChangePhoto);
  settings.PrimaryDragMode = tldmFree;
  settings.SecondaryDragMode = tldmFreeProportion;
  settings.MagnetMode = 0;
  Manipulators.Layer().ApplySettings(settings);
}

}  // namespace larime
