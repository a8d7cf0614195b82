/*
 * Runs a RAW-development dialog in which every LibRaw call goes through one TRawDeveloper on a
 * worker thread. startPass runs a work lambda that copies what it needs, such as the developer
 * pointer, the settings, the file name and the folder. Its PassResult comes back to passFinished
 * through the QFutureWatcher, which dispatches on FPassKind: Open fills the settings and the
 * controls, Preview swaps the picture, and Final records the saved path. Each control edit marks
 * the preset as custom and restarts a single-shot timer, and an edit during a pass sets
 * FRedevelopPending, which is replayed after that pass. Only one pass runs at a time: OpenFile,
 * Continue and reject cancel the current pass and call WaitIdle before going on.
 */
#include "ui/dialogs/TFormOpenRAW.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "base/LangTable.h"
#include "base/Settings.h"
#include "base/WindowTexts.h"
#include "base/WorkerPool.h"
#include "engine/raw/RawDevelop.h"
#include "engine/raw/RawDeveloper.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/dialogs/RawPreviewView.h"
#include "ui/shell/MessageBox.h"

namespace larime::ui {

using raw::TPresetRecord;
using raw::TWhiteBalance;

// Carries one worker pass's outcome back to the GUI thread, where passFinished reads it. cancelled
// is set when LibRaw stopped on its cancel callback; error then stays empty and no message is
// shown. Only the Final pass fills saved.
struct TFormOpenRAW::PassResult {
  bool cancelled = false;
  QImage image;
  QString saved;
  QString error;
  TPresetRecord settings;  // what the image was developed with
  raw::TRawInfo info;
};

namespace {

// Key under which the half-size choice is kept between dialogs. The first OpenFile reads it and
// Continue writes it.
const QString kHalfSizeSetting = QStringLiteral("RAW_HalfSize");

QSlider* newSlider(QWidget* parent, const char* name, int min, int max) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setObjectName(QLatin1String(name));
  s->setRange(min, max);
  return s;
}

// Keyboard tracking is off, so a typed number is reported only on Enter or focus loss. Typing 150
// therefore does not develop at 1 and at 15 first.
QSpinBox* newSpin(QWidget* parent, const char* name, int min, int max) {
  auto* b = new QSpinBox(parent);
  b->setObjectName(QLatin1String(name));
  b->setRange(min, max);
  b->setKeyboardTracking(false);
  return b;
}

// A track bar and its spin edit show one value; a change in either updates the other without
// firing it again, then reports the value once.
void linkPair(QSlider* slider, QSpinBox* spin, const std::function<void(int)>& changed) {
  // The spin box is blocked while it is set, so its own valueChanged does not fire back into the
  // slider and call changed a second time.
  QObject::connect(slider, &QSlider::valueChanged, spin, [=](int v) {
    {
      const QSignalBlocker block(spin);
      spin->setValue(v);
    }
    changed(v);
  });
  QObject::connect(spin, &QSpinBox::valueChanged, slider, [=](int v) {
    {
      const QSignalBlocker block(slider);
      slider->setValue(v);
    }
    changed(v);
  });
}

// Sets both controls with no signal, so loading settings into the interface starts no development
// and does not switch the preset to custom.
void setQuietly(QSlider* slider, QSpinBox* spin, int v) {
  const QSignalBlocker a(slider), b(spin);
  slider->setValue(v);
  spin->setValue(v);
}

QWidget* pairRow(QWidget* parent, QSlider* slider, QSpinBox* spin) {
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(slider, 1);
  h->addWidget(spin);
  return row;
}

}  // namespace

