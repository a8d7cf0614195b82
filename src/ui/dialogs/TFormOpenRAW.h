#pragma once
// "Параметры RAW": develops a camera RAW file with LibRaw, shows the preview, lets the user adjust
// white balance, gamma, exposure, black level, noise reduction and rotation, and on "Продолжить"
// develops the picture at full size and saves it as a PNG in the project's temporary folder.
// Every LibRaw pass runs on a worker thread; the dialog keeps painting, and closing or cancelling
// while a pass runs stops it and waits for it before anything is freed.
#include <QDialog>
#include <QFutureWatcher>
#include <QImage>

#include <functional>
#include <memory>

#include "engine/raw/RawInfo.h"
#include "engine/raw/RawSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace larime::raw {
class TRawDeveloper;
}

namespace larime::ui {

class RawPreviewView;

class TFormOpenRAW : public QDialog {
  Q_OBJECT
 public:
  // The pause after the last change before the preview is developed again.
  static constexpr int kRedevelopMs = 500;
  // A pass shorter than this shows no progress window (it would only flicker).
  static constexpr int kProgressDelayMs = 300;

  explicit TFormOpenRAW(QWidget* Owner);
  ~TFormOpenRAW() override;

  // Develops FileName into TempFolder: the saved picture's path, or empty when the user cancelled.
  QString Execute(const QString& FileName, const QString& TempFolder);

  // Without running the dialog modally (tests, and Execute's first half): remembers the file and
  // the folder; the file is opened when the dialog is first shown.
  void Prepare(const QString& FileName, const QString& TempFolder);
  // "Продолжить": waits for or cancels a running preview, develops at full size and saves. True
  // (and the dialog accepted) only when the picture was written.
  bool Continue();
  // Waits until no pass runs.
  void WaitIdle();

  const raw::TPresetRecord& Settings() const { return FSettings; }
  const QImage& Preview() const { return FPreview; }
  bool PreviewIsHalfSize() const { return FPreviewHalf; }
  const QString& ResultFile() const { return FResult; }
  bool Developing() const;
  QString ErrorText() const;

 public Q_SLOTS:
  // Closing or cancelling stops a running pass and waits for it.
  void reject() override;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  struct PassResult;
  enum class Pass { Open, Preview, Final };

  void buildControls();
  QWidget* buildSettingsPanel();
  void OpenFile(const QString& FileName);
  void ApplyParametersToInterface();
  void RunRAW();
  void ApplyRAW();
  void DrawImage(const QImage& Image, bool HalfSize);
  void startPass(Pass Kind, std::function<PassResult()> Work);
  void passFinished();
  void cancelPass();
  void showProgress();
  void hideProgress();
  void showError(const QString& Text);
  void setBlackOffset(int D);
  void presetChosen(int Index);
  void rotate(int Step);
  void whiteBalanceModeChanged();
  void updateInfo();

  std::unique_ptr<raw::TRawDeveloper> FDeveloper;
  raw::TPresetRecord FSettings;
  raw::TRawInfo FInfo;
  QString FFileName;
  QString FTempFolder;
  QString FResult;
  QString FError;
  QImage FPreview;
  raw::TPresetRecord FPreviewSettings;  // what FPreview was developed with
  bool FPreviewHalf = false;
  bool FOpened = false;        // a file is open and a development succeeded
  bool FFirstShow = true;
  bool FHalfSizeSettingRead = false;
  bool FRedevelopPending = false;  // a change arrived while a pass ran
  bool FClosing = false;
  bool FPassRunning = false;
  bool FProgressShown = false;
  Pass FPassKind = Pass::Preview;
  int FBlackOffset = 0;  // the black-level control's value

  QFutureWatcher<PassResult>* FWatcher = nullptr;
  QTimer* FRedevelop = nullptr;
  QTimer* FProgressDelay = nullptr;

  RawPreviewView* WView = nullptr;
  QLabel* WInfo = nullptr;
  QLabel* WStatus = nullptr;
  QSlider* WScale = nullptr;
  QComboBox* PresetSetCB = nullptr;
  QCheckBox* WHalfSize = nullptr;
  QButtonGroup* WWhiteBalance = nullptr;
  QSlider* WWbSlider[3] = {};
  QSpinBox* WWbSpin[3] = {};
  QSlider* WGamma = nullptr;
  QSpinBox* WGammaSpin = nullptr;
  QSlider* WExpoShift = nullptr;
  QSpinBox* WExpoShiftSpin = nullptr;
  QSlider* WExpoPreserve = nullptr;
  QSpinBox* WExpoPreserveSpin = nullptr;
  QSlider* WBlack = nullptr;
  QSpinBox* WBlackSpin = nullptr;
  QComboBox* WFBDD = nullptr;
  QPushButton* WContinue = nullptr;
  QPushButton* WCancel = nullptr;
};

}  // namespace larime::ui
