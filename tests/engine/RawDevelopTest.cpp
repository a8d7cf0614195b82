// Camera RAW development through LibRaw on DNG files generated here: orientation, half size,
// broken files, cancel, the settings' mapping onto LibRaw, and the developed picture on disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "engine/raw/RawDevelop.h"
#include "engine/raw/RawDeveloper.h"
#include "engine/raw/RawFormat.h"
#include "engine/raw/RawInfo.h"
#include "engine/raw/RawSettings.h"
#include "support/DngFixture.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::raw;

namespace {

// Each test gets its own temporary folder below the sandbox. dng writes a generated shot there and
// marks the test failed if writing fails.
class RawDevelop : public ::testing::Test {
 protected:
  void SetUp() override { dir = std::make_unique<QTemporaryDir>(test::sandboxDir() + "/raw-XXXXXX"); }
  QString dng(const test::DngShot& shot, const QString& name = "shot.dng") {
    const QString path = dir->path() + "/" + name;
    EXPECT_TRUE(test::writeDng(path, shot));
    return path;
  }
  std::unique_ptr<QTemporaryDir> dir;
};

// One channel must lead the other by more than 60, so a greyish sample matches neither colour.
bool reddish(QRgb c) { return qRed(c) > qBlue(c) + 60; }
bool bluish(QRgb c) { return qBlue(c) > qRed(c) + 60; }

}  // namespace

TEST(RawFormat, WholeExtensionsOnly) {
  const struct {
    const char* extension;
    bool raw;
  } cases[] = {{"CR2", true}, {"cr2", true}, {".dng", true}, {"Nef", true},  {"x3f", true}, {"jpg", false},
               {"", false},   {"A", false},  {"R", false},   {"2", false},   {"RW", false}, {"DNG2", false}};
  // Extensions match case-insensitively, with or without a leading dot, and only whole: R, RW and
  // DNG2 are rejected. IsRawFile reads the file's own suffix, so a dot in a folder name neither
  // adds an extension nor hides one.
  for (const auto& c : cases) EXPECT_EQ(IsRawFormat(c.extension), c.raw) << c.extension;
  EXPECT_TRUE(IsRawFile("/photos/trip.2024/IMG_0001.CR2"));
  EXPECT_FALSE(IsRawFile("/photos/trip.dng/IMG_0001"));
}

// Left half red, right half blue; the file's orientation turns the picture, so the red half
// lands on the left (1), the top (6) or the bottom (8).
TEST_F(RawDevelop, OrientationAndHalfSize) {
  const struct {
    int orientation;
    int rotateIdx;
    QSize full;
    QPoint red, blue;  // where each colour must be, in units of the picture's quarter
  } cases[] = {{1, 0, {64, 48}, {1, 2}, {3, 2}}, {6, 1, {48, 64}, {2, 1}, {2, 3}}, {8, 3, {48, 64}, {2, 3}, {2, 1}}};
  // Orientation 6 turns the 64x48 picture to 48x64 with rotation index 1, and 8 does so with index
  // 3. The sample points are in quarters, so (1,2) is a quarter across and half down.
  for (const auto& c : cases) {
    test::DngShot shot;
    shot.orientation = c.orientation;
    TRawDeveloper developer;
    ASSERT_TRUE(developer.Open(dng(shot))) << developer.ErrorText().toStdString();
    TPresetRecord settings = developer.DefaultSettings();
    EXPECT_EQ(settings.RotateIdx, c.rotateIdx);
    EXPECT_EQ(QSize(developer.Info().Width, developer.Info().Height), c.full);
    // Half size must halve both sides, for example 64x48 to 32x24, and keep the colours where the
    // full size puts them.
    for (bool half : {true, false}) {
      settings.HalfSize = half;
      const QImage image = developer.Develop(settings);
      ASSERT_FALSE(image.isNull()) << developer.ErrorText().toStdString();
      EXPECT_EQ(image.size(), half ? c.full / 2 : c.full) << c.orientation;
      const auto at = [&](QPoint q) { return image.pixel(q.x() * image.width() / 4, q.y() * image.height() / 4); };
      EXPECT_TRUE(reddish(at(c.red))) << c.orientation << " half " << half << std::hex << at(c.red);
      EXPECT_TRUE(bluish(at(c.blue))) << c.orientation << " half " << half << std::hex << at(c.blue);
    }
  }
}

