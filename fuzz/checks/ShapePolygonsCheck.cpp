// The free polygons of a cut-out shape. The input's first byte picks the form the rest is read
// in: the binary polygon stream with its counts, the hexadecimal text of the stored chunks, or a
// whole stored shape. A refused stream or text leaves the polygons as they were; an accepted one,
// or an accepted shape, is written and read back to the same stream and tags.
#include "ReaderChecks.h"

#include "base/Errors.h"
#include "base/SonFile.h"
#include "engine/Shape.h"


namespace larime::checks {

namespace {

constexpr int kChunk = 10000;  // characters per stored chunk, as the writer splits them

// A shape that already holds a triangle, so that a refusal that wipes it shows.
void holdTriangle(TGR32_MultiShape& Shape) {
  Shape.SetPolygons({QPolygonF({{1, 1}, {40, 2}, {20, 30}})}, 64, 48);
}

QString checkStreamRoundTrip(const TGR32_MultiShape& Shape) {
  const QByteArray first = Shape.SaveToStream();
  TGR32_MultiShape again;
  try {
    again.LoadFromStream(first);
  } catch (const LarimeError& e) {
    return QStringLiteral("the shape refuses its own polygon stream: %1").arg(QString::fromUtf8(e.what()));
  }
  if (again.SaveToStream() != first) return QStringLiteral("the polygon stream changes when read and written again");
  return {};
}

// Load reads outside input into a shape that holds a triangle: refused, the triangle must stay;
// accepted, the polygons must survive their round trip.
template <typename Load>
QString checkPolygonsRead(Load load, const char* What) {
  TGR32_MultiShape shape;
  holdTriangle(shape);
  const QByteArray before = shape.SaveToStream();
  try {
    load(shape);
  } catch (const EBadInput&) {
    if (shape.SaveToStream() == before) return {};
    return QStringLiteral("refused %1 changed the shape").arg(QLatin1String(What));
  }
  return checkStreamRoundTrip(shape);
}

QString checkStream(const QByteArray& Stream) {
  return checkPolygonsRead([&](TGR32_MultiShape& shape) { shape.LoadFromStream(Stream); }, "polygon stream");
}

QString checkHexText(const QByteArray& Text) {
  SonTag stored(QStringLiteral("TGR32_MultiShape"));
  stored.addChild(QStringLiteral("Polygons"));
  const QString text = QString::fromLatin1(Text);
  qsizetype at = 0;
  for (int n = 1; text.size() - at > kChunk; at += kChunk, ++n)
    stored.addChild(QStringLiteral("Polygons_%1").arg(n)).setValue(text.mid(at, kChunk));
  stored.addChild(QStringLiteral("Polygons_End")).setValue(text.mid(at));
  return checkPolygonsRead([&](TGR32_MultiShape& shape) { shape.LoadSonTags(stored); }, "polygon text");
}

QString checkStoredShape(const QByteArray& Bytes) {
  SonTag root;
  if (!parseSon(Bytes, root)) return {};
  TGR32_MultiShape shape;
  try {
    shape.LoadSonTags(root);
  } catch (const LarimeError&) {
    return {};  // the document reader reads into a copy and drops it
  }
  SonTag first(root.name());
  shape.SaveSonTags(first);
  TGR32_MultiShape again;
  try {
    again.LoadSonTags(first);
  } catch (const LarimeError& e) {
    return QStringLiteral("the shape refuses its own tags: %1").arg(QString::fromUtf8(e.what()));
  }
  SonTag second(root.name());
  again.SaveSonTags(second);
  if (!(second == first)) return QStringLiteral("a stored shape changes when written and read again");
  return checkStreamRoundTrip(shape);
}

}  // namespace

QString CheckShapePolygons(const QByteArray& Input) {
  if (Input.isEmpty()) return {};
  const QByteArray rest = Input.mid(1);
  switch (uchar(Input[0]) % 3) {
    case 0: return checkStream(rest);
    case 1: return checkHexText(rest);
    default: return checkStoredShape(rest);
  }
}

}  // namespace larime::checks
