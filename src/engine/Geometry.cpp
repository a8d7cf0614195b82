/*
 * Implements plane geometry helpers on float points and the size-fitting rules, doing the
 * arithmetic in double and converting back to float at the end. Side tests, triangle containment
 * and line intersections all rest on one cross-product helper. RotatePoint and the QTransform from
 * RotationTransform use the same matrix, so points and transforms turn alike. RotateAboutCenter
 * and UnrotateAboutCenter append steps to a caller's transform, so whatever it already held is
 * applied to a point first. FitSize mode 0 and FitSizeToShape share one whole-pixel fitting
 * helper, and FitSizeF repeats the rules without rounding.
 */
#include "engine/Geometry.h"

#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace larime {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
// Written into both coordinates of Result when RayIntersection finds no crossing point; the
// boolean result says the same thing.
constexpr float kNoIntersection = 3.4e38f;

// Z component of the 3D cross product. With y pointing down it is positive when (bx, by) lies
// clockwise on screen from (ax, ay), and zero for parallel or zero vectors.
double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The differences are taken in double, so the float coordinates are subtracted without float
// rounding before the product.
double crossAt(TFloatPoint A, TFloatPoint B, TFloatPoint P) {
  return cross(double(B.X) - A.X, double(B.Y) - A.Y, double(P.X) - A.X, double(P.Y) - A.Y);
}

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Shared by FitSize and FitSizeToShape: mode 0 with rounding to whole pixels.
TIntSize fitContain(TIntSize box, double srcW, double srcH) {
  // The !(x > 0) form also catches NaN sides, which then return the box unchanged.
  if (box.Width < 1 || box.Height < 1 || !(srcW > 0) || !(srcH > 0)) return box;
  // Scales by the source's longer side first. For example, a 400x300 box and an 800x200 source
  // give a scale of 0.5 and a 400x100 result, which already fits.
  const double scale = srcW > srcH ? box.Width / srcW : box.Height / srcH;
  TIntSize result{qint32(roundHalfEven(srcW * scale)), qint32(roundHalfEven(srcH * scale))};
  if (srcW > srcH) {
    // Corrects the other axis when the first scale overflows it. For example, box 100x50 and
    // source 300x200 give scale 1/3 and 100x67; 67 > 50 gives k = 50/67, so the result is 75x50.
    if (result.Height > box.Height && result.Height > 0) {
      const double k = double(box.Height) / result.Height;
      result = {qint32(roundHalfEven(result.Width * k)), qint32(roundHalfEven(result.Height * k))};
    }
  } else if (result.Width > box.Width && result.Width > 0) {
    const double k = double(box.Width) / result.Width;
    result = {qint32(roundHalfEven(result.Width * k)), qint32(roundHalfEven(result.Height * k))};
  }
  return result;
}

}  // namespace

int SideOfLine(TFloatPoint A, TFloatPoint B, TFloatPoint P) { return sign(crossAt(A, B, P)); }

bool PointInTriangle(TFloatPoint A, TFloatPoint B, TFloatPoint C, TFloatPoint P) {
  const int s1 = SideOfLine(A, B, P);
  const int s2 = SideOfLine(B, C, P);
  const int s3 = SideOfLine(C, A, P);
  // Tests the area of A, B, C itself; zero means the corners are collinear or coincide.
  if (crossAt(A, B, C) == 0) {
    // A zero-area triangle would otherwise accept its whole supporting line.
    if (s1 != 0 || s2 != 0 || s3 != 0) return false;
    // All three signs are zero here, so P lies on the corners' common line, and lying inside their
    // bounding box means lying on the segment they span. If all three corners coincide, every sign
    // is 0 and the box admits only that point.
    const float minX = std::min({A.X, B.X, C.X}), maxX = std::max({A.X, B.X, C.X});
    const float minY = std::min({A.Y, B.Y, C.Y}), maxY = std::max({A.Y, B.Y, C.Y});
    return P.X >= minX && P.X <= maxX && P.Y >= minY && P.Y <= maxY;
  }
  // P is accepted when the nonzero signs agree, so a 0 on an edge never rejects it. This works for
  // either winding order of A, B, C.
  const bool hasNegative = s1 < 0 || s2 < 0 || s3 < 0;
  const bool hasPositive = s1 > 0 || s2 > 0 || s3 > 0;
  return !(hasNegative && hasPositive);
}

float AngleBetween(TFloatPoint P, TFloatPoint O, TFloatPoint Q) {
  const double ux = double(P.X) - O.X, uy = double(P.Y) - O.Y;
  const double vx = double(Q.X) - O.X, vy = double(Q.Y) - O.Y;
  const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
  if (lu == 0 || lv == 0) return 0;
  // Rounding can push the cosine of nearly parallel vectors just past ±1, where acos would give
  // NaN.
  const double cosine = std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0);
  // acos gives 0..180 degrees; the cross-product sign below chooses the other half. For O=(0,0)
  // and P=(1,0): Q=(0,-1), up on screen, has cross -1 and gives 90; Q=(0,1) has cross 1 and gives
  // 270.
  const double angle = std::acos(cosine) / kDegToRad;
  // y points down: a counter-clockwise turn on screen has a negative cross product.
  const double result = cross(ux, uy, vx, vy) > 0 ? 360.0 - angle : angle;
  // Checked after the conversion: a result just below 360 rounds up to 360 in single precision.
  const float single = float(result);
  return single >= 360.0f ? 0.0f : single;
}