TFormOpenRAW::TFormOpenRAW(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("TFormOpenRAW"));
  setWindowTitle(ui(UiText::RawTitle));
  FDeveloper = std::make_unique<raw::TRawDeveloper>();
  FWatcher = new QFutureWatcher<PassResult>(this);
  // Every pass, of any kind, ends in passFinished on the GUI thread through this watcher.
  connect(FWatcher, &QFutureWatcher<PassResult>::finished, this, &TFormOpenRAW::passFinished);
  FRedevelop = new QTimer(this);
  FRedevelop->setSingleShot(true);
  // RunRAW restarts this single-shot timer on each edit, so a run of edits develops once,
  // kRedevelopMs after the last of them.
  FRedevelop->setInterval(kRedevelopMs);
  connect(FRedevelop, &QTimer::timeout, this, [this] {
    // A change during a pass is not lost: it is developed once the pass is over.
    if (FPassRunning)
      FRedevelopPending = true;
    else
      ApplyRAW();
  });
  // Holds back the progress window so that short passes never show it. startPass arms it and
  // hideProgress stops it.
  FProgressDelay = new QTimer(this);
  FProgressDelay->setSingleShot(true);
  connect(FProgressDelay, &QTimer::timeout, this, &TFormOpenRAW::showProgress);
  buildControls();
  resize(1100, 720);
}

TFormOpenRAW::~TFormOpenRAW() {
  // The worker holds the processor: it must be stopped and gone before the processor is freed.
  FRedevelop->stop();
  // Cancel makes LibRaw stop at its next callback, so the wait below ends soon.
  if (FWatcher->isRunning()) {
    FDeveloper->Cancel();
    FWatcher->waitForFinished();
  }
  // The progress window is the shared TWProgressBar instance, so it is taken down here rather than
  // left on screen after the dialog.
  hideProgress();
}

// The left column holds the file info, the preview, the zoom row and the status line. The right
// column holds the scrollable settings and the Continue and Cancel buttons.
void TFormOpenRAW::buildControls() {
  auto* root = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  WInfo = new QLabel(this);
  WInfo->setObjectName(QStringLiteral("WInfo"));
  WInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  left->addWidget(WInfo);
  WView = new RawPreviewView(this);
  WView->setObjectName(QStringLiteral("WView"));
  WView->setMinimumSize(480, 360);
  left->addWidget(WView, 1);

  auto* zoom = new QHBoxLayout;
  auto* fit = new QPushButton(ui(UiText::RawFit), this);
  fit->setObjectName(QStringLiteral("WFit"));
  auto* actual = new QPushButton(QStringLiteral("100%"), this);
  actual->setObjectName(QStringLiteral("WActualSize"));
  auto* zoomOut = new QPushButton(QStringLiteral("−"), this);
  zoomOut->setObjectName(QStringLiteral("WZoomOut"));
  auto* zoomIn = new QPushButton(QStringLiteral("+"), this);
  zoomIn->setObjectName(QStringLiteral("WZoomIn"));
  for (QPushButton* b : {zoomOut, zoomIn}) b->setFixedWidth(32);
  // The zoom slider spans the view's own percent range, so values passed either way need no
  // conversion.
  WScale = newSlider(this, "WScale", RawPreviewView::kMinPercent, RawPreviewView::kMaxPercent);
  auto* scaleText = new QLabel(this);
  scaleText->setMinimumWidth(48);
  zoom->addWidget(fit);
  zoom->addWidget(actual);
  zoom->addWidget(zoomOut);
  zoom->addWidget(WScale, 1);
  zoom->addWidget(zoomIn);
  zoom->addWidget(scaleText);
  left->addLayout(zoom);
  WStatus = new QLabel(this);
  WStatus->setObjectName(QStringLiteral("WStatus"));
  WStatus->setWordWrap(true);
  left->addWidget(WStatus);
  root->addLayout(left, 1);

  connect(fit, &QPushButton::clicked, WView, &RawPreviewView::Fit);
  connect(actual, &QPushButton::clicked, WView, [this] { WView->SetPercent(100); });
  connect(zoomIn, &QPushButton::clicked, WView, &RawPreviewView::ZoomIn);
  connect(zoomOut, &QPushButton::clicked, WView, &RawPreviewView::ZoomOut);
  // This inequality check, together with the blocker in the ScaleChanged handler below, keeps the
  // slider and the view from driving each other in a loop.
  connect(WScale, &QSlider::valueChanged, WView, [this](int v) {
    if (v != WView->Percent()) WView->SetPercent(v);
  });
  // The view reports every scale change, whether from the buttons, the slider or its own zooming.
  // The slider is set under a blocker so it does not send SetPercent back.
  connect(WView, &RawPreviewView::ScaleChanged, this, [this, scaleText](int percent) {
    const QSignalBlocker block(WScale);
    WScale->setValue(percent);
    scaleText->setText(QStringLiteral("%1 %").arg(percent));
  });

  auto* right = new QVBoxLayout;
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(buildSettingsPanel());
  scroll->setMinimumWidth(340);
  right->addWidget(scroll, 1);
  auto* buttons = new QHBoxLayout;
  WContinue = new QPushButton(texts().get(Text::LANG_CONTINE), this);
  WContinue->setObjectName(QStringLiteral("WContinue"));
  WContinue->setDefault(true);
  WContinue->setEnabled(false);  // only once a development succeeded
  WCancel = new QPushButton(ui(UiText::CommonCancel), this);
  WCancel->setObjectName(QStringLiteral("WCancel"));
  buttons->addStretch(1);
  buttons->addWidget(WContinue);
  buttons->addWidget(WCancel);
  right->addLayout(buttons);
  root->addLayout(right);
  // Continue's return value is dropped here because Continue shows its own error on failure.
  connect(WContinue, &QPushButton::clicked, this, [this] { Continue(); });
  connect(WCancel, &QPushButton::clicked, this, &TFormOpenRAW::reject);
}

