#pragma once
// The single-layer manipulator of a dialog that edits one area over a picture (the crop dialog, the
// frame editor's photo area): the area is moved and sized freely, never turned, snapped or slid,
// and may not leave the page.
namespace larime {

class TGR32_ProjectManipulators;

void UseForAreaEditing(TGR32_ProjectManipulators& Manipulators);

}  // namespace larime
