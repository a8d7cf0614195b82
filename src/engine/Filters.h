#pragma once
// Image filters as document objects: the stored parameters, their setters and undo. The page
// background uses four of them on their own (lightness, darkness, Gaussian blur, grey scale);
// every photo layer's chain holds a brightness/contrast/saturation filter. The pixel work is the
// content library's (content/filters/), reached through PixelJob: a plain function of the
// filter's values that render jobs run on any thread.
//
// Every class describes its parameters once, in a table (name, kind, initial value, range): the
// setters, undo, Assign, the stored tags and the editor all work from it.
#include "base/SonTree.h"
#include "engine/Recordable.h"

#include <QImage>
#include <QList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace larime {

class TGR32_Bitmap;
class SonTag;
class TGR32_FilterCollection;

// The pixel work of one filter with its values bound; empty when the filter draws nothing.
using TFilterPixelJob = std::function<void(QImage&)>;

// The pixel work of one filter on a window of a larger picture, and how many pixels the window
// needs around it so that its own pixels come out exactly as in the whole picture.
struct TFilterPartJob {
  TFilterPixelJob job;
  int margin = 0;
};

enum class TFilterValueKind { Integer, Single, Double, Boolean, Color };

// One parameter of a filter class. Values read from documents and presets are clamped to
// Min..Max (the editor's range); ClampOnSet makes the setter clamp as well.
struct TFilterParameter {
  const char16_t* Name;  // stored tag; the history records it under "." + Name
  TFilterValueKind Kind;
  double Initial;
  double Min;
  double Max;
  bool ClampOnSet = false;
};
using TFilterParameters = std::span<const TFilterParameter>;

class TGR32_CoreFilter : public TGR32_Recordable {
 public:
  // Takes a caption from the process-wide filter counter and records ".Create".
  TGR32_CoreFilter(TGR32_History* History, const QString& Description, TFilterParameters Parameters = {});

  bool Deleted() const { return FDeleted; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  const QString& Description() const { return FDescription; }
  bool Enable() const { return FEnable; }
  void SetEnable(bool Value);
  // Records ".Delete" and switches the filter off; it stays where it is until the history frees it.
  void Delete();
  // Caption, enable and description from any filter; every parameter, through its setter, when
  // the source is of the same class.
  virtual void Assign(const TGR32_CoreFilter& Source);
  // Runs the filter over Buffer in place (on screen: not for output).
  void DoPaint(TGR32_Bitmap& Buffer);
  // The pixel work with the current values; Chain is the chain the filter runs in (or null),
  // Output whether the page is painted for output (export, print) rather than the screen.
  virtual TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain, bool Output) const {
    (void)Chain;
    (void)Output;
    return {};
  }
  // The same work for a window of a picture of size Whole (a layer far larger than its page is
  // made only where it can be seen); none when the filter needs the whole picture (a histogram,
  // a warp, a texture stretched over it).
  virtual std::optional<TFilterPartJob> PartJob(const TGR32_FilterCollection* Chain, bool Output, QSize Whole) const;

  // The class's parameters and their current values (integers, colours and flags as numbers).
  TFilterParameters Parameters() const { return FParameters; }
  int ParameterIndex(QStringView Name) const;
  double Value(int Index) const { return FValues.at(size_t(Index)); }
  // The setter of every parameter: the value is brought to the parameter's kind (and range when
  // the class clamps), then recorded and stored; false when it was unchanged.
  bool SetValue(int Index, double Value);
  // The parameter brought to its kind and range, as loading a document does.
  static double Bounded(const TFilterParameter& Parameter, double Value);

  TGR32_FilterCollection* FilterCollection() const { return FFilterCollection; }
  void SetFilterCollection(TGR32_FilterCollection* Value) { FFilterCollection = Value; }

  // Stored form (FilterTags.cpp): "Caption", "Enable", the class's parameters, then whatever the
  // hooks add.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  // A filter of a chain is freed through its chain.
  void ReleaseFromHistory() override;
  // The project of the photo whose chain holds the filter: a change shows in the view at once.
  TGR32_CoreProject* UpdateProject() const override;

 protected:
  // Each output pixel depends on its own input pixel alone: any window is made as in the whole.
  virtual bool PerPixel() const { return false; }