// Each control writes its value into FSettings and calls RunRAW, which switches the preset box to
// custom and schedules a preview. ApplyParametersToInterface is the reverse path: it fills the
// controls from FSettings without signals.
QWidget* TFormOpenRAW::buildSettingsPanel() {
  auto* panel = new QWidget(this);
  auto* v = new QVBoxLayout(panel);

  auto* presets = new QGroupBox(ui(UiText::RawPresets), panel);
  auto* pv = new QHBoxLayout(presets);
  PresetSetCB = new QComboBox(presets);
  PresetSetCB->setObjectName(QStringLiteral("PresetSetCB"));
  // Index 0 stands for the decoder's defaults and the last index for custom. RunRAW relies on
  // custom being the last entry.
  PresetSetCB->addItems({ui(UiText::RawPresetDefault), ui(UiText::RawPresetCustom)});
  auto* reset = new QPushButton(ui(UiText::RawReset), presets);
  reset->setObjectName(QStringLiteral("WReset"));
  pv->addWidget(PresetSetCB, 1);
  pv->addWidget(reset);
  v->addWidget(presets);
  // activated fires only on a user choice, not on the setCurrentIndex calls in RunRAW or in the
  // reset button.
  connect(PresetSetCB, &QComboBox::activated, this, &TFormOpenRAW::presetChosen);
  // Reset calls presetChosen itself because setCurrentIndex does not emit activated.
  connect(reset, &QPushButton::clicked, this, [this] {
    PresetSetCB->setCurrentIndex(0);
    presetChosen(0);
    WContinue->setFocus();
  });

  WHalfSize = new QCheckBox(ui(UiText::RawHalfSize), panel);
  WHalfSize->setObjectName(QStringLiteral("WHalfSize"));
  // Checked by default. The first OpenFile replaces this with the stored choice.
  WHalfSize->setChecked(true);
  v->addWidget(WHalfSize);
  connect(WHalfSize, &QCheckBox::toggled, this, [this](bool on) {
    FSettings.HalfSize = on;
    RunRAW();
  });

  auto* wb = new QGroupBox(ui(UiText::RawWhiteBalance), panel);
  auto* wbl = new QFormLayout(wb);
  WWhiteBalance = new QButtonGroup(wb);
  const QString modes[] = {ui(UiText::RawWbAuto), ui(UiText::RawWbCamera),
                           ui(UiText::RawWbManual)};
  const char* modeNames[] = {"WWbAuto", "WWbCamera", "WWbManual"};
  // The button ids 0, 1 and 2 are cast straight to TWhiteBalance, so the order of these modes must
  // match that enum's values.
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(modes[i], wb);
    radio->setObjectName(QLatin1String(modeNames[i]));
    WWhiteBalance->addButton(radio, i);
    wbl->addRow(radio);
  }
  connect(WWhiteBalance, &QButtonGroup::idClicked, this, [this](int id) {
    FSettings.WhiteBalance = TWhiteBalance(id);
    whiteBalanceModeChanged();
    RunRAW();
  });
  const QString channels[] = {ui(UiText::RawRed), ui(UiText::RawGreen), ui(UiText::RawBlue)};
  const char* sliderNames[] = {"WWbRed", "WWbGreen", "WWbBlue"};
  const char* spinNames[] = {"WWbRedSpin", "WWbGreenSpin", "WWbBlueSpin"};
  // Pointers to members let one loop bind each channel's pair to its own field of FSettings.
  int TPresetRecord::*fields[] = {&TPresetRecord::WhiteBalanceRed, &TPresetRecord::WhiteBalanceGreen,
                                  &TPresetRecord::WhiteBalanceBlue};
  for (int i = 0; i < 3; ++i) {
    WWbSlider[i] = newSlider(wb, sliderNames[i], 1, 300);
    WWbSpin[i] = newSpin(wb, spinNames[i], 1, 300);
    wbl->addRow(channels[i], pairRow(wb, WWbSlider[i], WWbSpin[i]));
    int TPresetRecord::*field = fields[i];
    // The controls show the multiplier in hundredths; the setting keeps ten-thousandths.
    linkPair(WWbSlider[i], WWbSpin[i], [this, field](int x) {
      // For example, a spin value of 150 is stored as 15000. ApplyParametersToInterface divides it
      // back with rounding.
      FSettings.*field = x * 100;
      RunRAW();
    });
  }
  v->addWidget(wb);

  auto* tone = new QGroupBox(ui(UiText::RawTone), panel);
  auto* tl = new QVBoxLayout(tone);
  const auto addPair = [&](const QString& caption, QSlider* slider, QSpinBox* spin) {
    tl->addWidget(new QLabel(caption, tone));
    tl->addWidget(pairRow(tone, slider, spin));
  };
  WGamma = newSlider(tone, "WGamma", 1, 400);
  WGammaSpin = newSpin(tone, "WGammaSpin", 1, 400);
  addPair(ui(UiText::RawGamma), WGamma, WGammaSpin);
  linkPair(WGamma, WGammaSpin, [this](int x) {
    FSettings.Gamma = x;
    RunRAW();
  });
  WExpoShift = newSlider(tone, "WExpoShift", -8, 12);
  WExpoShiftSpin = newSpin(tone, "WExpoShiftSpin", -8, 12);
  addPair(ui(UiText::RawExposure), WExpoShift, WExpoShiftSpin);
  linkPair(WExpoShift, WExpoShiftSpin, [this](int x) {
    FSettings.ExpoShift = x;
    RunRAW();
  });
  WExpoPreserve = newSlider(tone, "WExpoPreserve", 0, 100);
  WExpoPreserveSpin = newSpin(tone, "WExpoPreserveSpin", 0, 100);
  addPair(ui(UiText::RawHighlights), WExpoPreserve, WExpoPreserveSpin);
  linkPair(WExpoPreserve, WExpoPreserveSpin, [this](int x) {
    FSettings.ExpoPreserve = x;
    RunRAW();
  });
  // The black pair starts at -100. ApplyParametersToInterface may raise its minimum to 0,
  // depending on the file's default black level.
  WBlack = newSlider(tone, "WBlack", -100, 100);
  WBlackSpin = newSpin(tone, "WBlackSpin", -100, 100);
  addPair(ui(UiText::RawBlack), WBlack, WBlackSpin);
  // The black control is kept as an offset in FBlackOffset, and setBlackOffset turns it into the
  // setting, rather than writing a field directly.
  linkPair(WBlack, WBlackSpin, [this](int d) { setBlackOffset(d); });
  v->addWidget(tone);

  auto* noise = new QGroupBox(ui(UiText::RawNoise), panel);
  auto* nl = new QVBoxLayout(noise);
  WFBDD = new QComboBox(noise);
  WFBDD->setObjectName(QStringLiteral("WFBDD"));
  WFBDD->addItems({ui(UiText::RawNoiseOff), ui(UiText::RawNoiseLight),
                   ui(UiText::RawNoiseFull)});
  nl->addWidget(WFBDD);
  // The combo box index is stored as the noise-reduction level: 0 for off, 1 for light, 2 for
  // full, in the order of the items.
  connect(WFBDD, &QComboBox::currentIndexChanged, this, [this](int i) {
    FSettings.FBDD = i;
    RunRAW();
  });
  v->addWidget(noise);

  auto* turn = new QHBoxLayout;
  auto* plus = new QPushButton(ui(UiText::RawRotatePlus), panel);
  plus->setObjectName(QStringLiteral("WRotatePlus"));
  auto* minus = new QPushButton(ui(UiText::RawRotateMinus), panel);
  minus->setObjectName(QStringLiteral("WRotateMinus"));
  turn->addWidget(minus);
  turn->addWidget(plus);
  v->addLayout(turn);
  // Each press moves RotateIdx by one step through raw::RotateIdxStep, and plus and minus step in
  // opposite directions.
  connect(plus, &QPushButton::clicked, this, [this] { rotate(+1); });
  connect(minus, &QPushButton::clicked, this, [this] { rotate(-1); });
  v->addStretch(1);
  return panel;
}

