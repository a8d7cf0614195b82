#pragma once
// The document side of the crop dialog: its own project shows the photo as the page (at the
// photo's pixel size) with a crop overlay layer over the part the photo layer shows; OK writes the
// overlay back into the photo layer as one undo step of the main project. No widget here.
#include "engine/EngineTypes.h"

namespace larime {
class TGR32_CoreProject;
class TGR32_CropLayer;
class TGR32_PictureLayer;
}  // namespace larime

namespace larime::ui {

// Clears CropProject and makes its one page show Photo's file with the overlay over the photo's
// crop rectangle (moved back by its pan offset); returns the overlay (active layer of the page).
TGR32_CropLayer* PrepareCropProject(TGR32_CoreProject& CropProject, TGR32_PictureLayer& Photo);

// The overlay's rectangle as fractions of the photo.
TFloatRect CropFractions(const TFloatRect& Overlay, TIntSize PageSize);

// OK: in one compound change of the photo's project, manual crop to Overlay (page units of a page
// of PageSize), no pan offset, and unless SaveSize the photo's frame takes the crop's proportions.
// False when the work failed (nothing is recorded then).
bool ApplyCrop(TGR32_PictureLayer& Photo, const TFloatRect& Overlay, TIntSize PageSize, bool SaveSize);

}  // namespace larime::ui