  qint32 IntValue(int Index) const { return qint32(FValues.at(size_t(Index))); }
  float SingleValue(int Index) const { return float(FValues.at(size_t(Index))); }
  bool BoolValue(int Index) const { return FValues.at(size_t(Index)) != 0; }
  QRgb ColorValue(int Index) const { return QRgb(FValues.at(size_t(Index))); }
  // Writes a value without recording (a photo's own filter starts from its own defaults).
  void InitValue(int Index, double Value) { FValues.at(size_t(Index)) = Bounded(FParameters[size_t(Index)], Value); }

 private:
  static const TRecordedProperty<TGR32_CoreFilter, QString> kCaption;
  static const TRecordedProperty<TGR32_CoreFilter, bool> kEnable;
  void RecordValue(int Index, double NewValue, double OldValue);
  bool RestoreValues(const TGR32_HistoryNote& Note);

  TGR32_FilterCollection* FFilterCollection = nullptr;
  bool FDeleted = false;
  QString FCaption;
  QString FDescription;
  bool FEnable = true;
  TFilterParameters FParameters;
  std::vector<double> FValues;
};

// Declares a filter class's constructor and stored class name.
#define LARIME_FILTER_CLASS(Name)                                          \
 public:                                                                   \
  static constexpr const char* kClassName = #Name;                         \
  explicit Name(TGR32_History* History = nullptr);                         \
  QString ClassName() const override { return QLatin1String(kClassName); } \
  TFilterPixelJob PixelJob(const TGR32_FilterCollection* Chain, bool Output) const override;
// A filter whose every output pixel depends on its own input pixel alone.
#define LARIME_POINT_FILTER_CLASS(Name) \
  LARIME_FILTER_CLASS(Name)             \
                                        \
 protected:                             \
  bool PerPixel() const override { return true; }                        \
                                        \
 public:

class TGR32_AutoContrastFilter : public TGR32_CoreFilter {
  LARIME_FILTER_CLASS(TGR32_AutoContrastFilter)
};

class TGR32_NegativeFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_NegativeFilter)

};

// Hue -180..180, saturation and lightness -255..255; the setters clamp.
class TGR32_HSLCorrectFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_HSLCorrectFilter)

  qint32 Hue() const { return IntValue(0); }
  void SetHue(qint32 Value) { SetValue(0, Value); }
  qint32 Saturation() const { return IntValue(1); }
  void SetSaturation(qint32 Value) { SetValue(1, Value); }
  qint32 Lightness() const { return IntValue(2); }
  void SetLightness(qint32 Value) { SetValue(2, Value); }
};

// Brightness, contrast and saturation. A user's new filter starts at 15, 10, 5; a photo layer's
// own one at 0, 0, 0.
class TGR32_BCSCorrectFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_BCSCorrectFilter)

  qint32 Brightness() const { return IntValue(0); }
  void SetBrightness(qint32 Value) { SetValue(0, Value); }
  qint32 Contrast() const { return IntValue(1); }
  void SetContrast(qint32 Value) { SetValue(1, Value); }
  qint32 Saturation() const { return IntValue(2); }
  void SetSaturation(qint32 Value) { SetValue(2, Value); }
  // The three values written directly: no history (a new layer's own filter starts at 0).
  void InitValues(qint32 Brightness, qint32 Contrast, qint32 Saturation);
};

class TGR32_GammaFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_GammaFilter)

  float Gamma() const { return SingleValue(0); }
  void SetGamma(float Value) { SetValue(0, Value); }
};

class TGR32_ColorizeFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_ColorizeFilter)

  qint32 Hue() const { return IntValue(0); }
  void SetHue(qint32 Value) { SetValue(0, Value); }
  qint32 Saturation() const { return IntValue(1); }
  void SetSaturation(qint32 Value) { SetValue(1, Value); }
  double Luminosity() const { return Value(2); }
  void SetLuminosity(double Value) { SetValue(2, Value); }
};