// Records the file and folder and resets half size. Nothing is read here; the file is opened on
// the first showEvent.
void TFormOpenRAW::Prepare(const QString& FileName, const QString& TempFolder) {
  FFileName = FileName;
  FTempFolder = TempFolder;
  FSettings.HalfSize = true;
  WHalfSize->setChecked(true);
}

// Returns empty on any exit that is not accepted. Only Continue calls accept, and only after
// FResult was filled by a successful save.
QString TFormOpenRAW::Execute(const QString& FileName, const QString& TempFolder) {
  Prepare(FileName, TempFolder);
  if (exec() != QDialog::Accepted) return {};
  return FResult;
}

void TFormOpenRAW::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Only the first show opens the file; later shows keep the picture already loaded.
  if (!FFirstShow) return;
  FFirstShow = false;
  // Opened once the window shows, so the user sees it come up while the file is read.
  QTimer::singleShot(0, this, [this] {
    if (!FClosing && isVisible()) OpenFile(FFileName);
  });
}

bool TFormOpenRAW::Developing() const { return FPassRunning; }

QString TFormOpenRAW::ErrorText() const { return FError; }

// Stops a pending re-development and any running pass before starting an Open pass, because the
// developer serves one pass at a time. FOpened stays false until that pass succeeds, which keeps
// ApplyRAW and Continue idle meanwhile.
void TFormOpenRAW::OpenFile(const QString& FileName) {
  FRedevelop->stop();
  FRedevelopPending = false;
  if (FPassRunning) {
    cancelPass();
    WaitIdle();
  }
  FOpened = false;
  WContinue->setEnabled(false);
  FError.clear();
  WStatus->clear();
  // The stored choice counts at the dialog's first opening; a reset to the defaults keeps what
  // the user has now.
  if (!FHalfSizeSettingRead) {
    FHalfSizeSettingRead = true;
    FSettings.HalfSize = readSettingBool(kHalfSizeSetting, FSettings.HalfSize);
  }
  // Copied into the lambda so the worker never reads FSettings, which the GUI thread may change
  // while the pass runs.
  const bool halfSize = FSettings.HalfSize;
  raw::TRawDeveloper* developer = FDeveloper.get();
  startPass(Pass::Open, [developer, FileName, halfSize] {
    PassResult r;
    // A failed Open may be the user's cancel; only a real failure takes LibRaw's error text.
    if (!developer->Open(FileName)) {
      r.cancelled = developer->LastCode() == LIBRAW_CANCELLED_BY_CALLBACK;
      if (!r.cancelled) r.error = developer->ErrorText();
      return r;
    }
    r.info = developer->Info();
    // The Open pass starts from this file's decoder defaults, replacing every setting except half
    // size. passFinished then copies these defaults into FSettings.
    r.settings = developer->DefaultSettings();
    r.settings.HalfSize = halfSize;
    r.image = developer->Develop(r.settings);
    r.cancelled = developer->LastCode() == LIBRAW_CANCELLED_BY_CALLBACK;
    if (r.image.isNull() && !r.cancelled) r.error = developer->ErrorText();
    return r;
  });
}

