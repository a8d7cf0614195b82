/*
 * Converts between TPresetRecord, held in the dialog's integer units, and LibRaw's output
 * parameters. ReadDecoderSettings fills a record from a processor's parameters together with the
 * opened file's levels and orientation. WriteDecoderSettings puts a record back into the
 * parameters before a pass. Rotation indices map to and from LibRaw flip codes, and SetBlackCommon
 * moves the black level relative to the file's own.
 */
#include "engine/raw/RawSettings.h"

#include <algorithm>
#include <cmath>

namespace larime::raw {

namespace {
int roundInt(double v) { return int(std::lround(v)); }
}  // namespace

// Both the flip codes (3, 5, 6) and the degree values (180, 270, 90) are accepted; anything else,
// including 0, means no rotation.
int RotateIdxFromFlip(int Flip) {
  switch (Flip) {
    case 3:
    case 180:
      return 2;
    case 5:
    case 270:
      return 3;
    case 6:
    case 90:
      return 1;
    default:
      return 0;
  }
}

int FlipFromRotateIdx(int RotateIdx) {
  switch (RotateIdx) {
    case 1:
      return 6;
    case 2:
      return 3;
    case 3:
      return 5;
    default:
      return 0;
  }
}

// The second modulo brings negatives into range: index 0 with step -1 gives (-1 % 4 + 4) % 4 = 3.
int RotateIdxStep(int RotateIdx, int Step) { return ((RotateIdx + Step) % 4 + 4) % 4; }

// Values above 9 become 10 and negatives become 0: 12 gives 10, and -3 gives 0.
int ClampImpulseNoise(int Value) { return Value > 9 ? 10 : std::max(Value, 0); }

TPresetRecord ReadDecoderSettings(const libraw_data_t& Data) {
  const libraw_output_params_t& p = Data.params;
  const libraw_colordata_t& c = Data.color;
  TPresetRecord r;
  r.HalfSize = p.half_size != 0;
  r.RotateIdx = RotateIdxFromFlip(Data.sizes.flip);
  // The record holds 100 divided by the power, so gamm[0] = 0.45 gives round(222.2) = 222; a
  // non-positive power falls back to 100.
  r.Gamma = p.gamm[0] > 0 ? roundInt(100.0 / p.gamm[0]) : 100;
  r.Gamma2 = roundInt(p.gamm[1] * 100);
  r.Brightness = roundInt(p.bright * 100);
  // A non-positive user_sat means LibRaw's automatic level, so the record shows the file's own
  // maximum.
  r.Saturation = p.user_sat > 0 ? p.user_sat : int(c.maximum);
  r.WhiteBalance = TWhiteBalance::Automatic;
  if (p.user_mul[0] > 0) {
    r.WhiteBalanceRed = roundInt(p.user_mul[0] * 10000);
    r.WhiteBalanceGreen = roundInt(p.user_mul[1] * 10000);
    r.WhiteBalanceBlue = roundInt(p.user_mul[2] * 10000);
  } else {
    // The camera's balance, scaled so the strongest channel shows 300 on its control.
    const float m = std::max({c.cam_mul[0], c.cam_mul[1], c.cam_mul[2]});
    if (m > 0) {
      // With cam_mul 2.0, 1.0, 1.5 the strongest is 2, giving 30000, 15000 and 22500; a channel
      // never shows below 100.
      r.WhiteBalanceRed = std::max(100, roundInt(c.cam_mul[0] * 30000 / m));
      r.WhiteBalanceGreen = std::max(100, roundInt(c.cam_mul[1] * 30000 / m));
      r.WhiteBalanceBlue = std::max(100, roundInt(c.cam_mul[2] * 30000 / m));
    }
  }
  r.ColorTemperature = 6500;
  // LibRaw's "-1" means its default demosaicing, AHD; 0 would be bilinear.
  r.Interpolation = p.user_qual >= 0 ? p.user_qual : 3;
  r.ExpoCorrectionEnable = p.exp_correc != 0;
  // exp_shift is a linear factor, and four times its log2 is quarter stops: 2.0 gives 4 and 1.0
  // gives 0.
  r.ExpoShift = p.exp_shift > 0 ? roundInt(4 * std::log2(p.exp_shift)) : 0;
  r.ExpoPreserve = roundInt(p.exp_preser * 100);
  r.AberRed = roundInt(p.aber[0] * 100);
  r.AberGreen = roundInt(p.aber[2] * 100);
  r.BlackLevelManual = false;
  // A negative user_black means automatic, so the file's black is shown instead. The default copy
  // is what SetBlackCommon shifts from.
  r.BlackCommon = std::max(0, p.user_black >= 0 ? p.user_black : int(c.black));
  r.BlackCommonDefault = r.BlackCommon;
  const auto channel = [&](int i) { return p.user_cblack[i] != kUnsetChannelBlack ? p.user_cblack[i] : int(c.cblack[i]); };
  r.BlackRed = channel(0);
  r.BlackGreen = channel(1);
  r.BlackBlue = channel(2);
  r.Threshold_value = roundInt(p.threshold * 100);
  r.ThresholdMax = roundInt(p.adjust_maximum_thr * 100);
  r.FBDD = std::clamp(p.fbdd_noiserd, 0, 2);
  r.UseCameraColorMatrix = p.use_camera_matrix != 0;
  r.MedianFilterPassCount = p.med_passes;
  r.OutputColor = p.output_color;
  return r;
}

void WriteDecoderSettings(const TPresetRecord& r, libraw_output_params_t& p, int Colors) {
  p.half_size = r.HalfSize ? 1 : 0;
  // The inverse of the reading above: Gamma 222 gives 1 / 2.22 ≈ 0.45. A Gamma below 1 is taken as
  // 1, so the division never uses zero.
  p.gamm[0] = 1.0 / (std::max(r.Gamma, 1) / 100.0);
  p.gamm[1] = r.Gamma2 / 100.0;
  p.bright = float(r.Brightness / 100.0);
  p.user_sat = r.Saturation;
  p.use_auto_wb = r.WhiteBalance == TWhiteBalance::Automatic ? 1 : 0;
  p.use_camera_wb = r.WhiteBalance == TWhiteBalance::Camera ? 1 : 0;
  if (r.WhiteBalance == TWhiteBalance::Manual) {
    p.user_mul[0] = float(r.WhiteBalanceRed / 10000.0);
    p.user_mul[1] = float(r.WhiteBalanceGreen / 10000.0);
    p.user_mul[2] = float(r.WhiteBalanceBlue / 10000.0);
    // The fourth multiplier is 1 for four-colour sensors; otherwise it repeats green for the
    // second green channel.
    p.user_mul[3] = Colors > 3 ? 1.0f : p.user_mul[1];
  } else {
    // Left set, LibRaw would keep applying an earlier manual balance in the other modes.
    std::fill(std::begin(p.user_mul), std::end(p.user_mul), 0.0f);
  }
  p.user_qual = std::max(r.Interpolation, 0);
  p.user_flip = FlipFromRotateIdx(r.RotateIdx);
  p.exp_correc = 1;
  // ExpoShift 4 gives 2^1 = 2.0, and -4 gives 0.5.
  p.exp_shift = float(std::pow(2.0, r.ExpoShift / 4.0));
  p.exp_preser = float(r.ExpoPreserve / 100.0);
  p.aber[0] = r.AberRed / 100.0;
  p.aber[2] = r.AberGreen / 100.0;
  if (r.BlackLevelManual) {
    p.user_black = r.BlackCommon;
    p.user_cblack[0] = r.BlackRed;
    p.user_cblack[1] = r.BlackGreen;
    p.user_cblack[2] = r.BlackBlue;
    // The fourth channel, the second green, takes the green offset.
    p.user_cblack[3] = r.BlackGreen;
  } else {
    // -1 and the unset marker make LibRaw use the file's own black levels again rather than the
    // last manual ones.
    p.user_black = -1;
    std::fill(std::begin(p.user_cblack), std::end(p.user_cblack), kUnsetChannelBlack);
  }
  p.threshold = float(r.Threshold_value / 100.0);
  p.adjust_maximum_thr = float(r.ThresholdMax / 100.0);
  p.fbdd_noiserd = std::clamp(r.FBDD, 0, 2);
  p.use_camera_matrix = r.UseCameraColorMatrix ? 1 : 0;
  p.med_passes = r.MedianFilterPassCount;
  p.output_color = r.OutputColor;
}

void SetBlackCommon(TPresetRecord& r, int D) {
  r.BlackLevelManual = true;
  // D is relative to the file's level: a default of 512 with D = -20 gives 492, and the result is
  // never below 0.
  r.BlackCommon = std::max(0, r.BlackCommonDefault + D);
}

}  // namespace larime::raw
