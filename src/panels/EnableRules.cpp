/*
 * Derives each enable flag from the plain state alone; detail flags build on their check's flag,
 * so a control that is off takes its details with it.
 */
#include "panels/EnableRules.h"

namespace larime::panels {

PhotoPanelEnables PhotoPanelRules(const PhotoPanelState& State) {
  PhotoPanelEnables e;
  // A feathered figure cut paints its own soft edge; a contour around it would be cut away.
  e.ContourCheck = !State.FigureCutFeather;
  // ContourDetails and ExtendedSides both build on ContourCheck, so a feathered figure cut turns
  // off all three whatever ContourOn says.
  e.ContourDetails = e.ContourCheck && State.ContourOn;
  e.ExtendedVisible = State.PlainRectangleShape;
  e.ExtendedSides = e.ContourDetails && e.ExtendedVisible && State.ContourExtended;
  e.ShadowDetails = State.ShadowOn;
  e.FrameCheck = State.HasFramePicture;
  e.FrameNoteVisible = !State.HasFramePicture;
  e.FrameSize = State.HasFramePicture && State.FrameOn && State.FrameSized;
  e.MaskCheck = State.HasMaskPicture;
  e.MaskNoteVisible = !State.HasMaskPicture;
  e.ContrastTrackbar = !State.AutoContrastOn;
  return e;
}

PagePropertyEnables PagePropertyRules(const PagePropertyState& State) {
  PagePropertyEnables e;
  e.BorderDetails = State.BorderOn;
  e.FrameDetails = State.FrameOn;
  e.FrameSize = State.FrameOn && State.FrameSized;
  return e;
}

BackgroundEnables BackgroundRules(TGR32_PageFillType FillType) {
  BackgroundEnables e;
  e.ColorButton = FillType == pftSolid;
  e.GradientButton = FillType == pftGradient;
  e.CatalogButtons = FillType == pftTexture || FillType == pftPicture;
  e.FileButtons = FillType == pftPictureFromFile;
  // Every fill type but the solid colour takes the lightness, blur and grey scale settings.
  e.FilterSettings = FillType != pftSolid;
  return e;
}

}  // namespace larime::panels
