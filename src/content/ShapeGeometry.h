#pragma once
// Outlines of vector shapes: the builders' outlines in their own coordinates, fitting into a
// target rectangle (a rectangle given right to left or bottom to top mirrors), turning, and the
// contour band (solid, double or dashed) made by offsetting the outline. Coordinates are kept on
// the 1/65536 grid that stored shapes use.
#include <QPolygonF>
#include <QVector>

namespace larime::content {

// A rectangle that may be given reversed: Right < Left or Bottom < Top mirrors the outline.
struct ShapeRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

enum ContourKind : int { ckSolid, ckDouble, ckDashed };

// Builder coordinate space of a rectangle: w = |width| - 1, h = |height| - 1 (never below 0).
double builderWidth(const ShapeRect& rect);
double builderHeight(const ShapeRect& rect);

// (0, 0), (0, h), (w, h), (w, 0); with rounded, quarter arcs of r = (w + h) / 200 × radius
// (24 inner points each), straight edges only where they have a positive length.
QPolygonF rectangleOutline(double w, double h, bool rounded, double radius);
// 100 points on the circle of radius min(w, h) / 2 about the centre (fitting stretches it).
QPolygonF ovalOutline(double w, double h);
// 2 × beams points alternating between the inner ellipse (centreSize percent of the outer one)
// and the outer ellipse, starting with an inner point straight below the centre; no beams, no
// outline.
QPolygonF starOutline(double w, double h, int beams, double centreSize);
// Isosceles: base at the bottom, apex at the top middle; rectangular: right angle bottom left.
QPolygonF triangleOutline(double w, double h, bool rectangular);
// Corners cut by chamfer percent of each half side.
QPolygonF chamferedOutline(double w, double h, double chamfer);
QPolygonF hexagonOutline(double w, double h);
// Pointing right: the head takes headPercent of the width, the shaft loses insetPercent of the
// height on each side.
QPolygonF arrowOutline(double w, double h, double headPercent, double insetPercent);

// The line without consecutive duplicate points (the closing point too when closed): offsetting
// needs a direction at every point.
QPolygonF withoutDuplicates(const QPolygonF& line, bool closed);

// Fits the outline's bounding box onto rect (mirroring for reversed sides, keeping the turning
// direction), then turns it by angle degrees (counter-clockwise on screen) about the box centre.
QPolygonF fitOutline(const QPolygonF& outline, const ShapeRect& rect, double angle);

// Offsets a line by distance (positive: to the left of the direction of travel on a y-down
// screen, i.e. inwards for the builders' outlines). Corners are mitred unless the turn is so sharp
// that the mitre falls below the bevel limit round((1 - sharpness) × distance); sharp mitres
// always. Distance 0 gives a copy.
QPolygonF growLine(const QPolygonF& line, bool closed, double distance, bool sharp, double sharpness);
// Dashes of |length| / 2, alternating on and off along the line (closing edge included when
// closed), starting "on" at the first point; each dash is an open line. A dash shorter than half a
// pixel gives no dashes at all (it would be invisible and countless).
QVector<QPolygonF> dashLine(const QPolygonF& line, bool closed, double length);
// Each open line becomes a closed band of the given width on one side of it.
QVector<QPolygonF> thickenLines(const QVector<QPolygonF>& lines, double width);

// Size unit of a shape in rect: (|width| + 2 |height|) / 100.
double shapeSizeUnit(const ShapeRect& rect);
// The contour polygons of a fitted outline at distance d; filled with the even-odd rule they give
// the band (solid: 0 … d, double: 0 … d/3 and 2d/3 … d, dashed: dashes of width d).
QVector<QPolygonF> contourLines(const QPolygonF& drawed, ContourKind kind, double d, bool sharp);

}  // namespace larime::content
