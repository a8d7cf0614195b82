#pragma once
// The values the program settings dialog edits: how the manipulators behave, the undo depth and
// the resampler used for saving and export. Read from the project and its manipulators, and put
// back into them in one step; kept apart from the dialog so that it is tested without a window.
#include "engine/manip/ManipTypes.h"

namespace larime {
class TGR32_CoreProject;
class TGR32_ProjectManipulators;
}  // namespace larime

namespace larime::panels {

// The resamplers offered for saving and export, in the dialog's order.
enum class ReleaseResampler { Nearest, Linear, Draft, Cubic };
inline constexpr int kReleaseResamplerCount = 4;

struct ProgramSettings {
  bool refreshDrag = true;      // layer content shown while dragging and rotating
  bool guideDraw = false;
  bool fliped = false;          // resizing past the opposite side mirrors the layer
  bool subMoveHandle = true;    // the handle that moves a photo inside its frame
  int angleNoise = 1;           // 1..5 degrees
  int angleStep = 15;           // 15..90 degrees
  int historyDepth = 10;        // 3..100 steps
  ReleaseResampler resampler = ReleaseResampler::Cubic;
  bool resamplerKnown = true;   // false: the project uses one the dialog does not offer (left as it is)
  int minWidth = 5, minHeight = 5;  // 5..100 pixels
  TGR32_TransformLayerDragMode primaryDragMode = tldmFreeProportion;
  TGR32_TransformLayerDragMode secondaryDragMode = tldmCenterProportion;
  // Kept in the dialog but not shown: the main window's snapping menu is where users set these,
  // and the design size follows the screen. They still round-trip, so OK never resets them.
  int designQuality = 60;       // 10..100 percent of the screen a page's design size may take
  int magnetMode = 0;           // 0 no snapping, 1 to all elements, 2 to the user's content
  int magnetDistance = 5;       // 5..10 screen pixels
  bool magnetBySize = false;

  // Ranges of the dialog's controls.
  static constexpr int kAngleNoiseMin = 1, kAngleNoiseMax = 5;
  static constexpr int kAngleStepMin = 15, kAngleStepMax = 90;
  static constexpr int kHistoryDepthMin = 3, kHistoryDepthMax = 100;
  static constexpr int kMinSizeMin = 5, kMinSizeMax = 100;
  static constexpr int kDesignQualityMin = 10, kDesignQualityMax = 100;
  static constexpr int kMagnetModeMax = 2;
  static constexpr int kMagnetDistanceMin = 5, kMagnetDistanceMax = 10;

  // Values clamped into those ranges.
  ProgramSettings clamped() const;
};

ProgramSettings readProgramSettings(const TGR32_CoreProject& Project, const TGR32_ProjectManipulators& Manipulators);

// Puts the settings into the project and its manipulators with history recording off (settings
// are not an edit of the document); the primary drag mode also becomes the current one.
void applyProgramSettings(const ProgramSettings& Settings, TGR32_CoreProject& Project,
                          TGR32_ProjectManipulators& Manipulators);

}  // namespace larime::panels
