#pragma once
// Image filters as document objects: the stored parameters, their setters and undo. The page
// background uses four of them on their own (lightness, darkness, Gaussian blur, grey scale).
//
// The pixel work of every filter (DoPaint), the filter chain of layers with its class registry,
// and the other fifteen filter classes arrive with the filter work; DoPaint does nothing until then.
#include "engine/Recordable.h"

namespace larime {

class TGR32_Bitmap;
class SonTag;

class TGR32_CoreFilter : public TGR32_Recordable {
 public:
  // Takes a caption from the process-wide filter counter and records ".Create".
  explicit TGR32_CoreFilter(TGR32_History* History, const QString& Description);

  bool Deleted() const { return FDeleted; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  const QString& Description() const { return FDescription; }
  bool Enable() const { return FEnable; }
  void SetEnable(bool Value);
  // Records ".Delete" and switches the filter off; it stays where it is until the history frees it.
  void Delete();
  // Caption, enable and description from any filter; subclasses add their parameters when the
  // source is of their own class.
  virtual void Assign(const TGR32_CoreFilter& Source);
  // Runs the filter over Buffer in place. Pixel work is not here yet.
  virtual void DoPaint(TGR32_Bitmap& Buffer) { (void)Buffer; }

  // Stored form (FilterTags.cpp): "Caption", "Enable", then each class's own tags through the
  // hooks (a derived hook calls the inherited one first).
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

 protected:
  // Parameters of a subclass, restored in undo and redo.
  virtual bool RestoreParameters(TGR32_HistoryNote& Note) {
    (void)Note;
    return false;
  }

 private:
  static const TRecordedProperty<TGR32_CoreFilter, QString> kCaption;
  static const TRecordedProperty<TGR32_CoreFilter, bool> kEnable;

  bool FDeleted = false;
  QString FCaption;
  QString FDescription;
  bool FEnable = true;
};

// Base of the four filters with one "Amount".
class TGR32_AmountFilter : public TGR32_CoreFilter {
 public:
  using TGR32_CoreFilter::TGR32_CoreFilter;
  qint32 Amount() const { return FAmount; }
  void SetAmount(qint32 Value);
  void Assign(const TGR32_CoreFilter& Source) override;
  void SaveSonTagsUnknown(SonTag& Parent) const override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 protected:
  bool RestoreParameters(TGR32_HistoryNote& Note) override;

 private:
  static const TRecordedProperty<TGR32_AmountFilter, qint32> kAmount;
  qint32 FAmount = 0;
};

class TGR32_LightnessFilter : public TGR32_AmountFilter {
 public:
  explicit TGR32_LightnessFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_LightnessFilter"); }
};

class TGR32_DarknessFilter : public TGR32_AmountFilter {
 public:
  explicit TGR32_DarknessFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_DarknessFilter"); }
};

class TGR32_GrayScaleFilter : public TGR32_CoreFilter {
 public:
  explicit TGR32_GrayScaleFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_GrayScaleFilter"); }
};

class TGR32_GausianBlurFilter : public TGR32_CoreFilter {
 public:
  explicit TGR32_GausianBlurFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_GausianBlurFilter"); }
  float Radius() const { return FRadius; }
  void SetRadius(float Value);
  qint32 KernelSize() const { return FKernelSize; }
  void SetKernelSize(qint32 Value);
  void Assign(const TGR32_CoreFilter& Source) override;
  void SaveSonTagsUnknown(SonTag& Parent) const override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 protected:
  bool RestoreParameters(TGR32_HistoryNote& Note) override;

 private:
  static const TRecordedProperty<TGR32_GausianBlurFilter, float> kRadius;
  static const TRecordedProperty<TGR32_GausianBlurFilter, qint32> kKernelSize;
  float FRadius = 0.1f;
  qint32 FKernelSize = 3;
};

}  // namespace larime
