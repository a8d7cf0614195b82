// Marker sets: the handle pictures the manipulators draw around a selected layer, in an enabled
// and a disabled (locked layer) variant, and the dash patterns of their frame lines.
//   Marker/Classic: small white squares with a dark rim, a green rotate knob, black-white dashes.
//   Marker/Modern:  corner brackets and pill-shaped side grips in blue, a blue rotate knob.
// Pictures have odd sizes so that the handle's point falls on a pixel centre.
#include "Generators.h"
#include "Output.h"

#include "base/LookFiles.h"
#include "base/StippleFile.h"
#include "base/SonTree.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <functional>

namespace datagen {

using larime::look::MarkerPicture;
using larime::look::MarkerStipple;

namespace {

// The colours a picture is drawn with; the disabled variant swaps in greys.
struct Ink {
  QColor fill;       // body of a handle
  QColor rim;        // its outline
  QColor accent;     // rotate knob, arrows
  // In the classic look this outlines the rotate knob and colours the sub-move arrows. In the
  // modern look it colours the arrow inside the rotate knob.
  QColor accentRim;
  QColor highlight;  // snap marker
};

// Enabled classic colours, in field order: white body, near-black rim, green accent, dark green
// accent rim, red highlight.
const Ink kClassicEnabled{QColor(255, 255, 255), QColor(20, 20, 20), QColor(60, 176, 67), QColor(20, 90, 28),
                          QColor(230, 30, 30)};
const Ink kClassicDisabled{QColor(205, 205, 205), QColor(110, 110, 110), QColor(160, 160, 160),
                           QColor(95, 95, 95), QColor(150, 150, 150)};
const Ink kModernEnabled{QColor(255, 255, 255), QColor(33, 118, 240), QColor(33, 118, 240), QColor(255, 255, 255),
                         QColor(255, 45, 85)};
const Ink kModernDisabled{QColor(236, 236, 236), QColor(150, 156, 162), QColor(150, 156, 162),
                          QColor(245, 245, 245), QColor(150, 156, 162)};

using Drawing = std::function<void(QPainter&, const Ink&)>;

// Every picture starts fully transparent with antialiasing on. Drawings that need hard pixel edges
// switch antialiasing off themselves.
QImage picture(int width, int height, const Ink& ink, const Drawing& draw) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, ink);
  return image;
}

// A crisp square filling the picture: rim on the outer pixel ring.
Drawing square(const QColor Ink::*fill) {
  return [fill](QPainter& p, const Ink& ink) {
    // Shrinking the viewport by one pixel puts the 1-pixel, non-antialiased rim on the last row
    // and column. For a 9x9 picture, r is (0,0) to (8,8): fillRect covers pixels 0..7 and
    // drawRect's outline covers 0..8, so the rim is the outer ring.
    const QRect r = p.viewport().adjusted(0, 0, -1, -1);
    // With antialiasing on, the 1-pixel rim would spread over two pixel rows and lose its crisp
    // edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, ink.*fill);
    p.setPen(ink.rim);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  };
}

// Insets the ellipse by half the pen width plus half a pixel so the stroke stays inside the
// picture. For a 9x9 picture with rim 1.2, the ellipse spans 1.1..7.9 and the stroke's outer edge
// spans 0.5..8.5, around the pixel centre 4.5.
Drawing disc(qreal rimWidth, const QColor Ink::*fill, const QColor Ink::*rim) {
  return [=](QPainter& p, const Ink& ink) {
    const QRectF r = QRectF(p.viewport()).adjusted(rimWidth / 2 + 0.5, rimWidth / 2 + 0.5, -rimWidth / 2 - 0.5,
                                                   -rimWidth / 2 - 0.5);
    p.setPen(QPen(ink.*rim, rimWidth));
    p.setBrush(ink.*fill);
    p.drawEllipse(r);
  };
}

// Four arrows out of the centre, for the sub-move grip.
QPainterPath fourWayArrows(QPointF c, qreal reach, qreal head, qreal shaft) {
  // Builds one upward arrow with the centre at the origin: the tip at -reach, a head 2*head wide,
  // and a shaft shaft wide running back to the origin.
  QPainterPath one;
  one.moveTo(0, -reach);
  one.lineTo(head, -reach + head);
  one.lineTo(shaft / 2, -reach + head);
  one.lineTo(shaft / 2, 0);
  one.lineTo(-shaft / 2, 0);
  one.lineTo(-shaft / 2, -reach + head);
  one.lineTo(-head, -reach + head);
  one.closeSubpath();
  QPainterPath all;
  // The transform translates and then rotates, so each copy turns by 0, 90, 180 or 270 degrees
  // about c. Uniting the copies and simplifying merges the overlapping shafts into one outline.
  for (int k = 0; k < 4; ++k) all = all.united(QTransform().translate(c.x(), c.y()).rotate(90 * k).map(one));
  return all.simplified();
}

