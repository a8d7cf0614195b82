/*
 * Sets up a crop dialog on its own TGR32_CoreProject, with history turned off and the skin's
 * workspace picture as the background. The project is shown in a TGR32_ZebProjectView whose
 * manipulators are passed to UseForAreaEditing. Prepare builds the crop overlay from the photo
 * with PrepareCropProject and makes it the manipulators' active layer. Apply hands the overlay's
 * location and the page size to ApplyCrop on that photo, and ExecuteShow runs Prepare, the modal
 * loop and Apply in that order. The Proportional check box follows the frame layer's current drag
 * mode: a click swaps the primary and secondary modes, and key events in the view resync the box.
 */
#include "ui/dialogs/TWCropLayer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/LookFiles.h"
#include "base/LookFolders.h"
#include "base/Settings.h"
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/manip/AreaEditing.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"
#include "ui/dialogs/CropSession.h"
#include "ui/shell/CursorSet.h"
#include "ui/view/TGR32_ZebProjectView.h"

namespace larime::ui {

namespace {

// The current skin's workspace picture, as the main view shows it.
QImage skinBackground() {
  // An empty skin setting falls back to a fixed skin folder. Each candidate location is tried in
  // order; the first readable Background.jpg wins, and the result is an empty image if none can be
  // read.
  QString folder = normaliseLookFolder(settings::skin(), QStringLiteral("Skin"));
  if (folder.isEmpty()) folder = QStringLiteral("Skin/Office 2007 Black");
  for (const QString& path : lookFolderCandidates(folder)) {
    QImageReader reader(path + QStringLiteral("Background.jpg"));
    const QImage image = reader.read();
    if (!image.isNull()) return image.convertToFormat(QImage::Format_ARGB32);
  }
  return {};
}

// Only tldmFreeProportion counts as proportional; every other mode leaves the box unchecked.
bool proportionalMode(TGR32_TransformLayerDragMode Mode) { return Mode == tldmFreeProportion; }

}  // namespace

TWCropLayer::TWCropLayer(std::shared_ptr<const TGR32_ManipulatorLook> Look, QWidget* Owner)
    : QDialog(Owner), FProject(std::make_unique<TGR32_CoreProject>()) {
  setObjectName(QStringLiteral("TWCropLayer"));
  setWindowTitle(ui(UiText::CropTitle));
  setMinimumSize(640, 480);
  resize(900, 640);
  setSizeGripEnabled(true);

  // With history off, dragging the crop frame records no undo steps in this project.
  FProject->History()->SetEnable(false);
  FProject->Background().Image() = skinBackground();
  FProject->SetSelectedLayer(false);  // the overlay stays the one selected layer
  WCropProject = new TGR32_ZebProjectView(*FProject, this);
  WCropProject->setObjectName(QStringLiteral("WCropProject"));
  WCropProject->installEventFilter(this);
  WCropProject->SetCursorSet(CursorSet::load(settings::cursorSet(), devicePixelRatioF()));
  TGR32_ProjectManipulators& manipulators = WCropProject->ProjectManipulators();
  if (Look) manipulators.SetLook(std::move(Look));
  UseForAreaEditing(manipulators);

  WProportional = new QCheckBox(ui(UiText::CropProportional), this);
  WProportional->setObjectName(QStringLiteral("WProportional"));
  WSaveSize = new QCheckBox(ui(UiText::CropSaveSize), this);
  WSaveSize->setObjectName(QStringLiteral("WSaveSize"));
  WSaveSize->setToolTip(ui(UiText::CropSaveSizeHint));
  // Connected to clicked rather than toggled, so only a user click swaps the modes, and the
  // setChecked in syncProportional does not.
  connect(WProportional, &QCheckBox::clicked, this, [this] { swapDragModes(); });
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ui(UiText::CommonOk), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("WOk"));
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("WCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(WProportional);
  bottom->addWidget(WSaveSize);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WCropProject, 1);
  layout->addLayout(bottom);
}

TWCropLayer::~TWCropLayer() {
  // The view is the project's surface: it goes before the project.
  delete WCropProject;
  WCropProject = nullptr;
}

bool TWCropLayer::Proportional() const { return WProportional->isChecked(); }
bool TWCropLayer::SaveSize() const { return WSaveSize->isChecked(); }

void TWCropLayer::swapDragModes() {
  TGR32_TransformLayer& frame = WCropProject->ProjectManipulators().Layer();
  // The current modes are saved first, cleared to tldmNone, and then set crosswise from the saved
  // copies. All four changes fall inside one update scope.
  const auto primary = frame.Settings().PrimaryDragMode, secondary = frame.Settings().SecondaryDragMode;
  TProjectUpdateScope update(FProject.get());
  frame.SetPrimaryDragMode(tldmNone);
  frame.SetSecondaryDragMode(tldmNone);
  frame.SetPrimaryDragMode(secondary);
  frame.SetSecondaryDragMode(primary);
  frame.SwapDragMode(false);  // the new primary mode is the current one
  syncProportional();
}

void TWCropLayer::syncProportional() {
  const QSignalBlocker quiet(WProportional);
  // The box shows the mode in force now, which keys in the view can change without a click on the
  // box.
  WProportional->setChecked(proportionalMode(WCropProject->ProjectManipulators().Layer().DragMode()));
}

bool TWCropLayer::eventFilter(QObject* Watched, QEvent* Event) {
  // Ctrl switches the drag mode in the view; the check box follows once the view has acted.
  if (Watched == WCropProject && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease))
    QTimer::singleShot(0, this, [this] { syncProportional(); });
  return QDialog::eventFilter(Watched, Event);
}

void TWCropLayer::Prepare(TGR32_PictureLayer& Photo) {
  FPhoto = &Photo;
  syncProportional();
  // The crop project resamples like the photo's own project, or gets an empty name when the photo
  // has no project.
  FProject->SetResampler(Photo.Project() ? Photo.Project()->Resampling().Resampler : QString());
  FOverlay = PrepareCropProject(*FProject, Photo);
  WCropProject->ProjectManipulators().ActiveLayerChanged(FProject->ActivePage(), FOverlay);
}

bool TWCropLayer::Apply() {
  // Returns false when Prepare has not run or the crop project has no page; otherwise returns
  // ApplyCrop's result.
  if (!FPhoto || !FOverlay || !FProject->ActivePage()) return false;
  const TGR32_CorePage* page = FProject->ActivePage();
  return ApplyCrop(*FPhoto, FOverlay->Location(), {page->Width(), page->Height()}, SaveSize());
}

bool TWCropLayer::ExecuteShow(TGR32_PictureLayer& Photo) {
  Prepare(Photo);
  if (exec() != QDialog::Accepted) return false;
  return Apply();
}

bool TWCropLayer::ExecuteShowEx(TGR32_PictureLayer& Photo, bool Proportional, bool SaveSize) {
  // The box is changed by swapping the drag modes, so the frame's real mode changes with it.
  // Nothing is swapped when the box already matches.
  if (Proportional != WProportional->isChecked()) swapDragModes();
  WSaveSize->setChecked(SaveSize);
  return ExecuteShow(Photo);
}

}  // namespace larime::ui
