#pragma once
// The drop shadow of a layer. Drawing it into a bitmap is the engine bitmap's shadow operation,
// which arrives with the engine-bitmap work; this object holds the stored values and their undo.
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"

namespace larime {

class SonTag;

class TGR32_SoftShadow : public TGR32_Recordable {
 public:
  explicit TGR32_SoftShadow(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_SoftShadow"); }

  bool Enable() const { return FEnable; }
  float Angle() const { return FAngle; }
  float Length() const { return FLength; }
  float Smooth() const { return FSmooth; }
  TColor32 Color() const { return FColor; }
  void SetEnable(bool Value);
  void SetAngle(float Value);
  void SetLength(float Value);
  void SetSmooth(float Value);
  void SetColor(TColor32 Value);

  // The five setters inside one history change; each changed value notifies on its own.
  void Assign(const TGR32_SoftShadow& Source);
  // Two missing shadows are equal, a missing and a present one are not.
  static bool isEqualTo(const TGR32_SoftShadow* A, const TGR32_SoftShadow* B);

  // Stored form (SoftShadowTags.cpp): the class's tags in table order, then the hook; reading applies each
  // known tag through the setters and hands every other one to the hook.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

 private:
  static const TRecordedProperty<TGR32_SoftShadow, bool> kEnable;
  static const TRecordedProperty<TGR32_SoftShadow, float> kAngle, kLength, kSmooth;
  static const TRecordedProperty<TGR32_SoftShadow, TColor32> kColor;

  bool FEnable = false;
  float FAngle = -45;
  float FLength = 0.5f;
  float FSmooth = 2;
  TColor32 FColor = 0xFF000000u;
};

}  // namespace larime
