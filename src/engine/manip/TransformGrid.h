#pragma once
// The snapping grid over the active page. It is created disabled and hidden and no command enables
// it, so as shipped it hands every rectangle back unchanged; it takes no mouse events.
#include "engine/manip/Manipulator.h"

namespace larime {

class TGR32_TransformGrid : public TGR32_Manipulator {
 public:
  explicit TGR32_TransformGrid(TGR32_ProjectManipulators& Owner);
  QString ClassName() const override { return QStringLiteral("TGR32_TransformGrid"); }

  // Pulls the edges of a rectangle that the single-layer manipulator moves (Moving) or resizes
  // onto the grid lines. The angle is not used.
  TFloatRect Align(const TFloatRect& Rect, bool Moving, float Angle) const;
  void Paint(QPainter& Painter) override;

  bool Enable() const { return FEnable; }
  void SetEnable(bool Value);
  int Step() const { return FStep; }
  void SetStep(int Value);
  float Size() const { return FSize; }
  void SetSize(float Value);
  float Magnet() const { return FMagnet; }
  void SetMagnet(float Value);
  TColor32 PrimaryColor() const { return FPrimaryColor; }
  TColor32 SecondaryColor() const { return FSecondaryColor; }

 private:
  bool FEnable = false;
  int FStep = 2;
  float FSize = 10;
  float FMagnet = 0.1f;
  TColor32 FPrimaryColor = 0xFFFF0000u;
  TColor32 FSecondaryColor = 0xFF000000u;
};

}  // namespace larime
