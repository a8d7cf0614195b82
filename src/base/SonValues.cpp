/*
 * Writes typed values as child tags of a parent and reads them back from single tags, leaving text
 * conversion to the Numbers helpers and putting the offending tag into every error. Each Add
 * function appends one child and returns it, so callers can nest further tags under the result.
 * Each Read function parses the tag's value and then applies a range check, which either throws
 * EBadInput through Refuse or clamps quietly. Rectangles are group tags whose four children are
 * written in a fixed order but read back by name, in any order, through readRect.
 */
#include "base/SonValues.h"

#include "base/Errors.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace larime::son {

namespace {

// Shows the tag as "name"="value" for messages, with the value cut to its first 64 characters so
// that a long text does not flood the report.
QString quoted(const SonTag& tag) { return QStringLiteral("\"%1\"=\"%2\"").arg(tag.name(), tag.value().left(64)); }

// The parser's conversion error, with the tag added so a report says where the file is wrong.
template <class F>
auto converted(const SonTag& tag, F&& parse) {
  // Runs the parser and rethrows its EConvertError as a new one whose message starts with the
  // quoted tag; other exception types pass through unchanged.
  try {
    return parse();
  } catch (const EConvertError& e) {
    throw EConvertError(QStringLiteral("tag %1: %2").arg(quoted(tag), e.message()));
  }
}

}  // namespace

// Always throws, so a caller can end a failed check with it; the message gives the quoted tag
// first, then the reason.
void Refuse(const SonTag& tag, const QString& why) {
  throw EBadInput(QStringLiteral("tag %1: %2").arg(quoted(tag), why));
}

SonTag& AddI(SonTag& parent, const QString& name, std::int64_t value) {
  return parent.addChild(name, QString::number(value));
}
SonTag& AddB(SonTag& parent, const QString& name, bool value) {
  return parent.addChild(name, value ? QStringLiteral("1") : QStringLiteral("0"));
}
SonTag& AddW(SonTag& parent, const QString& name, bool value) {
  // W writes true as "-1", where B writes "1".
  return parent.addChild(name, value ? QStringLiteral("-1") : QStringLiteral("0"));
}
SonTag& AddF(SonTag& parent, const QString& name, double value) { return parent.addChild(name, floatToText(value)); }
SonTag& AddC(SonTag& parent, const QString& name, std::uint32_t argb) {
  return parent.addChild(name, colorToText(argb));
}
SonTag& AddC8(SonTag& parent, const QString& name, std::uint32_t argb) {
  return parent.addChild(name, color8ToText(argb));
}
SonTag& AddS(SonTag& parent, const QString& name, const QString& value) { return parent.addChild(name, value); }

std::int64_t ReadI(const SonTag& tag) {
  return converted(tag, [&] { return textToInteger(tag.value()); });
}

std::int32_t ReadI32(const SonTag& tag) {
  // Parses at 64 bits first, so a value out of range is refused rather than wrapped: "3000000000"
  // reads as 3000000000, which exceeds 2147483647, and throws EBadInput.
  const std::int64_t v = ReadI(tag);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    Refuse(tag, QStringLiteral("the number does not fit 32 bits"));
  return std::int32_t(v);
}

std::int32_t ReadIClamped(const SonTag& tag, std::int32_t minimum, std::int32_t maximum) {
  const std::int64_t v = ReadI(tag);
  // Clamps in 64 bits before narrowing: 5000000000 with the range [0, 100] becomes 100, where
  // narrowing first would wrap it.
  return std::int32_t(std::clamp<std::int64_t>(v, minimum, maximum));
}

// Any non-zero integer counts as true, so "1" and "7" both read as true; text that the integer
// parser rejects throws EConvertError.
bool ReadB(const SonTag& tag) { return ReadI(tag) != 0; }

bool ReadW(const SonTag& tag) {
  return converted(tag, [&] { return textToBool(tag.value()); });
}

double ReadF(const SonTag& tag) {
  return converted(tag, [&] { return textToFloat(tag.value()); });
}

