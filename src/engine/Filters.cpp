/*
 * Implements the filter base class and every concrete filter. Parameter values start from the
 * class table through Bounded and are changed only by SetValue, which records the new and old
 * value before storing it. RestoreValues and HistoryEvent read those records back on undo and
 * redo. HistoryEvent also toggles the deleted flag from the ".Create" and ".Delete" records. Each
 * PixelJob copies the current values into a lambda that calls the content library, so a job never
 * reads the filter again after it is built. PartJob adds the margin a job needs to run on a window
 * of a larger picture.
 */
#include "engine/Filters.h"

#include "base/ManagerFolder.h"
#include "content/ColorFilters.h"
#include "content/filters/PointFilters.h"
#include "content/filters/Sharpen.h"
#include "content/filters/Warps.h"
#include "engine/Bitmap.h"
#include "engine/EngineTexts.h"
#include "engine/FilterCollection.h"
#include "engine/Layer.h"
#include "engine/image/PictureLoader.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

namespace larime {

namespace {

// Gives each new filter's default caption a number; the atomic increment means no two filters get
// the same one.
std::atomic<int> filterCounter{0};

// The paper textures' luma at their own size, kept for the process: each rebuild of a layer with
// the filter (every edit in the view, every export) would decode the same JPEG again. Loaded
// without the missing-picture stand-in: a texture that fails leaves the tint alone. Keyed by the
// file and its time, so a replaced texture is read again; a handful of small planes at most.
QImage cachedPaperLuma(const QString& Path) {
  // An empty path means no texture: a null image is returned without touching the cache.
  if (Path.isEmpty()) return {};
  static std::mutex guard;
  static QHash<QString, QImage> planes;
  const QFileInfo file(Path);
  // The modification time in milliseconds is part of the key, so a rewritten file misses the cache
  // and is decoded again.
  const QString key = Path + u'|' + QString::number(file.lastModified().toMSecsSinceEpoch());
  {
    const std::lock_guard lock(guard);
    // The lock is released before decoding, so other threads are not held up. Two threads may
    // decode the same file, and the later insert replaces the earlier one.
    if (const auto found = planes.constFind(key); found != planes.constEnd()) return *found;
  }
  engine::PictureRequest request;
  request.path = Path;
  const QImage luma = content::paperLuma(engine::loadPicture(request).image);
  const std::lock_guard lock(guard);
  // Once 8 planes are held, the whole cache is dropped rather than evicting a single entry.
  if (planes.size() >= 8) planes.clear();
  planes.insert(key, luma);
  return luma;
}

using K = TFilterValueKind;
// The largest 32-bit unsigned value: a colour's upper bound, and its truncation limit in Bounded.
constexpr double kColorMax = 4294967295.0;

// The tables below give each class's parameters in stored order with the value after
// construction and the editor's range, which also bounds what documents and presets bring.
constexpr TFilterParameter kHslParameters[] = {{u"Hue", K::Integer, 15, -180, 180, true},
                                               {u"Saturation", K::Integer, 10, -255, 255, true},
                                               {u"Lightness", K::Integer, 5, -255, 255, true}};
constexpr TFilterParameter kBcsParameters[] = {{u"Brightness", K::Integer, 15, 0, 255},
                                               {u"Contrast", K::Integer, 10, 0, 100},
                                               {u"Saturation", K::Integer, 5, 0, 255}};
constexpr TFilterParameter kGammaParameters[] = {{u"Gamma", K::Single, 1.0, 0, 7}};
constexpr TFilterParameter kColorizeParameters[] = {{u"Hue", K::Integer, 50, 0, 360},
                                                    {u"Saturation", K::Integer, 50, 0, 100},
                                                    {u"Luminosity", K::Double, 0.5, 0, 1}};
constexpr TFilterParameter kSharpenParameters[] = {{u"Intensity", K::Integer, 20, 0, 255},
                                                   {u"Neighbourhood", K::Integer, 10, 0, 100}};
// The table order fixes the indices: ImageIndex 0, DrawPaper 1, PaperColor 2, Hue 3, Saturation 4,
// Luminosity 5. PixelJob reads 3 to 5 by number.
constexpr TFilterParameter kAncientPhotoParameters[] = {
    {u"ImageIndex", K::Integer, 1, 1, 99},       {u"DrawPaper", K::Boolean, 1, 0, 1},
    {u"PaperColor", K::Color, 0xFFFFFFFF, 0, kColorMax}, {u"Hue", K::Integer, 50, 0, 360},
    {u"Saturation", K::Integer, 50, 0, 100},     {u"Luminosity", K::Double, 0.5, 0, 1}};
constexpr TFilterParameter kAmountParameters[] = {{u"Amount", K::Integer, 0, 0, 255}};
// The level is a byte: its setter can hold nothing else.
constexpr TFilterParameter kMonochromeParameters[] = {{u"Level", K::Integer, 127, 0, 255, true},
                                                      {u"AColor", K::Color, 0xFFFFFFFF, 0, kColorMax},
                                                      {u"BColor", K::Color, 0xFF000000, 0, kColorMax}};
constexpr TFilterParameter kFishEyeParameters[] = {{u"Scale", K::Single, 0.5, -10, 10}};
constexpr TFilterParameter kBloatParameters[] = {{u"Scale", K::Single, 0.5, -0.1, 0.5}};
constexpr TFilterParameter kDisturbanceParameters[] = {{u"Scale", K::Single, 10.0, 1, 11}};
constexpr TFilterParameter kTwirlParameters[] = {{u"Scale", K::Single, 0.01, 0, 0.5}};
constexpr TFilterParameter kBlurParameters[] = {{u"Radius", K::Single, 0.1, 0, 1},
                                                {u"KernelSize", K::Integer, 3, 1, 99}};

// Every run of the disturbance filter starts its generator here, so a photo looks the same on
// screen, after a reload and in the export.
constexpr std::uint64_t kDisturbanceSeed = 0x4C6172696D65ull;

}  // namespace

// Recorded under ".Caption"; HistoryEvent restores it through Restore.
const TRecordedProperty<TGR32_CoreFilter, QString> TGR32_CoreFilter::kCaption{u".Caption", &TGR32_CoreFilter::FCaption,
                                                                              nullptr};
const TRecordedProperty<TGR32_CoreFilter, bool> TGR32_CoreFilter::kEnable{u".Enable", &TGR32_CoreFilter::FEnable,
                                                                          nullptr};

// Values start at each Initial passed through Bounded. ".Create" is recorded so that undoing the
// creation marks the filter deleted.
TGR32_CoreFilter::TGR32_CoreFilter(TGR32_History* History, const QString& Description, TFilterParameters Parameters)
    : TGR32_Recordable(History),
      FCaption(EngineTexts().DefaultFilterCaption + QString::number(++filterCounter)),
      FDescription(Description),
      FParameters(Parameters) {
  // FValues is filled in table order, keeping one value per parameter at the same index.
  for (const TFilterParameter& p : FParameters) FValues.push_back(Bounded(p, p.Initial));
  Record<qint32>(u".Create", 0, 0);
  DoOnRebuild();
}

void TGR32_CoreFilter::SetCaption(const QString& Value) { SetRecorded(kCaption, Value); }
void TGR32_CoreFilter::SetEnable(bool Value) { SetRecorded(kEnable, Value); }

// Returns at once when already deleted, so a second call records nothing. The change scope spans
// both the ".Delete" record and the enable change.
void TGR32_CoreFilter::Delete() {
  if (FDeleted) return;
  TGR32_HistoryChange change(History(), this);
  Record<qint32>(u".Delete", 0, 0);
  // Through the setter, so that undoing the deletion switches the filter back on.
  SetEnable(false);
  FDeleted = true;
  DoOnRebuild();
}

// A linear search by stored name; -1 when no parameter matches, which LoadSonTags uses to hand the
// tag to the unknown-tag hook.
int TGR32_CoreFilter::ParameterIndex(QStringView Name) const {
  for (size_t i = 0; i < FParameters.size(); ++i)
    if (Name == QStringView(FParameters[i].Name)) return int(i);
  return -1;
}

// NaN becomes Initial; every other value is forced into its kind's representable range. For
// example, Integer 3.9 gives 3 and -2.5 gives -2; Color -5 gives 0; Single 1e40 is cut to 1e30 and
// then rounded to float.
double TGR32_CoreFilter::Bounded(const TFilterParameter& Parameter, double Value) {
  if (std::isnan(Value)) Value = Parameter.Initial;
  switch (Parameter.Kind) {
    case K::Integer:
      Value = std::trunc(std::clamp(Value, double(std::numeric_limits<qint32>::min()),
                                    double(std::numeric_limits<qint32>::max())));
      break;
    case K::Single:
      Value = double(float(std::clamp(Value, -1e30, 1e30)));
      break;
    case K::Double:
      Value = std::clamp(Value, -1e300, 1e300);
      break;
    case K::Boolean:
      Value = Value != 0 ? 1 : 0;
      break;
    case K::Color:
      Value = std::trunc(std::clamp(Value, 0.0, kColorMax));
      break;
  }
  return Value;
}

bool TGR32_CoreFilter::SetValue(int Index, double Value) {
  if (Index < 0 || size_t(Index) >= FParameters.size()) return false;
  const TFilterParameter& parameter = FParameters[size_t(Index)];
  Value = Bounded(parameter, Value);
  // In the tables, only the HSL parameters and the monochrome level set ClampOnSet. Through the
  // setter, another class can store a value outside Min..Max, such as a brightness of 300.
  if (parameter.ClampOnSet) Value = std::clamp(Value, parameter.Min, parameter.Max);
  double& field = FValues[size_t(Index)];
  // An unchanged value records nothing, triggers no update and returns false.
  if (field == Value) return false;
  TProjectUpdateScope update(UpdateProject());
  TGR32_HistoryChange change(History(), this);
  // The old value is recorded before the field is overwritten.
  if (change.Recording()) RecordValue(Index, Value, field);
  field = Value;
  PropertyChanged(nullptr);
  return true;
}

// Each kind is recorded with its own type. Colours are recorded as the qint32 bit pattern, so
// 0xFFFFFFFF is recorded as -1.
void TGR32_CoreFilter::RecordValue(int Index, double NewValue, double OldValue) {
  const TFilterParameter& p = FParameters[size_t(Index)];
  const QString suffix = QLatin1Char('.') + QString::fromUtf16(p.Name);
  switch (p.Kind) {
    case K::Integer:
      return Record<qint32>(suffix, qint32(NewValue), qint32(OldValue));
    case K::Color:
      return Record<qint32>(suffix, qint32(quint32(NewValue)), qint32(quint32(OldValue)));
    case K::Single:
      return Record<float>(suffix, float(NewValue), float(OldValue));
    case K::Double:
      return Record<double>(suffix, NewValue, OldValue);
    case K::Boolean:
      return Record<bool>(suffix, NewValue != 0, OldValue != 0);
  }
}

// Reads whatever the note holds under each parameter's name; names the note lacks are skipped. A
// qint32 for a colour goes back through quint32, so -1 becomes 4294967295. Returns whether any
// value was set.
bool TGR32_CoreFilter::RestoreValues(const TGR32_HistoryNote& Note) {
  bool any = false;
  for (size_t i = 0; i < FParameters.size(); ++i) {
    THistoryValue v;
    if (!Note.GetValue(ValueName(QString(QLatin1Char('.') + QString::fromUtf16(FParameters[i].Name))), v)) continue;
    if (const auto* n = std::get_if<qint32>(&v))
      FValues[i] = FParameters[i].Kind == K::Color ? double(quint32(*n)) : double(*n);
    else if (const auto* f = std::get_if<float>(&v))
      FValues[i] = double(*f);
    else if (const auto* d = std::get_if<double>(&v))
      FValues[i] = *d;
    else if (const auto* b = std::get_if<bool>(&v))
      FValues[i] = *b ? 1 : 0;
    else
      continue;
    any = true;
  }
  return any;
}

// Caption and enable go through the recording setters, while the description is copied without a
// record. Values are copied only when class and parameter count match, each through SetValue, so
// values the source already shares are not recorded.
void TGR32_CoreFilter::Assign(const TGR32_CoreFilter& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  SetCaption(Source.FCaption);
  SetEnable(Source.FEnable);
  FDescription = Source.FDescription;
  if (Source.ClassName() != ClassName() || Source.FValues.size() != FValues.size()) return;
  for (size_t i = 0; i < FValues.size(); ++i) SetValue(int(i), Source.FValues[i]);
}

// Paints for the screen with the filter's own chain, so a chain-dependent job such as
// brightness/contrast/saturation sees its neighbours. An empty job leaves the buffer untouched.
void TGR32_CoreFilter::DoPaint(TGR32_Bitmap& Buffer) {
  if (Buffer.Empty()) return;
  if (const TFilterPixelJob job = PixelJob(FFilterCollection, false)) job(Buffer.Image());
}

TGR32_CoreProject* TGR32_CoreFilter::UpdateProject() const {
  const TGR32_CoreLayer* layer = FFilterCollection ? FFilterCollection->Layer() : nullptr;
  return layer ? layer->Project() : nullptr;
}

// Only a filter in a chain is freed here; a filter without a chain stays with its owner.
void TGR32_CoreFilter::ReleaseFromHistory() {
  if (FFilterCollection) FFilterCollection->Destroy(this);
}

// Apply reports true for a deletion record of a chain's filter, and About for its creation record.
// Undo and redo set the deleted flag from these records: undoing a creation or redoing a deletion
// hides the filter, and the reverse brings it back. Recorded properties and values are then
// restored, and a rebuild follows when anything changed. Undo and redo always return false.
bool TGR32_CoreFilter::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool created = Recorded(Note, u".Create");
  const bool deleted = Recorded(Note, u".Delete");
  // Filters on their own (the page background's) belong to their owner: the history frees only
  // filters of a chain.
  if (Mode == hnmApply) return deleted && FFilterCollection;
  if (Mode == hnmAbout) return created && FFilterCollection;
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  if (Mode == hnmUndo) {
    if (created)
      FDeleted = true;
    else if (deleted)
      FDeleted = false;
  } else {
    if (deleted)
      FDeleted = true;
    else if (created)
      FDeleted = false;
  }
  bool any = Restore(Note, kCaption);
  any |= Restore(Note, kEnable);
  any |= RestoreValues(Note);
  if (any || created || deleted) DoOnRebuild();
  return false;
}

