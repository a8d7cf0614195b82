#pragma once
// Small value types shared by every engine object. Coordinates are single precision, as they are
// stored; equality is exact so that a setter given its current value records nothing.
#include <QtGlobal>

namespace larime {

// 32-bit colour: alpha in the high byte, then red, green, blue; not premultiplied.
using TColor32 = quint32;

struct TFloatPoint {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TFloatPoint&, const TFloatPoint&) = default;
};

struct TFloatRect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  float width() const { return Right - Left; }
  float height() const { return Bottom - Top; }
  TFloatPoint center() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  friend bool operator==(const TFloatRect&, const TFloatRect&) = default;
};

// Integer rectangle with the stored edge semantics (right and bottom are edges, not last pixels).
struct TIntRect {
  qint32 Left = 0;
  qint32 Top = 0;
  qint32 Right = 0;
  qint32 Bottom = 0;
  qint32 width() const { return Right - Left; }
  qint32 height() const { return Bottom - Top; }
  bool isEmpty() const { return Right <= Left || Bottom <= Top; }
  friend bool operator==(const TIntRect&, const TIntRect&) = default;
};

struct TIntSize {
  qint32 Width = 0;
  qint32 Height = 0;
  friend bool operator==(const TIntSize&, const TIntSize&) = default;
};

}  // namespace larime