TEST_F(RawDevelop, BrokenFilesFailWithAMessage) {
  const QByteArray whole = test::makeDng({});
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"cut.dng", whole.left(whole.size() * 2 / 3)},
               {"header.dng", whole.left(40)},
               {"text.dng", QByteArray("not a picture at all")},
               {"empty.dng", QByteArray()}};
  // Files cut at two thirds, cut to a 40-byte head, plain text and empty each must fail to open
  // with the error prefix and develop to a null image. Each must also yield no saved path and a
  // filled error message.
  for (const auto& c : cases) {
    const QString path = dir->path() + "/" + c.name;
    ASSERT_TRUE(test::writeFile(path, c.bytes));
    TRawDeveloper developer;
    EXPECT_FALSE(developer.Open(path)) << c.name;
    EXPECT_TRUE(developer.ErrorText().startsWith("Ошибка : ")) << developer.ErrorText().toStdString();
    EXPECT_TRUE(developer.Develop(developer.DefaultSettings()).isNull());
    QString error;
    EXPECT_TRUE(DevelopRawFile(path, dir->path() + "/out", &error).isEmpty()) << c.name;
    EXPECT_FALSE(error.isEmpty());
  }
  // Nothing was left behind for the failed files.
  EXPECT_TRUE(QDir(dir->path() + "/out").entryList(QDir::Files).isEmpty());
}

TEST_F(RawDevelop, CancelStopsThePassAndTheNextOneRuns) {
  TRawDeveloper developer;
  ASSERT_TRUE(developer.Open(dng({})));
  const TPresetRecord settings = developer.DefaultSettings();
  // Cancelling before developing stops the pass with LibRaw's cancelled-by-callback code. The flag
  // stays set until ResetCancel, after which the same settings develop normally.
  developer.Cancel();
  EXPECT_TRUE(developer.Develop(settings).isNull());
  EXPECT_EQ(developer.LastCode(), LIBRAW_CANCELLED_BY_CALLBACK);
  developer.ResetCancel();
  EXPECT_FALSE(developer.Develop(settings).isNull());
}

TEST_F(RawDevelop, DevelopedFileIsFullSizePngInTheFolder) {
  test::DngShot shot;
  shot.orientation = 6;
  QString error;
  // The saved picture is a PNG at the full, turned size 48x64, named with 17 digits in the given
  // folder. Developing the same file again must give a new name.
  const QString saved = DevelopRawFile(dng(shot), dir->path() + "/work", &error);
  ASSERT_FALSE(saved.isEmpty()) << error.toStdString();
  EXPECT_EQ(QFileInfo(saved).absolutePath(), QDir(dir->path() + "/work").absolutePath());
  EXPECT_TRUE(QFileInfo(saved).fileName().contains(QRegularExpression("^\\d{17}\\.png$"))) << saved.toStdString();
  QImageReader reader(saved);
  EXPECT_EQ(reader.format(), "png");
  EXPECT_EQ(reader.size(), QSize(48, 64));
  // Two developments of one file get two names.
  EXPECT_NE(DevelopRawFile(dng(shot), dir->path() + "/work", &error), saved);
  // A folder that cannot be made: no path comes back.
  ASSERT_TRUE(test::writeFile(dir->path() + "/plain", "x"));
  // A regular file named plain blocks the folder plain/sub, so saving returns an empty path.
  EXPECT_TRUE(SaveDevelopedPicture(QImage(4, 4, QImage::Format_RGB32), dir->path() + "/plain/sub", &error).isEmpty());
}

// A black-level shift must move every channel alike: a grey card stays grey.
TEST_F(RawDevelop, BlackShiftKeepsGreyNeutral) {
  test::DngShot shot;
  shot.blackLevel = 512;
  // Both halves at 0.3 above a 512 black level form a grey card. With camera white balance and the
  // common black set to 100, red and blue must stay within 6 of green.
  for (double& v : shot.left) v = 0.3;
  for (double& v : shot.right) v = 0.3;
  TRawDeveloper developer;
  ASSERT_TRUE(developer.Open(dng(shot)));
  TPresetRecord settings = developer.DefaultSettings();
  EXPECT_EQ(settings.BlackCommonDefault, 512);
  settings.WhiteBalance = TWhiteBalance::Camera;
  settings.HalfSize = false;
  SetBlackCommon(settings, 100);
  const QImage image = developer.Develop(settings);
  ASSERT_FALSE(image.isNull());
  const QRgb c = image.pixel(image.width() / 2, image.height() / 2);
  EXPECT_NEAR(qRed(c), qGreen(c), 6) << std::hex << c;
  EXPECT_NEAR(qBlue(c), qGreen(c), 6) << std::hex << c;
}