// Only per-pixel filters can run on a window, and they need no margin around it.
std::optional<TFilterPartJob> TGR32_CoreFilter::PartJob(const TGR32_FilterCollection* Chain, bool Output,
                                                        QSize) const {
  if (!PerPixel()) return std::nullopt;
  return TFilterPartJob{PixelJob(Chain, Output), 0};
}

// ---------------------------------------------------------------------------------------------
// The classes

TGR32_AutoContrastFilter::TGR32_AutoContrastFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Автоконтраст")) {}

TFilterPixelJob TGR32_AutoContrastFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  // Auto contrast is not per-pixel, so it has no window job and always runs over the whole
  // picture.
  return [](QImage& image) { content::applyAutoContrast(image); };
}

TGR32_NegativeFilter::TGR32_NegativeFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Негатив")) {}

TFilterPixelJob TGR32_NegativeFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  return [](QImage& image) { content::applyNegative(image); };
}

TGR32_HSLCorrectFilter::TGR32_HSLCorrectFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Оттенки"), kHslParameters) {}

TFilterPixelJob TGR32_HSLCorrectFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int h = Hue(), s = Saturation(), l = Lightness();
  return [h, s, l](QImage& image) { content::applyHslCorrect(image, h, s, l); };
}

TGR32_BCSCorrectFilter::TGR32_BCSCorrectFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Яркость..."), kBcsParameters) {}

