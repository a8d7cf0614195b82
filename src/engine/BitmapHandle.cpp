/*
 * Holds one handle's two glyphs, its point and its cursor slot, and runs hit tests and drawing
 * against whichever glyph the enabled flag picks. A referencing handle only points at glyphs it is
 * given, while an owning one copies their pixels into its own pair, so Assign and the glyph
 * setters branch on FRef.
 */
#include "engine/BitmapHandle.h"

#include "base/Numbers.h"
#include "engine/Bitmap.h"
#include "engine/Geometry.h"

#include <QPainter>

#include <algorithm>
#include <atomic>

namespace larime {

TGR32_BitmapHandle::TGR32_BitmapHandle() = default;

// FRef is the inverse of Owning, so with Owning false this makes a referencing handle with no
// glyphs, like the default constructor.
TGR32_BitmapHandle::TGR32_BitmapHandle(bool Owning) : FRef(!Owning) {
  if (Owning) {
    FOwnedEnabled = std::make_unique<TGR32_Bitmap>();
    FOwnedDisabled = std::make_unique<TGR32_Bitmap>();
    FBitmapEnabled = FOwnedEnabled.get();
    FBitmapDisabled = FOwnedDisabled.get();
  }
}

TGR32_BitmapHandle::~TGR32_BitmapHandle() = default;

void TGR32_BitmapHandle::Assign(const TGR32_BitmapHandle& Source) {
  FCursor = Source.FCursor;
  FCursorId = Source.FCursorId;
  FCursorName = Source.FCursorName;
  // For an owning handle these copy the source's pixels, and a null source glyph leaves the own
  // glyph as it was.
  SetBitmapEnabled(Source.FBitmapEnabled);
  SetBitmapDisabled(Source.FBitmapDisabled);
  FPoint = Source.FPoint;
}

void TGR32_BitmapHandle::Attach(const TGR32_BitmapHandle& Source) {
  FCursor = Source.FCursor;
  FCursorId = Source.FCursorId;
  FCursorName = Source.FCursorName;
  if (FRef) {
    FBitmapEnabled = Source.FBitmapEnabled;
    FBitmapDisabled = Source.FBitmapDisabled;
  } else {
    SetBitmapEnabled(Source.FBitmapEnabled);
    SetBitmapDisabled(Source.FBitmapDisabled);
  }
}

void TGR32_BitmapHandle::SetBitmapEnabled(TGR32_Bitmap* Value) {
  if (FRef) {
    FBitmapEnabled = Value;
  } else if (Value && Value != FBitmapEnabled) {
    // A Value that is already the own glyph is skipped, so a handle never assigns a bitmap to
    // itself.
    FBitmapEnabled->Assign(*Value);
  }
}

void TGR32_BitmapHandle::SetBitmapDisabled(TGR32_Bitmap* Value) {
  if (FRef) {
    FBitmapDisabled = Value;
  } else if (Value && Value != FBitmapDisabled) {
    FBitmapDisabled->Assign(*Value);
  }
}

const TGR32_Bitmap* TGR32_BitmapHandle::currentGlyph() const { return FEnabled ? FBitmapEnabled : FBitmapDisabled; }

bool TGR32_BitmapHandle::InHandle(int X, int Y, float Scale) const {
  const TGR32_Bitmap* glyph = currentGlyph();
  // An empty glyph counts as none: the handle stays clickable.
  const double s = glyph && !glyph->Empty() ? double(Scale) * std::max(glyph->Width(), glyph->Height()) : 4.0;
  const double cx = double(roundHalfEven(FPoint.X)), cy = double(roundHalfEven(FPoint.Y));
  // With Scale 0.5 and an 8 by 6 glyph, s is 4, so a handle at (10, 20) is hit for 6 <= X < 14 and
  // 16 <= Y < 24.
  return cx - s <= X && X < cx + s && cy - s <= Y && Y < cy + s;
}

bool TGR32_BitmapHandle::InHandle(float X, float Y) const {
  const TGR32_Bitmap* glyph = currentGlyph();
  // Unlike the integer overload, no scale is applied here: s is the glyph's larger side.
  const double s = glyph && !glyph->Empty() ? double(std::max(glyph->Width(), glyph->Height())) : 4.0;
  const double cx = double(roundHalfEven(FPoint.X)), cy = double(roundHalfEven(FPoint.Y));
  return cx - s <= X && X < cx + s && cy - s <= Y && Y < cy + s;
}

void TGR32_BitmapHandle::Draw(QImage& Buffer, bool FlipX, bool FlipY, float Angle, TFloatPoint Offset) const {
  const TGR32_Bitmap* glyph = currentGlyph();
  if (!glyph || glyph->Empty() || Buffer.isNull()) return;
  // The steps apply left to right: the glyph's centre moves to the origin, is mirrored and turned
  // there, then moves to the point plus Offset, so flips and turns pivot on the centre.
  const QTransform t = QTransform::fromTranslate(-glyph->Width() / 2.0, -glyph->Height() / 2.0) *
                       QTransform::fromScale(FlipX ? -1 : 1, FlipY ? -1 : 1) * RotationTransform(Angle) *
                       QTransform::fromTranslate(FPoint.X + Offset.X, FPoint.Y + Offset.Y);
  QPainter painter(&Buffer);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(t);
  if (glyph->MasterAlpha() != 255) painter.setOpacity(glyph->MasterAlpha() / 255.0);
  painter.drawImage(QPointF(0, 0), glyph->Image());
  // This is set only when something was painted; it is mutable so that const Draw can mark it.
  FDrawed = true;
}

void TGR32_BitmapHandle::SetCursorName(const QString& FileName) {
  static std::atomic<int> slots{0};
  FCursorName = FileName;
  // The counter is shared by every handle and never goes back, so each handle keeps its first
  // slot; each call also overwrites any value set through SetCursor.
  if (FCursorId == 0) FCursorId = ++slots;
  FCursor = FCursorId;
}

}  // namespace larime
