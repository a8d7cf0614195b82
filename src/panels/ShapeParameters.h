#pragma once
// The parameter controls of a shape builder, as a table: each row names the builder class it
// belongs to, its caption, its control map and how it reads and writes the builder. The panels
// build their parameter page from the rows that match the current builder, so a new builder class
// needs rows here and nothing in the panels.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "panels/ControlMaps.h"

namespace larime {
class SonTag;
class TGR32_Shape;
class TGR32_ShapeBuilder;
}  // namespace larime

namespace larime::panels {

struct ShapeParameter {
  QString BuilderClass;
  QString Key;       // stable control name
  QString Caption;
  ControlMap Map;
  // Whether the row applies to this builder (a rounded rectangle has a radius, a plain one not).
  std::function<bool(const TGR32_ShapeBuilder&)> AppliesTo;
  std::function<double(const TGR32_ShapeBuilder&)> Read;
  std::function<void(TGR32_ShapeBuilder&, double)> Write;
};

const std::vector<ShapeParameter>& ShapeParameterTable();
std::vector<const ShapeParameter*> ShapeParametersFor(const TGR32_ShapeBuilder* Builder);

// A stored shape file (the tag tree of one shape, as the layer-shape catalogue keeps them next to
// their thumbnails). False when the file is missing, not a tag file or names no builder we have.
bool LoadShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error = nullptr);
// A shape filled with a texture is saved with a copy of its picture beside it ("x.son" and
// "x.texture"), which the stored shape then names.
bool SaveShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error = nullptr);
QString ShapeTextureFile(const QString& Path);

}  // namespace larime::panels