void TGR32_BCSCorrectFilter::InitValues(qint32 Brightness, qint32 Contrast, qint32 Saturation) {
  InitValue(0, Brightness);
  InitValue(1, Contrast);
  InitValue(2, Saturation);
}

TFilterPixelJob TGR32_BCSCorrectFilter::PixelJob(const TGR32_FilterCollection* Chain, bool) const {
  const int b = Brightness(), s = Saturation();
  // Contrast is dropped when the chain has an enabled auto contrast filter.
  const int c = (Chain && Chain->HasEnabledAutoContrast()) ? 0 : Contrast();
  // With all three values at zero, the empty job tells DoPaint and the chain to skip the pass.
  if (b == 0 && c == 0 && s == 0) return {};  // the identity: skip the pass
  return [b, c, s](QImage& image) { content::applyBrightnessContrastSaturation(image, b, c, s); };
}

TGR32_GammaFilter::TGR32_GammaFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Гамма"), kGammaParameters) {}

TFilterPixelJob TGR32_GammaFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const double gamma = Gamma();
  return [gamma](QImage& image) { content::applyGamma(image, gamma); };
}

TGR32_ColorizeFilter::TGR32_ColorizeFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Колоризация"), kColorizeParameters) {}

TFilterPixelJob TGR32_ColorizeFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const content::ColorizeParams params{Hue(), Saturation(), Luminosity()};
  return [params](QImage& image) { content::applyColorize(image, params); };
}