TEST(RawSettings, WrittenToLibRaw) {
  LibRaw processor;
  libraw_output_params_t& p = processor.imgdata.params;
  TPresetRecord r;

  r.WhiteBalance = TWhiteBalance::Manual;
  // Controls are stored times 100 and written divided by 100, so 200, 100 and 150 become
  // multipliers 2.0, 1.0 and 1.5. With three colours the fourth multiplier follows green (1.2 once
  // green is 120), and with four colours it is 1.0.
  r.WhiteBalanceRed = 200 * 100;  // the controls at 200, 100 and 150
  r.WhiteBalanceGreen = 100 * 100;
  r.WhiteBalanceBlue = 150 * 100;
  WriteDecoderSettings(r, p, 3);
  EXPECT_FLOAT_EQ(p.user_mul[0], 2.0f);
  EXPECT_FLOAT_EQ(p.user_mul[1], 1.0f);
  EXPECT_FLOAT_EQ(p.user_mul[2], 1.5f);
  EXPECT_FLOAT_EQ(p.user_mul[3], 1.0f);
  EXPECT_EQ(p.use_auto_wb, 0);
  EXPECT_EQ(p.use_camera_wb, 0);
  r.WhiteBalanceGreen = 120 * 100;
  WriteDecoderSettings(r, p, 3);
  EXPECT_FLOAT_EQ(p.user_mul[3], 1.2f);  // three colours: the second green is the green
  WriteDecoderSettings(r, p, 4);
  EXPECT_FLOAT_EQ(p.user_mul[3], 1.0f);

  const struct {
    TWhiteBalance mode;
    int autoWb, cameraWb;
  } modes[] = {{TWhiteBalance::Automatic, 1, 0}, {TWhiteBalance::Camera, 0, 1}, {TWhiteBalance::Manual, 0, 0}};
  // Each mode sets only its own LibRaw flag, and any mode but manual clears the manual
  // multipliers.
  for (const auto& m : modes) {
    r.WhiteBalance = m.mode;
    WriteDecoderSettings(r, p, 3);
    EXPECT_EQ(p.use_auto_wb, m.autoWb);
    EXPECT_EQ(p.use_camera_wb, m.cameraWb);
    if (m.mode != TWhiteBalance::Manual) {
      EXPECT_EQ(p.user_mul[0], 0.0f);  // no stale manual balance
    }
  }

  const struct {
    int quarters;
    float shift;
  } exposures[] = {{4, 2.0f}, {-8, 0.25f}, {0, 1.0f}, {12, 8.0f}};
  // The expected shifts are 2 to the power quarters / 4: 4 gives 2, -8 gives 0.25 and 12 gives 8.
  // Exposure correction stays on in every case.
  for (const auto& e : exposures) {
    r.ExpoShift = e.quarters;
    WriteDecoderSettings(r, p, 3);
    EXPECT_FLOAT_EQ(p.exp_shift, e.shift) << e.quarters;
    EXPECT_EQ(p.exp_correc, 1);
  }

  // Automatic black level: LibRaw's "unset" markers.
  WriteDecoderSettings(r, p, 3);
  // Automatic black level leaves user_black at -1 and every channel at kUnsetChannelBlack.
  EXPECT_EQ(p.user_black, -1);
  for (int c : p.user_cblack) EXPECT_EQ(c, kUnsetChannelBlack);
  // Manual: the shift goes once into the common level; the channels keep the file's offsets.
  r.BlackCommonDefault = 512;
  r.BlackRed = 3, r.BlackGreen = 4, r.BlackBlue = 5;
  SetBlackCommon(r, 10);
  // The common level is the file's 512 plus the shift of 10, 522. The channels take 3, 4 and 5,
  // and the fourth repeats green's 4. A shift of -600 would take 512 below zero and leaves
  // BlackCommon at 0.
  WriteDecoderSettings(r, p, 3);
  EXPECT_EQ(p.user_black, 522);
  EXPECT_EQ(p.user_cblack[0], 3);
  EXPECT_EQ(p.user_cblack[1], 4);
  EXPECT_EQ(p.user_cblack[2], 5);
  EXPECT_EQ(p.user_cblack[3], 4);
  SetBlackCommon(r, -600);
  EXPECT_EQ(r.BlackCommon, 0);

  r.Gamma = 222;
  r.Gamma2 = 450;
  r.Brightness = 150;
  r.ExpoPreserve = 50;
  r.FBDD = 2;
  // Gamma 222 becomes 100 / 222 ≈ 0.45045, and Gamma2 450 becomes 4.5. Brightness and highlight
  // preservation are divided by 100, and FBDD passes through unchanged.
  WriteDecoderSettings(r, p, 3);
  EXPECT_NEAR(p.gamm[0], 0.45045, 1e-5);
  EXPECT_DOUBLE_EQ(p.gamm[1], 4.5);
  EXPECT_FLOAT_EQ(p.bright, 1.5f);
  EXPECT_FLOAT_EQ(p.exp_preser, 0.5f);
  EXPECT_EQ(p.fbdd_noiserd, 2);
  EXPECT_EQ(p.user_qual, 3);
}