// Pushes FSettings into every control under signal blockers, so no setter calls RunRAW or marks
// the preset as custom.
void TFormOpenRAW::ApplyParametersToInterface() {
  const TPresetRecord& s = FSettings;
  {
    const QSignalBlocker block(WHalfSize);
    WHalfSize->setChecked(s.HalfSize);
  }
  if (QAbstractButton* b = WWhiteBalance->button(int(s.WhiteBalance))) {
    const QSignalBlocker block(WWhiteBalance);
    b->setChecked(true);
  }
  const int wb[] = {s.WhiteBalanceRed, s.WhiteBalanceGreen, s.WhiteBalanceBlue};
  for (int i = 0; i < 3; ++i) {
    // Ten-thousandths are rounded to the nearest hundredth. For example, 14950 gives
    // (14950+50)/100 = 150, and 14949 gives 149.
    setQuietly(WWbSlider[i], WWbSpin[i], (wb[i] + 50) / 100);
    // With the maximum of 300 this puts a tick every 30.
    WWbSlider[i]->setTickInterval(WWbSlider[i]->maximum() / 10);
    WWbSlider[i]->setTickPosition(QSlider::TicksBelow);
  }
  whiteBalanceModeChanged();
  setQuietly(WGamma, WGammaSpin, s.Gamma);
  setQuietly(WExpoShift, WExpoShiftSpin, s.ExpoShift);
  setQuietly(WExpoPreserve, WExpoPreserveSpin, s.ExpoPreserve);
  // Below a black level of 100 the offset cannot go negative without clipping the shadows.
  const int blackMin = s.BlackCommonDefault > 99 ? -100 : 0;
  // For example, a default of 99 gives the range 0..100 and a default of 100 gives -100..100. The
  // spin box gets the same minimum.
  WBlack->setMinimum(blackMin);
  WBlackSpin->setMinimum(blackMin);
  // FBlackOffset holds the user's offset, not the decoder's value. It is set to 0 only when
  // presetChosen picks the defaults.
  setQuietly(WBlack, WBlackSpin, FBlackOffset);
  {
    const QSignalBlocker block(WFBDD);
    WFBDD->setCurrentIndex(s.FBDD);
  }
}