TGR32_SharpenFilter::TGR32_SharpenFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Sharpen"), kSharpenParameters) {}

std::optional<TFilterPartJob> TGR32_SharpenFilter::PartJob(const TGR32_FilterCollection* Chain, bool Output,
                                                           QSize) const {
  // Each pixel reads the window of half the neighbourhood around it.
  return TFilterPartJob{PixelJob(Chain, Output), std::max(0, Neighbourhood() / 2) + 1};
}

TFilterPixelJob TGR32_SharpenFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int intensity = Intensity(), neighbourhood = Neighbourhood();
  return [intensity, neighbourhood](QImage& image) { content::applySharpen(image, intensity, neighbourhood); };
}

TGR32_AncientPhotoFilter::TGR32_AncientPhotoFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Старинное фото"), kAncientPhotoParameters) {}

QString TGR32_AncientPhotoFilter::TexturePath(bool Output) const {
  // The folder is chosen by the output flag, and the file name is the image index, which the table
  // keeps within 1 to 99.
  const QString name = QStringLiteral("Filter/AncientPhoto/%1/%2.jpg")
                           .arg(Output ? QStringLiteral("Big") : QStringLiteral("Smile"))
                           .arg(ImageIndex());
  const QString path = managerFolder().PathCollapse(name, mffBase | mffAdvance);
  // An unresolved name comes back relative: it must not be looked up in the working folder.
  return QFileInfo(path).isAbsolute() && QFileInfo(path).isFile() ? path : QString();
}

