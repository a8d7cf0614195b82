#include "panels/ShapeParameters.h"

#include "base/SonFile.h"
#include "base/SonTree.h"
#include "engine/Shape.h"

namespace larime::panels {

namespace {

const TGR32_RectangleShape* rectangle(const TGR32_ShapeBuilder& b) {
  return dynamic_cast<const TGR32_RectangleShape*>(&b);
}

const QString kShapeRoot = QStringLiteral("Shape");

}  // namespace

const std::vector<ShapeParameter>& ShapeParameterTable() {
  static const std::vector<ShapeParameter> table{
      {QStringLiteral("TGR32_RectangleShape"), QStringLiteral("RoundRadius"), QStringLiteral("Радиус"), maps::RoundRadius,
       [](const TGR32_ShapeBuilder& b) { return rectangle(b) && rectangle(b)->Rounded(); },
       [](const TGR32_ShapeBuilder& b) { return double(rectangle(b)->Radius()); },
       [](TGR32_ShapeBuilder& b, double v) { static_cast<TGR32_RectangleShape&>(b).SetRadius(float(v)); }},
  };
  return table;
}

std::vector<const ShapeParameter*> ShapeParametersFor(const TGR32_ShapeBuilder* Builder) {
  std::vector<const ShapeParameter*> rows;
  if (!Builder) return rows;
  for (const ShapeParameter& p : ShapeParameterTable())
    if (p.BuilderClass == Builder->ClassName() && (!p.AppliesTo || p.AppliesTo(*Builder))) rows.push_back(&p);
  return rows;
}

bool LoadShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error) {
  SonTag root;
  if (!loadSonFile(Path, root, Error)) return false;
  try {
    Shape.LoadSonTags(root);
  } catch (const std::exception& e) {
    if (Error) *Error = QString::fromUtf8(e.what());
    return false;
  }
  if (!Shape.Builder()) {
    if (Error) *Error = QStringLiteral("no known shape in %1").arg(Path);
    return false;
  }
  return true;
}

bool SaveShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error) {
  SonTag root(kShapeRoot);
  Shape.SaveSonTags(root);
  return saveSonFile(Path, root, Error);
}

}  // namespace larime::panels
