#pragma once
// Image filters as document objects: the stored parameters, their setters and undo. The page
// background uses four of them on their own (lightness, darkness, Gaussian blur, grey scale);
// every photo layer's chain holds a brightness/contrast/saturation filter. The pixel work is the
// content library's (content/ColorFilters.h), reached through PixelJob: a plain function of the
// filter's values that render jobs run on any thread.
//
// The other fourteen filter classes (automatic contrast, negative, HSL, gamma, colorize, sharpen,
// ancient photo, contrast, saturation, monochrome and the four warps) arrive with the filter work.
#include "base/SonTree.h"
#include "engine/Recordable.h"

#include <QImage>

#include <functional>
#include <QList>

namespace larime {

class TGR32_Bitmap;
class SonTag;
class TGR32_FilterCollection;

// The pixel work of one filter with its values bound; empty when the filter draws nothing.
using TFilterPixelJob = std::function<void(QImage&)>;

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
  // Runs the filter over Buffer in place.
  void DoPaint(TGR32_Bitmap& Buffer);
  // The pixel work with the current values; Chain is the chain the filter runs in (or null).
  virtual TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const {
    (void)Chain;
    return {};
  }

  TGR32_FilterCollection* FilterCollection() const { return FFilterCollection; }
  void SetFilterCollection(TGR32_FilterCollection* Value) { FFilterCollection = Value; }

  // Stored form (FilterTags.cpp): "Caption", "Enable", then each class's own tags through the
  // hooks (a derived hook calls the inherited one first).
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // A filter of a chain is freed through its chain.
  void ReleaseFromHistory() override;

 protected:
  // Parameters of a subclass, restored in undo and redo.
  virtual bool RestoreParameters(TGR32_HistoryNote& Note) {
    (void)Note;
    return false;
  }

 private:
  static const TRecordedProperty<TGR32_CoreFilter, QString> kCaption;
  static const TRecordedProperty<TGR32_CoreFilter, bool> kEnable;

  TGR32_FilterCollection* FFilterCollection = nullptr;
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
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const override;
};

class TGR32_DarknessFilter : public TGR32_AmountFilter {
 public:
  explicit TGR32_DarknessFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_DarknessFilter"); }
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const override;
};

class TGR32_GrayScaleFilter : public TGR32_CoreFilter {
 public:
  explicit TGR32_GrayScaleFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_GrayScaleFilter"); }
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const override;
};

// Brightness, contrast and saturation (-100 … 100 each). A user's new filter starts at 15, 10, 5;
// a photo layer's own one at 0, 0, 0.
class TGR32_BCSCorrectFilter : public TGR32_CoreFilter {
 public:
  explicit TGR32_BCSCorrectFilter(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_BCSCorrectFilter"); }
  qint32 Brightness() const { return FBrightness; }
  void SetBrightness(qint32 Value);
  qint32 Contrast() const { return FContrast; }
  void SetContrast(qint32 Value);
  qint32 Saturation() const { return FSaturation; }
  void SetSaturation(qint32 Value);
  // The three values written directly: no history (a new layer's own filter starts at 0).
  void InitValues(qint32 Brightness, qint32 Contrast, qint32 Saturation);
  void Assign(const TGR32_CoreFilter& Source) override;
  void SaveSonTagsUnknown(SonTag& Parent) const override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;
  // The contrast counts as 0 while the chain holds an enabled automatic-contrast filter.
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const override;

 protected:
  bool RestoreParameters(TGR32_HistoryNote& Note) override;

 private:
  static const TRecordedProperty<TGR32_BCSCorrectFilter, qint32> kBrightness, kContrast, kSaturation;
  qint32 FBrightness = 15;
  qint32 FContrast = 10;
  qint32 FSaturation = 5;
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
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain) const override;

 protected:
  bool RestoreParameters(TGR32_HistoryNote& Note) override;

 private:
  static const TRecordedProperty<TGR32_GausianBlurFilter, float> kRadius;
  static const TRecordedProperty<TGR32_GausianBlurFilter, qint32> kKernelSize;
  float FRadius = 0.1f;
  qint32 FKernelSize = 3;
};

// A filter of a class this program does not build (a newer file's, or one whose pixel work is not
// here yet): it draws nothing, and its tags are written back exactly as they were read, in its
// place in the chain, so that saving never drops it.
class TGR32_KeptFilter : public TGR32_CoreFilter {
 public:
  TGR32_KeptFilter(TGR32_History* History, const QString& StoredClass);
  QString ClassName() const override { return FStoredClass; }
  void Assign(const TGR32_CoreFilter& Source) override;
  void SaveSonTagsUnknown(SonTag& Parent) const override;
  void LoadSonTagsUnknown(const SonTag& Tag) override;

 private:
  QString FStoredClass;
  QList<SonTag> FTags;
};

}  // namespace larime
