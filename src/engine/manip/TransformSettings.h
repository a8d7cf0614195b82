#pragma once
// The manipulators' groups of the editor environment ("Config/Env.son"): their values with the
// defaults of a new manipulator, and their tags. Loading clamps every value to the range the
// settings dialog offers (widened to take the defaults), so a hand-edited or damaged file cannot
// make a drag step loop for ever or divide by zero. The environment file itself (root tag, the
// history and project values around these groups) is written by its owner, which hands each group
// tag to these functions.
#include <QString>

#include "base/SonTree.h"
#include "engine/EngineTypes.h"
#include "engine/manip/ManipTypes.h"

namespace larime {

// Ranges applied on loading.
struct TTransformLayerLimits {
  static constexpr float kAngleStepMin = 15, kAngleStepMax = 90;  // 0 stays: no angle step
  static constexpr float kAngleNoiseMin = 1, kAngleNoiseMax = 5;
  static constexpr float kMinSizeMin = 1, kMinSizeMax = 100;
  static constexpr float kGuideLengthMax = 100000;
  static constexpr float kRotateOffsetMax = 1000;
  static constexpr int kMagnetModeMax = 2;
};

// Rubber band (and the inert creator, which has the same three values).
struct TTransformSelectSettings {
  bool Enable = false;
  TColor32 FillColor = 0x7FFFFFFFu;
  TColor32 EdgeColor = 0xC0000000u;
  friend bool operator==(const TTransformSelectSettings&, const TTransformSelectSettings&) = default;
};

struct TTransformLayerSettings {
  float AngleStep = 90;
  float AngleNoise = 2.5f;
  bool Cropped = false;
  bool Fliped = false;
  TFloatPoint MinSize{1, 1};
  TGR32_TransformLayerDragMode PrimaryDragMode = tldmFree;
  TGR32_TransformLayerDragMode SecondaryDragMode = tldmFreeProportion;
  bool OutOfPage = true;
  bool GuideDraw = false;
  float GuideLength = 5000;
  float RotateOffset = 50;
  TGR32_TransformLayerHandles Handles = kAllTransformLayerHandles;
  bool RefreshDrag = true;
  bool RefreshRotate = true;
  qint32 MagnetMode = 0;
  bool MagnetBySizeEnabled = false;
  friend bool operator==(const TTransformLayerSettings&, const TTransformLayerSettings&) = default;
};

struct TTransformGroupLayerSettings {
  bool Cropped = false;
  TGR32_TransformGroupLayerHandles Handles = kAllTransformGroupLayerHandles;
  bool RefreshDrag = true;
  friend bool operator==(const TTransformGroupLayerSettings&, const TTransformGroupLayerSettings&) = default;
};

struct TTransformShapeSettings {
  TGR32_TransformShapeHandles Handles = kAllTransformShapeHandles;
  friend bool operator==(const TTransformShapeSettings&, const TTransformShapeSettings&) = default;
};

// The four groups in the order the environment file holds them.
struct TManipulatorEnvironment {
  TTransformSelectSettings Select;
  TTransformLayerSettings Layer;
  TTransformGroupLayerSettings GroupLayer;
  TTransformShapeSettings Shape;
  friend bool operator==(const TManipulatorEnvironment&, const TManipulatorEnvironment&) = default;
};

namespace envtag {
inline const QString TransformSelect = QStringLiteral("TGR32_TransformSelect");
inline const QString TransformLayer = QStringLiteral("TGR32_TransformLayer");
inline const QString TransformGroupLayer = QStringLiteral("TGR32_TransformGroupLayer");
inline const QString TransformShape = QStringLiteral("TGR32_TransformShape");
}  // namespace envtag

// Each Save appends the group's value tags to Parent (the group tag); each Load walks Parent's
// children in file order, applies the names it knows (the last of two equal tags wins) and
// ignores the rest. A malformed number throws EConvertError; values read before it stay.
void SaveTransformSelectTags(const TTransformSelectSettings& Settings, SonTag& Parent);
void LoadTransformSelectTags(const SonTag& Parent, TTransformSelectSettings& Settings);
void SaveTransformLayerTags(const TTransformLayerSettings& Settings, SonTag& Parent);
void LoadTransformLayerTags(const SonTag& Parent, TTransformLayerSettings& Settings);
void SaveTransformGroupLayerTags(const TTransformGroupLayerSettings& Settings, SonTag& Parent);
void LoadTransformGroupLayerTags(const SonTag& Parent, TTransformGroupLayerSettings& Settings);
void SaveTransformShapeTags(const TTransformShapeSettings& Settings, SonTag& Parent);
void LoadTransformShapeTags(const SonTag& Parent, TTransformShapeSettings& Settings);

// Appends the four group tags, named after their classes, to the environment's root.
void SaveManipulatorEnvironment(const TManipulatorEnvironment& Environment, SonTag& Root);
// Hands a child of the environment's root to its group when it is named after one of the
// manipulators; false for any other child (the history and the project's own values).
bool LoadManipulatorEnvironmentTag(const SonTag& Child, TManipulatorEnvironment& Environment);

// The clamps themselves, also for values that arrive from the settings dialog.
TTransformLayerSettings ClampedTransformLayerSettings(TTransformLayerSettings Settings);

}  // namespace larime
