/*
 * Converts between ProgramSettings and the engine. Reading takes the transform-layer manipulator
 * settings, the history depth, the design quality and the release resampler's name, pinning each
 * number into the dialog's ranges. Applying clamps again, writes the layer and group manipulator
 * settings, history depth, design quality and, when known, resampler and kernel, all with history
 * recording suspended. The resampler enum indexes the kResamplers table, so the two must stay in
 * the same order.
 */
#include "panels/ProgramSettings.h"

#include "engine/History.h"
#include "engine/Project.h"
#include "engine/Resampling.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"

#include <algorithm>
#include <cmath>

namespace larime::panels {

namespace {

// The resampler classes (and kernel) behind the dialog's entries, in its order.
struct ResamplerChoice {
  // Compared by exact string against the project's current resampler name.
  const char* resampler;
  const char* kernel;
};
// Indexed by ReleaseResampler; only the cubic entry pairs with a kernel other than the box kernel.
constexpr ResamplerChoice kResamplers[kReleaseResamplerCount] = {
    {"TNearestResampler", "TBoxKernel"},
    {"TLinearResampler", "TBoxKernel"},
    {"TDraftResampler", "TBoxKernel"},
    {"TKernelResampler", "TCubicKernel"},
};

// Rounds to nearest before clamping: 2.6 gives 3, and 120.4 with a 15..90 range gives 90.
int clampInt(double value, int lowest, int highest) {
  return std::clamp(int(std::lround(value)), lowest, highest);
}

// Pins an out-of-range value to the first or last of the tldmFree..tldmMixed range.
TGR32_TransformLayerDragMode dragMode(int value) {
  return TGR32_TransformLayerDragMode(std::clamp(value, int(tldmFree), int(tldmMixed)));
}

}  // namespace

// Booleans and the resampler are copied unchanged; only the ranged numbers and drag modes are
// pinned.
ProgramSettings ProgramSettings::clamped() const {
  ProgramSettings s = *this;
  s.angleNoise = std::clamp(angleNoise, kAngleNoiseMin, kAngleNoiseMax);
  s.angleStep = std::clamp(angleStep, kAngleStepMin, kAngleStepMax);
  s.historyDepth = std::clamp(historyDepth, kHistoryDepthMin, kHistoryDepthMax);
  s.minWidth = std::clamp(minWidth, kMinSizeMin, kMinSizeMax);
  s.minHeight = std::clamp(minHeight, kMinSizeMin, kMinSizeMax);
  s.primaryDragMode = dragMode(primaryDragMode);
  s.secondaryDragMode = dragMode(secondaryDragMode);
  s.designQuality = std::clamp(designQuality, kDesignQualityMin, kDesignQualityMax);
  s.magnetMode = std::clamp(magnetMode, 0, kMagnetModeMax);
  s.magnetDistance = std::clamp(magnetDistance, kMagnetDistanceMin, kMagnetDistanceMax);
  return s;
}

ProgramSettings readProgramSettings(const TGR32_CoreProject& Project, const TGR32_ProjectManipulators& Manipulators) {
  const TTransformLayerSettings& layer = Manipulators.Layer().Settings();
  ProgramSettings s;
  s.refreshDrag = layer.RefreshDrag;
  s.guideDraw = layer.GuideDraw;
  s.fliped = layer.Fliped;
  // Only the sub-move bit of the handle flags is read.
  s.subMoveHandle = (layer.Handles & tlhSubMove) != 0;
  s.angleNoise = clampInt(layer.AngleNoise, ProgramSettings::kAngleNoiseMin, ProgramSettings::kAngleNoiseMax);
  s.angleStep = clampInt(layer.AngleStep, ProgramSettings::kAngleStepMin, ProgramSettings::kAngleStepMax);
  s.historyDepth = std::clamp(Project.History()->Depth(), ProgramSettings::kHistoryDepthMin,
                              ProgramSettings::kHistoryDepthMax);
  s.minWidth = clampInt(layer.MinSize.X, ProgramSettings::kMinSizeMin, ProgramSettings::kMinSizeMax);
  s.minHeight = clampInt(layer.MinSize.Y, ProgramSettings::kMinSizeMin, ProgramSettings::kMinSizeMax);
  s.primaryDragMode = dragMode(layer.PrimaryDragMode);
  s.secondaryDragMode = dragMode(layer.SecondaryDragMode);
  s.designQuality = std::clamp(Project.DesignQuality(), ProgramSettings::kDesignQualityMin, ProgramSettings::kDesignQualityMax);
  s.magnetMode = std::clamp(int(layer.MagnetMode), 0, ProgramSettings::kMagnetModeMax);
  s.magnetDistance = clampInt(Manipulators.Layer().MagnetDistance(), ProgramSettings::kMagnetDistanceMin,
                              ProgramSettings::kMagnetDistanceMax);
  s.magnetBySize = layer.MagnetBySizeEnabled;
  // If no table entry matches, resamplerKnown stays false and resampler keeps its Cubic default;
  // applying then leaves the project's resampler alone.
  const QString& current = Project.ReleaseResampling().Resampler;
  s.resamplerKnown = false;
  // No early exit is needed since the table's names differ, so at most one entry matches.
  for (int i = 0; i < kReleaseResamplerCount; ++i)
    if (current == QLatin1String(kResamplers[i].resampler)) {
      s.resampler = ReleaseResampler(i);
      s.resamplerKnown = true;
    }
  return s;
}

void applyProgramSettings(const ProgramSettings& Settings, TGR32_CoreProject& Project,
                          TGR32_ProjectManipulators& Manipulators) {
  const ProgramSettings s = Settings.clamped();
  // The suspension lasts to the end of the function, covering every write below.
  TGR32_HistorySuspend suspend(Project.History());
  // Starts from the current settings so fields the dialog does not carry keep their values.
  TTransformLayerSettings layer = Manipulators.Layer().Settings();
  // One checkbox drives both refresh while dragging and refresh while rotating.
  layer.RefreshDrag = layer.RefreshRotate = s.refreshDrag;
  layer.GuideDraw = s.guideDraw;
  layer.Fliped = s.fliped;
  // Sets or clears only the sub-move bit; the other handle bits are kept.
  layer.Handles = s.subMoveHandle ? (layer.Handles | tlhSubMove) : (layer.Handles & ~TGR32_TransformLayerHandles(tlhSubMove));
  layer.AngleNoise = float(s.angleNoise);
  layer.AngleStep = float(s.angleStep);
  layer.MinSize = {float(s.minWidth), float(s.minHeight)};
  layer.PrimaryDragMode = s.primaryDragMode;
  layer.SecondaryDragMode = s.secondaryDragMode;
  layer.MagnetMode = s.magnetMode;
  layer.MagnetBySizeEnabled = s.magnetBySize;
  Manipulators.Layer().ApplySettings(layer);
  // Magnet distance is not part of the settings struct and is set on its own.
  Manipulators.Layer().SetMagnetDistance(float(s.magnetDistance));
  Manipulators.Layer().SwapDragMode(false);  // the mode without a key is the one in force

  TTransformGroupLayerSettings group = Manipulators.Group().Settings();
  // In the group manipulator both cropping and drag refresh follow the same checkbox.
  group.Cropped = group.RefreshDrag = s.refreshDrag;
  Manipulators.Group().ApplySettings(group);

  Project.History()->SetDepth(s.historyDepth);
  Project.SetDesignQuality(s.designQuality);
  if (s.resamplerKnown) {
    // clamped() does not check the resampler, so this index relies on the enum holding one of its
    // four values.
    const ResamplerChoice& choice = kResamplers[int(s.resampler)];
    Project.SetReleaseResampler(QString::fromLatin1(choice.resampler));
    Project.SetReleaseKernel(QString::fromLatin1(choice.kernel));
  }
}

}  // namespace larime::panels