// An arc with an arrow head at its end, for the rotate knob.
QPainterPath turnArrow(QPointF c, qreal radius, qreal width) {
  QPainterPath arc;
  // Qt arc angles run counter-clockwise from three o'clock. The arc starts at 120 degrees and
  // sweeps 250, so it ends at 370, that is 10 degrees, the angle the head is placed at below.
  arc.arcMoveTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 120);
  arc.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 120, 250);
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::FlatCap);
  // The stroker turns the thin arc into a filled band of the given width. Flat caps end the band
  // exactly at the arc's end, where the head's base sits.
  QPainterPath shape = stroker.createStroke(arc);
  // Head at the arc's end (angle 10 degrees), pointing along the turn.
  const qreal a = qDegreesToRadians(10.0);
  // Sine is subtracted because screen y grows downward.
  const QPointF end(c.x() + radius * std::cos(a), c.y() - radius * std::sin(a));
  const QPointF along(-std::sin(a), -std::cos(a));  // counter-clockwise direction on screen
  const QPointF across(std::cos(a), -std::sin(a));
  // The head's half-width is 1.6 times the band width and its tip reaches 1.4 times that beyond
  // the end. For width 1.4, the half-width is 2.24 and the tip is 3.136 out.
  const qreal h = width * 1.6;
  QPainterPath head;
  head.moveTo(end + across * h);
  head.lineTo(end - across * h);
  head.lineTo(end + along * h * 1.4);
  head.closeSubpath();
  return shape.united(head).simplified();
}

// Modern: a translucent black disc with arrows in the fill colour. Classic: a rimmed, translucent
// white disc with arrows in accentRim. For the 21-pixel classic picture, r is 19 wide, so the
// arrows reach 7 pixels from the centre.
Drawing subMove(bool modern) {
  return [modern](QPainter& p, const Ink& ink) {
    const QRectF r = QRectF(p.viewport()).adjusted(1, 1, -1, -1);
    const QPointF c = r.center();
    if (modern) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, 110));
      p.drawEllipse(r);
      p.setBrush(ink.fill);
    } else {
      p.setPen(QPen(ink.rim, 1));
      p.setBrush(QColor(255, 255, 255, 200));
      // The half-pixel inset centres the 1-pixel rim on a pixel row instead of between two rows.
      p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
      p.setBrush(ink.accentRim);
    }
    p.setPen(Qt::NoPen);
    p.drawPath(fourWayArrows(c, r.width() / 2 - 2.5, 3.2, 1.6));
  };
}

// The arrow's radius is the knob's inner radius minus 3.2. For the 13-pixel classic knob, r is 11
// wide, giving an arc radius of 2.3 and a band width of 1.4.
Drawing rotateKnob(bool modern) {
  return [modern](QPainter& p, const Ink& ink) {
    const QRectF r = QRectF(p.viewport()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(modern ? ink.fill : ink.accentRim, 1));
    p.setBrush(ink.accent);
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(modern ? ink.accentRim : QColor(255, 255, 255));
    p.drawPath(turnArrow(r.center(), r.width() / 2 - 3.2, 1.4));
  };
}

