/*
 * Writes and reads the manipulators' environment groups as trees of named text tags, and keeps
 * every loaded value of the single-layer group inside TTransformLayerLimits. Saving appends one
 * child tag per value under the group tag; loading matches child names one by one, so missing tags
 * leave the caller's values untouched. The clamp helpers are shared by the loaders and by
 * ClampedTransformLayerSettings, so values from the file and values from the dialog end up in the
 * same ranges. SaveManipulatorEnvironment and LoadManipulatorEnvironmentTag route whole groups by
 * the tag names in envtag.
 */
#include "engine/manip/TransformSettings.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace larime {

namespace {

using Limits = TTransformLayerLimits;

// Booleans are written as "1" or "0"; readBool takes any non-zero integer as true.
QString boolText(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }
bool readBool(const SonTag& t) { return textToInteger(t.value()) != 0; }
qint64 readInt(const SonTag& t) { return textToInteger(t.value()); }
float readFloat(const SonTag& t) { return float(textToFloat(t.value())); }

// A value outside [low, high] is pulled to the nearer end; one that is not finite keeps Fallback.
float clampFloat(float v, float low, float high, float fallback) {
  // Checked first because std::clamp leaves NaN unchanged; +inf therefore keeps the fallback
  // instead of becoming high.
  if (!std::isfinite(v)) return fallback;
  return std::clamp(v, low, high);
}

// Zero and negative steps mean no angle step and become 0 rather than being raised to the minimum;
// e.g. -3 gives 0, 7 gives 15 and 120 gives 90.
float clampAngleStep(float v, float fallback) {
  if (!std::isfinite(v)) return fallback;
  if (v <= 0) return 0;
  return std::clamp(v, Limits::kAngleStepMin, Limits::kAngleStepMax);
}

// A mode outside the enumeration is replaced by the fallback, not pulled to the nearest mode.
TGR32_TransformLayerDragMode dragModeFrom(qint64 v, TGR32_TransformLayerDragMode fallback) {
  return (v >= 0 && v < kTransformLayerDragModeCount) ? TGR32_TransformLayerDragMode(v) : fallback;
}

void addValue(SonTag& parent, const char* name, const QString& value) {
  parent.addChild(QString::fromLatin1(name), value);
}

}  // namespace

// Works on a copy; a default-constructed settings value supplies each fallback.
TTransformLayerSettings ClampedTransformLayerSettings(TTransformLayerSettings s) {
  const TTransformLayerSettings d;
  s.AngleStep = clampAngleStep(s.AngleStep, d.AngleStep);
  s.AngleNoise = clampFloat(s.AngleNoise, Limits::kAngleNoiseMin, Limits::kAngleNoiseMax, d.AngleNoise);
  s.MinSize.X = clampFloat(s.MinSize.X, Limits::kMinSizeMin, Limits::kMinSizeMax, d.MinSize.X);
  s.MinSize.Y = clampFloat(s.MinSize.Y, Limits::kMinSizeMin, Limits::kMinSizeMax, d.MinSize.Y);
  s.PrimaryDragMode = dragModeFrom(s.PrimaryDragMode, d.PrimaryDragMode);
  s.SecondaryDragMode = dragModeFrom(s.SecondaryDragMode, d.SecondaryDragMode);
  s.GuideLength = clampFloat(s.GuideLength, 0, Limits::kGuideLengthMax, d.GuideLength);
  s.RotateOffset = clampFloat(s.RotateOffset, 0, Limits::kRotateOffsetMax, d.RotateOffset);
  // Handle bits that no handle uses are dropped.
  s.Handles &= kAllTransformLayerHandles;
  // An out-of-range magnet mode is reset to the default rather than clamped; e.g. 3 becomes 0.
  if (s.MagnetMode < 0 || s.MagnetMode > Limits::kMagnetModeMax) s.MagnetMode = d.MagnetMode;
  return s;
}

void SaveTransformSelectTags(const TTransformSelectSettings& s, SonTag& p) {
  addValue(p, "Enable", boolText(s.Enable));
  addValue(p, "FillColor", color8ToText(s.FillColor));
  addValue(p, "EdgeColor", color8ToText(s.EdgeColor));
}

