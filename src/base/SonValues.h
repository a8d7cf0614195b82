#pragma once
// The value encodings of stored tag trees, shared by every object that writes itself into one:
//   I  decimal integer (enumerations as ordinals, sets as bit masks); read: decimal or "$" hex
//   B  "1"/"0"; read through the integer parser, non-zero is true
//   W  "-1"/"0"; read through the boolean parser ("True"/"False" accepted)
//   F  general decimal form with ","; read with "." or ","
//   C  "$" + ARGB in upper-case hex, at least 4 digits; C8 exactly 8 digits; read as 64-bit, low 32 kept
//   S  the text itself
//   R  group with "Left", "Top", "Right", "Bottom"; a missing child counts as 0
// Stored trees come from outside, so reading is strict: malformed text throws EConvertError, and
// values that parse but cannot be meant (an ordinal past its enumeration, bits past its set, a
// float that overflows single precision) throw EBadInput. Each message names the tag.
#include "base/SonTree.h"

#include <QString>

#include <cstdint>

namespace larime::son {

SonTag& AddI(SonTag& parent, const QString& name, std::int64_t value);
SonTag& AddB(SonTag& parent, const QString& name, bool value);
SonTag& AddW(SonTag& parent, const QString& name, bool value);
SonTag& AddF(SonTag& parent, const QString& name, double value);
SonTag& AddC(SonTag& parent, const QString& name, std::uint32_t argb);
SonTag& AddC8(SonTag& parent, const QString& name, std::uint32_t argb);
SonTag& AddS(SonTag& parent, const QString& name, const QString& value);

std::int64_t ReadI(const SonTag& tag);
// An integer that fits 32 bits (else EBadInput).
std::int32_t ReadI32(const SonTag& tag);
// ReadI32 limited to [minimum, maximum]: panel ranges for values that only make sense inside them.
std::int32_t ReadIClamped(const SonTag& tag, std::int32_t minimum, std::int32_t maximum);
bool ReadB(const SonTag& tag);
bool ReadW(const SonTag& tag);
double ReadF(const SonTag& tag);
// A float that is finite in single precision (else EBadInput).
float ReadFloat(const SonTag& tag);
float ReadFloatClamped(const SonTag& tag, float minimum, float maximum);
std::uint32_t ReadC(const SonTag& tag);
// An ordinal of an enumeration of count values (0..count-1), else EBadInput.
int ReadOrdinal(const SonTag& tag, int count);
// A set of memberCount members as a bit mask; bits at or above memberCount throw EBadInput.
std::uint32_t ReadSet(const SonTag& tag, int memberCount);

template <class Enum>
Enum ReadEnum(const SonTag& tag, int count) {
  return static_cast<Enum>(ReadOrdinal(tag, count));
}

// R: four sibling children below a group tag.
struct Rect {
  double Left = 0;
  double Top = 0;
  double Right = 0;
  double Bottom = 0;
};
SonTag& AddR(SonTag& parent, const QString& name, const Rect& rect);
SonTag& AddRI(SonTag& parent, const QString& name, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom);
// Each child read as F (double precision, finite); children applied in file order (the last of
// two equal names wins).
Rect ReadR(const SonTag& tag);
// Each child read as a 32-bit integer clamped to [minimum, maximum].
Rect ReadRIClamped(const SonTag& tag, std::int32_t minimum, std::int32_t maximum);

// Throws EBadInput naming the tag: for object counts and other limits of stored trees.
[[noreturn]] void Refuse(const SonTag& tag, const QString& why);

}  // namespace larime::son
