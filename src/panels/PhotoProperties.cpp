/*
 * Reads a picture layer's state into PhotoValues for the dialog and writes each control back
 * through the layer's own setters. Control positions pass through the maps in ControlMaps both
 * ways, by Clamp, ToPosition or ToValue. Brightness, saturation and contrast live in a BCS
 * correction filter that Bcs looks up, treating a deleted one as absent, and creates on the first
 * write. Automatic contrast is a separate filter in the same chain, found by class name. Shape
 * edits are wrapped in a project update scope and followed by Rebuild and a rebuild event.
 */
#include "panels/PhotoProperties.h"

#include <cmath>

#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/FrameBitmap.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/Shape.h"
#include "engine/SoftShadow.h"
#include "engine/layers/PictureLayer.h"
#include "panels/ControlMaps.h"
#include "panels/ShapeParameters.h"

namespace larime::panels {

PhotoPropertyEditor::PhotoPropertyEditor(TGR32_PictureLayer& Layer) : FLayer(Layer) {}

// A flipped layer keeps its rectangle with swapped edges: Left 100 and Right 40 reads as mirrored.
bool PhotoPropertyEditor::Mirrored() const {
  const TFloatRect& r = FLayer.Location();
  return r.Right < r.Left || r.Bottom < r.Top;
}

LocationFrame PhotoPropertyEditor::Location(TGR32_PageFormatUnits Units) const {
  return LocationFrameOf(FLayer, Units);
}

// With Create false the result may be null; with Create true a missing or deleted filter is
// replaced by a new one added to the layer's chain.
TGR32_BCSCorrectFilter* PhotoPropertyEditor::Bcs(bool Create) const {
  TGR32_BCSCorrectFilter* bcs = FLayer.GetBCSFilter();
  if (bcs && bcs->Deleted()) bcs = nullptr;
  // Reached when no filter exists or the found one is marked deleted.
  if (!bcs && Create) {
    // The layer's own correction starts neutral; only the control that asked for it moves.
    bcs = FLayer.Filters().Create<TGR32_BCSCorrectFilter>();
    bcs->InitValues(0, 0, 0);
  }
  return bcs;
}

PhotoValues PhotoPropertyEditor::Read() const {
  PhotoValues v;
  v.Alpha = FLayer.MasterAlpha();
  v.Angle = FLayer.Angle();
  v.Location = FLayer.Location();
  v.AutoCrop = FLayer.AutoCrop();
  // Without a live filter the three fields keep their PhotoValues defaults of 0, and no filter is
  // created just by reading.
  if (const TGR32_BCSCorrectFilter* bcs = Bcs(false)) {
    v.Brightness = maps::Brightness.Clamp(bcs->Brightness());
    v.Saturation = maps::Saturation.Clamp(bcs->Saturation());
    v.Contrast = maps::Contrast.Clamp(bcs->Contrast());
  }
  v.AutoContrast = FLayer.Filters().HasEnabledAutoContrast();
  // Asks the registry of filter classes, not the layer, so this can be true while the layer has no
  // such filter.
  v.AutoContrastAvailable = bool(FilterClasses().Find(kAutoContrastClass));
  TGR32_FrameBitmap& frame = FLayer.Frame();
  v.FrameOn = frame.Enable();
  v.FrameSize = maps::FrameSize.ToPosition(frame.Size());
  v.MaskOn = FLayer.MaskEnable();
  v.ContourOn = FLayer.GetContureEnable();
  v.ContourColor = FLayer.ContureColor();
  v.ContourSides = FLayer.ContureSize();
  // One width stands for four sides: sides 2, 2, 4, 4 show as 3, and because they differ
  // ContourExtended is set.
  v.ContourWidth = maps::ContourWidth.Clamp(MeanOfSides(v.ContourSides));
  v.ContourExtended = SidesDiffer(v.ContourSides);
  const TGR32_SoftShadow& shadow = FLayer.Shadow();
  v.ShadowOn = shadow.Enable();
  v.ShadowColor = shadow.Color();
  v.ShadowLength = maps::ShadowLength.ToPosition(shadow.Length());
  v.ShadowSmooth = maps::ShadowSmooth.ToPosition(shadow.Smooth());
  v.ShadowAngle = maps::ShadowAngle.ToPosition(shadow.Angle());
  const TGR32_ShapeBuilder* builder = FLayer.Shape().Builder();
  v.BuilderClass = builder ? builder->ClassName() : QString();

  PhotoPanelState& s = v.Enables;
  s.FigureCutFeather = FLayer.FigureCutMaskSelectionFeather() != 0;
  // A layer without a builder counts as a plain rectangle.
  s.PlainRectangleShape = !builder || builder->IsPlainRectangle();
  s.ContourOn = v.ContourOn;
  // Per-side contour editing is offered only for plain rectangle shapes, even when the sides
  // differ.
  s.ContourExtended = v.ContourExtended && s.PlainRectangleShape;
  s.ShadowOn = v.ShadowOn;
  // An empty picture name means there is no frame picture, so the frame toggle has nothing to
  // show; the mask check below works the same way.
  s.HasFramePicture = !frame.Frame().Name().isEmpty();
  s.FrameOn = v.FrameOn;
  // The size control applies only to the fbtExt frame type.
  s.FrameSized = frame.Types() == fbtExt;
  s.HasMaskPicture = !FLayer.Mask().Name().isEmpty();
  s.AutoContrastOn = v.AutoContrast;
  return v;
}

void PhotoPropertyEditor::SetAlpha(int Position) { FLayer.SetMasterAlpha(quint8(maps::MasterAlpha.Clamp(Position))); }

void PhotoPropertyEditor::SetAngle(double Degrees) {
  // NaN or infinity is ignored; otherwise the angle is pinned to 0..360, so 400 becomes 360 and
  // -10 becomes 0.
  if (!std::isfinite(Degrees)) return;
  FLayer.SetAngle(float(std::clamp(Degrees, 0.0, 360.0)));
}

void PhotoPropertyEditor::SetLocation(const TFloatRect& Rect) { FLayer.SetLocation(Rect); }
void PhotoPropertyEditor::SetAutoCrop(bool Value) { FLayer.SetAutoCrop(Value); }
// Brightness and saturation writes create the correction filter when it is missing.
void PhotoPropertyEditor::SetBrightness(int Position) { Bcs(true)->SetBrightness(maps::Brightness.Clamp(Position)); }
void PhotoPropertyEditor::SetSaturation(int Position) { Bcs(true)->SetSaturation(maps::Saturation.Clamp(Position)); }

void PhotoPropertyEditor::SetContrast(int Position) {
  // While the automatic contrast is on the trackbar is disabled: a stray call changes nothing.
  if (FLayer.Filters().HasEnabledAutoContrast()) return;
  Bcs(true)->SetContrast(maps::Contrast.Clamp(Position));
}

// The on path never touches the BCS filter; when the class cannot be created the call changes
// nothing. The off path writes ContrastPosition so the trackbar's value takes effect again.
void PhotoPropertyEditor::SetAutoContrast(bool Value, int ContrastPosition) {
  TGR32_FilterCollection& chain = FLayer.Filters();
  TGR32_CoreFilter* automatic = chain.GetFilterByClass(kAutoContrastClass);
  if (automatic && automatic->Deleted()) automatic = nullptr;
  if (Value) {
    if (!automatic) automatic = chain.CreateByClassName(kAutoContrastClass);
    if (automatic) automatic->SetEnable(true);
    return;
  }
  if (automatic) automatic->SetEnable(false);
  Bcs(true)->SetContrast(maps::Contrast.Clamp(ContrastPosition));
}

void PhotoPropertyEditor::SetFrameEnable(bool Value) {
  // Turning on is refused without a frame picture; turning off always passes.
  if (Value && FLayer.Frame().Frame().Name().isEmpty()) return;  // nothing to show
  FLayer.Frame().SetEnable(Value);
}

void PhotoPropertyEditor::SetFrameSize(int Position) { FLayer.Frame().SetSize(float(maps::FrameSize.Clamp(Position))); }

void PhotoPropertyEditor::SetMaskEnable(bool Value) {
  if (Value && FLayer.Mask().Name().isEmpty()) return;
  FLayer.SetMaskEnable(Value);
}

void PhotoPropertyEditor::SetContourEnable(bool Value) {
  // Refused while the figure-cut mask has feathering, matching the FigureCutFeather enable rule
  // that Read reports.
  if (Value && FLayer.FigureCutMaskSelectionFeather() != 0) return;
  FLayer.SetContureEnable(Value);
}

void PhotoPropertyEditor::SetContourColor(TColor32 Value) { FLayer.SetContureColor(Value); }

void PhotoPropertyEditor::SetContourWidth(int Position) {
  const int w = maps::ContourWidth.Clamp(Position);
  // The one clamped width goes to all four sides, so any earlier per-side values are lost.
  FLayer.SetContureSize({w, w, w, w});
}

void PhotoPropertyEditor::SetContourSides(const TIntRect& P) {
  const ControlMap& m = maps::ContourWidth;
  // Each side is clamped on its own with the same map as the single width.
  FLayer.SetContureSize({m.Clamp(P.Left), m.Clamp(P.Top), m.Clamp(P.Right), m.Clamp(P.Bottom)});
}

void PhotoPropertyEditor::SetShadowEnable(bool Value) { FLayer.Shadow().SetEnable(Value); }
void PhotoPropertyEditor::SetShadowColor(TColor32 Value) { FLayer.Shadow().SetColor(Value); }
void PhotoPropertyEditor::SetShadowLength(int Position) {
  // The shadow writers convert positions by ToValue, unlike the writers above that only clamp.
  FLayer.Shadow().SetLength(float(maps::ShadowLength.ToValue(Position)));
}
void PhotoPropertyEditor::SetShadowSmooth(int Position) {
  FLayer.Shadow().SetSmooth(float(maps::ShadowSmooth.ToValue(Position)));
}
void PhotoPropertyEditor::SetShadowAngle(int Position) {
  FLayer.Shadow().SetAngle(float(maps::ShadowAngle.ToValue(Position)));
}

void PhotoPropertyEditor::AssignShape(TGR32_Shape& Shape) {
  // One update bracket: the view re-renders when it closes (the dialog's change stays open).
  TProjectUpdateScope update(FLayer.Project());
  FLayer.Shape().Assign(Shape);
  FLayer.Rebuild();
  FLayer.RebuildEvent(QStringLiteral("LayerPicture.Shape"));
}

// Only the first parameter row whose Key matches is written; an unknown key changes nothing and
// opens no update scope.
void PhotoPropertyEditor::SetShapeParameter(const QString& Key, int Position) {
  TGR32_ShapeBuilder* builder = FLayer.Shape().Builder();
  for (const ShapeParameter* p : ShapeParametersFor(builder)) {
    if (p->Key != Key) continue;
    // The scope is opened only once a matching row is found, so the rebuild happens inside it.
    TProjectUpdateScope update(FLayer.Project());
    p->Write(*builder, p->Map.ToValue(Position));
    FLayer.Rebuild();
    FLayer.RebuildEvent(QStringLiteral("LayerPicture.Shape"));
    return;
  }
}

}  // namespace larime::panels