// The channel pairs can be edited only in Manual mode; in the other modes they stay visible but
// disabled.
void TFormOpenRAW::whiteBalanceModeChanged() {
  const bool manual = FSettings.WhiteBalance == TWhiteBalance::Manual;
  for (int i = 0; i < 3; ++i) {
    WWbSlider[i]->setEnabled(manual);
    WWbSpin[i]->setEnabled(manual);
  }
}

// raw::SetBlackCommon derives the black-level setting in FSettings from the offset D.
void TFormOpenRAW::setBlackOffset(int D) {
  FBlackOffset = D;
  raw::SetBlackCommon(FSettings, D);
  RunRAW();
}

void TFormOpenRAW::rotate(int Step) {
  FSettings.RotateIdx = raw::RotateIdxStep(FSettings.RotateIdx, Step);
  RunRAW();
}

// Index 0 reopens the file to get the defaults back. Any other index only redisplays FSettings,
// which already are the custom values.
void TFormOpenRAW::presetChosen(int Index) {
  if (Index == 0) {
    // Back to the decoder's defaults: the file is opened afresh, the half-size choice kept.
    FBlackOffset = 0;
    OpenFile(FFileName);
  } else {
    ApplyParametersToInterface();
  }
}

// Every edit ends here. The preset box is set to its last entry, custom, without calling
// presetChosen, and the timer is restarted, so edits closer together than kRedevelopMs give one
// development.
void TFormOpenRAW::RunRAW() {
  {
    const QSignalBlocker block(PresetSetCB);
    PresetSetCB->setCurrentIndex(PresetSetCB->count() - 1);
  }
  FRedevelop->start();
}

