#pragma once
// The parametric outline builders beyond the rectangle: star, triangle, oval, arrow and the
// rectangle's relatives (rounded preset, chamfered, hexagon, the object cut-out's figure). Each
// records its parameters under its shape's history name and rebuilds the shape on change.
#include "engine/Shape.h"

namespace larime {

enum TGR32_TriangleShapeType : quint8 { tstIsosceles, tstRectangular };

class TGR32_StarShape : public TGR32_ShapeBuilder {
 public:
  // The range the panels offer; a stored count outside it is brought into it on load.
  static constexpr int kMinBeams = 5, kMaxBeams = 55;
  using TGR32_ShapeBuilder::TGR32_ShapeBuilder;
  QString ClassName() const override { return QStringLiteral("TGR32_StarShape"); }
  int BeamCount() const { return FBeamCount; }
  void SetBeamCount(int Value);
  float CenterSize() const { return FCenterSize; }
  void SetCenterSize(float Value);
  void Assign(const TGR32_ShapeBuilder& Source) override;
  TShapeOutline Outline() const override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 private:
  static const TRecordedProperty<TGR32_StarShape, qint32> kBeamCount;
  static const TRecordedProperty<TGR32_StarShape, float> kCenterSize;
  qint32 FBeamCount = 5;
  float FCenterSize = 40;
};

class TGR32_TriangleShape : public TGR32_ShapeBuilder {
 public:
  using TGR32_ShapeBuilder::TGR32_ShapeBuilder;
  QString ClassName() const override { return QStringLiteral("TGR32_TriangleShape"); }
  TGR32_TriangleShapeType Types() const { return FTypes; }
  void SetTypes(TGR32_TriangleShapeType Value);
  void Assign(const TGR32_ShapeBuilder& Source) override;
  TShapeOutline Outline() const override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 private:
  static const TRecordedProperty<TGR32_TriangleShape, TGR32_TriangleShapeType> kTypes;
  TGR32_TriangleShapeType FTypes = tstIsosceles;
};

class TGR32_OvalShape : public TGR32_ShapeBuilder {
 public:
  using TGR32_ShapeBuilder::TGR32_ShapeBuilder;
  QString ClassName() const override { return QStringLiteral("TGR32_OvalShape"); }
  TShapeOutline Outline() const override;
  void SaveSonTagsUnknown(SonTag&) override {}
  void LoadSonTagsUnknown(const SonTag&) override {}
};

class TGR32_ArrowShape : public TGR32_ShapeBuilder {
 public:
  using TGR32_ShapeBuilder::TGR32_ShapeBuilder;
  QString ClassName() const override { return QStringLiteral("TGR32_ArrowShape"); }
  float Width() const { return FWidth; }
  void SetWidth(float Value);
  float Height() const { return FHeight; }
  void SetHeight(float Value);
  void Assign(const TGR32_ShapeBuilder& Source) override;
  TShapeOutline Outline() const override;
  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 private:
  static const TRecordedProperty<TGR32_ArrowShape, float> kWidth, kHeight;
  float FWidth = 30;
  float FHeight = 20;
};

// The rounded look comes from Rounded being on in its presets; the class adds nothing.
class TGR32_RoundRectangleShape : public TGR32_RectangleShape {
 public:
  using TGR32_RectangleShape::TGR32_RectangleShape;
  QString ClassName() const override { return QStringLiteral("TGR32_RoundRectangleShape"); }
};

// A photo figure made by the object cut-out tool: its polygons live in the multi-shape; its
// contour lies inside the outline with mitred corners.
class TGR32_FigureCutShape : public TGR32_RectangleShape {
 public:
  using TGR32_RectangleShape::TGR32_RectangleShape;
  QString ClassName() const override { return QStringLiteral("TGR32_FigureCutShape"); }
};

// Radius is the chamfer, in percent of each half side.
class TGR32_RectangleSkosShape : public TGR32_RectangleShape {
 public:
  using TGR32_RectangleShape::TGR32_RectangleShape;
  QString ClassName() const override { return QStringLiteral("TGR32_RectangleSkosShape"); }
  TShapeOutline Outline() const override;
  bool IsPlainRectangle() const override { return false; }
};

class TGR32_HexagonShape : public TGR32_RectangleShape {
 public:
  using TGR32_RectangleShape::TGR32_RectangleShape;
  QString ClassName() const override { return QStringLiteral("TGR32_HexagonShape"); }
  TShapeOutline Outline() const override;
  bool IsPlainRectangle() const override { return false; }
};

}  // namespace larime