Drawing highlight() {
  return [](QPainter& p, const Ink& ink) {
    // The 1.5 inset keeps the 3-pixel white pen inside the picture. The white ring is drawn first
    // and is wider, so white shows on both sides of the thinner coloured ring.
    const QRectF r = QRectF(p.viewport()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(QColor(255, 255, 255), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
    p.setPen(QPen(ink.highlight, 1.6));
    p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.highlight);
    const QPointF c = r.center();
    p.drawEllipse(c, 1.6, 1.6);
  };
}

// An L-shaped bracket whose bend sits on the picture centre, its arms running into the frame.
// (sx, sy) is the direction of the arms: (+1, +1) for the top-left corner.
Drawing bracket(int sx, int sy, qreal arm, qreal thickness) {
  // Traces the outline of an L-shaped band of the given thickness. For the top-left corner in a
  // 19-pixel picture (arm 8, thickness 4, centre 9.5), the path runs (7.5,17.5) up to (7.5,7.5),
  // right to (17.5,7.5), down to (17.5,11.5), left to (11.5,11.5) and down to (11.5,17.5). The
  // fill-coloured 1.5 pen outlines the rim-coloured band and reaches 6.75..18.25, inside 19.
  return [=](QPainter& p, const Ink& ink) {
    const QPointF c = QRectF(p.viewport()).center();
    const qreal t = thickness / 2;
    QPainterPath path;
    path.moveTo(c.x() - sx * t, c.y() + sy * arm);
    path.lineTo(c.x() - sx * t, c.y() - sy * t);
    path.lineTo(c.x() + sx * arm, c.y() - sy * t);
    path.lineTo(c.x() + sx * arm, c.y() + sy * t);
    path.lineTo(c.x() + sx * t, c.y() + sy * t);
    path.lineTo(c.x() + sx * t, c.y() + sy * arm);
    path.closeSubpath();
    p.setPen(QPen(ink.fill, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(ink.rim);
    p.drawPath(path);
  };
}

Drawing pill(bool horizontal) {
  return [horizontal](QPainter& p, const Ink& ink) {
    const QRectF r = QRectF(p.viewport()).adjusted(1, 1, -1, -1);
    // The radius is half the short side, so both ends are full half-circles. For a horizontal 17x7
    // picture, r is 15x5 and the radius is 2.5.
    const qreal radius = (horizontal ? r.height() : r.width()) / 2;
    p.setPen(QPen(ink.rim, 1.5));
    p.setBrush(ink.fill);
    p.drawRoundedRect(r.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
  };
}

// Pixel size of a picture and the drawing that fills it. The same design is drawn once with the
// enabled Ink and once with the disabled Ink.
struct MarkerDesign {
  QSize size;
  Drawing draw;
};

// Classic handles: 9-pixel layer corners and 7-pixel sides as white squares, and 7-pixel group
// corners filled with the accent colour.
MarkerDesign classicDesign(MarkerPicture picture) {
  switch (picture) {
    case MarkerPicture::TransformLayerSubMove: return {{21, 21}, subMove(false)};
    case MarkerPicture::TransformLayerRotate: return {{13, 13}, rotateKnob(false)};
    case MarkerPicture::TransformLayerCornerTL:
    case MarkerPicture::TransformLayerCornerTR:
    case MarkerPicture::TransformLayerCornerBR:
    case MarkerPicture::TransformLayerCornerBL: return {{9, 9}, square(&Ink::fill)};
    case MarkerPicture::TransformLayerSideT:
    case MarkerPicture::TransformLayerSideR:
    case MarkerPicture::TransformLayerSideB:
    case MarkerPicture::TransformLayerSideL: return {{7, 7}, square(&Ink::fill)};
    case MarkerPicture::TransformLayerHighlight: return {{13, 13}, highlight()};
    case MarkerPicture::TransformGroupLayerCornerTL:
    case MarkerPicture::TransformGroupLayerCornerTR:
    case MarkerPicture::TransformGroupLayerCornerBR:
    case MarkerPicture::TransformGroupLayerCornerBL: return {{7, 7}, square(&Ink::accent)};
    case MarkerPicture::TransformShapePoint: return {{9, 9}, disc(1.2, &Ink::fill, &Ink::rim)};
  }
  // Reached only when the value matches no case above. The result has an empty size and an empty
  // Drawing.
  return {};
}

// Each corner gets a bracket whose arms point into the frame. Side grips are pills lying along
// their edge: wide for top and bottom, tall for left and right.
MarkerDesign modernDesign(MarkerPicture picture) {
  switch (picture) {
    case MarkerPicture::TransformLayerSubMove: return {{23, 23}, subMove(true)};
    case MarkerPicture::TransformLayerRotate: return {{15, 15}, rotateKnob(true)};
    case MarkerPicture::TransformLayerCornerTL: return {{19, 19}, bracket(+1, +1, 8, 4)};
    case MarkerPicture::TransformLayerCornerTR: return {{19, 19}, bracket(-1, +1, 8, 4)};
    case MarkerPicture::TransformLayerCornerBR: return {{19, 19}, bracket(-1, -1, 8, 4)};
    case MarkerPicture::TransformLayerCornerBL: return {{19, 19}, bracket(+1, -1, 8, 4)};
    case MarkerPicture::TransformLayerSideT:
    case MarkerPicture::TransformLayerSideB: return {{17, 7}, pill(true)};
    case MarkerPicture::TransformLayerSideR:
    case MarkerPicture::TransformLayerSideL: return {{7, 17}, pill(false)};
    case MarkerPicture::TransformLayerHighlight: return {{15, 15}, highlight()};
    case MarkerPicture::TransformGroupLayerCornerTL: return {{13, 13}, bracket(+1, +1, 5, 3)};
    case MarkerPicture::TransformGroupLayerCornerTR: return {{13, 13}, bracket(-1, +1, 5, 3)};
    case MarkerPicture::TransformGroupLayerCornerBR: return {{13, 13}, bracket(-1, -1, 5, 3)};
    case MarkerPicture::TransformGroupLayerCornerBL: return {{13, 13}, bracket(+1, -1, 5, 3)};
    case MarkerPicture::TransformShapePoint: return {{9, 9}, disc(1.5, &Ink::fill, &Ink::rim)};
  }
  return {};
}

// Expands (colour, length) runs into one colour entry per pixel. For example, {{black, 4}, {white,
// 4}} gives 8 entries: 4 black, then 4 white.
larime::StipplePattern dashes(std::initializer_list<std::pair<QRgb, int>> runs) {
  larime::StipplePattern pattern;
  for (const auto& [color, length] : runs)
    for (int i = 0; i < length; ++i) pattern.colors << color;
  return pattern;
}

struct MarkerSet {
  const char* folder;
  MarkerDesign (*design)(MarkerPicture);
  Ink enabled;
  Ink disabled;
  // Indexed by MarkerStipple value; entry i is written to markerStippleFile(MarkerStipple(i)).
  larime::StipplePattern stipples[larime::look::kMarkerStippleCount];
};

// For each picture value, writes the enabled variant and then the disabled one, then writes every
// stipple pattern. The first failed write stops the set and returns false.
bool writeMarkerSet(const QString& stage, const MarkerSet& set) {
  const QString folder = stage + "/Data/" + QString::fromLatin1(set.folder) + '/';
  for (int i = 0; i < larime::look::kMarkerPictureCount; ++i) {
    // Assumes the MarkerPicture values run 0..kMarkerPictureCount-1, so an index can be cast
    // directly.
    const auto which = MarkerPicture(i);
    const MarkerDesign design = set.design(which);
    for (bool enabled : {true, false}) {
      const QImage image =
          picture(design.size.width(), design.size.height(), enabled ? set.enabled : set.disabled, design.draw);
      if (!writePng(folder + larime::look::markerPictureFile(which, enabled), image)) return false;
    }
  }
  for (int i = 0; i < larime::look::kMarkerStippleCount; ++i) {
    larime::SonTag root(QString::fromLatin1(larime::kStippleRootTag));
    larime::writeStippleTags(set.stipples[i], root);
    if (!writeSon(folder + larime::look::markerStippleFile(MarkerStipple(i)), root)) return false;
  }
  return true;
}

}  // namespace

bool generateMarkers(const QString& stage) {
  // Colours are QRgb in AARRGGBB form. blue matches the modern rim QColor(33, 118, 240). paleWhite
  // has alpha 0xC0, 192 of 255, so its dashes are partly see-through.
  const QRgb black = 0xFF000000, white = 0xFFFFFFFF, blue = 0xFF2176F0, paleWhite = 0xC0FFFFFF,
             groupBlue = 0xFF1E64C8;
  // Each set lists its three stipple patterns in MarkerStipple order. If the array held more slots
  // than listed, the remaining ones would be value-initialised empty patterns.
  const MarkerSet sets[] = {
      {"Marker/Classic", classicDesign, kClassicEnabled, kClassicDisabled,
       {dashes({{black, 4}, {white, 4}}), dashes({{groupBlue, 3}, {white, 3}}), dashes({{black, 2}, {white, 2}})}},
      {"Marker/Modern", modernDesign, kModernEnabled, kModernDisabled,
       {dashes({{blue, 6}, {paleWhite, 3}}), dashes({{blue, 3}, {paleWhite, 3}}), dashes({{blue, 4}, {paleWhite, 2}})}},
  };
  for (const MarkerSet& set : sets)
    if (!writeMarkerSet(stage, set)) return false;
  return true;
}

}  // namespace datagen
