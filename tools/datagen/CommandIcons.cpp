// The command icon set "Icon/Standart": one picture per command of the main window, menus and
// button bars, at 24 and 48 pixels ("24/<name>.png", "48/<name>.png"). The names are listed in
// base/LookFiles.h; every one must have a recipe here.
#include "Generators.h"
#include "IconKit.h"
#include "Output.h"

#include "base/LookFiles.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <cstdio>

namespace datagen {

using larime::look::CommandIcon;
using namespace icons;

namespace {

// ---- shared scenes ----------------------------------------------------------------------------

void floppy(QPainter& p, const QRectF& r) {
  // One unit is r.width() / 18, and at() maps a rectangle given in those units into painter
  // coordinates; a 16-wide r gives units of about 0.89.
  const qreal s = r.width() / 18;  // designed on an 18-unit square
  const auto at = [&](qreal x, qreal y, qreal w, qreal h) { return QRectF(r.left() + x * s, r.top() + y * s, w * s, h * s); };
  QPainterPath body;
  // The outline cuts the top right corner off diagonally by 3 units and rounds the other three
  // corners with quadratic curves 1 unit deep.
  body.moveTo(r.left(), r.top() + 1 * s);
  body.quadTo(r.left(), r.top(), r.left() + 1 * s, r.top());
  body.lineTo(r.right() - 3 * s, r.top());
  body.lineTo(r.right(), r.top() + 3 * s);
  body.lineTo(r.right(), r.bottom() - 1 * s);
  body.quadTo(r.right(), r.bottom(), r.right() - 1 * s, r.bottom());
  body.lineTo(r.left() + 1 * s, r.bottom());
  body.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - 1 * s);
  body.closeSubpath();
  solid(p, body, ink::kBlue);
  // metal shutter with its window
  solid(p, rect(at(4, 0, 9, 6).x(), at(4, 0, 9, 6).y(), 9 * s, 6 * s), QColor(206, 214, 224), ink::kPaperRim, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::kSteel);
  p.drawRect(at(9.5, 1.2, 2, 3.6));
  // label
  p.setPen(QPen(rimOf(ink::kBlue), 1));
  p.setBrush(QColor(250, 251, 253));
  p.drawRect(at(3, 9, 12, 9));
  p.setPen(QPen(QColor(170, 180, 192), 1));
  // at() with zero height yields a rectangle whose top edge is the line; the strokes at units 12
  // and 15 stand for writing on the label.
  p.drawLine(at(5, 12, 8, 0).topLeft(), at(5, 12, 8, 0).topRight());
  p.drawLine(at(5, 15, 8, 0).topLeft(), at(5, 15, 8, 0).topRight());
}

// length is measured along the pencil from its tip; save() and restore() keep the translation and
// rotation from reaching later drawing.
void pencil(QPainter& p, QPointF tip, qreal length) {
  // Lying at 45 degrees, tip at lower left.
  p.save();
  p.translate(tip);
  // After turning by -45 degrees the local x axis points up and to the right, so the pencil rises
  // from its tip toward the upper right: wooden point from 0 to 3, body from 3 to length - 2, pink
  // end over the last 2.5 units.
  p.rotate(-45);
  QPainterPath wood;
  wood.moveTo(0, 0);
  wood.lineTo(3, -1.8);
  wood.lineTo(3, 1.8);
  wood.closeSubpath();
  solid(p, rect(3, -1.8, length - 5, 3.6), ink::kOrange);
  solid(p, rect(length - 2.5, -1.8, 2.5, 3.6, 0.8), QColor(240, 130, 150));
  // The point is painted last so its brown rim sits over the end of the body.
  solid(p, wood, QColor(240, 210, 160), QColor(150, 110, 60), 0.8);
  p.restore();
}

// Two or three stacked cards for the order commands; `front` is the index drawn last.
void cards(QPainter& p, int count, int selected, bool selectedOnTop) {
  // Slots step 3 right and 4 down from one another; with count 2 the first slot is skipped, so
  // only slots 1 and 2 are drawn.
  const QRectF slots[] = {{2.5, 2.5, 10, 10}, {5.5, 6.5, 10, 10}, {8.5, 10.5, 10, 10}};
  const int first = count == 2 ? 1 : 0;
  const auto drawCard = [&](int i) {
    const QRectF& r = slots[i];
    if (i == selected) solid(p, rect(r.x(), r.y(), r.width(), r.height(), 1), ink::kBlue);
    else solid(p, rect(r.x(), r.y(), r.width(), r.height(), 1), QColor(220, 226, 233), ink::kPaperRim, 1);
  };
  // The first pass paints the cards back to front; when the selected card belongs on top it is
  // left out here and painted alone afterwards.
  for (int i = first; i < 3; ++i)
    if (i != selected || !selectedOnTop) drawCard(i);
  // Example: drawLayerToFront (count 3, selected 2) paints slots 0 and 1, then slot 2 over both;
  // drawLayerDown (count 2, selected 2) paints slots 1 and 2, then slot 1 again over slot 2.
  if (selectedOnTop) drawCard(selected);
  else {
    // Draw the others again above the selected card so it reads as being below them.
    for (int i = first; i < 3; ++i)
      if (i != selected) drawCard(i);
  }
}

// The arrow runs at x 20.5, right of the cards, from y 15 up to 3 or the reverse; toEnd adds a bar
// just past the tip, at y 1.5 above or 16.5 below.
void orderArrow(QPainter& p, bool up, bool toEnd) {
  const qreal x = 20.5;
  const QPointF tail(x, up ? 15 : 3), tip(x, up ? 3 : 15);
  solid(p, arrow(tail, tip, 2.6, 6, 4), ink::kGreen);
  if (toEnd) {
    const qreal y = up ? 1.5 : 16.5;
    solid(p, rect(x - 3, y, 6, 1.8), ink::kGreen, 0.8);
  }
}

// Designed on a 20-unit square scaled by r.width() / 20; blade B is painted before blade A so A
// crosses over it.
void scissors(QPainter& p, const QRectF& r) {
  const qreal s = r.width() / 20;
  p.save();
  p.translate(r.topLeft());
  p.scale(s, s);
  QPainterPath bladeA;
  bladeA.moveTo(7, 12);
  bladeA.lineTo(15.5, 0.5);
  bladeA.lineTo(10, 13.5);
  bladeA.closeSubpath();
  QPainterPath bladeB;
  bladeB.moveTo(13, 12);
  bladeB.lineTo(4.5, 0.5);
  bladeB.lineTo(10, 13.5);
  bladeB.closeSubpath();
  solid(p, bladeB, QColor(200, 208, 218), ink::kSteel, 1);
  solid(p, bladeA, QColor(220, 226, 234), ink::kSteel, 1);
  p.setBrush(Qt::NoBrush);
  // Each ring is stroked twice, first 3.6 wide in the rim colour and then 2.2 wide in red, leaving
  // a dark edge 0.7 wide on each side.
  p.setPen(QPen(rimOf(ink::kRed), 3.6));
  p.drawEllipse(QPointF(5.5, 16), 2.8, 2.8);
  p.drawEllipse(QPointF(14.5, 16), 2.8, 2.8);
  p.setPen(QPen(ink::kRed, 2.2));
  p.drawEllipse(QPointF(5.5, 16), 2.8, 2.8);
  p.drawEllipse(QPointF(14.5, 16), 2.8, 2.8);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::kSteel);
  // The pivot screw where the blades cross.
  p.drawEllipse(QPointF(10, 11), 1, 1);
  p.restore();
}