TFilterPixelJob TGR32_AncientPhotoFilter::PixelJob(const TGR32_FilterCollection*, bool Output) const {
  // Indices 3 to 5 are the table's hue, saturation and luminosity, passed on as in the colorize
  // filter.
  const content::ColorizeParams params{IntValue(3), IntValue(4), Value(5)};
  const bool drawPaper = DrawPaper();
  const QRgb paper = PaperColor();
  const QString texture = TexturePath(Output);
  return [params, drawPaper, paper, texture](QImage& image) {
    // The texture is looked up when the job runs, not when it is built; a null target image skips
    // the lookup.
    const QImage luma = image.isNull() ? QImage() : cachedPaperLuma(texture);
    content::applyAncientPhoto(image, params, drawPaper, paper, luma);
  };
}

TGR32_AmountFilter::TGR32_AmountFilter(TGR32_History* History, const QString& Description)
    : TGR32_CoreFilter(History, Description, kAmountParameters) {}

TGR32_ContrastFilter::TGR32_ContrastFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Контраст")) {}

TFilterPixelJob TGR32_ContrastFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applyContrast(image, amount); };
}

TGR32_SaturationFilter::TGR32_SaturationFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Насыщенность")) {}

TFilterPixelJob TGR32_SaturationFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applySaturation(image, amount); };
}

