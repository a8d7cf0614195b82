/*
 * Holds the table of per-builder parameter rows, picks out the rows that fit a builder, and reads
 * and writes single shapes as tag files. The Read and Write lambdas of each row cast the builder
 * to the class the row names without checking. A row may therefore only be applied to a builder of
 * that class, which ShapeParametersFor ensures by comparing ClassName. SaveShapeFile copies a
 * texture picture next to the shape file through a temporary .part file, then stores a copy of the
 * shape that names that picture. ShapeTextureFile derives the picture's name.
 */
#include "panels/ShapeParameters.h"

#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/WindowTexts.h"
#include "base/ManagerFolder.h"
#include "engine/ShapeBuilders.h"

#include <QFile>
#include <QFileInfo>

namespace larime::panels {

namespace {

// dynamic_cast yields null for builders not derived from the rectangle class, and AppliesTo relies
// on that to reject them.
const TGR32_RectangleShape* rectangle(const TGR32_ShapeBuilder& b) {
  return dynamic_cast<const TGR32_RectangleShape*>(&b);
}

// These are unchecked downcasts: the caller must already know the builder's class, as the table
// rows do through BuilderClass.
template <class B>
B& as(TGR32_ShapeBuilder& b) {
  return static_cast<B&>(b);
}
template <class B>
const B& as(const TGR32_ShapeBuilder& b) {
  return static_cast<const B&>(b);
}

// The rounded radius of a rectangle (plain or the rounded preset class), shown while it is rounded.
ShapeParameter roundRadius(const QString& BuilderClass) {
  // ShapeParametersFor lists this row only after AppliesTo found rectangle() non-null and rounded,
  // so Read can dereference it without a check.
  return {BuilderClass, QStringLiteral("RoundRadius"), windowText(UiText::ShapeRadius), maps::RoundRadius,
          [](const TGR32_ShapeBuilder& b) { return rectangle(b) && rectangle(b)->Rounded(); },
          [](const TGR32_ShapeBuilder& b) { return double(rectangle(b)->Radius()); },
          [](TGR32_ShapeBuilder& b, double v) { as<TGR32_RectangleShape>(b).SetRadius(float(v)); }};
}

}  // namespace

const std::vector<ShapeParameter>& ShapeParameterTable() {
  // One control map is shared by the arrow's width and height rows.
  static const ControlMap arrowPart{1, 51, 1, 0};
  // The table is built once, on the first call. Rows keep this order, so a star gets beams before
  // centre size. The bevel row has no AppliesTo, so it always shows for its class; it reads and
  // writes the rectangle radius as the bevel length.
  static const std::vector<ShapeParameter> table{
      roundRadius(QStringLiteral("TGR32_RectangleShape")),
      roundRadius(QStringLiteral("TGR32_RoundRectangleShape")),
      {QStringLiteral("TGR32_RectangleSkosShape"), QStringLiteral("BevelLength"), windowText(UiText::ShapeBevel), maps::BevelLength,
       {},
       [](const TGR32_ShapeBuilder& b) { return double(rectangle(b)->Radius()); },
       [](TGR32_ShapeBuilder& b, double v) { as<TGR32_RectangleShape>(b).SetRadius(float(v)); }},
      {QStringLiteral("TGR32_StarShape"), QStringLiteral("StarBeams"), windowText(UiText::ShapeStarBeams), maps::StarBeams, {},
       [](const TGR32_ShapeBuilder& b) { return double(as<TGR32_StarShape>(b).BeamCount()); },
       [](TGR32_ShapeBuilder& b, double v) { as<TGR32_StarShape>(b).SetBeamCount(int(v)); }},
      {QStringLiteral("TGR32_StarShape"), QStringLiteral("StarCenterSize"), windowText(UiText::ShapeStarLength),
       maps::StarCenterSize, {},
       [](const TGR32_ShapeBuilder& b) { return double(as<TGR32_StarShape>(b).CenterSize()); },
       [](TGR32_ShapeBuilder& b, double v) { as<TGR32_StarShape>(b).SetCenterSize(float(v)); }},
      {QStringLiteral("TGR32_ArrowShape"), QStringLiteral("ArrowWidth"), windowText(UiText::ShapeArrowWidth), arrowPart, {},
       [](const TGR32_ShapeBuilder& b) { return double(as<TGR32_ArrowShape>(b).Width()); },
       [](TGR32_ShapeBuilder& b, double v) { as<TGR32_ArrowShape>(b).SetWidth(float(v)); }},
      {QStringLiteral("TGR32_ArrowShape"), QStringLiteral("ArrowHeight"), windowText(UiText::ShapeArrowHeight), arrowPart, {},
       [](const TGR32_ShapeBuilder& b) { return double(as<TGR32_ArrowShape>(b).Height()); },
       [](TGR32_ShapeBuilder& b, double v) { as<TGR32_ArrowShape>(b).SetHeight(float(v)); }},
  };
  return table;
}

std::vector<const ShapeParameter*> ShapeParametersFor(const TGR32_ShapeBuilder* Builder) {
  std::vector<const ShapeParameter*> rows;
  // A null builder gets no rows.
  if (!Builder) return rows;
  for (const ShapeParameter& p : ShapeParameterTable())
    if (p.BuilderClass == Builder->ClassName() && (!p.AppliesTo || p.AppliesTo(*Builder))) rows.push_back(&p);
  return rows;
}

bool LoadShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error) {
  SonTag root;
  // There are three ways to fail. The tag file does not load (loadSonFile fills Error), the loader
  // throws (the exception text becomes Error), or no builder results.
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

QString ShapeTextureFile(const QString& Path) {
  const QFileInfo info(Path);
  // "/a/b/x.son" gives "/a/b/x.texture". completeBaseName drops only the last suffix, so "x.y.son"
  // gives "x.y.texture".
  return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".texture");
}

bool SaveShapeFile(const QString& Path, TGR32_Shape& Shape, QString* Error) {
  const QString texture = Shape.FillTexture().Name();
  // An untextured shape, or a textured one whose picture has no name, is written exactly as it is.
  if (Shape.FillMode() != sfmTexture || texture.isEmpty()) {
    SonTag root(Shape.ClassName());
    Shape.SaveSonTags(root);
    return saveSonFile(Path, root, Error);
  }
  // A textured shape carries its picture beside it, so the stored shape still paints when the
  // picture it was made from is moved or deleted. It is written from a copy: the caller's shape
  // keeps naming its own picture.
  const QString source = managerFolder().PathCollapse(texture, mffTemp | mffAdvance | mffBase);
  const QString target = ShapeTextureFile(Path);
  // When the texture already is the target file, for instance because the shape names "x.texture"
  // itself, nothing is copied.
  if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
    // Copying to .part and then renaming replaces an existing x.texture only with a complete copy.
    // QFile::copy and QFile::rename do not overwrite, hence the removes before each.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
      if (Error) *Error = QStringLiteral("cannot copy the texture %1").arg(source);
      return false;
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
      QFile::remove(partial);
      if (Error) *Error = QStringLiteral("cannot write %1").arg(target);
      return false;
    }
  }
  TGR32_Shape stored;
  stored.Assign(Shape);
  stored.FillTexture().SetName(target);
  SonTag root(stored.ClassName());
  stored.SaveSonTags(root);
  // When the shape file cannot be written, the texture target is removed again and Error keeps
  // saveSonFile's message.
  if (saveSonFile(Path, root, Error)) return true;
  QFile::remove(target);
  return false;
}

}  // namespace larime::panels