// The select group is not clamped: any integer is accepted for a colour and converted to TColor32.
void LoadTransformSelectTags(const SonTag& p, TTransformSelectSettings& s) {
  for (int i = 0; i < p.childCount(); ++i) {
    const SonTag& t = p.child(i);
    if (t.name() == QLatin1String("Enable"))
      s.Enable = readBool(t);
    else if (t.name() == QLatin1String("FillColor"))
      s.FillColor = TColor32(readInt(t));
    else if (t.name() == QLatin1String("EdgeColor"))
      s.EdgeColor = TColor32(readInt(t));
  }
}

// Enumerations and handle masks are written as decimal integers, floats through floatToText, and
// MinSize as a nested tag with X and Y children.
void SaveTransformLayerTags(const TTransformLayerSettings& s, SonTag& p) {
  addValue(p, "AngleStep", floatToText(s.AngleStep));
  addValue(p, "AngleNoise", floatToText(s.AngleNoise));
  addValue(p, "Cropped", boolText(s.Cropped));
  addValue(p, "Fliped", boolText(s.Fliped));
  SonTag& minSize = p.addChild(QStringLiteral("MinSize"));
  addValue(minSize, "X", floatToText(s.MinSize.X));
  addValue(minSize, "Y", floatToText(s.MinSize.Y));
  addValue(p, "PrimaryDragMode", QString::number(int(s.PrimaryDragMode)));
  addValue(p, "SecondaryDragMode", QString::number(int(s.SecondaryDragMode)));
  addValue(p, "OutOfPage", boolText(s.OutOfPage));
  addValue(p, "GuideDraw", boolText(s.GuideDraw));
  addValue(p, "GuideLength", floatToText(s.GuideLength));
  addValue(p, "RotateOffset", floatToText(s.RotateOffset));
  addValue(p, "Handles", QString::number(int(s.Handles)));
  addValue(p, "RefreshDrag", boolText(s.RefreshDrag));
  addValue(p, "RefreshRotate", boolText(s.RefreshRotate));
  addValue(p, "MagnetMode", QString::number(s.MagnetMode));
  addValue(p, "MagnetBySizeEnabled", boolText(s.MagnetBySizeEnabled));
}

// Fields whose tag is absent keep the value s already had; d only supplies fallbacks for rejected
// values.
void LoadTransformLayerTags(const SonTag& p, TTransformLayerSettings& s) {
  const TTransformLayerSettings d;
  for (int i = 0; i < p.childCount(); ++i) {
    const SonTag& t = p.child(i);
    const QString& n = t.name();
    if (n == QLatin1String("AngleStep")) {
      s.AngleStep = clampAngleStep(readFloat(t), d.AngleStep);
    } else if (n == QLatin1String("AngleNoise")) {
      s.AngleNoise = clampFloat(readFloat(t), Limits::kAngleNoiseMin, Limits::kAngleNoiseMax, d.AngleNoise);
    } else if (n == QLatin1String("Cropped")) {
      s.Cropped = readBool(t);
    } else if (n == QLatin1String("Fliped")) {
      s.Fliped = readBool(t);
    } else if (n == QLatin1String("MinSize")) {
      // A child that is absent counts as 0 (and is then clamped like any other value).
      const SonTag* x = t.find(QStringLiteral("X"));
      const SonTag* y = t.find(QStringLiteral("Y"));
      // Example: a MinSize tag holding only X 50 gives X 50 and Y 0, and the clamp then raises Y
      // to 1.
      const float mx = x ? readFloat(*x) : 0.0f, my = y ? readFloat(*y) : 0.0f;
      s.MinSize = {clampFloat(mx, Limits::kMinSizeMin, Limits::kMinSizeMax, d.MinSize.X),
                   clampFloat(my, Limits::kMinSizeMin, Limits::kMinSizeMax, d.MinSize.Y)};
    } else if (n == QLatin1String("PrimaryDragMode")) {
      s.PrimaryDragMode = dragModeFrom(readInt(t), d.PrimaryDragMode);
    } else if (n == QLatin1String("SecondaryDragMode")) {
      s.SecondaryDragMode = dragModeFrom(readInt(t), d.SecondaryDragMode);
    } else if (n == QLatin1String("OutOfPage")) {
      s.OutOfPage = readBool(t);
    } else if (n == QLatin1String("GuideDraw")) {
      s.GuideDraw = readBool(t);
    } else if (n == QLatin1String("GuideLength")) {
      s.GuideLength = clampFloat(readFloat(t), 0, Limits::kGuideLengthMax, d.GuideLength);
    } else if (n == QLatin1String("RotateOffset")) {
      s.RotateOffset = clampFloat(readFloat(t), 0, Limits::kRotateOffsetMax, d.RotateOffset);
    } else if (n == QLatin1String("Handles")) {
      // The mask is applied to the 64-bit value before narrowing, so stray high bits cannot reach
      // the handle set.
      s.Handles = TGR32_TransformLayerHandles(readInt(t) & kAllTransformLayerHandles);
    } else if (n == QLatin1String("RefreshDrag")) {
      s.RefreshDrag = readBool(t);
    } else if (n == QLatin1String("RefreshRotate")) {
      s.RefreshRotate = readBool(t);
    } else if (n == QLatin1String("MagnetMode")) {
      // Range-checked as 64 bits before narrowing; 4294967296 narrowed first would wrap to 0 and
      // pass.
      const qint64 v = readInt(t);
      s.MagnetMode = (v >= 0 && v <= Limits::kMagnetModeMax) ? qint32(v) : d.MagnetMode;
    } else if (n == QLatin1String("MagnetBySizeEnabled")) {
      s.MagnetBySizeEnabled = readBool(t);
    }
  }
}