float ReadFloat(const SonTag& tag) {
  const double v = ReadF(tag);
  // The narrowing is what can overflow: 1e300 parses as a finite double but becomes infinity as a
  // float, and is refused on the next line.
  const float f = float(v);
  if (!std::isfinite(f)) Refuse(tag, QStringLiteral("the number is too large"));
  return f;
}

float ReadFloatClamped(const SonTag& tag, float minimum, float maximum) {
  const double v = ReadF(tag);  // a huge value is clamped, not refused: it is finite text
  // Clamps while the value is still a double, so 1e300 with maximum 10 gives 10 rather than
  // infinity.
  return float(std::clamp(v, double(minimum), double(maximum)));
}

std::uint32_t ReadC(const SonTag& tag) {
  return converted(tag, [&] { return textToColor(tag.value()); });
}

int ReadOrdinal(const SonTag& tag, int count) {
  const std::int64_t v = ReadI(tag);
  // Valid ordinals are 0..count-1: with count 3, "2" is accepted, while "3" and "-1" are refused.
  if (v < 0 || v >= count) Refuse(tag, QStringLiteral("no value %1 in an enumeration of %2").arg(v).arg(count));
  return int(v);
}

std::uint32_t ReadSet(const SonTag& tag, int memberCount) {
  const std::int64_t v = ReadI(tag);
  // all has the low memberCount bits set: with memberCount 4 it is 15, so 9 (binary 1001) passes,
  // while 16 is refused because it sets bit 4.
  const std::int64_t all = (std::int64_t(1) << memberCount) - 1;
  if (v < 0 || (v & ~all) != 0) Refuse(tag, QStringLiteral("bits outside a set of %1 members").arg(memberCount));
  return std::uint32_t(v);
}

namespace {
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kRight = QStringLiteral("Right");
const QString kBottom = QStringLiteral("Bottom");

// Starts from an all-zero Rect and assigns by child name, so a missing side stays 0, unknown
// children are skipped and a repeated name overwrites the earlier one; the read callback does the
// parsing and range handling, and its exceptions propagate.
template <class Read>
Rect readRect(const SonTag& tag, Read&& read) {
  Rect r;
  for (int i = 0; i < tag.childCount(); ++i) {
    const SonTag& c = tag.child(i);
    if (c.name() == kLeft)
      r.Left = read(c);
    else if (c.name() == kTop)
      r.Top = read(c);
    else if (c.name() == kRight)
      r.Right = read(c);
    else if (c.name() == kBottom)
      r.Bottom = read(c);
  }
  return r;
}
}  // namespace

// Creates the group tag and writes the four sides as F children in the order Left, Top, Right,
// Bottom, then returns the group.
SonTag& AddR(SonTag& parent, const QString& name, const Rect& rect) {
  SonTag& tag = parent.addChild(name);
  AddF(tag, kLeft, rect.Left);
  AddF(tag, kTop, rect.Top);
  AddF(tag, kRight, rect.Right);
  AddF(tag, kBottom, rect.Bottom);
  return tag;
}

SonTag& AddRI(SonTag& parent, const QString& name, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom) {
  SonTag& tag = parent.addChild(name);
  AddI(tag, kLeft, left);
  AddI(tag, kTop, top);
  AddI(tag, kRight, right);
  AddI(tag, kBottom, bottom);
  return tag;
}

Rect ReadR(const SonTag& tag) {
  // Kept in double precision: a location is a fraction of the page, and narrowing it before it
  // is multiplied by the page size would move the layer a little on every save.
  return readRect(tag, [](const SonTag& c) { return ReadF(c); });
}

Rect ReadRIClamped(const SonTag& tag, std::int32_t minimum, std::int32_t maximum) {
  // Each side is clamped on its own and widened to double to fit Rect.
  return readRect(tag, [&](const SonTag& c) { return double(ReadIClamped(c, minimum, maximum)); });
}

}  // namespace larime::son
