/*
 * Builds the frame editor dialog around a FrameEditorSession and a project view of the dialog's
 * own project: the view previews the frame, and the side holds a kind chooser above stacked
 * control pages for full and fragment frames. Controls write into the session and SyncControls
 * reads everything back; the FSyncing flag turns the signals fired while setting controls into
 * no-ops so they do not feed back into the session. Dragging the photo area on the view reaches
 * the session through the project's refresh handler. OK only closes the dialog; ExecuteShow then
 * saves through Apply, which keeps the written path for Written.
 */
#include "ui/decor/TWEditorFrame.h"

#include "base/WindowTexts.h"

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/manip/AreaEditing.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"
#include "ui/decor/FrameEditorSession.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace larime::ui {

namespace {

// Which field a browse row fills; browse takes it as an int, and any value other than the first
// two means the outer mask.
enum Browse { kFramePicture, kInnerMask, kOuterMask };

// File fields are read-only: a file enters only through the Browse button beside it.
QLineEdit* fileField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

// Fields show a file's name without its folder; an empty name stays empty.
QString shown(const QString& file) { return file.isEmpty() ? QString() : QFileInfo(file).fileName(); }

}  // namespace

TWEditorFrame::TWEditorFrame(Prompts& Dialogs, std::shared_ptr<const TGR32_ManipulatorLook> Look, QWidget* Owner)
    : QDialog(Owner), FPrompts(Dialogs), FProject(std::make_unique<TGR32_CoreProject>()) {
  setObjectName(QStringLiteral("TWEditorFrame"));
  setWindowTitle(ui(UiText::FrameEditorTitle));
  resize(960, 620);
  setSizeGripEnabled(true);

  // History is off on this project, so editor edits leave no undo steps.
  FProject->History()->SetEnable(false);
  FProject->SetSelectedLayer(false);
  FSession = std::make_unique<FrameEditorSession>(*FProject);
  WFrameProject = new TGR32_ZebProjectView(*FProject, this);
  WFrameProject->setObjectName(QStringLiteral("WFrameProject"));
  WFrameProject->setMinimumSize(480, 360);
  TGR32_ProjectManipulators& manipulators = WFrameProject->ProjectManipulators();
  if (Look) manipulators.SetLook(std::move(Look));
  UseForAreaEditing(manipulators);
  // The manipulators start on the area layer, matching the full frame the session starts with.
  manipulators.ActiveLayerChanged(FProject->ActivePage(), &FSession->Area());
  // Moving or sizing the photo area on the preview sets the frame's window.
  FProject->SetOnRefresh([this](TGR32_RebuildEvent&) {
    // While windowEdited or SyncControls runs FSyncing is set, so a refresh caused by moving the
    // area from the spin boxes is not read back; otherwise a changed window resyncs the fields.
    if (!FSyncing && FSession->TakeWindowFromArea()) SyncControls();
  });

  WTypes = new QComboBox(this);
  WTypes->setObjectName(QStringLiteral("WTypes"));
  WTypes->addItems({ui(UiText::FrameEditorFull), ui(UiText::FrameEditorFragment)});

  // Full frames.
  auto* full = new QWidget(this);
  auto* fullForm = new QFormLayout(full);
  WFrameFull = fileField(full, "WFrameFull");
  WMaskInner = fileField(full, "WMaskInner");
  WMaskOuter = fileField(full, "WMaskOuter");
  WInnerAlpha = new QCheckBox(ui(UiText::FrameEditorUseAlpha), full);
  WInnerAlpha->setObjectName(QStringLiteral("WInnerAlpha"));
  WOuterAlpha = new QCheckBox(ui(UiText::FrameEditorUseAlpha), full);
  WOuterAlpha->setObjectName(QStringLiteral("WOuterAlpha"));
  // Builds one file row: a field and Browse, plus a narrow Clear for the masks; the lambda calls
  // this->browse because the local pointer named browse hides the member.
  const auto row = [this](QWidget* parent, QLineEdit* edit, int which, bool clearable) {
    auto* line = new QHBoxLayout;
    line->addWidget(edit, 1);
    auto* browse = new QPushButton(ui(UiText::FrameEditorBrowse), parent);
    connect(browse, &QPushButton::clicked, this, [this, which] { this->browse(which); });
    line->addWidget(browse);
    if (clearable) {
      auto* clear = new QPushButton(ui(UiText::FrameEditorClear), parent);
      clear->setFixedWidth(28);
      connect(clear, &QPushButton::clicked, this, [this, which] {
        // Clear is only added to the mask rows, so which is the inner or the outer mask here.
        which == kInnerMask ? FSession->ClearInnerMask() : FSession->ClearOuterMask();
        SyncControls();
      });
      line->addWidget(clear);
    }
    return line;
  };
  fullForm->addRow(ui(UiText::FrameEditorFrame), row(full, WFrameFull, kFramePicture, false));
  fullForm->addRow(ui(UiText::FrameEditorInnerMask), row(full, WMaskInner, kInnerMask, true));
  fullForm->addRow(QString(), WInnerAlpha);
  fullForm->addRow(ui(UiText::FrameEditorOuterMask), row(full, WMaskOuter, kOuterMask, true));
  fullForm->addRow(QString(), WOuterAlpha);
  auto* area = new QGroupBox(ui(UiText::FrameEditorPhotoArea), full);
  auto* areaForm = new QFormLayout(area);
  const char* names[4] = {"WAreaLeft", "WAreaTop", "WAreaRight", "WAreaBottom"};
  const QString captions[4] = {ui(UiText::FrameEditorLeft), ui(UiText::FrameEditorTop), ui(UiText::FrameEditorRight),
                               ui(UiText::FrameEditorBottom)};
  // Each side of the photo area is a spin box over 0..1 with four decimals; every change goes
  // through windowEdited.
  for (int i = 0; i < 4; ++i) {
    WArea[i] = new QDoubleSpinBox(area);
    WArea[i]->setObjectName(QString::fromLatin1(names[i]));
    WArea[i]->setRange(0, 1);
    WArea[i]->setDecimals(4);
    WArea[i]->setSingleStep(0.001);
    areaForm->addRow(captions[i], WArea[i]);
    connect(WArea[i], &QDoubleSpinBox::valueChanged, this, [this] { windowEdited(); });
  }
  fullForm->addRow(area);
  // A toggle changes only that mask's alpha flag; toggles made by SyncControls are ignored.
  connect(WInnerAlpha, &QCheckBox::toggled, this, [this](bool on) {
    if (!FSyncing) FSession->SetMaskAlpha(true, on);
  });
  connect(WOuterAlpha, &QCheckBox::toggled, this, [this](bool on) {
    if (!FSyncing) FSession->SetMaskAlpha(false, on);
  });

  // Fragment frames.
  auto* ext = new QWidget(this);
  auto* extForm = new QFormLayout(ext);
  WFrameExt = fileField(ext, "WFrameExt");
  extForm->addRow(ui(UiText::FrameEditorFrame), row(ext, WFrameExt, kFramePicture, false));
  WSize = new QSpinBox(ext);
  WSize->setObjectName(QStringLiteral("WSize"));
  WSize->setRange(0, 25);
  extForm->addRow(ui(UiText::FrameEditorWidth), WSize);
  // The fragment frame's width, in the same 0..25 range the session clamps to.
  connect(WSize, &QSpinBox::valueChanged, this, [this](int v) {
    if (!FSyncing) FSession->SetSize(v);
  });

  WKinds = new QStackedWidget(this);
  WKinds->addWidget(full);
  WKinds->addWidget(ext);
  // Index 0 is a full frame and 1 a fragment frame, matching the combo's items and the stacked
  // pages; the manipulators follow the area layer only for a full frame.
  connect(WTypes, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FSyncing) return;
    FSession->SetKind(index == 0 ? fbtFull : fbtExt);
    WFrameProject->ProjectManipulators().ActiveLayerChanged(FProject->ActivePage(),
                                                            index == 0 ? &FSession->Area() : nullptr);
    SyncControls();
  });

  auto* buttons = new QDialogButtonBox(this);
  WOk = buttons->addButton(ui(UiText::CommonOk), QDialogButtonBox::AcceptRole);
  WOk->setObjectName(QStringLiteral("WOk"));
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("WCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* side = new QVBoxLayout;
  auto* kind = new QFormLayout;
  kind->addRow(ui(UiText::FrameEditorKind), WTypes);
  side->addLayout(kind);
  side->addWidget(WKinds);
  side->addStretch(1);
  side->addWidget(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(WFrameProject, 1);
  layout->addLayout(side);
  SyncControls();
}

TWEditorFrame::~TWEditorFrame() {
  // The view is the project's surface: it goes before the project.
  FProject->SetOnRefresh({});
  delete WFrameProject;
  WFrameProject = nullptr;
}

// Cancelling the file dialog changes nothing; otherwise the matching session setter runs, a file
// it refuses gets a warning naming the file, and the controls are resynced either way.
void TWEditorFrame::browse(int Which) {
  const QString file = FPrompts.OpenImageFile(QString(), QString());
  if (file.isEmpty()) return;
  bool ok = false;
  switch (Which) {
    case kFramePicture:
      ok = FSession->SetFramePicture(file);
      break;
    case kInnerMask:
      // The new mask takes the alpha box's current state.
      ok = FSession->SetInnerMask(file, WInnerAlpha->isChecked());
      break;
    default:
      ok = FSession->SetOuterMask(file, WOuterAlpha->isChecked());
      break;
  }
  if (!ok)
    FPrompts.Message(ui(UiText::DecorLoadFailed).arg(QFileInfo(file).fileName()), QMessageBox::Ok,
                     QMessageBox::Warning);
  SyncControls();
}

// FSyncing stays set while the window is applied, so neither the refresh that moves the area nor
// the spin boxes' own signals feed back; SyncControls then shows the clamped, ordered values.
// Example: Left 0.9 and Right 0.2 are stored swapped and shown as 0.2 and 0.9.
void TWEditorFrame::windowEdited() {
  if (FSyncing) return;
  FSyncing = true;
  FSession->SetWindow({float(WArea[0]->value()), float(WArea[1]->value()), float(WArea[2]->value()),
                       float(WArea[3]->value())});
  FSyncing = false;
  SyncControls();
}

// Setting each control fires its signals, which FSyncing turns into no-ops, so this can be called
// at any time without changing the session.
void TWEditorFrame::SyncControls() {
  FSyncing = true;
  const TGR32_FrameBitmap& frame = FSession->Frame();
  const bool full = FSession->Kind() == fbtFull;
  WTypes->setCurrentIndex(full ? 0 : 1);
  WKinds->setCurrentIndex(full ? 0 : 1);
  // The DrawBlank picture counts as none, so both frame fields stay empty until a picture is
  // chosen.
  const QString picture = FSession->HasFramePicture() ? shown(frame.Frame().Name()) : QString();
  WFrameFull->setText(picture);
  WFrameExt->setText(picture);
  // The inner field stays empty unless the frame can be saved, the inner mask takes alpha, or an
  // outer mask exists; this keeps the starting empty picture out of view.
  const bool innerChosen = FSession->CanSave() || frame.MaskA().ExtractAlphaChannel();
  WMaskInner->setText(innerChosen || !frame.MaskB().Name().isEmpty() ? shown(frame.MaskA().Name()) : QString());
  WMaskOuter->setText(shown(frame.MaskB().Name()));
  WInnerAlpha->setChecked(frame.MaskA().ExtractAlphaChannel());
  WOuterAlpha->setChecked(frame.MaskB().ExtractAlphaChannel());
  const TFloatRect r = frame.Rect();
  const float values[4] = {r.Left, r.Top, r.Right, r.Bottom};
  for (int i = 0; i < 4; ++i) WArea[i]->setValue(values[i]);
  WSize->setValue(int(frame.Size()));
  // OK needs only a frame picture; a full frame without masks then fails CanSave in Apply and
  // counts as cancelled.
  WOk->setEnabled(FSession->HasFramePicture());
  FSyncing = false;
}

// FWritten is cleared first, so Written is empty after any refused or failed call; a save that
// wrote nothing warns naming the folder.
bool TWEditorFrame::Apply(const QString& Path) {
  FWritten.clear();
  if (!FSession->CanSave()) return false;  // counts as cancelled
  FWritten = FSession->Save(Path);
  if (FWritten.isEmpty())
    FPrompts.Message(ui(UiText::FrameEditorSaveFailed).arg(Path), QMessageBox::Ok,
                     QMessageBox::Warning);
  return !FWritten.isEmpty();
}

// The controls are resynced before showing so changes made through Session() appear; saving
// happens only after OK has closed the dialog.
bool TWEditorFrame::ExecuteShow(const QString& Path) {
  SyncControls();
  if (exec() != QDialog::Accepted) return false;
  return Apply(Path);
}

}  // namespace larime::ui