// Takes a copy of FSettings for the worker. If a pass is running, the request is parked in
// FRedevelopPending and passFinished replays it.
void TFormOpenRAW::ApplyRAW() {
  if (!FOpened) return;
  if (FPassRunning) {
    FRedevelopPending = true;
    return;
  }
  raw::TRawDeveloper* developer = FDeveloper.get();
  const TPresetRecord settings = FSettings;
  startPass(Pass::Preview, [developer, settings] {
    PassResult r;
    r.settings = settings;
    r.image = developer->Develop(settings);
    r.cancelled = developer->LastCode() == LIBRAW_CANCELLED_BY_CALLBACK;
    if (r.image.isNull() && !r.cancelled) r.error = developer->ErrorText();
    return r;
  });
}

void TFormOpenRAW::startPass(Pass Kind, std::function<PassResult()> Work) {
  FPassKind = Kind;
  FPassRunning = true;
  // Clears a cancel left over from an earlier pass, so that cancel does not stop this one.
  FDeveloper->ResetCancel();
  // The watcher takes the new future, so the next passFinished reports this pass.
  FWatcher->setFuture(QtConcurrent::run(workerPool(), std::move(Work)));
  // The full development takes seconds: its progress shows at once.
  FProgressDelay->start(Kind == Pass::Final ? 0 : kProgressDelayMs);
}

// Only sets LibRaw's stop request. The pass still ends through passFinished with cancelled set, so
// callers follow this with WaitIdle.
void TFormOpenRAW::cancelPass() {
  if (FPassRunning) FDeveloper->Cancel();
}

void TFormOpenRAW::showProgress() {
  // Skipped when the delay runs out after the pass has ended, or when the window is already up.
  if (!FPassRunning || FProgressShown) return;
  FProgressShown = true;
  TWProgressBar& bar = TWProgressBar::Instance();
  // Above this modal dialog the window must be modal itself, or its cancel button takes no click.
  bar.setWindowModality(Qt::ApplicationModal);
  bar.ExecuteShow(nullptr, windowTitle(), texts().get(Text::LANG_DO_APPLY));
  // The progress window's cancel button stops the current pass in the same way as closing the
  // dialog.
  bar.SetCancelHandler([this] { cancelPass(); });
  // The pass may have ended while the window came up.
  if (!FPassRunning) {
    FProgressShown = true;
    hideProgress();
  }
}

// The delay timer is stopped first, so a window that has not appeared yet never will. The modality
// set in showProgress is reset because the bar is a shared instance.
void TFormOpenRAW::hideProgress() {
  FProgressDelay->stop();
  if (!FProgressShown) return;
  FProgressShown = false;
  TWProgressBar& bar = TWProgressBar::Instance();
  bar.ExecuteHide();
  bar.setWindowModality(Qt::NonModal);
}

