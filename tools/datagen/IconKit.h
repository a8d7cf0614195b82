#pragma once
// Drawing primitives of the command icon set. Every icon is drawn on a 24-unit grid with the
// painter already scaled to the output size (24 or 48 pixels); outlines of 1 unit sit on half
// units so they stay crisp at both sizes. One palette and one way of shading (a soft top-to-bottom
// gradient with a darker rim of the same hue) keep the set coherent.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace datagen::icons {

namespace ink {
inline const QColor kBlue(47, 123, 217);
inline const QColor kGreen(52, 168, 83);
inline const QColor kRed(220, 68, 55);
inline const QColor kOrange(242, 155, 42);
inline const QColor kYellow(245, 197, 66);
inline const QColor kPurple(142, 91, 208);
inline const QColor kTeal(31, 165, 160);
inline const QColor kGrey(125, 136, 148);
inline const QColor kSteel(74, 85, 96);      // dark neutral for tools and text marks
inline const QColor kPaperRim(95, 107, 120);
inline const QColor kSky(128, 190, 240);
inline const QColor kHill(86, 170, 80);
inline const QColor kWood(170, 110, 50);
}  // namespace ink

// Fills a path with the hue's gradient and outlines it with the darker rim.
void solid(QPainter& p, const QPainterPath& path, const QColor& color, qreal rim = 1.0);
// The same with an explicit rim colour (papers, glass).
void solid(QPainter& p, const QPainterPath& path, const QColor& color, const QColor& rimColor, qreal rim);
QColor rimOf(const QColor& color);

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal radius = 0);
QPainterPath circle(qreal cx, qreal cy, qreal r);

// A sheet of paper with a folded corner inside r.
void paper(QPainter& p, const QRectF& r, bool fold = true);
// A few grey text lines on a sheet.
void textLines(QPainter& p, qreal left, qreal top, qreal width, int count, qreal gap = 2);
// A small photograph (sky, sun, hills) inside r with a white mount and a rim.
void photo(QPainter& p, const QRectF& r, bool mount = true);
// Only the picture part of photo(), for clipping into shapes.
void scenery(QPainter& p, const QRectF& r);

// A straight arrow from tail to tip, shaft and head widths in units.
QPainterPath arrow(QPointF tail, QPointF tip, qreal shaft, qreal headWidth, qreal headLength);
// A curved arrow along a circle arc (degrees, counter-clockwise from 3 o'clock as in Qt), the head
// at the end of the sweep.
QPainterPath arcArrow(QPointF centre, qreal radius, qreal startAngle, qreal sweep, qreal shaft, qreal headWidth,
                      qreal headLength);

// Round badges at the lower right corner: plus, minus, cross, with a white ring that separates
// them from the picture below.
enum class Badge { Plus, Minus, Cross };
void badge(QPainter& p, Badge kind, QPointF centre = {18, 18}, qreal radius = 5.5);

// A magnifying glass; returns the lens centre and radius for marks inside it.
void magnifier(QPainter& p, QPointF* lensCentre, qreal* lensRadius);

// A small gear.
QPainterPath gear(QPointF centre, qreal outer, qreal inner, int teeth);

// Block letters on a 3 x 5 grid of cells (only the letters the set needs).
void blockText(QPainter& p, const char* text, QPointF topLeft, qreal cell, const QColor& color);

}  // namespace datagen::icons
