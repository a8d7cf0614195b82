/*
 * Reads and writes shapes, their builders and the multi-shape's polygons as SonTag trees. A shape
 * writes its "Builder" child first, then its fixed fields, then the subclass hook, then the tags
 * it kept from reading. Reading dispatches on tag names in any order. Tags it does not know go to
 * LoadSonTagsUnknown, and those the subclass does not claim are kept to be written back. Values
 * from a file are bounded by clamping, enum limits or son::Refuse. Multi-shape polygons travel as
 * a little-endian binary stream, written as hexadecimal text split over several tags.
 */
#include "base/Errors.h"
#include "base/SonTree.h"
#include "base/SonValues.h"
#include "engine/Shape.h"
#include "engine/ShapeBuilders.h"

#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace larime {

namespace {
// These strings are the stored format: renaming one leaves existing files with tags that are no
// longer recognised.
const QString tagBuilder = QStringLiteral("Builder");
const QString tagCoreAngle = QStringLiteral("CoreAngle");
const QString tagFillMode = QStringLiteral("FillMode");
const QString tagFillSolid = QStringLiteral("FillSolid");
const QString tagFillGradient = QStringLiteral("FillGradient");
const QString tagFillTexture = QStringLiteral("FillTexture");
const QString tagContureEnable = QStringLiteral("ContureEnable");
const QString tagContureType = QStringLiteral("ContureType");
const QString tagContureLength = QStringLiteral("ContureLength");
const QString tagContureColor = QStringLiteral("ContureColor");
const QString tagPointX = QStringLiteral("PointX");
const QString tagPointY = QStringLiteral("PointY");
const QString tagFigure = QStringLiteral("Figure");
const QString tagRounded = QStringLiteral("Rounded");
const QString tagRadius = QStringLiteral("Radius");
const QString tagBeamCount = QStringLiteral("BeamCount");
const QString tagCenterSize = QStringLiteral("CenterSize");
const QString tagTypes = QStringLiteral("Types");
const QString tagWidth = QStringLiteral("Width");
const QString tagHeight = QStringLiteral("Height");
const QString tagImageWidth = QStringLiteral("ImageWidth");
const QString tagImageHeight = QStringLiteral("ImageHeight");
const QString tagPolygons = QStringLiteral("Polygons");
// "Polygons_End" also contains this prefix, which is how the last chunk goes down the chunk path
// when read.
const QString tagPolygonsChunk = QStringLiteral("Polygons_");
const QString tagPolygonsEnd = QStringLiteral("Polygons_End");

// 10000 hexadecimal characters carry 5000 bytes of stream.
constexpr int kChunk = 10000;          // characters of polygon text per tag
constexpr float kMaxContureLength = 100;
constexpr float kMaxRadius = 100;
constexpr int kMaxImageSide = 1'000'000;
constexpr qsizetype kMaxPoints = 1'000'000;                   // in one free polygon
// 64 << 20 is 67,108,864 characters, which is 33,554,432 bytes of stream.
constexpr qsizetype kMaxPolygonText = qsizetype(64) << 20;    // characters of polygon text

// 16.16 fixed point, as outlines are stored; out-of-range values are clamped.
qint32 toFixed(double v) {
  // Example: 1.5 * 65536 = 98304. The clamp keeps the double inside qint32, so the conversion
  // never gets a value out of range.
  const double f = std::round(v * 65536.0);
  return qint32(std::clamp(f, double(std::numeric_limits<qint32>::min()), double(std::numeric_limits<qint32>::max())));
}
double fromFixed(qint32 v) { return double(v) / 65536.0; }

// A stored coordinate as the outline keeps it: to the nearest 1/65536.
double storedCoordinate(const SonTag& tag) {
  const double v = son::ReadF(tag);
  // 32767 * 65536 = 2,147,418,112, which still fits in qint32, so any accepted coordinate converts
  // without clamping.
  if (std::abs(v) > 32767) son::Refuse(tag, QStringLiteral("a point beyond the range of outlines"));
  // The round trip gives the value that saving would write: 0.1 becomes 6554 / 65536 =
  // 0.100006103515625.
  return fromFixed(toFixed(v));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Builders

void TGR32_ShapeBuilder::SaveSonTags(SonTag& Parent) { SaveSonTagsUnknown(Parent); }

// The check is on ClassName, so subclasses, which all override it, leave the shape's polygon
// alone.
void TGR32_ShapeBuilder::LoadSonTags(const SonTag& Parent) {
  // The free polygon is the shape's: reading it starts empty.
  if (ClassName() == QLatin1String("TGR32_ShapeBuilder")) FShape->Clear();
  // Every child goes through the virtual hook; each class picks out only its own tag names.
  for (int i = 0; i < Parent.childCount(); ++i) LoadSonTagsUnknown(Parent.child(i));
}

void TGR32_ShapeBuilder::SaveSonTagsUnknown(SonTag& Parent) {
  if (ClassName() != QLatin1String("TGR32_ShapeBuilder")) return;  // only the free polygon has points
  for (const QPointF& p : FShape->Polygon()) {
    // Points pass through the same fixed-point rounding as reading, so saving and loading give
    // identical coordinates.
    son::AddF(Parent, tagPointX, fromFixed(toFixed(p.x())));
    son::AddF(Parent, tagPointY, fromFixed(toFixed(p.y())));
  }
}

void TGR32_ShapeBuilder::LoadSonTagsUnknown(const SonTag& Tag) {
  if (ClassName() != QLatin1String("TGR32_ShapeBuilder")) return;
  // The shape keeps one line: the points of further lines ("Figure") continue it.
  if (Tag.name() == tagPointX) {
    // X waits for its Y. A second PointX overwrites it, and a PointY with no PointX before it
    // reuses the last X read (0 in a new builder).
    FReadX = storedCoordinate(Tag);
  } else if (Tag.name() == tagPointY) {
    // The check comes before the append, so at most kMaxPoints points are ever held.
    if (FShape->Polygon().size() >= kMaxPoints) son::Refuse(Tag, QStringLiteral("too many points"));
    FShape->Polygon().append(QPointF(FReadX, storedCoordinate(Tag)));
  }
}

void TGR32_RectangleShape::SaveSonTagsUnknown(SonTag& Parent) {
  // For the rectangle classes this call returns at once, because their class name is not the base
  // one.
  TGR32_ShapeBuilder::SaveSonTagsUnknown(Parent);
  son::AddB(Parent, tagRounded, FRounded);
  son::AddF(Parent, tagRadius, FRadius);
}

void TGR32_RectangleShape::LoadSonTagsUnknown(const SonTag& Tag) {
  TGR32_ShapeBuilder::LoadSonTagsUnknown(Tag);
  if (Tag.name() == tagRounded)
    SetRounded(son::ReadB(Tag));
  else if (Tag.name() == tagRadius)
    SetRadius(son::ReadFloatClamped(Tag, 0, kMaxRadius));
}

void TGR32_StarShape::SaveSonTagsUnknown(SonTag& Parent) {
  son::AddI(Parent, tagBeamCount, FBeamCount);
  son::AddF(Parent, tagCenterSize, FCenterSize);
}

// ReadIClamped brings the count into 5..55, so a stored count of 1000 loads as 55.
void TGR32_StarShape::LoadSonTagsUnknown(const SonTag& Tag) {
  // A count from a file could ask for billions of points: it is held to the panel's range.
  if (Tag.name() == tagBeamCount)
    SetBeamCount(son::ReadIClamped(Tag, kMinBeams, kMaxBeams));
  else if (Tag.name() == tagCenterSize)
    SetCenterSize(son::ReadFloatClamped(Tag, 0, 100));
}

void TGR32_TriangleShape::SaveSonTagsUnknown(SonTag& Parent) { son::AddI(Parent, tagTypes, FTypes); }

void TGR32_TriangleShape::LoadSonTagsUnknown(const SonTag& Tag) {
  // The bound passed is one past the last member, so only 0 and 1 name a triangle type.
  if (Tag.name() == tagTypes) SetTypes(son::ReadEnum<TGR32_TriangleShapeType>(Tag, tstRectangular + 1));
}

void TGR32_ArrowShape::SaveSonTagsUnknown(SonTag& Parent) {
  son::AddF(Parent, tagWidth, FWidth);
  son::AddF(Parent, tagHeight, FHeight);
}

void TGR32_ArrowShape::LoadSonTagsUnknown(const SonTag& Tag) {
  if (Tag.name() == tagWidth)
    SetWidth(son::ReadFloatClamped(Tag, 0, 100));
  else if (Tag.name() == tagHeight)
    SetHeight(son::ReadFloatClamped(Tag, 0, 100));
}

// ---------------------------------------------------------------------------------------------
// Shape

void TGR32_Shape::SaveSonTagsBuilder(SonTag& Parent) {
  // The kept tag is written only while the builder that was current when it was read is still
  // current. It is copied, so the same tag is available for later saves.
  if (FKeptBuilder && FBuilder == FKeptBuilderOver)
    Parent.appendChild(SonTag(*FKeptBuilder));
  else if (FBuilder)
    FBuilder->SaveSonTags(Parent.addChild(FBuilder->ClassName()));
}

void TGR32_Shape::LoadSonTagsBuilder(const SonTag& Parent) {
  // Children are handled in order: a known class becomes current and drops any kept tag, while an
  // unknown one replaces the kept tag.
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    if (TGR32_ShapeBuilder* builder = CreateBuilder(tag.name())) {
      builder->LoadSonTags(tag);
      FKeptBuilder.reset();
    } else {
      // The shape goes on drawing with whatever builder was current before this child.
      FKeptBuilder = tag;  // drawn with the builder it had, kept for the program that knows it
    }
  }
  // Set after the loop, so it refers to the builder that is current at the end, even when Parent
  // has no children.
  FKeptBuilderOver = FBuilder;
}

void TGR32_Shape::SaveSonTags(SonTag& Parent) {
  // The builder comes first in the stored order, ahead of the shape's own values.
  SaveSonTagsBuilder(Parent.addChild(tagBuilder));
  son::AddF(Parent, tagCoreAngle, FCoreAngle);
  son::AddI(Parent, tagFillMode, FFillMode);
  son::AddC(Parent, tagFillSolid, FFillSolid);
  FFillGradient->SaveSonTags(Parent.addChild(tagFillGradient));
  FFillTexture->SaveSonTags(Parent.addChild(tagFillTexture), QString());
  son::AddB(Parent, tagContureEnable, FContureEnable);
  son::AddI(Parent, tagContureType, FContureType);
  son::AddF(Parent, tagContureLength, FContureLength);
  son::AddC(Parent, tagContureColor, FContureColor);
  // The subclass's tags and then the kept tags follow the fixed fields, so the kept tags are
  // written last.
  SaveSonTagsUnknown(Parent);
  FKeptTags.WriteBack(Parent);
}

void TGR32_Shape::LoadSonTags(const SonTag& Parent) {
  // Clearing first stops a second load from piling up tags kept from an earlier one.
  FKeptTags.Clear();
  for (int i = 0; i < Parent.childCount(); ++i) {
    const SonTag& tag = Parent.child(i);
    const QString& name = tag.name();
    // Order does not matter; when a tag name repeats, the later tag wins.
    if (name == tagBuilder)
      LoadSonTagsBuilder(tag);
    else if (name == tagCoreAngle)
      SetCoreAngle(son::ReadFloat(tag));
    else if (name == tagFillMode)
      SetFillMode(son::ReadEnum<TGR32_ShapeFillMode>(tag, sfmTexture + 1));
    else if (name == tagFillSolid)
      SetFillSolid(son::ReadC(tag));
    else if (name == tagFillGradient)
      FFillGradient->LoadSonTags(tag);
    else if (name == tagFillTexture)
      FFillTexture->LoadSonTags(tag, QString());
    else if (name == tagContureEnable)
      SetContureEnable(son::ReadB(tag));
    else if (name == tagContureType)
      SetContureType(son::ReadEnum<TGR32_ShapeContureType>(tag, sctDashed + 1));
    else if (name == tagContureLength)
      SetContureLength(son::ReadFloatClamped(tag, 0, kMaxContureLength));
    else if (name == tagContureColor)
      SetContureColor(son::ReadC(tag));
    else {
      // The hook sees the tag first. A plain shape claims none, so it keeps every tag it does not
      // recognise.
      LoadSonTagsUnknown(tag);
      if (!ReadsStoredTag(name)) FKeptTags.Keep(tag);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Multi-shape

QByteArray TGR32_MultiShape::SaveToStream() const {
  // Example layout: one polygon of three points takes 12 bytes of header, 4 + 4 for its line and
  // point counts, and 3 * 8 for the points, 44 bytes in all.
  QByteArray stream;
  auto put = [&](qint32 v) {
    const qint32 le = qToLittleEndian(v);
    stream.append(reinterpret_cast<const char*>(&le), sizeof le);
  };
  put(FImageWidth);
  put(FImageHeight);
  put(qint32(FPolygons.size()));
  for (const QPolygonF& polygon : FPolygons) {
    // Each polygon is written as a single line.
    put(1);  // one line
    put(qint32(polygon.size()));
    for (const QPointF& p : polygon) {
      put(toFixed(p.x()));
      put(toFixed(p.y()));
    }
  }
  return stream;
}

void TGR32_MultiShape::LoadFromStream(const QByteArray& Stream) {
  qsizetype at = 0;
  auto get = [&](qint32& v) {
    // The bytes left are checked before every read, so a short stream throws instead of reading
    // past its end.
    if (Stream.size() - at < qsizetype(sizeof v)) throw EBadInput(QStringLiteral("the polygon stream is cut short"));
    v = qFromLittleEndian<qint32>(Stream.constData() + at);
    at += sizeof v;
  };
  // A count must fit the bytes that are left: no allocation follows a number alone.
  auto count = [&](qint32& n, qsizetype bytesEach) {
    get(n);
    // Example: with 100 bytes left and 8 bytes per point, at most 12 points are accepted.
    if (n < 0 || qsizetype(n) > (Stream.size() - at) / bytesEach)
      throw EBadInput(QStringLiteral("the polygon stream counts more than it holds"));
  };
  qint32 width = 0, height = 0, polygons = 0;
  get(width);
  get(height);
  // Each polygon needs at least its 4-byte line count, so 4 bytes per polygon is the least it can
  // take.
  count(polygons, 4);
  QVector<QPolygonF> read;
  for (qint32 i = 0; i < polygons; ++i) {
    qint32 lines = 0;
    count(lines, 4);
    for (qint32 l = 0; l < lines; ++l) {
      qint32 points = 0;
      count(points, 8);
      QPolygonF line;
      // The reserve is bounded, because the point count was already checked against the bytes
      // left.
      line.reserve(points);
      for (qint32 k = 0; k < points; ++k) {
        qint32 x = 0, y = 0;
        get(x);
        get(y);
        line.append(QPointF(fromFixed(x), fromFixed(y)));
      }
      read.append(line);
    }
  }
  // The members change only after the whole stream has been read, so a throw part-way leaves the
  // previous polygons and sizes as they were.
  FImageWidth = std::clamp(width, 0, kMaxImageSide);
  FImageHeight = std::clamp(height, 0, kMaxImageSide);
  FPolygons = read;
}

void TGR32_MultiShape::SaveSonTagsUnknown(SonTag& Parent) {
  TGR32_Shape::SaveSonTagsUnknown(Parent);
  son::AddI(Parent, tagImageWidth, FImageWidth);
  son::AddI(Parent, tagImageHeight, FImageHeight);
  // Each byte becomes two uppercase hexadecimal characters.
  const QString text = QString::fromLatin1(SaveToStream().toHex().toUpper());
  // The empty "Polygons" tag marks the start of the chunks.
  son::AddS(Parent, tagPolygons, QString());
  qsizetype at = 0;
  int n = 1;
  // Full chunks are numbered from 1, and the rest goes to Polygons_End, even when it is empty.
  // Example: 25000 characters give Polygons_1, Polygons_2 and 5000 characters in Polygons_End.
  for (; text.size() - at >= kChunk; at += kChunk, ++n) son::AddS(Parent, tagPolygonsChunk + QString::number(n), text.mid(at, kChunk));
  son::AddS(Parent, tagPolygonsEnd, text.mid(at));
}

void TGR32_MultiShape::LoadSonTagsUnknown(const SonTag& Tag) {
  // The base hook is empty; it is called so that a further subclass step stays in place.
  TGR32_Shape::LoadSonTagsUnknown(Tag);
  const QString& name = Tag.name();
  if (name == tagImageWidth) {
    // The cast comes before the clamp, so a negative low word loads as 0.
    FImageWidth = std::clamp(qint32(son::ReadC(Tag)), 0, kMaxImageSide);  // 64-bit read, low 32 bits
  } else if (name == tagImageHeight) {
    FImageHeight = std::clamp(qint32(son::ReadC(Tag)), 0, kMaxImageSide);
  } else if (name == tagPolygons) {
    // A new start drops any text left over from an unfinished earlier stream.
    FPolygonsText.clear();
    FReadingPolygons = true;
  } else if (name.contains(tagPolygonsChunk)) {
    if (!FReadingPolygons) return;  // a chunk without its start
    // The length is checked before appending, so the collected text never goes past
    // kMaxPolygonText.
    if (FPolygonsText.size() + Tag.value().size() > kMaxPolygonText)
      son::Refuse(Tag, QStringLiteral("the polygon text is too long"));
    FPolygonsText += Tag.value();
    if (name != tagPolygonsEnd) return;
    FReadingPolygons = false;
    // The text is cleared before decoding, so a refused stream does not leave text behind for the
    // next one.
    const QByteArray hex = FPolygonsText.toLatin1();
    FPolygonsText.clear();
    // Only text of even length made of hexadecimal digits reaches QByteArray::fromHex.
    if (hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(uchar(c)); }))
      son::Refuse(Tag, QStringLiteral("the polygon text is not hexadecimal"));
    // A stream whose counts do not fit its bytes throws EBadInput from here.
    LoadFromStream(QByteArray::fromHex(hex));
  }
}

bool TGR32_MultiShape::ReadsStoredTag(const QString& Name) const {
  // Claiming these names keeps them out of the kept tags; otherwise they would be written a second
  // time after SaveSonTagsUnknown writes them.
  return Name == tagImageWidth || Name == tagImageHeight || Name == tagPolygons || Name.contains(tagPolygonsChunk);
}

}  // namespace larime