// The watcher delivers finished through the GUI event loop, so the wait runs a local loop. The
// quit is queued, so it takes effect after passFinished has already cleared FPassRunning.
void TFormOpenRAW::WaitIdle() {
  while (FPassRunning) {
    QEventLoop loop;
    connect(FWatcher, &QFutureWatcher<PassResult>::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // Checked again after connecting, in case the pass ended before the connection was made.
    if (!FPassRunning) break;
    loop.exec();
  }
}

void TFormOpenRAW::passFinished() {
  // The result belongs to the pass named by FPassKind, because startPass allows only one pass at a
  // time. FPassRunning goes false before the result is handled, so WaitIdle can end.
  const PassResult r = FWatcher->result();
  const Pass kind = FPassKind;
  FPassRunning = false;
  switch (kind) {
    case Pass::Open:
      if (!r.image.isNull()) {
        // A successful Open replaces FSettings with the decoder's defaults and refreshes every
        // control from them.
        FSettings = r.settings;
        FInfo = r.info;
        FOpened = true;
        ApplyParametersToInterface();
        DrawImage(r.image, r.settings.HalfSize);
        FPreviewSettings = r.settings;
        updateInfo();
        WContinue->setEnabled(true);
        // A newly opened picture is fitted to the view; Preview passes keep the user's zoom.
        WView->Fit();
      } else {
        // Nothing to continue with: "Продолжить" stays off until a file develops.
        FPreview = QImage();
        WView->SetImage(FPreview);
        FInfo = r.info;
        // A cancelled open shows no error. The empty preview stays and Continue stays disabled.
        if (!r.cancelled) showError(r.error);
      }
      break;
    case Pass::Preview:
      if (!r.image.isNull()) {
        DrawImage(r.image, r.settings.HalfSize);
        FPreviewSettings = r.settings;
      } else if (!r.cancelled) {
        // The previous preview stays; the reason shows under it.
        FError = r.error;
        WStatus->setText(r.error);
      }
      break;
    case Pass::Final:
      // Final only records the outcome; Continue reads FResult and FError once its WaitIdle
      // returns.
      if (!r.saved.isEmpty()) FResult = r.saved;
      if (r.saved.isEmpty() && !r.cancelled) FError = r.error;
      break;
  }
  hideProgress();
  // A change queued during a pass is developed after it, except after the Final pass or while the
  // dialog is closing.
  if (FRedevelopPending && !FClosing && kind != Pass::Final) {
    FRedevelopPending = false;
    FRedevelop->start();
  }
}

// Remembers whether the preview is half size, which PreviewIsHalfSize reports, and clears any old
// error line.
void TFormOpenRAW::DrawImage(const QImage& Image, bool HalfSize) {
  FPreview = Image;
  FPreviewHalf = HalfSize;
  WView->SetImage(Image);
  WStatus->clear();
}

void TFormOpenRAW::updateInfo() {
  WInfo->setText(raw::InfoLines(FInfo).join(QLatin1Char('\n')));
}

// The text always stays in FError and the status line. The message box appears only while the
// dialog is on screen and not closing.
void TFormOpenRAW::showError(const QString& Text) {
  FError = Text;
  WStatus->setText(Text);
  if (isVisible() && !FClosing) ShowMessageBox(Text, QMessageBox::Ok, QMessageBox::Critical);
}

bool TFormOpenRAW::Continue() {
  // Returns false at once when no picture has developed yet or when the dialog is closing.
  if (!FOpened || FClosing) return false;
  // The half-size choice is stored as soon as Continue starts, even if the save then fails.
  writeSettingBool(kHalfSizeSetting, FSettings.HalfSize);
  FRedevelop->stop();
  FRedevelopPending = false;
  // A running preview pass is half size or stale: stop it, the full development follows.
  if (FPassRunning) {
    cancelPass();
    WaitIdle();
  }
  TPresetRecord full = FSettings;
  // The final picture is always developed at full size, whatever the preview used.
  full.HalfSize = false;
  // A full-size preview of exactly these settings is the picture already.
  const QImage ready = (!FPreview.isNull() && FPreviewSettings == full) ? FPreview : QImage();
  // For example, with half size unchecked and no edit since the last preview, FPreviewSettings
  // equals full, and the worker saves FPreview without calling Develop.
  raw::TRawDeveloper* developer = FDeveloper.get();
  const QString folder = FTempFolder;
  FResult.clear();
  FError.clear();
  // The dialog is disabled while the WaitIdle below runs an event loop, so no edit and no second
  // Continue can start during the Final pass.
  setEnabled(false);
  startPass(Pass::Final, [developer, full, ready, folder] {
    PassResult r;
    r.settings = full;
    QImage image = ready.isNull() ? developer->Develop(full) : ready;
    if (image.isNull()) {
      r.cancelled = developer->LastCode() == LIBRAW_CANCELLED_BY_CALLBACK;
      if (!r.cancelled) r.error = developer->ErrorText();
      return r;
    }
    // Returns the written path, or an empty string with r.error filled. Continue treats an empty
    // FResult as failure.
    r.saved = raw::SaveDevelopedPicture(image, folder, &r.error);
    return r;
  });
  WaitIdle();
  setEnabled(true);
  // On failure the dialog stays open with its settings, so the user can change them and press
  // Continue again.
  if (FResult.isEmpty()) {
    if (!FError.isEmpty()) showError(FError);
    return false;
  }
  accept();
  return true;
}

void TFormOpenRAW::reject() {
  // Closing while LibRaw works: stop it and wait, so nothing is freed under it.
  FClosing = true;
  // FClosing is already set at this point. Because of it, passFinished starts no re-development,
  // showError shows no message box, and the delayed open in showEvent is skipped.
  FRedevelop->stop();
  cancelPass();
  WaitIdle();
  QDialog::reject();
}

}  // namespace larime::ui
