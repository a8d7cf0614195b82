#pragma once
// One handle glyph of a selected layer (corner, side or rotate handle) with its hit test. A
// referencing handle shows glyphs owned by someone else (the shared marker set, which lives as
// long as the program); an owning handle has glyphs of its own.
#include "engine/EngineTypes.h"

#include <QString>

#include <memory>

class QImage;

namespace larime {

class TGR32_Bitmap;

class TGR32_BitmapHandle {
 public:
  // Referencing handle without glyphs.
  TGR32_BitmapHandle();
  // Owning handle with two new glyph bitmaps.
  explicit TGR32_BitmapHandle(bool Owning);
  ~TGR32_BitmapHandle();
  TGR32_BitmapHandle(const TGR32_BitmapHandle&) = delete;
  TGR32_BitmapHandle& operator=(const TGR32_BitmapHandle&) = delete;

  // Cursor, cursor slot, cursor name, the glyphs' contents (into owned glyphs) and the point.
  void Assign(const TGR32_BitmapHandle& Source);
  // Cursor, cursor slot, cursor name and the glyph references; not the point.
  void Attach(const TGR32_BitmapHandle& Source);

  // Hit test at an integer view point: within s = Scale x the larger side of the current glyph
  // (4 without one, or with an empty one) of the rounded point, half-open on the high side.
  bool InHandle(int X, int Y, float Scale) const;
  bool InHandle(float X, float Y) const;
  // Draws the current glyph centred on the point, mirrored and turned by Angle.
  void Draw(QImage& Buffer, float Angle) const { Draw(Buffer, false, false, Angle); }
  // Offset moves the point into the buffer (a buffer that holds a window of the control).
  void Draw(QImage& Buffer, bool FlipX, bool FlipY, float Angle, TFloatPoint Offset = {}) const;

  // Remembers the cursor file; on first use takes a custom cursor slot from a process-wide counter
  // (1, 2, ...) and makes it the handle's cursor. The view loads the file into that slot.
  void SetCursorName(const QString& FileName);
  const QString& CursorName() const { return FCursorName; }
  int Cursor() const { return FCursor; }
  void SetCursor(int Value) { FCursor = Value; }
  int CursorId() const { return FCursorId; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  TGR32_Bitmap* BitmapEnabled() const { return FBitmapEnabled; }
  TGR32_Bitmap* BitmapDisabled() const { return FBitmapDisabled; }
  // Referencing handles take the given glyph; owning ones copy its contents.
  void SetBitmapEnabled(TGR32_Bitmap* Value);
  void SetBitmapDisabled(TGR32_Bitmap* Value);
  TFloatPoint Point() const { return FPoint; }
  void SetPoint(TFloatPoint Value) { FPoint = Value; }
  bool Ref() const { return FRef; }
  bool Drawed() const { return FDrawed; }
  void SetDrawed(bool Value) const { FDrawed = Value; }

 private:
  const TGR32_Bitmap* currentGlyph() const;

  bool FRef = true;
  int FCursor = 0;
  int FCursorId = 0;
  QString FCursorName;
  bool FEnabled = true;
  std::unique_ptr<TGR32_Bitmap> FOwnedEnabled;
  std::unique_ptr<TGR32_Bitmap> FOwnedDisabled;
  TGR32_Bitmap* FBitmapEnabled = nullptr;
  TGR32_Bitmap* FBitmapDisabled = nullptr;
  TFloatPoint FPoint;
  mutable bool FDrawed = false;
};

}  // namespace larime