TFloatPoint RotatePoint(TFloatPoint P, float Angle) {
  const double a = Angle * kDegToRad;
  const double c = std::cos(a), s = std::sin(a);
  // For example, P=(1,0) and Angle 90 give c=0 and s=1, so the result is (0,-1), which is up on
  // screen: a counter-clockwise turn.
  return {float(P.X * c + P.Y * s), float(-P.X * s + P.Y * c)};
}

QTransform RotationTransform(float Angle) {
  const double a = Angle * kDegToRad;
  const double c = std::cos(a), s = std::sin(a);
  // Qt maps (x, y) to (m11 x + m21 y, m12 x + m22 y).
  return QTransform(c, -s, s, c, 0, 0);
}

TFloatRect TransformedBounds(const QTransform& Transformation, const TFloatRect& Rect) {
  // All four corners are mapped because a rotation or shear can move any of them to an extreme;
  // the min and max of the four give the axis-aligned box.
  const QPointF corners[] = {
      Transformation.map(QPointF(Rect.Left, Rect.Top)), Transformation.map(QPointF(Rect.Right, Rect.Top)),
      Transformation.map(QPointF(Rect.Right, Rect.Bottom)), Transformation.map(QPointF(Rect.Left, Rect.Bottom))};
  // Seeding from the first corner means the loop needs no infinity start values.
  double l = corners[0].x(), r = l, t = corners[0].y(), b = t;
  for (const QPointF& p : corners) {
    l = std::min(l, p.x());
    r = std::max(r, p.x());
    t = std::min(t, p.y());
    b = std::max(b, p.y());
  }
  return {float(l), float(t), float(r), float(b)};
}

TFloatPoint ProjectOnLine(TFloatPoint A, TFloatPoint B, TFloatPoint P) {
  const double dx = double(B.X) - A.X, dy = double(B.Y) - A.Y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return A;
  // t is the position along AB in units of its length and is not clamped, so the foot can lie
  // beyond the segment. For example, A=(0,0), B=(2,0), P=(3,5) give t = 6/4 = 1.5 and the point
  // (3,0).
  const double t = ((double(P.X) - A.X) * dx + (double(P.Y) - A.Y) * dy) / len2;
  return {float(A.X + t * dx), float(A.Y + t * dy)};
}

float DistanceSquared(TFloatPoint P, TFloatPoint Q) {
  const double dx = double(Q.X) - P.X, dy = double(Q.Y) - P.Y;
  return float(dx * dx + dy * dy);
}

float Distance(TFloatPoint P, TFloatPoint Q) { return float(std::hypot(double(Q.X) - P.X, double(Q.Y) - P.Y)); }

TFloatPoint Normalize(TFloatPoint V) {
  const double len = std::hypot(double(V.X), double(V.Y));
  // An infinite or NaN component also gives (0,0) instead of NaN coordinates.
  if (len == 0 || !std::isfinite(len)) return {0, 0};
  return {float(V.X / len), float(V.Y / len)};
}

TFloatPoint Direction(TFloatPoint P, TFloatPoint Q) { return Normalize({Q.X - P.X, Q.Y - P.Y}); }

TFloatPoint PointAlong(TFloatPoint P, TFloatPoint V, float T) { return {P.X + V.X * T, P.Y + V.Y * T}; }

TFloatPoint MidPoint(TFloatPoint P, TFloatPoint Q) { return {(P.X + Q.X) / 2, (P.Y + Q.Y) / 2}; }

bool RayIntersection(TFloatPoint A, TFloatPoint DirA, TFloatPoint C, TFloatPoint DirC, TFloatPoint& Result) {
  // Zero when the directions are parallel or either one is zero.
  const double det = cross(DirA.X, DirA.Y, DirC.X, DirC.Y);
  // The threshold is absolute, so it is compared with the product of the two direction lengths,
  // not with the angle between them.
  if (std::abs(det) <= 1e-7 || !std::isfinite(det)) {
    Result = {kNoIntersection, kNoIntersection};
    return false;
  }
  // Solves A + t DirA = C + u DirC by taking the cross product of both sides with DirC. For
  // example, A=(0,0), DirA=(1,0), C=(2,-1), DirC=(0,1) give det = 1 and t = 2, so the result is
  // (2,0).
  const double t = cross(double(C.X) - A.X, double(C.Y) - A.Y, DirC.X, DirC.Y) / det;
  Result = {float(A.X + t * DirA.X), float(A.Y + t * DirA.Y)};
  return true;
}

bool LineIntersection(TFloatPoint A, TFloatPoint B, TFloatPoint C, TFloatPoint D, TFloatPoint& Result) {
  // The directions are B - A and D - C, so a line given by two equal points has a zero direction
  // and a zero determinant.
  return RayIntersection(A, {B.X - A.X, B.Y - A.Y}, C, {D.X - C.X, D.Y - C.Y}, Result);
}