class TGR32_SharpenFilter : public TGR32_CoreFilter {
  LARIME_FILTER_CLASS(TGR32_SharpenFilter)
  std::optional<TFilterPartJob> PartJob(const TGR32_FilterCollection* Chain, bool Output, QSize Whole) const override;
  qint32 Intensity() const { return IntValue(0); }
  void SetIntensity(qint32 Value) { SetValue(0, Value); }
  qint32 Neighbourhood() const { return IntValue(1); }
  void SetNeighbourhood(qint32 Value) { SetValue(1, Value); }
};

// Colorize plus a paper texture "Filter/AncientPhoto/<Big|Smile>/<ImageIndex>.jpg" (the big one
// for output). A texture that is not there adds nothing.
class TGR32_AncientPhotoFilter : public TGR32_CoreFilter {
  LARIME_FILTER_CLASS(TGR32_AncientPhotoFilter)
  qint32 ImageIndex() const { return IntValue(0); }
  void SetImageIndex(qint32 Value) { SetValue(0, Value); }
  bool DrawPaper() const { return BoolValue(1); }
  void SetDrawPaper(bool Value) { SetValue(1, Value); }
  QRgb PaperColor() const { return ColorValue(2); }
  void SetPaperColor(QRgb Value) { SetValue(2, Value); }
  // The texture file this filter reads, resolved in the resource folders; empty when none is there.
  QString TexturePath(bool Output) const;
};

// Base of the four filters with one "Amount".
class TGR32_AmountFilter : public TGR32_CoreFilter {
 public:
  TGR32_AmountFilter(TGR32_History* History, const QString& Description);
  qint32 Amount() const { return IntValue(0); }
  void SetAmount(qint32 Value) { SetValue(0, Value); }
};

// The contrast and saturation filters, as the editor uses them, stay switched off and edit the
// photo's own brightness/contrast/saturation filter; switched on (older documents) they run.
class TGR32_ContrastFilter : public TGR32_AmountFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_ContrastFilter)

};
class TGR32_SaturationFilter : public TGR32_AmountFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_SaturationFilter)

};
class TGR32_LightnessFilter : public TGR32_AmountFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_LightnessFilter)

};
class TGR32_DarknessFilter : public TGR32_AmountFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_DarknessFilter)

};

class TGR32_GrayScaleFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_GrayScaleFilter)

};

class TGR32_MonochromeFilter : public TGR32_CoreFilter {
  LARIME_POINT_FILTER_CLASS(TGR32_MonochromeFilter)

  qint32 Level() const { return IntValue(0); }
  void SetLevel(qint32 Value) { SetValue(0, Value); }
  QRgb AColor() const { return ColorValue(1); }
  void SetAColor(QRgb Value) { SetValue(1, Value); }
  QRgb BColor() const { return ColorValue(2); }
  void SetBColor(QRgb Value) { SetValue(2, Value); }
};

// Base of the four warps, each with one "Scale".
class TGR32_WarpFilter : public TGR32_CoreFilter {
 public:
  TGR32_WarpFilter(TGR32_History* History, const QString& Description, TFilterParameters Parameters);
  float Scale() const { return SingleValue(0); }
  void SetScale(float Value) { SetValue(0, Value); }
};

// Scale is kept and stored but does not change the lens.
class TGR32_FishEyeFilter : public TGR32_WarpFilter {
  LARIME_FILTER_CLASS(TGR32_FishEyeFilter)
};
class TGR32_BloatFilter : public TGR32_WarpFilter {
  LARIME_FILTER_CLASS(TGR32_BloatFilter)
};
class TGR32_DisturbanceFilter : public TGR32_WarpFilter {
  LARIME_FILTER_CLASS(TGR32_DisturbanceFilter)
};
class TGR32_TwirlFilter : public TGR32_WarpFilter {
  LARIME_FILTER_CLASS(TGR32_TwirlFilter)
};

// KernelSize is kept and stored; the tap count follows the radius alone.
class TGR32_GausianBlurFilter : public TGR32_CoreFilter {
  LARIME_FILTER_CLASS(TGR32_GausianBlurFilter)
  std::optional<TFilterPartJob> PartJob(const TGR32_FilterCollection* Chain, bool Output, QSize Whole) const override;
  float Radius() const { return SingleValue(0); }
  void SetRadius(float Value) { SetValue(0, Value); }
  qint32 KernelSize() const { return IntValue(1); }
  void SetKernelSize(qint32 Value) { SetValue(1, Value); }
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
