#pragma once
// Which panel controls are available, as pure functions of a plain state read from the document,
// so the rules are tested as tables and every panel shows them the same way.
#include "engine/Page.h"

namespace larime::panels {

struct PhotoPanelState {
  bool FigureCutFeather = false;     // the shape is the figure cut with its selection feather on
  bool PlainRectangleShape = true;   // the only shape whose four contour sides can differ
  bool ContourOn = false;
  bool ContourExtended = false;
  bool ShadowOn = false;
  bool HasFramePicture = false;
  bool FrameOn = false;
  bool FrameSized = false;           // the frame kind that has a width
  bool HasMaskPicture = false;
  bool AutoContrastOn = false;
};

struct PhotoPanelEnables {
  bool ContourCheck = false;
  bool ContourDetails = false;       // colour, width, the extended check
  bool ExtendedVisible = false;
  bool ExtendedSides = false;        // the four side trackbars (else the one width)
  bool ShadowDetails = false;        // colour, length, smoothness, angle
  bool FrameCheck = false;
  bool FrameNoteVisible = false;     // "(рамка не выбрана)"
  bool FrameSize = false;
  bool MaskCheck = false;
  bool MaskNoteVisible = false;      // "(маска не выбрана)"
  bool ContrastTrackbar = false;
};

PhotoPanelEnables PhotoPanelRules(const PhotoPanelState& State);

struct PagePropertyState {
  bool BorderOn = false;
  bool FrameOn = false;
  bool FrameSized = false;
};

struct PagePropertyEnables {
  bool BorderDetails = false;        // colour and width
  bool FrameDetails = false;         // the galleries
  bool FrameSize = false;
};

PagePropertyEnables PagePropertyRules(const PagePropertyState& State);

struct BackgroundEnables {
  bool ColorButton = false;
  bool GradientButton = false;
  bool CatalogButtons = false;       // catalogue and scale
  bool FileButtons = false;          // picture from file and its placement
  bool FilterSettings = false;       // lightness, blur, grey scale
};

BackgroundEnables BackgroundRules(TGR32_PageFillType FillType);

}  // namespace larime::panels
