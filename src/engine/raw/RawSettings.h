#pragma once
// The development settings of a RAW file and how they map onto LibRaw's output parameters.
// Units follow the dialog's controls (hundredths, ten-thousandths, quarter stops) so a stored
// preset round-trips exactly; the conversions to LibRaw's doubles live only here.
#include <QString>

#include <libraw/libraw.h>

namespace larime::raw {

enum class TWhiteBalance { Automatic, Camera, Manual };

struct TPresetRecord {
  QString NamePreset;
  bool HalfSize = true;
  int Gamma = 222;         // 100 / power, in hundredths
  int Gamma2 = 450;        // toe slope, hundredths
  int Brightness = 100;    // hundredths
  int Saturation = 0;      // white level, raw units
  TWhiteBalance WhiteBalance = TWhiteBalance::Automatic;
  int WhiteBalanceRed = 10000;  // multipliers in ten-thousandths
  int WhiteBalanceGreen = 10000;
  int WhiteBalanceBlue = 10000;
  int ColorTemperature = 6500;
  int Interpolation = 3;  // AHD: the best this LibRaw has
  int RotateIdx = 0;      // 0 none, 1 quarter clockwise, 2 half, 3 quarter counter-clockwise
  bool ExpoCorrectionEnable = true;
  int ExpoShift = 0;     // quarter stops
  int ExpoPreserve = 0;  // percent
  int AberRed = 100;     // scale of the red channel, hundredths
  int AberGreen = 100;   // scale of the blue channel, hundredths (the name is historical)
  // Chromatic-aberration correction, impulse-noise cleaning and green equalisation have no
  // counterpart in the LibRaw of Debian 12: they are kept so stored presets round-trip, and are
  // neither shown nor passed on.
  bool AberSuppress = false;
  int AberSuppressRed = 0;
  int AberSuppressBlue = 0;
  bool BlackLevelManual = false;
  int BlackCommon = 0;
  int BlackCommonDefault = 0;
  int BlackRed = 0;  // per-channel offsets, raw units
  int BlackGreen = 0;
  int BlackBlue = 0;
  int Threshold_value = 0;  // hundredths
  int ThresholdMax = 75;    // hundredths
  int FBDD = 0;             // 0 none, 1 light, 2 full pre-demosaic noise reduction
  int ImpulseNoiseSuppressClean = 5;
  int ImpulseNoiseSuppressColor = 5;
  bool GreenSuppressEnable = false;
  int GreenSuppressMaxDiff = 10;
  bool UseCameraColorMatrix = true;
  int MedianFilterPassCount = 0;
  int OutputColor = 1;  // sRGB

  bool operator==(const TPresetRecord&) const = default;
};

// LibRaw's "unset" marker of a channel black level.
constexpr int kUnsetChannelBlack = -1000001;

// The file's orientation code (LibRaw's flip) as a rotation index, and back.
int RotateIdxFromFlip(int Flip);
int FlipFromRotateIdx(int RotateIdx);
// "Повернуть +90°" (Step +1) and "Повернуть -90°" (Step -1), wrapping 0..3.
int RotateIdxStep(int RotateIdx, int Step);
int ClampImpulseNoise(int Value);

// Reads the decoder's settings and the opened file's levels into a record: the values a fresh
// dialog shows. The black level is left automatic with its control at 0.
TPresetRecord ReadDecoderSettings(const libraw_data_t& Data);
// Writes the record into LibRaw's output parameters. Colors: the picture's colour count.
void WriteDecoderSettings(const TPresetRecord& Record, libraw_output_params_t& Params, int Colors);
// The black-level control at D (relative to the file's own level): the shift is applied once,
// to the common level, so every channel moves alike; the file's own channel offsets stay.
void SetBlackCommon(TPresetRecord& Record, int D);

}  // namespace larime::raw
