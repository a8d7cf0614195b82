#pragma once
// Size and resolution of a page, and the conversions between its units and pixels. These are the
// only places where units meet pixels: pages keep their layers in design-size coordinates and
// render output at OriginalSize.
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"

namespace larime {

class SonTag;

enum TGR32_PageFormatUnits : quint8 { pfuPx, pfuMm, pfuCm, pfuInch };
enum TGR32_PageFormatOrientation : quint8 { pfoLandscape, pfoPortrait };

// Value converted between units at Resolution pixels per inch; pixels are whole numbers (halves to
// even). A resolution that is not positive and finite counts as the default 96.
float ConvertUnits(TGR32_PageFormatUnits From, TGR32_PageFormatUnits To, float Resolution, float Value);

// The screen size that design sizes are fitted into. Defaults to the primary screen (1920 x 1080
// without one); the view, tests and the command-line tool may set it.
TIntSize DesignScreenSize();
void SetDesignScreenSize(TIntSize Size);

class TGR32_PageFormat : public TGR32_Recordable {
 public:
  static constexpr float kDefaultQuality = 96;
  // Output pages larger than this are refused by the bitmap library anyway: sizes are capped.
  static constexpr int kMaxPixelSide = 32000;
  static constexpr qint64 kMaxPixelArea = qint64(16384) * 16384;

  explicit TGR32_PageFormat(TGR32_History* History = nullptr);
  QString ClassName() const override { return QStringLiteral("TGR32_PageFormat"); }

  float Width() const { return FWidth; }
  float Height() const { return FHeight; }
  TGR32_PageFormatUnits Units() const { return FUnits; }
  float Quality() const { return FQuality; }
  TGR32_PageFormatOrientation Orientation() const { return FOrientation; }

  // Width and height must be finite; quality must be positive and finite (a stored resolution of
  // 0 would divide by zero); units and orientation must name a value. Others throw EBadInput.
  void SetWidth(float Value);
  void SetHeight(float Value);
  void SetUnits(TGR32_PageFormatUnits Value);
  void SetQuality(float Value);
  void SetOrientation(TGR32_PageFormatOrientation Value);

  // Copies the five values inside one history change with notifications suspended, then notifies
  // once (also when Source is null).
  void Assign(const TGR32_PageFormat* Source);
  bool isEqual(const TGR32_PageFormat& Other) const;

  // Stored form (PageFormatTags.cpp): the class's tags in table order, then the hook; reading applies each
  // known tag as one Assign, so the page re-formats once and hands every other one to the hook.
  void SaveSonTags(SonTag& Parent) const;
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) const { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }

  // Pixel size at the format's own resolution (or at Resolution when it is positive); exchanged
  // for portrait; each side capped, and both scaled down together when the area is too large.
  void OriginalSize(int& W, int& H) const;
  void OriginalSize(int& W, int& H, float Resolution) const;
  // Screen design size: the format's shape (exchanged first when portrait) fitted into Percent of
  // the design screen. The fractional shape is fitted, so that 8.5 x 11 in keeps its proportion.
  void DisignSize(int& W, int& H, int Percent) const;
  // The same for a given screen, except that the landscape shape is fitted and then exchanged for
  // portrait. Note the order of the results.
  void DisignSizeCustomScreen(int ScreenWidth, int ScreenHeight, int Percent, int& H, int& W) const;

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

  static bool IsValidQuality(float Value);

 private:
  using Prop = TRecordedProperty<TGR32_PageFormat, float>;
  static const Prop kWidth, kHeight, kQuality;
  static const TRecordedProperty<TGR32_PageFormat, TGR32_PageFormatUnits> kUnits;
  static const TRecordedProperty<TGR32_PageFormat, TGR32_PageFormatOrientation> kOrientation;

  TIntSize designShapeFit(TIntSize Box, bool ExchangeFirst) const;

  float FWidth = 800;
  float FHeight = 600;
  TGR32_PageFormatUnits FUnits = pfuPx;
  float FQuality = kDefaultQuality;
  TGR32_PageFormatOrientation FOrientation = pfoLandscape;
};

}  // namespace larime
