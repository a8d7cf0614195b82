#pragma once
// A vector shape filling the layer, and a curve layer drawing its polyline; both with a soft
// shadow. Without a builder a shape paints nothing.
#include "engine/Curve.h"
#include "engine/layers/ImageLayer.h"

namespace larime {

class TGR32_ShapeLayer : public TGR32_ImageLayer {
 public:
  explicit TGR32_ShapeLayer(TGR32_LayerCollection* Collection);
  QString ClassName() const override { return classname::ShapeLayer; }
  void Assign(const TGR32_CoreLayer& Source) override;
  // The layer's own figure (every layer also has its clipping shape, Shape()).
  TGR32_Shape& ContentShape() { return *FContentShape; }
  // A square of a third of the page's shorter side; an unturned arrow twice as wide as high.
  void LocationDefault(float& X, float& Y) override;
  void GetUsesFile(QList<TUsedFile>& List) override;
  TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize) override;
  bool BuildsContentParts() override;
  TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) override;
  // Stored form (ShapeLayerTags.cpp): this class's tags after its base's, through the hooks.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;

 private:
  // The content at that view size, or only Window of it when Window is set.
  TContentJob ShapeJob(QSize ViewSize, const QRect& Window);
  std::unique_ptr<TGR32_Shape> FContentShape;
};

class TGR32_CurveLayer : public TGR32_ImageLayer {
 public:
  explicit TGR32_CurveLayer(TGR32_LayerCollection* Collection);
  QString ClassName() const override { return classname::CurveLayer; }
  TGR32_Curve& Curve() { return *FCurve; }
  // A band half the page's shorter side wide and a quarter of it high.
  void LocationDefault(float& X, float& Y) override;
  TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize) override;
  bool BuildsContentParts() override;
  TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) override;
  // Stored form (ShapeLayerTags.cpp): an empty "Curve" group; the curve stores no points.
  void SaveSonTagsUnknown(SonTag& Parent) override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  bool ReadsStoredTag(const QString& Name) const override;

 private:
  TContentJob CurveJob(QSize ViewSize, const QRect& Window);
  std::unique_ptr<TGR32_Curve> FCurve;
};

}  // namespace larime
