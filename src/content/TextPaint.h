#pragma once
// Styled text drawn as glyph outlines: measured per line from the font's metrics, laid out inside
// a rectangle (a rectangle given right to left mirrors, bottom to top inverts), turned, outlined
// and filled with a solid colour, a gradient spanning the whole buffer or a tiled texture.
#include "content/ShapeGeometry.h"
#include "content/ShapePaint.h"

#include <QFont>
#include <QImage>
#include <QTransform>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace larime::content {

enum TextHAlign : int { thaLeft, thaCenter, thaRight };
enum TextVAlign : int { tvaTop, tvaCenter, tvaBottom };

struct TextStyle {
  QString fontName = QStringLiteral("Arial");
  double fontHeight = 30;  // pixels
  bool bold = false, italic = false, underline = false, strikeOut = false;
  double scaleX = 1, scaleY = 1;
  double skewX = 0, skewY = 0;
  double angle = 0;           // degrees, counter-clockwise on screen
  double lineOffset = -0.25;  // extra space between lines, in line heights
  int hAlign = thaCenter;
  int vAlign = tvaCenter;
  ShapeFill fill;
  bool contour = true;
  double contourLength = 5;  // percent of the line height
  quint32 contourColor = 0xFF1A1A1A;
  QStringList lines;
};

// The text's size: the widest line, the first line's height plus gap + line height + descent for
// each further line (scaled by the text's scale when scaled). fullSize adds the outline width once
// to each side when the outline is on.
// The font of the style: its face through the font table (FontMap.h), its pixel height rounded.
QFont textFont(const TextStyle& style);
QSizeF measureText(const TextStyle& style, bool scaled);
QSizeF fullTextSize(const TextStyle& style, bool scaled);
// Draws the lines into rect; Place maps rect's coordinates to the buffer's (identity: rect lies in
// the buffer; a window of a larger picture, or a stretch of the text's natural size, otherwise).
void drawText(QImage& buffer, const ShapeRect& rect, const TextStyle& style, const QTransform& place = {});

}  // namespace larime::content
