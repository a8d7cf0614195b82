#pragma once
// The dash pattern of outlines (selection frames, manipulator lines). Stored as "Pattern" tags
// (one per colour), "Step" and "Counter"; stand-alone files have the root tag "Stripple".
#include "engine/EngineTypes.h"

#include <QVector>

namespace larime {

class TGR32_Bitmap;
class SonTag;

class TGR32_BitmapStripple {
 public:
  const QVector<TColor32>& Pattern() const { return FPattern; }
  void SetPattern(const QVector<TColor32>& Colors) { FPattern = Colors; }
  void SetPatternArray(const TColor32* Colors, int Count);
  float Counter() const { return FCounter; }
  void SetCounter(float Value) { FCounter = Value; }
  float Step() const { return FStep; }
  void SetStep(float Value) { FStep = Value; }
  void Assign(const TGR32_BitmapStripple& Source) { *this = Source; }
  void Attach(const TGR32_BitmapStripple& Source) { *this = Source; }
  // Makes the pattern the buffer's stipple pattern (nothing for an empty pattern).
  void Apply(TGR32_Bitmap& Buffer) const;

  // BitmapStrippleTags.cpp. Reading empties the pattern first; a malformed value throws and
  // leaves the pattern as it was.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  bool LoadSon(const QString& FileName);
  bool SaveSon(const QString& FileName) const;

 private:
  QVector<TColor32> FPattern;
  float FCounter = 0;
  float FStep = 1;
};

}  // namespace larime