TGR32_LightnessFilter::TGR32_LightnessFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Осветлить")) {}

TFilterPixelJob TGR32_LightnessFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applyLightness(image, amount); };
}

TGR32_DarknessFilter::TGR32_DarknessFilter(TGR32_History* History)
    : TGR32_AmountFilter(History, QStringLiteral("Затемнить")) {}

TFilterPixelJob TGR32_DarknessFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int amount = Amount();
  return [amount](QImage& image) { content::applyDarkness(image, amount); };
}

TGR32_GrayScaleFilter::TGR32_GrayScaleFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Обесцветить")) {}

TFilterPixelJob TGR32_GrayScaleFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  return [](QImage& image) { content::applyGrayScale(image); };
}

TGR32_MonochromeFilter::TGR32_MonochromeFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Монохромный"), kMonochromeParameters) {}

TFilterPixelJob TGR32_MonochromeFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const int level = Level();
  const QRgb a = AColor(), b = BColor();
  return [level, a, b](QImage& image) { content::applyMonochrome(image, level, a, b); };
}

TGR32_WarpFilter::TGR32_WarpFilter(TGR32_History* History, const QString& Description, TFilterParameters Parameters)
    : TGR32_CoreFilter(History, Description, Parameters) {}

TGR32_FishEyeFilter::TGR32_FishEyeFilter(TGR32_History* History)
    : TGR32_WarpFilter(History, QStringLiteral("Рыбий глаз"), kFishEyeParameters) {}

TFilterPixelJob TGR32_FishEyeFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  // The lens ignores Scale; the job binds no value.
  return [](QImage& image) { content::applyFishEye(image); };
}

TGR32_BloatFilter::TGR32_BloatFilter(TGR32_History* History)
    : TGR32_WarpFilter(History, QStringLiteral("Раздуть"), kBloatParameters) {}

TFilterPixelJob TGR32_BloatFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const float scale = Scale();
  return [scale](QImage& image) { content::applyBloat(image, scale); };
}

TGR32_DisturbanceFilter::TGR32_DisturbanceFilter(TGR32_History* History)
    : TGR32_WarpFilter(History, QStringLiteral("Волнение"), kDisturbanceParameters) {}

TFilterPixelJob TGR32_DisturbanceFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const float scale = Scale();
  // The same seed is passed on every run, so repeated runs get the same generator start.
  return [scale](QImage& image) { content::applyDisturbance(image, scale, kDisturbanceSeed); };
}

TGR32_TwirlFilter::TGR32_TwirlFilter(TGR32_History* History)
    : TGR32_WarpFilter(History, QStringLiteral("Закручивание"), kTwirlParameters) {}

TFilterPixelJob TGR32_TwirlFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const float scale = Scale();
  return [scale](QImage& image) { content::applyTwirl(image, scale); };
}

TGR32_GausianBlurFilter::TGR32_GausianBlurFilter(TGR32_History* History)
    : TGR32_CoreFilter(History, QStringLiteral("Размытие"), kBlurParameters) {}

std::optional<TFilterPartJob> TGR32_GausianBlurFilter::PartJob(const TGR32_FilterCollection*, bool,
                                                               QSize Whole) const {
  // The radius follows the whole picture's size; each pixel reads that far on either side.
  const int radius = content::gaussianBlurRadius(Whole, Radius());
  return TFilterPartJob{[radius](QImage& image) { content::applyGaussianBlurPixels(image, radius); }, radius};
}

TFilterPixelJob TGR32_GausianBlurFilter::PixelJob(const TGR32_FilterCollection*, bool) const {
  const double radius = Radius();
  // The whole-picture job passes the stored radius on unconverted.
  return [radius](QImage& image) { content::applyGaussianBlur(image, radius); };
}

}  // namespace larime