TEST(RawSettings, RotationTables) {
  const struct {
    int flip, idx;
  } fromFile[] = {{0, 0}, {3, 2}, {180, 2}, {5, 3}, {270, 3}, {6, 1}, {90, 1}, {1, 0}, {7, 0}};
  // Flips 0, 1 and 7 map to index 0; 3 and 180 to 2; 5 and 270 to 3; 6 and 90 to 1. The
  // index-to-flip table 0, 6, 3, 5 must survive the round trip, and stepping wraps around the four
  // indices.
  for (const auto& f : fromFile) EXPECT_EQ(RotateIdxFromFlip(f.flip), f.idx) << f.flip;
  const int flips[] = {0, 6, 3, 5};
  for (int idx = 0; idx < 4; ++idx) {
    EXPECT_EQ(FlipFromRotateIdx(idx), flips[idx]);
    EXPECT_EQ(RotateIdxFromFlip(flips[idx]), idx);  // a file's turn survives the round trip
  }
  EXPECT_EQ(RotateIdxStep(0, -1), 3);
  EXPECT_EQ(FlipFromRotateIdx(RotateIdxStep(0, -1)), 5);
  EXPECT_EQ(RotateIdxStep(3, +1), 0);
  EXPECT_EQ(RotateIdxStep(1, +1), 2);
}

// Read from a fresh processor: LibRaw's defaults become the dialog's, demosaicing stays AHD.
TEST(RawSettings, ReadFromDecoderDefaults) {
  LibRaw processor;
  libraw_data_t& d = processor.imgdata;
  // Sets up a fresh processor with a 4095 maximum, black level 256, camera multipliers 2.0, 1.0
  // and 1.5, and flip 5.
  d.color.maximum = 4095;
  d.color.black = 256;
  d.color.cam_mul[0] = 2.0f, d.color.cam_mul[1] = 1.0f, d.color.cam_mul[2] = 1.5f;
  d.sizes.flip = 5;
  const TPresetRecord r = ReadDecoderSettings(d);
  EXPECT_EQ(r.Interpolation, 3);
  EXPECT_EQ(r.Gamma, 222);
  EXPECT_EQ(r.Gamma2, 450);
  EXPECT_EQ(r.Brightness, 100);
  EXPECT_EQ(r.Saturation, 4095);
  EXPECT_EQ(r.ExpoShift, 0);
  EXPECT_EQ(r.RotateIdx, 3);
  EXPECT_EQ(r.WhiteBalance, TWhiteBalance::Automatic);
  // Multipliers are scaled so the strongest, 2.0, shows 300: green 1.0 gives 150 and blue 1.5
  // gives 225, each stored times 100.
  EXPECT_EQ(r.WhiteBalanceRed, 30000);  // the strongest channel shows 300
  EXPECT_EQ(r.WhiteBalanceGreen, 15000);
  EXPECT_EQ(r.WhiteBalanceBlue, 22500);
  EXPECT_FALSE(r.BlackLevelManual);
  EXPECT_EQ(r.BlackCommonDefault, 256);
  // Writing what was read leaves LibRaw developing as it would on its own.
  libraw_output_params_t p = d.params;
  // Writing the read record back keeps LibRaw's gamma, the automatic black level and the file's
  // flip 5.
  WriteDecoderSettings(r, p, 3);
  EXPECT_NEAR(p.gamm[0], d.params.gamm[0], 1e-3);
  EXPECT_EQ(p.user_black, -1);
  EXPECT_EQ(p.user_flip, 5);
  // Impulse noise is held between 0 and 10.
  EXPECT_EQ(ClampImpulseNoise(12), 10);
  EXPECT_EQ(ClampImpulseNoise(-3), 0);
}

TEST(RawInfo, Lines) {
  TRawInfo info;
  info.Aperture = 5.6;
  info.Shutter = 1.0 / 250;
  info.IsoSpeed = 200;
  info.FocalLength = 35;
  info.Width = 6000, info.Height = 4000;
  info.TimeStamp = QDateTime(QDate(2024, 5, 1), QTime(12, 30, 5));
  info.FileName = "/photos/IMG_1.CR2";
  // The three lines hold exposure, then size with date, then the bare file name. 1/250 s appears
  // as a fraction and 2.5 s as a decimal.
  const QStringList lines = InfoLines(info);
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], "f/5.6  1/250сек  ISO-200  35мм");
  EXPECT_EQ(lines[1], "Размер: 6000x4000    Дата съемки: 01.05.2024 12:30:05");
  EXPECT_EQ(lines[2], "IMG_1.CR2");
  EXPECT_EQ(ShutterText(2.5), "2.5сек");
  const double dms[3] = {55, 45, 21.5};
  EXPECT_EQ(DegreesText(dms), "55° 45' 21.5\"");
}