void padlock(QPainter& p, bool open) {
  // shackle
  QPainterPath shackle;
  // open lifts the shackle 3 units and shifts it 5 to the right, so its legs end above the body
  // and the right leg lies beyond the body's right edge.
  const qreal lift = open ? 3 : 0;
  const qreal shift = open ? 5 : 0;
  shackle.moveTo(7.5 + shift, 11 - lift);
  shackle.lineTo(7.5 + shift, 7 - lift);
  // From the top of the left leg, arcTo starts at 180 degrees and sweeps -180, clockwise over the
  // top of the 9-unit circle, to the right leg.
  shackle.arcTo(QRectF(7.5 + shift, 2.5 - lift, 9, 9), 180, -180);
  shackle.lineTo(16.5 + shift, 11 - lift);
  p.setBrush(Qt::NoBrush);
  // Stroked twice, thick steel then a thinner light line, for a rounded metal look; the closed
  // shackle's ends at y 11 fall inside the body, which is painted next.
  p.setPen(QPen(ink::kSteel, 3.4, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(shackle);
  p.setPen(QPen(QColor(200, 208, 218), 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(shackle);
  solid(p, rect(4.5, 10.5, 15, 11, 2), ink::kYellow.darker(105));
  p.setPen(Qt::NoPen);
  p.setBrush(rimOf(ink::kYellow));
  p.drawEllipse(QPointF(12, 15), 1.6, 1.6);
  p.drawRect(QRectF(11.3, 15.5, 1.4, 3.2));
}

// Designed on a 16-unit square around c: the tip is 6 units below c and the dip 4 above; with size
// 22, as in drawContour, one unit is 1.375.
QPainterPath heart(QPointF c, qreal size) {
  QPainterPath path;
  const qreal s = size / 16;
  path.moveTo(c.x(), c.y() + 6 * s);
  path.cubicTo(c.x() - 9 * s, c.y() - 0.5 * s, c.x() - 6 * s, c.y() - 9 * s, c.x(), c.y() - 4 * s);
  path.cubicTo(c.x() + 6 * s, c.y() - 9 * s, c.x() + 9 * s, c.y() - 0.5 * s, c.x(), c.y() + 6 * s);
  path.closeSubpath();
  return path;
}

// Corners alternate outer and inner radius, starting straight up; 4 points give the sparkle of
// drawNew and 5 the star clip of drawLayerShape.
QPainterPath star(QPointF c, qreal outer, qreal inner, int points) {
  QPainterPath path;
  for (int i = 0; i < 2 * points; ++i) {
    const qreal a = -M_PI / 2 + M_PI * i / points;
    const qreal r = i % 2 ? inner : outer;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// ---- the icons --------------------------------------------------------------------------------

void drawNew(QPainter& p) {
  paper(p, QRectF(4.5, 2.5, 14, 19));
  solid(p, star(QPointF(17.5, 17.5), 5.5, 2.3, 4), ink::kYellow);
}

// Painted back to front: the darker back of the folder, a sheet sticking out of it, then the
// slanted front flap covering the sheet's lower part.
void drawOpen(QPainter& p) {
  QPainterPath back;
  back.moveTo(2.5, 19.5);
  back.lineTo(2.5, 5.5);
  back.lineTo(8.5, 5.5);
  back.lineTo(10.5, 7.5);
  back.lineTo(18.5, 7.5);
  back.lineTo(18.5, 10.5);
  back.lineTo(6.5, 10.5);
  back.lineTo(2.5, 19.5);
  back.closeSubpath();
  solid(p, back, ink::kYellow.darker(112));
  paper(p, QRectF(5.5, 3.5, 11, 9), false);
  QPainterPath front;
  front.moveTo(2.5, 19.5);
  front.lineTo(6.5, 10.5);
  front.lineTo(22.5, 10.5);
  front.lineTo(18.5, 19.5);
  front.closeSubpath();
  solid(p, front, ink::kYellow);
}

void drawSave(QPainter& p) { floppy(p, QRectF(3, 3, 18, 18)); }

void drawSaveAs(QPainter& p) {
  // A smaller floppy leaves the lower right free for the pencil, whose tip sits at (11.5, 21.5).
  floppy(p, QRectF(2, 2, 16, 16));
  pencil(p, QPointF(11.5, 21.5), 13);
}

void drawSaveTemplate(QPainter& p) {
  floppy(p, QRectF(2, 2, 16, 16));
  // The white square first clears a margin around the dashed sheet so it stands apart from the
  // floppy beneath.
  p.setPen(QPen(QColor(255, 255, 255), 1.2));
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(12.5, 12.5, 9, 9));
  p.setPen(QPen(ink::kGreen.darker(120), 1, Qt::DashLine));
  p.setBrush(QColor(235, 248, 238));
  p.drawRect(QRectF(13.5, 13.5, 8, 8));
  p.setPen(QPen(ink::kGreen.darker(120), 1, Qt::DotLine));
  p.drawLine(QPointF(17.5, 13.5), QPointF(17.5, 21.5));
}

void drawPrint(QPainter& p) {
  // The sheet in the tray is painted before the printer body, which hides its lower part; the
  // output sheet comes after and stays in front.
  paper(p, QRectF(6.5, 2.5, 11, 8), false);
  solid(p, rect(2.5, 8.5, 19, 9, 2), QColor(150, 160, 172));
  solid(p, rect(4.5, 10.5, 15, 2, 1), QColor(110, 120, 132), 0);
  paper(p, QRectF(6.5, 14.5, 11, 7), false);
  textLines(p, 8.5, 17, 7, 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::kGreen.lighter(120));
  p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
}

void drawExportImage(QPainter& p) {
  photo(p, QRectF(2.5, 4.5, 14, 12));
  solid(p, arrow(QPointF(12, 18), QPointF(22.5, 18), 3, 7, 4.5), ink::kGreen);
}

void drawExportPdf(QPainter& p) {
  paper(p, QRectF(4.5, 2.5, 15, 19));
  textLines(p, 7, 6, 8, 2, 2);
  // The red band crosses the page and carries the letters in white.
  solid(p, rect(2.5, 11.5, 17, 8, 1), ink::kRed);
  blockText(p, "PDF", QPointF(4.5, 13), 1, QColor(255, 255, 255));
}

void drawWallpaper(QPainter& p) {
  solid(p, rect(1.5, 3.5, 21, 14, 1.5), QColor(60, 66, 76));
  p.save();
  // Clipping to the screen area keeps the scenery inside the dark bezel; restore() lifts the clip
  // before the stand is drawn.
  p.setClipRect(QRectF(3, 5, 18, 11));
  scenery(p, QRectF(3, 5, 18, 11));
  p.restore();
  solid(p, rect(9.5, 17.5, 5, 2.5), QColor(150, 160, 172), QColor(80, 88, 100), 1);
  solid(p, rect(6.5, 19.5, 11, 2, 1), QColor(150, 160, 172), QColor(80, 88, 100), 1);
}

// A return arrow: the head points left at the top, the tail comes back along the bottom.
QPainterPath returnArrow() {
  // The path runs right along y 8.5, then arcTo on an 11-unit circle starts at 90 degrees and
  // sweeps -180, clockwise down its right side to y 19.5, and runs back left to x 7.5.
  QPainterPath line;
  line.moveTo(7, 8.5);
  line.lineTo(13, 8.5);
  line.arcTo(QRectF(7.5, 8.5, 11, 11), 90, -180);
  line.lineTo(7.5, 19.5);
  QPainterPathStroker stroker;
  stroker.setWidth(3.2);
  // The stroker turns the line into a band 3.2 wide; uniting it with the head and simplifying
  // leaves one outline.
  stroker.setCapStyle(Qt::FlatCap);
  QPainterPath head;
  head.moveTo(7.5, 3.5);
  head.lineTo(1.5, 8.5);
  head.lineTo(7.5, 13.5);
  head.closeSubpath();
  return stroker.createStroke(line).united(head).simplified();
}

void drawUndo(QPainter& p) { solid(p, returnArrow(), ink::kBlue); }

// The matrix maps x to 24 - x, mirroring the undo arrow across the middle of the 24-unit square.
void drawRedo(QPainter& p) { solid(p, QTransform(-1, 0, 0, 1, 24, 0).map(returnArrow()), ink::kBlue); }

void drawCut(QPainter& p) { scissors(p, QRectF(2, 2, 20, 20)); }

void drawCopy(QPainter& p) {
  paper(p, QRectF(3.5, 2.5, 11, 14));
  textLines(p, 5.5, 7, 6, 3, 2);
  paper(p, QRectF(9.5, 7.5, 11, 14));
  textLines(p, 11.5, 12, 6, 3, 2);
}

void drawPaste(QPainter& p) {
  solid(p, rect(3.5, 3.5, 15, 18, 1.5), ink::kWood);
  paper(p, QRectF(9.5, 8.5, 11, 13));
  textLines(p, 11.5, 13, 6, 3, 2);
  solid(p, rect(7.5, 1.5, 7, 4, 1), QColor(200, 208, 218), ink::kSteel, 1);
}

void drawDelete(QPainter& p) {
  QPainterPath cross;
  // Two diagonal strokes from corner to corner; simplified() merges their overlap in the middle
  // into one cross outline.
  cross.addPath(arrow(QPointF(4.5, 4.5), QPointF(19.5, 19.5), 4.5, 4.5, 0.01));
  cross.addPath(arrow(QPointF(19.5, 4.5), QPointF(4.5, 19.5), 4.5, 4.5, 0.01));
  solid(p, cross.simplified(), ink::kRed);
}

void drawSelectAll(QPainter& p) {
  solid(p, rect(6.5, 6.5, 7, 7, 1), ink::kBlue);
  solid(p, circle(14.5, 14.5, 3.5), ink::kOrange);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink::kSteel, 1, Qt::DashLine));
  p.drawRect(QRectF(3.5, 3.5, 17, 17));
  // Each corner gets a white handle 3 units square, centred on a corner of the dashed box.
  for (QPointF c : {QPointF(3.5, 3.5), QPointF(20.5, 3.5), QPointF(3.5, 20.5), QPointF(20.5, 20.5)}) {
    p.setPen(QPen(ink::kSteel, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(c.x() - 1.5, c.y() - 1.5, 3, 3));
  }
}

// The four order icons differ only in card count, which card is drawn last, and the arrow's
// direction and end bar.
void drawLayerUp(QPainter& p) {
  cards(p, 2, 2, true);
  orderArrow(p, true, false);
}
void drawLayerDown(QPainter& p) {
  cards(p, 2, 2, false);
  orderArrow(p, false, false);
}
void drawLayerToFront(QPainter& p) {
  cards(p, 3, 2, true);
  orderArrow(p, true, true);
}
void drawLayerToBack(QPainter& p) {
  cards(p, 3, 2, false);
  orderArrow(p, false, true);
}

void drawLock(QPainter& p) { padlock(p, false); }
void drawUnlock(QPainter& p) { padlock(p, true); }

void turnScene(QPainter& p, bool clockwise) {
  solid(p, rect(8.5, 10.5, 8, 10, 0.5), QColor(220, 226, 233), ink::kPaperRim, 1);
  // Both calls share centre and radius and differ only in start angle and in the sign of the
  // 250-degree sweep.
  if (clockwise) solid(p, arcArrow(QPointF(12, 12), 8, 200, -250, 2.8, 7, 4.5), ink::kBlue);
  else solid(p, arcArrow(QPointF(12, 12), 8, -20, 250, 2.8, 7, 4.5), ink::kBlue);
}
void drawRotateLeft(QPainter& p) { turnScene(p, false); }
void drawRotateRight(QPainter& p) { turnScene(p, true); }

// Two triangles pointing away from a dashed axis: the original in colour, its mirror image hollow.
void flipScene(QPainter& p) {
  QPainterPath left;
  left.moveTo(10, 5.5);
  left.lineTo(10, 18.5);
  left.lineTo(2, 12);
  left.closeSubpath();
  solid(p, left, ink::kBlue);
  QPainterPath right;
  right.moveTo(14, 5.5);
  right.lineTo(14, 18.5);
  right.lineTo(22, 12);
  right.closeSubpath();
  // The mirror image gets only a translucent white fill and an outline, unlike the solid original.
  p.setBrush(QColor(255, 255, 255, 210));
  p.setPen(QPen(rimOf(ink::kBlue), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  p.drawPath(right);
  p.setPen(QPen(ink::kSteel, 1, Qt::DashLine));
  p.drawLine(QPointF(12, 1.5), QPointF(12, 22.5));
}
void drawFlipHorizontal(QPainter& p) { flipScene(p); }
void drawFlipVertical(QPainter& p) {
  // Translating by 24 and turning 90 degrees maps (x, y) to (24 - y, x): the vertical axis at x 12
  // becomes horizontal at y 12, and the scene stays inside the 24-unit square.
  p.translate(24, 0);
  p.rotate(90);
  flipScene(p);
}

void drawCenter(QPainter& p) {
  p.setBrush(QColor(255, 255, 255, 160));
  p.setPen(QPen(ink::kPaperRim, 1));
  p.drawRect(QRectF(2.5, 2.5, 19, 19));
  p.setPen(QPen(ink::kRed, 1, Qt::DashLine));
  p.drawLine(QPointF(12, 3), QPointF(12, 21));
  p.drawLine(QPointF(3, 12), QPointF(21, 12));
  QColor blue = ink::kBlue;
  // Alpha 220 lets the dashed cross show faintly through the square.
  blue.setAlpha(220);
  solid(p, rect(7.5, 7.5, 9, 9, 1), blue);
}

void drawCrop(QPainter& p) {
  photo(p, QRectF(6.5, 6.5, 11, 11), false);
  QPainterPath a;
  a.moveTo(5, 1.5);
  a.lineTo(5, 19);
  a.lineTo(22.5, 19);
  QPainterPath b;
  b.moveTo(1.5, 5);
  b.lineTo(19, 5);
  b.lineTo(19, 22.5);
  p.setBrush(Qt::NoBrush);
  // Each L-shaped handle is stroked twice, wide white then narrower steel, so a white edge
  // separates it from the photo.
  for (const QPainterPath& path : {a, b}) {
    p.setPen(QPen(QColor(255, 255, 255), 4.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(ink::kSteel, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
  }
}

void drawLayerShape(QPainter& p) {
  const QPainterPath shape = star(QPointF(12, 12.5), 10.5, 5, 5);
  p.save();
  // The scenery is clipped to the star, and the outline is drawn after restore(), unclipped, so
  // its full width shows.
  p.setClipPath(shape);
  scenery(p, QRectF(1, 1, 22, 22));
  p.restore();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink::kPaperRim, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(shape);
}

void drawCutOut(QPainter& p) {
  QPainterPath figure;
  figure.addEllipse(QPointF(9, 6.5), 3.5, 3.5);
  figure.addRoundedRect(QRectF(3.5, 10.5, 11, 10), 4, 4);
  // simplified() merges head and body into one outline so the dashed line does not run through
  // their overlap.
  figure = figure.simplified();
  QColor fill = ink::kPurple.lighter(150);
  p.setBrush(fill);
  p.setPen(QPen(ink::kPurple.darker(130), 1, Qt::DashLine));
  p.drawPath(figure);
  // Smaller scissors over the lower right, painted over the figure.
  scissors(p, QRectF(12, 11, 11, 11));
}

void drawProperties(QPainter& p) {
  const qreal knobs[] = {15, 8, 12};
  for (int i = 0; i < 3; ++i) {
    // Tracks are 6.5 units apart from y 5.5, giving 5.5, 12 and 18.5; knob centres come from
    // knobs[], and the middle knob is orange.
    const qreal y = 5.5 + i * 6.5;
    p.setPen(QPen(ink::kSteel, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, y), QPointF(21, y));
    solid(p, rect(knobs[i] - 2, y - 3, 4, 6, 1), i == 1 ? ink::kOrange : ink::kBlue);
  }
}

void drawShadow(QPainter& p) {
  // Four translucent rectangles, each moved 0.6 in and 1.6 smaller, overlap most toward the
  // inside, so the shadow darkens inward and fades at its edge before the square is painted on
  // top.
  for (int i = 0; i < 4; ++i) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(QRectF(7 + i * 0.6, 7 + i * 0.6, 15 - i * 1.6, 15 - i * 1.6), 3, 3);
  }
  solid(p, rect(2.5, 2.5, 14, 14, 2), ink::kBlue.lighter(105));
}

void drawMask(QPainter& p) {
  const QRectF r(2.5, 3.5, 19, 17);
  photo(p, r, false);
  QPainterPath veil;
  // The veil is the photo area inset by half a unit with an ellipse removed, so the photo shows
  // only through the hole; a thin white ring then marks its edge.
  veil.addRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  QPainterPath hole;
  hole.addEllipse(r.center(), 6.5, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 44, 52, 200));
  p.drawPath(veil.subtracted(hole));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.drawEllipse(r.center(), 6.5, 6);
}

void drawFrame(QPainter& p) {
  QPainterPath outer;
  outer.addRect(2.5, 2.5, 19, 19);
  QPainterPath inner;
  inner.addRect(6.5, 6.5, 11, 11);
  // The frame is the ring between two squares; the four diagonal lines mark mitred corners, and
  // the picture is clipped to the opening.
  solid(p, outer.subtracted(inner), ink::kWood.lighter(115));
  p.setPen(QPen(rimOf(ink::kWood), 1));
  p.drawLine(QPointF(2.5, 2.5), QPointF(6.5, 6.5));
  p.drawLine(QPointF(21.5, 2.5), QPointF(17.5, 6.5));
  p.drawLine(QPointF(2.5, 21.5), QPointF(6.5, 17.5));
  p.drawLine(QPointF(21.5, 21.5), QPointF(17.5, 17.5));
  p.save();
  p.setClipRect(QRectF(7, 7, 10, 10));
  scenery(p, QRectF(7, 7, 10, 10));
  p.restore();
}

void drawContour(QPainter& p) {
  const QPainterPath shape = heart(QPointF(12, 13), 22);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ink::kOrange, 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The thick stroke is painted first and the filled heart over it, which hides the inner half of
  // the stroke and leaves an orange band 1.7 wide outside the shape.
  p.drawPath(shape);
  solid(p, shape, ink::kBlue.lighter(130), rimOf(ink::kOrange), 1);
}

void drawMagnet(QPainter& p) {
  QPainterPath u;
  u.moveTo(4, 3.5);
  u.lineTo(4, 12);
  // From the bottom of the left leg at y 12, arcTo on the 16-unit circle starts at 180 degrees and
  // sweeps +180 counterclockwise through the bottom to the right leg, giving the U that is stroked
  // 5 wide.
  u.arcTo(QRectF(4, 4, 16, 16), 180, 180);
  u.lineTo(20, 3.5);
  QPainterPathStroker stroker;
  stroker.setWidth(5);
  stroker.setCapStyle(Qt::FlatCap);
  const QPainterPath body = stroker.createStroke(u).simplified();
  solid(p, body, ink::kRed);
  // Steel pole tips cover the upper ends of both legs.
  solid(p, rect(1.5, 1.5, 5, 4), QColor(215, 222, 230), ink::kSteel, 1);
  solid(p, rect(17.5, 1.5, 5, 4), QColor(215, 222, 230), ink::kSteel, 1);
}

void drawAlign(QPainter& p) {
  p.setPen(QPen(ink::kSteel, 1.6, Qt::SolidLine, Qt::FlatCap));
  // The vertical line is the edge both bars start from.
  p.drawLine(QPointF(3, 2), QPointF(3, 22));
  solid(p, rect(4.5, 4.5, 15, 5, 1), ink::kBlue);
  solid(p, rect(4.5, 14.5, 10, 5, 1), ink::kOrange);
}

void drawSameSize(QPainter& p) {
  solid(p, rect(3.5, 2.5, 17, 6, 1), ink::kBlue);
  solid(p, rect(3.5, 11.5, 17, 6, 1), ink::kOrange);
  QPainterPath measure;
  // Two arrows from the middle at x 12 out to the bar ends, merged into one double-headed measure.
  measure.addPath(arrow(QPointF(12, 21), QPointF(3.5, 21), 1.2, 4, 3));
  measure.addPath(arrow(QPointF(12, 21), QPointF(20.5, 21), 1.2, 4, 3));
  solid(p, measure.simplified(), ink::kSteel, 0);
}

void drawAddPhoto(QPainter& p) {
  photo(p, QRectF(1.5, 3.5, 17, 14));
  badge(p, Badge::Plus);
}

void drawAddText(QPainter& p) {
  QPainterPath letter;
  letter.moveTo(1.5, 19.5);
  letter.lineTo(7.5, 2.5);
  letter.lineTo(10.5, 2.5);
  letter.lineTo(16.5, 19.5);
  letter.lineTo(13, 19.5);
  letter.lineTo(11.8, 15.5);
  letter.lineTo(6.2, 15.5);
  letter.lineTo(5, 19.5);
  letter.closeSubpath();
  QPainterPath counter;
  counter.moveTo(7.1, 12.5);
  counter.lineTo(10.9, 12.5);
  counter.lineTo(9, 6.5);
  counter.closeSubpath();
  // A letter A: the outer outline with the triangular counter cut out as a hole.
  solid(p, letter.subtracted(counter), ink::kBlue);
  badge(p, Badge::Plus);
}

void drawAddClipart(QPainter& p) {
  solid(p, heart(QPointF(10, 10.5), 19), QColor(236, 84, 120));
  badge(p, Badge::Plus);
}

void drawAddShape(QPainter& p) {
  solid(p, rect(2.5, 8.5, 10, 10, 1), ink::kBlue);
  QPainterPath tri;
  tri.moveTo(9, 1.5);
  tri.lineTo(15.5, 12.5);
  tri.lineTo(2.5, 12.5);
  tri.closeSubpath();
  solid(p, tri, ink::kGreen);
  QColor orange = ink::kOrange;
  // The circle is painted last and overlaps both the square and the triangle.
  solid(p, circle(12.5, 11.5, 4.5), orange);
  badge(p, Badge::Plus);
}

void drawAddCollage(QPainter& p) {
  const QRectF tiles[] = {{2.5, 2.5, 9, 8}, {12.5, 2.5, 9, 8}, {2.5, 11.5, 9, 10}, {12.5, 11.5, 9, 10}};
  // Four photo tiles in a two-by-two grid, the lower row taller.
  for (const QRectF& t : tiles) photo(p, t, false);
}

void drawPageAdd(QPainter& p) {
  paper(p, QRectF(3.5, 2.5, 14, 18));
  textLines(p, 6, 7, 8, 3, 2.5);
  badge(p, Badge::Plus);
}

void drawPageDelete(QPainter& p) {
  paper(p, QRectF(3.5, 2.5, 14, 18));
  textLines(p, 6, 7, 8, 3, 2.5);
  badge(p, Badge::Cross);
}

void drawPageMove(QPainter& p, bool up) {
  paper(p, QRectF(2.5, 2.5, 13, 19));
  textLines(p, 5, 8, 7, 3, 2.5);
  // up decides where the arrow tip is: at y 3 for up, at y 21 for down.
  solid(p, arrow(QPointF(19.5, up ? 21 : 3), QPointF(19.5, up ? 3 : 21), 3, 7.5, 5), ink::kGreen);
}
void drawPageUp(QPainter& p) { drawPageMove(p, true); }
void drawPageDown(QPainter& p) { drawPageMove(p, false); }

void drawPageSetup(QPainter& p) {
  paper(p, QRectF(3.5, 2.5, 14, 18));
  textLines(p, 6, 7, 8, 3, 2.5);
  p.setPen(QPen(QColor(255, 255, 255), 1.5));
  // A white ring under the gear separates it from the page.
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(17.5, 17.5), 5.8, 5.8);
  solid(p, gear(QPointF(17.5, 17.5), 5.5, 4, 8), ink::kGrey);
}

void drawZoom(QPainter& p, int kind) {
  QPointF c;
  qreal r;
  // magnifier draws the glass and hands back the lens centre through c; the marks below are placed
  // around that centre.
  magnifier(p, &c, &r);
  p.setPen(QPen(ink::kSteel, 2, Qt::SolidLine, Qt::FlatCap));
  // kind 0 draws a plus (both strokes), 1 a minus (horizontal stroke only), and 2 a small
  // rectangle instead of strokes.
  if (kind != 2) p.drawLine(QPointF(c.x() - 3.5, c.y()), QPointF(c.x() + 3.5, c.y()));
  if (kind == 0) p.drawLine(QPointF(c.x(), c.y() - 3.5), QPointF(c.x(), c.y() + 3.5));
  if (kind == 2) {
    p.setPen(QPen(ink::kBlue, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - 3.5, c.y() - 2.5, 7, 5));
  }
}
void drawZoomIn(QPainter& p) { drawZoom(p, 0); }
void drawZoomOut(QPainter& p) { drawZoom(p, 1); }
void drawZoomFit(QPainter& p) { drawZoom(p, 2); }

using Recipe = void (*)(QPainter&);

Recipe recipeFor(CommandIcon icon) {
  // Each enum value maps to its drawing function; a value with no case leaves the switch and
  // yields nullptr, which generateCommandIcons reports before stopping.
  switch (icon) {
    case CommandIcon::New: return drawNew;
    case CommandIcon::Open: return drawOpen;
    case CommandIcon::Save: return drawSave;
    case CommandIcon::SaveAs: return drawSaveAs;
    case CommandIcon::SaveTemplate: return drawSaveTemplate;
    case CommandIcon::Print: return drawPrint;
    case CommandIcon::ExportImage: return drawExportImage;
    case CommandIcon::ExportPdf: return drawExportPdf;
    case CommandIcon::Wallpaper: return drawWallpaper;
    case CommandIcon::Undo: return drawUndo;
    case CommandIcon::Redo: return drawRedo;
    case CommandIcon::Cut: return drawCut;
    case CommandIcon::Copy: return drawCopy;
    case CommandIcon::Paste: return drawPaste;
    case CommandIcon::Delete: return drawDelete;
    case CommandIcon::SelectAll: return drawSelectAll;
    case CommandIcon::LayerUp: return drawLayerUp;
    case CommandIcon::LayerDown: return drawLayerDown;
    case CommandIcon::LayerToFront: return drawLayerToFront;
    case CommandIcon::LayerToBack: return drawLayerToBack;
    case CommandIcon::Lock: return drawLock;
    case CommandIcon::Unlock: return drawUnlock;
    case CommandIcon::RotateLeft: return drawRotateLeft;
    case CommandIcon::RotateRight: return drawRotateRight;
    case CommandIcon::FlipHorizontal: return drawFlipHorizontal;
    case CommandIcon::FlipVertical: return drawFlipVertical;
    case CommandIcon::Center: return drawCenter;
    case CommandIcon::Crop: return drawCrop;
    case CommandIcon::LayerShape: return drawLayerShape;
    case CommandIcon::CutOut: return drawCutOut;
    case CommandIcon::Properties: return drawProperties;
    case CommandIcon::Shadow: return drawShadow;
    case CommandIcon::Mask: return drawMask;
    case CommandIcon::Frame: return drawFrame;
    case CommandIcon::Contour: return drawContour;
    case CommandIcon::Magnet: return drawMagnet;
    case CommandIcon::Align: return drawAlign;
    case CommandIcon::SameSize: return drawSameSize;
    case CommandIcon::AddPhoto: return drawAddPhoto;
    case CommandIcon::AddText: return drawAddText;
    case CommandIcon::AddClipart: return drawAddClipart;
    case CommandIcon::AddShape: return drawAddShape;
    case CommandIcon::AddCollage: return drawAddCollage;
    case CommandIcon::PageAdd: return drawPageAdd;
    case CommandIcon::PageDelete: return drawPageDelete;
    case CommandIcon::PageUp: return drawPageUp;
    case CommandIcon::PageDown: return drawPageDown;
    case CommandIcon::PageSetup: return drawPageSetup;
    case CommandIcon::ZoomIn: return drawZoomIn;
    case CommandIcon::ZoomOut: return drawZoomOut;
    case CommandIcon::ZoomFit: return drawZoomFit;
  }
  return nullptr;
}

QImage render(Recipe recipe, int size) {
  // The image starts fully transparent, so only painted areas get alpha.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Recipes draw in a 24-unit square; this scale maps it onto size pixels, for example 2.0 for
  // size 48.
  p.scale(size / 24.0, size / 24.0);
  recipe(p);
  return image;
}

}  // namespace

bool generateCommandIcons(const QString& stage) {
  // folder is stage/Data/ plus the default icon set name and a slash; commandIconFile supplies the
  // rest of each path.
  const QString folder = stage + "/Data/" + QString::fromLatin1(larime::look::kDefaultIconSet) + '/';
  for (int i = 0; i < larime::look::kCommandIconCount; ++i) {
    // Each index from 0 to kCommandIconCount - 1 becomes an enum value; an index with no recipe
    // stops the whole run with false.
    const auto icon = CommandIcon(i);
    const Recipe recipe = recipeFor(icon);
    if (!recipe) {
      std::fprintf(stderr, "datagen: no recipe for icon %s\n", qUtf8Printable(larime::look::commandIconName(icon)));
      return false;
    }
    // The false file is rendered at kIconSize and the true file at kIconSizeLarge; the large
    // picture is written only if the small one succeeded, and any failed write ends the run with
    // false.
    if (!writePng(folder + larime::look::commandIconFile(icon, false), render(recipe, larime::look::kIconSize)) ||
        !writePng(folder + larime::look::commandIconFile(icon, true), render(recipe, larime::look::kIconSizeLarge)))
      return false;
  }
  return true;
}

}  // namespace datagen
