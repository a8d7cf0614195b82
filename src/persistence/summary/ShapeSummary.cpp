/*
 * Describes a layer's shapes in JSON. shapeJson saves the shape's builder into a temporary SonTag
 * and copies those tags as parameters, then adds the fill when asked and the contour.
 * AddShapeSummary uses it for every layer's clipping shape as "figure" and, for a shape layer, for
 * its content shape as "shape" with the fill included.
 */
#include "persistence/summary/ShapeSummary.h"

#include "base/SonTree.h"
#include "engine/Layer.h"
#include "engine/Shape.h"
#include "engine/layers/ShapeLayer.h"

namespace larime::persistence {

namespace {

const char* const kFills[] = {"solid", "gradient", "texture"};
const char* const kContours[] = {"solid", "double", "dashed"};

// Example: 0xFF00FF00 becomes "$FF00FF00", always eight digits.
QString colorText(TColor32 c) { return QStringLiteral("$%1").arg(c, 8, 16, QLatin1Char('0')).toUpper(); }

QJsonObject shapeJson(TGR32_Shape& Shape, bool Fill) {
  QJsonObject json;
  TGR32_ShapeBuilder* builder = Shape.Builder();
  json.insert("builder", builder ? QJsonValue(builder->ClassName()) : QJsonValue(QJsonValue::Null));
  if (builder) {
    // The parameters as the builder stores them: every builder class is described the same way.
    SonTag stored(builder->ClassName());
    builder->SaveSonTags(stored);
    QJsonObject parameters;
    int points = 0;
    // The point list collapses to a count. For example, PointX, PointY, PointX, PointY, Radius
    // gives points 2, with Radius kept and the PointY tags dropped.
    for (int i = 0; i < stored.childCount(); ++i) {
      const SonTag& tag = stored.child(i);
      if (tag.name() == QLatin1String("PointX")) ++points;
      else if (tag.name() != QLatin1String("PointY")) parameters.insert(tag.name(), tag.value());
    }
    if (points > 0) parameters.insert("points", points);
    json.insert("parameters", parameters);
  }
  if (Fill) {
    // Modes above 2 are clamped and reported as "texture"; the contour type below is clamped the
    // same way.
    json.insert("fill", kFills[std::min<int>(Shape.FillMode(), 2)]);
    if (Shape.FillMode() == sfmSolid) json.insert("fillColor", colorText(Shape.FillSolid()));
    if (Shape.FillMode() == sfmTexture) json.insert("texture", Shape.FillTexture().Name());
  }
  // false when the contour is off, otherwise an object with type, length and colour.
  json.insert("contour", Shape.ContureEnable() ? QJsonValue(QJsonObject{
                                                     {"type", kContours[std::min<int>(Shape.ContureType(), 2)]},
                                                     {"length", double(Shape.ContureLength())},
                                                     {"color", colorText(Shape.ContureColor())}})
                                               : QJsonValue(false));
  return json;
}

}  // namespace

void AddShapeSummary(QJsonObject& Json, TGR32_CoreLayer& Layer) {
  QJsonObject figure = shapeJson(Layer.Shape(), false);
  // "polygons" appears only when the figure has any.
  if (!Layer.Shape().Polygons().isEmpty()) figure.insert("polygons", int(Layer.Shape().Polygons().size()));
  Json.insert("figure", figure);
  if (auto* shapeLayer = dynamic_cast<TGR32_ShapeLayer*>(&Layer)) Json.insert("shape", shapeJson(shapeLayer->ContentShape(), true));
}

}  // namespace larime::persistence