// Only these three values make up the group layer's tags.
void SaveTransformGroupLayerTags(const TTransformGroupLayerSettings& s, SonTag& p) {
  addValue(p, "Cropped", boolText(s.Cropped));
  addValue(p, "Handles", QString::number(int(s.Handles)));
  addValue(p, "RefreshDrag", boolText(s.RefreshDrag));
}

void LoadTransformGroupLayerTags(const SonTag& p, TTransformGroupLayerSettings& s) {
  for (int i = 0; i < p.childCount(); ++i) {
    const SonTag& t = p.child(i);
    if (t.name() == QLatin1String("Cropped"))
      s.Cropped = readBool(t);
    else if (t.name() == QLatin1String("Handles"))
      s.Handles = TGR32_TransformGroupLayerHandles(readInt(t) & kAllTransformGroupLayerHandles);
    else if (t.name() == QLatin1String("RefreshDrag"))
      s.RefreshDrag = readBool(t);
  }
}

void SaveTransformShapeTags(const TTransformShapeSettings& s, SonTag& p) {
  addValue(p, "Handles", QString::number(int(s.Handles)));
}

void LoadTransformShapeTags(const SonTag& p, TTransformShapeSettings& s) {
  for (int i = 0; i < p.childCount(); ++i) {
    const SonTag& t = p.child(i);
    if (t.name() == QLatin1String("Handles"))
      s.Handles = TGR32_TransformShapeHandles(readInt(t) & kAllTransformShapeHandles);
  }
}

// Each group gets its own child tag named after its manipulator class, written in the order
// Select, Layer, GroupLayer, Shape.
void SaveManipulatorEnvironment(const TManipulatorEnvironment& e, SonTag& root) {
  SaveTransformSelectTags(e.Select, root.addChild(envtag::TransformSelect));
  SaveTransformLayerTags(e.Layer, root.addChild(envtag::TransformLayer));
  SaveTransformGroupLayerTags(e.GroupLayer, root.addChild(envtag::TransformGroupLayer));
  SaveTransformShapeTags(e.Shape, root.addChild(envtag::TransformShape));
}

// Names must match exactly; group tags may come in any order, and a repeated group tag loads again
// on top of the first.
bool LoadManipulatorEnvironmentTag(const SonTag& child, TManipulatorEnvironment& e) {
  const QString& n = child.name();
  if (n == envtag::TransformSelect)
    LoadTransformSelectTags(child, e.Select);
  else if (n == envtag::TransformLayer)
    LoadTransformLayerTags(child, e.Layer);
  else if (n == envtag::TransformGroupLayer)
    LoadTransformGroupLayerTags(child, e.GroupLayer);
  else if (n == envtag::TransformShape)
    LoadTransformShapeTags(child, e.Shape);
  else
    return false;
  return true;
}

}  // namespace larime