TFloatRect RotatedBounds(const TFloatRect& Rect, float Alpha) {
  // Default-constructed, so the identity plus the centred rotation is all that gets applied.
  QTransform t;
  RotateAboutCenter(Rect, t, Alpha);
  return TransformedBounds(t, Rect);
}

void RotateAboutCenter(const TFloatRect& Rect, QTransform& Transformation, float Alpha) {
  const TFloatPoint c = Rect.center();
  // In a Qt product the left factor acts first: the existing transform, then the centre moves to
  // the origin, then the turn, then the move back.
  Transformation = Transformation * QTransform::fromTranslate(-c.X, -c.Y) * RotationTransform(Alpha) *
                   QTransform::fromTranslate(c.X, c.Y);
}

void UnrotateAboutCenter(const TFloatRect& Rect, QTransform& Transformation, float Alpha) {
  const TFloatPoint c = Rect.center();
  // The last step moves by half the size instead of back to the centre. The rect's centre
  // therefore ends at (width/2, height/2), which puts an unrotated rect's top-left at the origin.
  Transformation = Transformation * QTransform::fromTranslate(-c.X, -c.Y) * RotationTransform(-Alpha) *
                   QTransform::fromTranslate(Rect.width() / 2, Rect.height() / 2);
}

TFloatRect ScaleRect(const TFloatRect& Rect, float Sx, float Sy) {
  return {Rect.Left * Sx, Rect.Top * Sy, Rect.Right * Sx, Rect.Bottom * Sy};
}

TFloatRect UnscaleRect(const TFloatRect& Rect, float Sx, float Sy) {
  // Replacing a zero, infinite or NaN factor with 1 keeps the division from producing infinities
  // or NaN.
  const float x = (Sx != 0 && std::isfinite(Sx)) ? Sx : 1.0f;
  const float y = (Sy != 0 && std::isfinite(Sy)) ? Sy : 1.0f;
  return {Rect.Left / x, Rect.Top / y, Rect.Right / x, Rect.Bottom / y};
}

TFloatPoint ScaleFactors(TFloatPoint Size, TFloatPoint Reference) {
  // The !(x > 0) form sends NaN to (1, 1) as well.
  if (!(Size.X > 0) || !(Size.Y > 0) || !(Reference.X > 0) || !(Reference.Y > 0)) return {1, 1};
  return {Size.X / Reference.X, Size.Y / Reference.Y};
}

QString FileTitle(const QString& Path) {
  // lastIndexOf returns -1 when a separator is missing, so slash + 1 = 0 keeps the whole string.
  // For example, "C:\\pics/a.b.png" gives "a.b", and ".hidden" gives an empty title.
  const int slash = std::max(Path.lastIndexOf(QLatin1Char('/')), Path.lastIndexOf(QLatin1Char('\\')));
  const QString name = Path.mid(slash + 1);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.left(dot);
}

TIntSize FitSize(TIntSize Box, int Mode, TIntSize Source) {
  if (Box.Width < 1 || Box.Height < 1 || Source.Width < 1 || Source.Height < 1) return Box;
  if (Mode == 0) return fitContain(Box, Source.Width, Source.Height);
  if (Mode == 1) {
    // Scales by one axis only, so the other side can exceed the box. For example, box 300x400 and
    // source 200x100 use the height: scale 4 gives 800x400.
    const double scale = Box.Height < Box.Width ? double(Box.Width) / Source.Width : double(Box.Height) / Source.Height;
    return {qint32(roundHalfEven(Source.Width * scale)), qint32(roundHalfEven(Source.Height * scale))};
  }
  return Box;
}

TIntSize FitSizeToShape(TIntSize Box, double SourceWidth, double SourceHeight) {
  // The sides stay double, so the scale comes from the true proportion of the shape.
  return fitContain(Box, SourceWidth, SourceHeight);
}

TFloatPoint FitSizeF(TFloatPoint Box, int Mode, TFloatPoint Source) {
  if (!(Box.X > 0) || !(Box.Y > 0) || !(Source.X > 0) || !(Source.Y > 0)) return Box;
  if (Mode == 0) {
    const float scale = Source.X > Source.Y ? Box.X / Source.X : Box.Y / Source.Y;
    TFloatPoint result{Source.X * scale, Source.Y * scale};
    if (Source.X > Source.Y) {
      // The overflowing side is set to the box side exactly, with no rounding step.
      if (result.Y > Box.Y) result = {result.X * (Box.Y / result.Y), Box.Y};
    } else if (result.X > Box.X) {
      result = {Box.X, result.Y * (Box.X / result.X)};
    }
    return result;
  }
  if (Mode == 1) {
    // Box.X > Box.Y picks the same axis as FitSize's Height < Width test; a square box scales by
    // height in both.
    const float scale = Box.X > Box.Y ? Box.X / Source.X : Box.Y / Source.Y;
    return {Source.X * scale, Source.Y * scale};
  }
  return Box;
}

}  // namespace larime
