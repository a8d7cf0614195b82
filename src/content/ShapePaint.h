#pragma once
// Painting of built shapes: the fill (solid colour, gradient or tiled texture) with the even-odd
// rule, the contour band, and the mask that cuts a photo to a shape.
#include "content/GradientPaint.h"
#include "content/ShapeGeometry.h"

#include <QImage>
#include <QPolygonF>
#include <QVector>

namespace larime::content {

enum FillKind : int { fkSolid, fkGradient, fkTexture };

struct ShapeFill {
  FillKind kind = fkSolid;
  quint32 solid = 0xFF838BBA;
  GradientData gradient;
  QImage texture;            // already loaded at the shape's size; null falls back to the solid colour
  double textureScale = 30;  // percent
};

// The outline fitted and turned into rect, and its contour polygons.
struct BuiltShape {
  QPolygonF drawed;
  QVector<QPolygonF> figures;  // further free polygons fitted with the outline (cut-out figures)
  QVector<QPolygonF> contour;  // empty without a contour
  // The outline and the figures: what the fill covers.
  QVector<QPolygonF> outlines() const;
};

// Tile size of a texture of textureSize on a shape of size (w, h): the shorter side of the shape
// sets one tile side to scale percent of it, the other keeps the texture's proportion. Never
// below 1 × 1, never above the shape's size times 4 (huge scales are clamped).
QSize textureTileSize(QSize textureSize, double w, double h, double scale);

// Fills the outline (even-odd) and then the contour (even-odd) in contourColor; fill patterns are
// tiled from the buffer's origin.
void drawShape(QImage& buffer, const BuiltShape& shape, const ShapeRect& rect, const ShapeFill& fill,
               quint32 contourColor);

// Cuts a photo to a shape: outside the outline the photo becomes transparent, inside it keeps its
// pixels with the outline's anti-aliased coverage as an upper bound for alpha. With a contour the
// band between the outline and the contour's inner line takes contourColor, blended smoothly into
// the photo at its inner edge.
void applyShapeMask(QImage& photo, const BuiltShape& shape, bool withContour, quint32 contourColor);

}  // namespace larime::content
