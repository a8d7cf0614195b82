#pragma once
// A multi-stop colour ramp in one of 23 layouts, filling page backgrounds, shapes and text.
//
// Holds the stored values, their setters and undo; drawing is content/GradientPaint.h on a plain
// copy of the values (Data). The preset file form arrives with the gradient work.
#include "content/GradientPaint.h"
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"

#include <QVector>

namespace larime {

class SonTag;

enum TGR32_GradientStyle : quint8 {
  gsRadialC,
  gsRadialT,
  gsRadialB,
  gsRadialL,
  gsRadialR,
  gsRadialTL,
  gsRadialTR,
  gsRadialBL,
  gsRadialBR,
  gsLinearH,
  gsLinearV,
  gsReflectedH,
  gsReflectedV,
  gsDiagonalLF,
  gsDiagonalLB,
  gsDiagonalRF,
  gsDiagonalRB,
  gsArrowL,
  gsArrowR,
  gsArrowU,
  gsArrowD,
  gsDiamond,
  gsButterfly
};

class TGR32_Gradient : public TGR32_Recordable {
 public:
  explicit TGR32_Gradient(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_Gradient"); }

  // Style, colours, shift, angle and reverse, inside one history change; the name is not copied.
  void Assign(const TGR32_Gradient& Source);
  // Names, stops, style, shift, angle and reverse flag all equal (floats exactly).
  bool IsEqualTo(const TGR32_Gradient& Other) const;

  const QString& Name() const { return FName; }
  void SetName(const QString& Value) { FName = Value; }
  const QVector<TColor32>& Colors() const { return FColors; }
  void SetColors(const QVector<TColor32>& Value);
  TGR32_GradientStyle Style() const { return FStyle; }
  // A value outside the 23 styles throws EBadInput.
  void SetStyle(TGR32_GradientStyle Value);
  float Shift() const { return FShift; }
  // Below 0 (or not a number) counts as 0.01.
  void SetShift(float Value);
  float Angle() const { return FAngle; }
  // Brought into 0..360 (360 itself stays 360).
  void SetAngle(float Value);
  bool Reverse() const { return FReverse; }
  void SetReverse(bool Value);

  // A plain copy of the values, for drawing on any thread.
  content::GradientData Data() const;
  // Stretches the gradient onto Rect of Dest (nothing for an empty rectangle).
  void Draw(QImage& Dest, const TIntRect& Rect) const;

  // Stops edited in place by the gradient editor: no history, no notification.
  int AddColor();
  void RemoveColor(int Id);

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  // Stored form (GradientTags.cpp): the class's tags in table order, then the hook; reading applies each
  // known tag through the setters and hands every other one to the hook.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // Stand-alone gradient files (root "Gradient"). Loading remembers the file in FName; saving
  // with an empty name uses FName. Loading a file with another root reads nothing.
  bool LoadSon(const QString& FileName);
  bool SaveSon(const QString& FileName);

  static float NormalizeAngle(float Value);

 private:
  static const TRecordedProperty<TGR32_Gradient, QVector<TColor32>> kColors;
  static const TRecordedProperty<TGR32_Gradient, TGR32_GradientStyle> kStyle;
  static const TRecordedProperty<TGR32_Gradient, float> kShift, kAngle;
  static const TRecordedProperty<TGR32_Gradient, bool> kReverse;

  QString FName;
  QVector<TColor32> FColors{0xFF000000u, 0xFFFFFFFFu};
  TGR32_GradientStyle FStyle = gsLinearV;
  float FShift = 1;
  float FAngle = 0;
  bool FReverse = false;
};

}  // namespace larime
