#pragma once
// The document side of the photo properties dialog: the values its controls show, read from a
// photo layer, and one writer per control. Every writer goes through the engine's setters, so
// each records history inside the dialog's edit session and the view follows.
#include <QString>

#include "engine/EngineTypes.h"
#include "panels/EnableRules.h"
#include "panels/LocationModel.h"

namespace larime {
class TGR32_PictureLayer;
class TGR32_Shape;
}  // namespace larime

namespace larime::panels {

struct PhotoValues {
  int Alpha = 255;
  float Angle = 0;
  TFloatRect Location;
  bool AutoCrop = true;
  int Brightness = 0, Saturation = 0, Contrast = 0;
  bool AutoContrast = false;
  bool AutoContrastAvailable = false;  // the automatic contrast filter class is registered
  bool FrameOn = false;
  int FrameSize = 0;
  bool MaskOn = false;
  bool ContourOn = false;
  TColor32 ContourColor = 0;
  TIntRect ContourSides;
  int ContourWidth = 0;                // the mean of the four sides
  bool ContourExtended = false;        // the sides differ
  bool ShadowOn = false;
  TColor32 ShadowColor = 0;
  int ShadowLength = 0, ShadowSmooth = 0, ShadowAngle = 0;  // control positions
  QString BuilderClass;
  PhotoPanelState Enables;
};

class PhotoPropertyEditor {
 public:
  explicit PhotoPropertyEditor(TGR32_PictureLayer& Layer);

  PhotoValues Read() const;
  // The frame the position edits work in: the page's units and resolution, design scale, mirror.
  LocationFrame Location(TGR32_PageFormatUnits Units) const;
  bool Mirrored() const;

  void SetAlpha(int Position);
  void SetAngle(double Degrees);
  void SetLocation(const TFloatRect& Rect);
  void SetAutoCrop(bool Value);
  void SetBrightness(int Position);
  void SetSaturation(int Position);
  void SetContrast(int Position);
  // On: the chain's automatic contrast filter (created when missing) is enabled; off: the
  // trackbar's contrast is written and the automatic filter, if any, disabled.
  void SetAutoContrast(bool Value, int ContrastPosition);
  void SetFrameEnable(bool Value);
  void SetFrameSize(int Position);
  void SetMaskEnable(bool Value);
  void SetContourEnable(bool Value);
  void SetContourColor(TColor32 Value);
  void SetContourWidth(int Position);                 // all four sides
  void SetContourSides(const TIntRect& Positions);    // one each
  void SetShadowEnable(bool Value);
  void SetShadowColor(TColor32 Value);
  void SetShadowLength(int Position);
  void SetShadowSmooth(int Position);
  void SetShadowAngle(int Position);
  // The layer takes a copy of Shape (a catalogue entry) and is rebuilt.
  void AssignShape(TGR32_Shape& Shape);
  // A shape parameter row's control for the layer's builder.
  void SetShapeParameter(const QString& Key, int Position);

  TGR32_PictureLayer& Layer() const { return FLayer; }

 private:
  class TGR32_BCSCorrectFilter* Bcs(bool Create) const;

  TGR32_PictureLayer& FLayer;
};

inline const QString kAutoContrastClass = QStringLiteral("TGR32_AutoContrastFilter");

}  // namespace larime::panels
