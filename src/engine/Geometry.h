#pragma once
// Plane geometry on float points, used by layers and manipulators, and the size-fitting rules.
//
// Angle convention (one for the whole program): angles are in degrees and a positive angle turns
// counter-clockwise as seen on the screen, whose y axis points down. RotatePoint, RotationTransform,
// RotateAboutCenter and AngleBetween all follow it.
#include "engine/EngineTypes.h"

#include <QString>
#include <QTransform>

namespace larime {

// Sign (1, 0, -1) of the cross product (B - A) x (P - A).
int SideOfLine(TFloatPoint A, TFloatPoint B, TFloatPoint P);
// Inclusive: a point on an edge or a corner is inside, so two triangles that share a diagonal
// cover the whole quadrilateral. A degenerate triangle contains the points of its segment only.
bool PointInTriangle(TFloatPoint A, TFloatPoint B, TFloatPoint C, TFloatPoint P);
// Counter-clockwise angle on screen from O->P to O->Q, in [0, 360); 0 when either vector is zero.
float AngleBetween(TFloatPoint P, TFloatPoint O, TFloatPoint Q);
// P turned about the origin by Angle degrees (counter-clockwise on screen for a positive angle).
TFloatPoint RotatePoint(TFloatPoint P, float Angle);
// The same turn as an affine transformation (about the origin).
QTransform RotationTransform(float Angle);
// Bounding box of the four transformed corners of Rect.
TFloatRect TransformedBounds(const QTransform& Transformation, const TFloatRect& Rect);
// Foot of the perpendicular from P on the line AB; A itself when A and B coincide.
TFloatPoint ProjectOnLine(TFloatPoint A, TFloatPoint B, TFloatPoint P);
float DistanceSquared(TFloatPoint P, TFloatPoint Q);
float Distance(TFloatPoint P, TFloatPoint Q);
// Unit vector from P to Q; (0, 0) when they coincide.
TFloatPoint Direction(TFloatPoint P, TFloatPoint Q);
// V scaled to length 1; (0, 0) for a zero vector.
TFloatPoint Normalize(TFloatPoint V);
TFloatPoint PointAlong(TFloatPoint P, TFloatPoint V, float T);
TFloatPoint MidPoint(TFloatPoint P, TFloatPoint Q);
// Intersection of the lines AB and CD. False (and both coordinates 3.4e38) when the determinant's
// magnitude is at most 1e-7: parallel lines or a line given by two equal points.
bool LineIntersection(TFloatPoint A, TFloatPoint B, TFloatPoint C, TFloatPoint D, TFloatPoint& Result);
// Intersection of the line through A along DirA with the line through C along DirC; same rule.
bool RayIntersection(TFloatPoint A, TFloatPoint DirA, TFloatPoint C, TFloatPoint DirC, TFloatPoint& Result);
// Bounding box of Rect turned by Alpha degrees about its centre.
TFloatRect RotatedBounds(const TFloatRect& Rect, float Alpha);
// Appends to Transformation: centre of Rect to the origin, turn by Alpha, back to the centre.
void RotateAboutCenter(const TFloatRect& Rect, QTransform& Transformation, float Alpha);
// Appends: centre of Rect to the origin, turn by -Alpha, then move by half the rect's size.
void UnrotateAboutCenter(const TFloatRect& Rect, QTransform& Transformation, float Alpha);
TFloatRect ScaleRect(const TFloatRect& Rect, float Sx, float Sy);
// Divides by the factors; a zero or non-finite factor leaves its axis unchanged.
TFloatRect UnscaleRect(const TFloatRect& Rect, float Sx, float Sy);
// (Size.X / Reference.X, Size.Y / Reference.Y), or (1, 1) when any of the four is not positive.
TFloatPoint ScaleFactors(TFloatPoint Size, TFloatPoint Reference);
// File name between the last "/" or "\" and the last "." (the whole name without an extension).
QString FileTitle(const QString& Path);

// Fits Source into Box. Mode 0 keeps the aspect ratio inside the box; mode 1 scales by one axis
// (width when the box is wider than tall); other modes and any side below 1 give the box.
TIntSize FitSize(TIntSize Box, int Mode, TIntSize Source);
// Mode 0 of FitSize for a fractional source shape (a page format in its own units), so that the
// fitted size keeps the true proportion instead of that of the rounded units.
TIntSize FitSizeToShape(TIntSize Box, double SourceWidth, double SourceHeight);
// FitSize on floats without rounding; the box is returned when any value is not positive.
TFloatPoint FitSizeF(TFloatPoint Box, int Mode, TFloatPoint Source);

}  // namespace larime
