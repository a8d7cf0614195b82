/*
 * A modal dialog that edits one picture layer across four tabs: main, decoration, effects and
 * shape. Every control change is posted under a control name to FScheduler, which later runs it
 * against a PhotoPropertyEditor wrapping the layer; shape-parameter sliders go through a second,
 * debounced FShapeScheduler instead. When work has run, ExecuteShowLocation and ExecuteRefresh
 * write the editor's values back into the controls, and FRefreshing plus signal blockers keep
 * those writes from posting again. Begin must come before any editing: it builds the editor, fills
 * the controls, empties both queues and opens a PanelEditSession. End flushes both queues inside
 * ClosePanelSession and drops the editor and layer.
 */
#include "ui/panels/TWPictureProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/Shape.h"
#include "engine/layers/PictureLayer.h"
#include "panels/ResourceGallery.h"
#include "panels/ShapeParameters.h"
#include "ui/panels/PanelWidgets.h"

namespace larime::ui {

using namespace panels;

namespace {

// Interval of the queued scheduler that carries every ordinary control.
constexpr int kApplyInterval = 400;
// Interval of the debounced scheduler that carries only the shape-parameter sliders.
constexpr int kShapeInterval = 500;
// One size is used both to create the shape browser and to fill it, so thumbnails and cells match.
const QSize kShapeThumb(72, 72);

// Gallery of layer shapes: image thumbnails with the listed extensions, each with a ".son"
// companion file that LoadShapeFile reads into a TGR32_Shape.
GalleryLayout layerShapeGallery() { return {QStringLiteral("LayerShape"), false, {"png", "jpg", "bmp"}, QStringLiteral(".son"), {}}; }

// Every control of a list with its signals held while the dialog writes into it.
struct QuietControls {
  // Null entries are skipped, so the list may name controls that are not built. Each blocker
  // restores its object's earlier blocked state when it is destroyed.
  explicit QuietControls(const QList<QObject*>& Objects) {
    for (QObject* o : Objects)
      if (o) blockers.emplace_back(std::make_unique<QSignalBlocker>(o));
  }
  // The blockers live exactly as long as this object, which is one scope in ExecuteRefresh.
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
};

}  // namespace

// A null timer gets a Qt timer, so callers pass timers only when they want their own.
TWPictureProperty::TWPictureProperty(QWidget* Owner, std::unique_ptr<PanelTimer> Timer,
                                     std::unique_ptr<PanelTimer> ShapeTimer)
    : QDialog(Owner) {
  setWindowTitle(texts().get(Text::CAPTION_POPUP_PROPERTY_PICTURE));
  // Ordinary controls use the Queued policy, so the changes of different controls keep their
  // order. Location work relies on this, because it reads the layer as earlier work left it.
  FScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Queued, kApplyInterval,
                                                 Timer ? std::move(Timer) : MakeQtPanelTimer());
  FShapeScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kShapeInterval,
                                                      ShapeTimer ? std::move(ShapeTimer) : MakeQtPanelTimer());
  // After each applied control the position edits show the layer again (a turn or a frame may
  // have moved it); once nothing is pending every control shows the layer.
  FScheduler->SetOnApplied([this](const QString&) { ExecuteShowLocation(); });
  // Both idle callbacks refresh with First=false. The unit choice and the checkboxes that are set
  // only at Begin are therefore not reset by later refreshes.
  FScheduler->SetOnIdle([this] { ExecuteRefresh(false); });
  FShapeScheduler->SetOnIdle([this] { ExecuteRefresh(false); });

  // Tab order fixes the indices: Begin selects index 3 as the shape tab, so buildShapeTab must
  // stay fourth.
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);
  WTabs->addTab(buildMainTab(), ui(UiText::PictureTabMain));
  WTabs->addTab(buildDecorTab(), ui(UiText::PictureTabDecor));
  WTabs->addTab(buildEffectsTab(), ui(UiText::PictureTabEffects));
  WTabs->addTab(buildShapeTab(), ui(UiText::PictureTabShape));
  layout->addWidget(WTabs);
  addOkCancel(*this, *layout);
}

TWPictureProperty::~TWPictureProperty() {
  // A dialog torn down while open (an exception in the caller) takes its changes back.
  FScheduler->Clear();
  // The session is dropped only after both queues are empty, so no queued work runs once it is
  // gone.
  FShapeScheduler->Clear();
  FSession.reset();
}

QWidget* TWPictureProperty::buildMainTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  int row = 0;
  // The opacity slider's position is passed to SetAlpha as it stands.
  WCoreAlphaValue = makeTrackbar(maps::MasterAlpha, page);
  addTrackbarRow(*grid, row++, ui(UiText::PictureOpacity), WCoreAlphaValue);
  connect(WCoreAlphaValue, &QSlider::valueChanged, this,
          [this](int v) { post("Alpha", [v](PhotoPropertyEditor& e) { e.SetAlpha(v); }); });

  WAngleValue = makeTrackbar(maps::Angle, page);
  // With tracking on, value() follows the drag, so the release handler reads the final position.
  WAngleValue->setTracking(true);
  WAngleEditValue = makeAngleEdit(page);
  auto* angleRow = new QHBoxLayout;
  angleRow->addWidget(WAngleValue, 1);
  angleRow->addWidget(WAngleEditValue);
  grid->addWidget(new QLabel(ui(UiText::PictureRotation), page), row, 0);
  grid->addLayout(angleRow, row++, 1);
  // The trackbar turns the photo when it is let go (a big photo turned on every step would lag);
  // keyboard steps apply as the edit does.
  auto applyTrackbarAngle = [this] {
    // The edit is updated first, blocked, so its valueChanged handler does not post a second
    // Angle.
    const int v = WAngleValue->value();
    {
      QSignalBlocker quiet(WAngleEditValue);
      WAngleEditValue->setValue(v);
    }
    post("Angle", [v](PhotoPropertyEditor& e) { e.SetAngle(v); });
  };
  connect(WAngleValue, &QSlider::sliderReleased, this, applyTrackbarAngle);
  // Qt emits actionTriggered before the new value is stored, so the apply is queued to read the
  // value after the step. It is skipped while dragging, because sliderReleased applies then.
  connect(WAngleValue, &QSlider::actionTriggered, this, [this, applyTrackbarAngle](int) {
    if (!WAngleValue->isSliderDown()) QMetaObject::invokeMethod(this, applyTrackbarAngle, Qt::QueuedConnection);
  });
  // Typing in the angle edit moves the slider through the map's ToPosition and posts the typed
  // angle under the same "Angle" key.
  connect(WAngleEditValue, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    {
      QSignalBlocker quiet(WAngleValue);
      WAngleValue->setValue(maps::Angle.ToPosition(v));
    }
    post("Angle", [v](PhotoPropertyEditor& e) { e.SetAngle(v); });
  });

  auto* position = new QGroupBox(ui(UiText::PicturePosition), page);
  auto* pgrid = new QGridLayout(position);
  WLocationUnits = new QComboBox(position);
  WLocationUnits->addItems({ui(UiText::PictureUnitPixels), ui(UiText::PictureUnitMm), ui(UiText::PictureUnitCm), ui(UiText::PictureUnitInch)});
  // The pointer-to-member table lets one loop create the four edits, their captions and their unit
  // labels.
  const struct {
    QLineEdit** edit;
    UiText caption;
    LocationField field;
  } edits[] = {{&WLocationLeftValue, UiText::PanelLeft, LocationField::Left},
               {&WLocationTopValue, UiText::PanelTop, LocationField::Top},
               {&WLocationWidthValue, UiText::PanelWidth, LocationField::Width},
               {&WLocationHeightValue, UiText::PanelHeight, LocationField::Height}};
  int prow = 0;
  for (const auto& e : edits) {
    *e.edit = new QLineEdit(position);
    pgrid->addWidget(new QLabel(ui(e.caption), position), prow, 0);
    pgrid->addWidget(*e.edit, prow, 1);
    auto* unit = new QLabel(position);
    // ExecuteShowLocation finds every unit label by this object name and writes the unit into each
    // one.
    unit->setObjectName(QStringLiteral("UnitLabel"));
    pgrid->addWidget(unit, prow++, 2);
    QLineEdit* edit = *e.edit;
    const LocationField field = e.field;
    // textEdited fires only for user typing, not for setText, so the refresh writes in
    // ExecuteShowLocation never reach onLocationEdited.
    connect(edit, &QLineEdit::textEdited, this, [this, field, edit] { onLocationEdited(field, edit); });
  }
  pgrid->addWidget(new QLabel(ui(UiText::PictureUnits), position), prow, 0);
  pgrid->addWidget(WLocationUnits, prow, 1, 1, 2);
  connect(WLocationUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    // The current index also changes while a refresh writes it; only a user's choice is handled.
    if (index < 0 || FRefreshing) return;
    // The numbers typed so far are in the old unit: apply them first.
    FScheduler->FlushAll();
    // The combo index is cast straight to TGR32_PageFormatUnits, and ExecuteShowLocation casts
    // back the other way. The item order must therefore match the enum order: pixels, mm, cm,
    // inch.
    FLocationUnits = TGR32_PageFormatUnits(index);
    ExecuteShowLocation();
  });
  grid->addWidget(position, row++, 0, 1, 2);

  WAutoCrop = new QCheckBox(ui(UiText::PictureAutoCrop), page);
  grid->addWidget(WAutoCrop, row++, 0, 1, 2);
  connect(WAutoCrop, &QCheckBox::toggled, this,
          [this](bool on) { post("AutoCrop", [on](PhotoPropertyEditor& e) { e.SetAutoCrop(on); }); });

  WBrightnessTrackBar = makeTrackbar(maps::Brightness, page);
  addTrackbarRow(*grid, row++, ui(UiText::PictureBrightness), WBrightnessTrackBar);
  connect(WBrightnessTrackBar, &QSlider::valueChanged, this,
          [this](int v) { post("Brightness", [v](PhotoPropertyEditor& e) { e.SetBrightness(v); }); });
  WSaturationTrackBar = makeTrackbar(maps::Saturation, page);
  addTrackbarRow(*grid, row++, ui(UiText::PictureSaturation), WSaturationTrackBar);
  connect(WSaturationTrackBar, &QSlider::valueChanged, this,
          [this](int v) { post("Saturation", [v](PhotoPropertyEditor& e) { e.SetSaturation(v); }); });
  WContrastTrackBar = makeTrackbar(maps::Contrast, page);
  WContrastAutoButton = new QCheckBox(ui(UiText::PictureAutoContrast), page);
  auto* contrastRow = new QHBoxLayout;
  contrastRow->addWidget(WContrastTrackBar, 1);
  contrastRow->addWidget(WContrastAutoButton);
  grid->addWidget(new QLabel(ui(UiText::PictureContrast), page), row, 0);
  grid->addLayout(contrastRow, row++, 1);
  connect(WContrastTrackBar, &QSlider::valueChanged, this,
          [this](int v) { post("Contrast", [v](PhotoPropertyEditor& e) { e.SetContrast(v); }); });
  // Auto contrast locks the slider at once. The slider's current value is sent with it, so
  // switching auto off can return to that contrast.
  connect(WContrastAutoButton, &QCheckBox::toggled, this, [this](bool on) {
    WContrastTrackBar->setEnabled(!on);
    const int contrast = WContrastTrackBar->value();
    post("AutoContrast", [on, contrast](PhotoPropertyEditor& e) { e.SetAutoContrast(on, contrast); });
  });
  grid->setRowStretch(row, 1);
  return page;
}

QWidget* TWPictureProperty::buildDecorTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WFrameEnable = new QCheckBox(ui(UiText::PanelUseFrame), page);
  WFrameNote = new QLabel(ui(UiText::PictureNoFrame), page);
  grid->addWidget(WFrameEnable, 0, 0);
  grid->addWidget(WFrameNote, 0, 1);
  WFrameSizeValue = makeTrackbar(maps::FrameSize, page);
  addTrackbarRow(*grid, 1, ui(UiText::PictureFrameWidth), WFrameSizeValue);
  WMaskEnable = new QCheckBox(ui(UiText::PictureUseMask), page);
  WMaskNote = new QLabel(ui(UiText::PictureNoMask), page);
  grid->addWidget(WMaskEnable, 2, 0);
  grid->addWidget(WMaskNote, 2, 1);
  grid->setRowStretch(3, 1);
  // The size slider is enabled only while the frame is on and applyEnables has marked the frame as
  // sized through the "sized" property.
  connect(WFrameEnable, &QCheckBox::toggled, this, [this](bool on) {
    WFrameSizeValue->setEnabled(on && WFrameSizeValue->property("sized").toBool());
    post("FrameEnable", [on](PhotoPropertyEditor& e) { e.SetFrameEnable(on); });
  });
  connect(WFrameSizeValue, &QSlider::valueChanged, this,
          [this](int v) { post("FrameSize", [v](PhotoPropertyEditor& e) { e.SetFrameSize(v); }); });
  connect(WMaskEnable, &QCheckBox::toggled, this,
          [this](bool on) { post("MaskEnable", [on](PhotoPropertyEditor& e) { e.SetMaskEnable(on); }); });
  return page;
}

QWidget* TWPictureProperty::buildEffectsTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);

  auto* contour = new QGroupBox(page);
  auto* cgrid = new QGridLayout(contour);
  WContureEnable = new QCheckBox(ui(UiText::PanelContour), contour);
  WContureColorValue = new ColorButton(ui(UiText::PanelChoose), contour);
  cgrid->addWidget(WContureEnable, 0, 0);
  cgrid->addWidget(new QLabel(ui(UiText::PanelColour), contour), 1, 0);
  cgrid->addWidget(WContureColorValue, 1, 1);
  WContureLengthValue = makeTrackbar(maps::ContourWidth, contour);
  addTrackbarRow(*cgrid, 2, ui(UiText::PanelWidth), WContureLengthValue);
  WContureExtended = new QCheckBox(ui(UiText::PictureContourExtended), contour);
  cgrid->addWidget(WContureExtended, 3, 0, 1, 2);
  // The sides are built in the order left, top, right, bottom. postContourSides reads them back in
  // the same order into the TIntRect.
  QSlider** sides[] = {&WContureLengthValue1, &WContureLengthValue2, &WContureLengthValue3, &WContureLengthValue4};
  const UiText sideCaptions[] = {UiText::PanelLeft, UiText::PanelTop, UiText::PanelRight, UiText::PanelBottom};
  for (int i = 0; i < 4; ++i) {
    *sides[i] = makeTrackbar(maps::ContourWidth, contour);
    addTrackbarRow(*cgrid, 4 + i, ui(sideCaptions[i]), *sides[i]);
    // A change to any one side posts all four together under one key.
    connect(*sides[i], &QSlider::valueChanged, this, [this] { postContourSides(); });
  }
  layout->addWidget(contour);
  connect(WContureEnable, &QCheckBox::toggled, this, [this](bool on) {
    post("ContourEnable", [on](PhotoPropertyEditor& e) { e.SetContourEnable(on); });
  });
  connect(WContureColorValue, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("ContourColor", [c](PhotoPropertyEditor& e) { e.SetContourColor(c); }); });
  connect(WContureLengthValue, &QSlider::valueChanged, this,
          [this](int v) { post("ContourWidth", [v](PhotoPropertyEditor& e) { e.SetContourWidth(v); }); });
  connect(WContureExtended, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      // Switching it on applies the four sides at once.
      postContourSides();
    } else {
      // Switching extended off goes back to the single width from the main width slider.
      const int v = WContureLengthValue->value();
      post("ContourWidth", [v](PhotoPropertyEditor& e) { e.SetContourWidth(v); });
    }
    // Enables are recomputed at once from the editor's values and the checkboxes' current state,
    // so the sliders switch before the queued change is applied.
    if (FLayer) applyEnables(FEditor->Read());
  });

  auto* shadow = new QGroupBox(page);
  auto* sgrid = new QGridLayout(shadow);
  WShadowEnable = new QCheckBox(ui(UiText::PictureShadow), shadow);
  WShadowColorValue = new ColorButton(ui(UiText::PanelChoose), shadow);
  sgrid->addWidget(WShadowEnable, 0, 0);
  sgrid->addWidget(new QLabel(ui(UiText::PanelColour), shadow), 1, 0);
  sgrid->addWidget(WShadowColorValue, 1, 1);
  WShadowLengthValue = makeTrackbar(maps::ShadowLength, shadow);
  WShadowSmoothValue = makeTrackbar(maps::ShadowSmooth, shadow);
  WShadowAngleValue = makeTrackbar(maps::ShadowAngle, shadow);
  addTrackbarRow(*sgrid, 2, ui(UiText::PictureShadowLength), WShadowLengthValue);
  addTrackbarRow(*sgrid, 3, ui(UiText::PictureShadowSoftness), WShadowSmoothValue);
  addTrackbarRow(*sgrid, 4, ui(UiText::PanelAngle), WShadowAngleValue);
  layout->addWidget(shadow);
  layout->addStretch(1);
  // The shadow details follow the checkbox at once, without waiting for the queue and the refresh
  // after it.
  connect(WShadowEnable, &QCheckBox::toggled, this, [this](bool on) {
    for (QWidget* w : {static_cast<QWidget*>(WShadowColorValue), static_cast<QWidget*>(WShadowLengthValue),
                       static_cast<QWidget*>(WShadowSmoothValue), static_cast<QWidget*>(WShadowAngleValue)})
      w->setEnabled(on);
    post("ShadowEnable", [on](PhotoPropertyEditor& e) { e.SetShadowEnable(on); });
  });
  connect(WShadowColorValue, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("ShadowColor", [c](PhotoPropertyEditor& e) { e.SetShadowColor(c); }); });
  connect(WShadowLengthValue, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowLength", [v](PhotoPropertyEditor& e) { e.SetShadowLength(v); }); });
  connect(WShadowSmoothValue, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowSmooth", [v](PhotoPropertyEditor& e) { e.SetShadowSmooth(v); }); });
  connect(WShadowAngleValue, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowAngle", [v](PhotoPropertyEditor& e) { e.SetShadowAngle(v); }); });
  return page;
}

QWidget* TWPictureProperty::buildShapeTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ImageEnMViewShapeBrowser = makeThumbnailList(kShapeThumb, page);
  // Single selection keeps one entry highlighted, matching one shape per layer.
  ImageEnMViewShapeBrowser->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(ImageEnMViewShapeBrowser, 1);
  WShapeParameters = new QGroupBox(ui(UiText::PictureShapeParameters), page);
  FShapeGrid = new QGridLayout(WShapeParameters);
  layout->addWidget(WShapeParameters);
  connect(ImageEnMViewShapeBrowser, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseShape(ImageEnMViewShapeBrowser->row(item)); });
  return page;
}

// Nothing is posted while controls are being written or with no editor. The wrapped work also
// rechecks FEditor when it runs, because End can reset the editor while work is still queued.
void TWPictureProperty::post(const QString& Control, std::function<void(PhotoPropertyEditor&)> Work) {
  if (FRefreshing || !FEditor) return;
  FScheduler->Post(Control, [this, Work = std::move(Work)] {
    if (FEditor) Work(*FEditor);
  });
}

void TWPictureProperty::postContourSides() {
  // The four sides matter only in extended mode; otherwise the single width is applied.
  if (!WContureExtended->isChecked()) return;
  const TIntRect sides{WContureLengthValue1->value(), WContureLengthValue2->value(), WContureLengthValue3->value(),
                       WContureLengthValue4->value()};
  post("ContourSides", [sides](PhotoPropertyEditor& e) { e.SetContourSides(sides); });
}

// The model is built from the editor's location in the unit chosen in the combo, so it converts
// between the edits' text and the layer rectangle.
LocationModel TWPictureProperty::locationModel() const { return LocationModel(FEditor->Location(FLocationUnits)); }

// Validates the edit's text for one field against the layer's current rectangle. A failure can
// show a tooltip just below the edit, and the result is returned either way.
bool TWPictureProperty::CheckLocationBounds(LocationField Field, QLineEdit* Edit, bool ShowHint) {
  const LocationEdit edit = locationModel().Apply(FLayer->Location(), Field, Edit->text());
  if (!edit.Valid && ShowHint)
    QToolTip::showText(Edit->mapToGlobal(QPoint(0, Edit->height())), texts().get(Text::LANG_BAD_VALUE), Edit);
  return edit.Valid;
}

// Clamping comes first. The text is rewritten only when clamping changed it, which leaves the
// cursor alone for ordinary typing.
void TWPictureProperty::onLocationEdited(LocationField Field, QLineEdit* Edit) {
  if (!FEditor || FRefreshing) return;
  const QString clamped = locationModel().ClampText(Field, Edit->text());
  if (clamped != Edit->text()) Edit->setText(clamped);
  if (!CheckLocationBounds(Field, Edit, true)) return;
  // Each field has its own key "Location<n>", so the fields queue apart and ExecuteShowLocation
  // can tell which one is still pending. The edit's text is read when the work runs, so the latest
  // typing is applied.
  post(QStringLiteral("Location%1").arg(int(Field)), [this, Field, Edit](PhotoPropertyEditor& e) {
    // Taken from the layer as it is when the queue reaches it: an earlier edit may have moved it.
    const LocationEdit edit = locationModel().Apply(e.Layer().Location(), Field, Edit->text());
    if (edit.Valid) e.SetLocation(edit.Rect);
  });
}

// Writes the layer's rectangle into the four edits in the chosen unit and writes that unit's name
// into every unit label.
void TWPictureProperty::ExecuteShowLocation() {
  if (!FEditor) return;
  const LocationModel model = locationModel();
  const TFloatRect rect = FLayer->Location();
  const QString unit = WLocationUnits->itemText(int(FLocationUnits));
  const struct {
    QLineEdit* edit;
    LocationField field;
  } edits[] = {{WLocationLeftValue, LocationField::Left},
               {WLocationTopValue, LocationField::Top},
               {WLocationWidthValue, LocationField::Width},
               {WLocationHeightValue, LocationField::Height}};
  for (const auto& e : edits) {
    // An edit whose number still waits in the queue keeps what the user typed.
    if (FScheduler->PendingControls().contains(QStringLiteral("Location%1").arg(int(e.field)))) continue;
    QSignalBlocker quiet(e.edit);
    e.edit->setText(model.Show(rect, e.field));
  }
  for (QLabel* label : findChildren<QLabel*>(QStringLiteral("UnitLabel"))) label->setText(unit);
  // Blocked so that setting the index does not reach the unit handler, which would flush the
  // queue.
  QSignalBlocker quiet(WLocationUnits);
  WLocationUnits->setCurrentIndex(int(FLocationUnits));
}

// Copies the editor's enable state and overrides the checkbox parts with what the dialog shows
// now, so PhotoPanelRules sees choices that are still waiting in the queue.
void TWPictureProperty::applyEnables(const PhotoValues& Values) {
  PhotoPanelState state = Values.Enables;
  state.ContourOn = WContureEnable->isChecked();
  state.ContourExtended = WContureExtended->isChecked();
  state.ShadowOn = WShadowEnable->isChecked();
  state.AutoContrastOn = WContrastAutoButton->isChecked();
  const PhotoPanelEnables e = PhotoPanelRules(state);
  WContureEnable->setEnabled(e.ContourCheck);
  WContureColorValue->setEnabled(e.ContourDetails);
  // In extended mode the four side sliders replace the single width slider.
  WContureLengthValue->setEnabled(e.ContourDetails && !e.ExtendedSides);
  WContureExtended->setVisible(e.ExtendedVisible);
  WContureExtended->setEnabled(e.ContourDetails);
  for (QSlider* s : {WContureLengthValue1, WContureLengthValue2, WContureLengthValue3, WContureLengthValue4}) {
    s->setVisible(e.ExtendedVisible);
    s->setEnabled(e.ExtendedSides);
  }
  for (QWidget* w : {static_cast<QWidget*>(WShadowColorValue), static_cast<QWidget*>(WShadowLengthValue),
                     static_cast<QWidget*>(WShadowSmoothValue), static_cast<QWidget*>(WShadowAngleValue)})
    w->setEnabled(e.ShadowDetails);
  WFrameEnable->setEnabled(e.FrameCheck);
  WFrameNote->setVisible(e.FrameNoteVisible);
  // The frame checkbox handler reads this flag later to decide whether the size slider may be
  // enabled.
  WFrameSizeValue->setProperty("sized", Values.Enables.FrameSized && Values.Enables.HasFramePicture);
  WFrameSizeValue->setEnabled(e.FrameSize);
  WMaskEnable->setEnabled(e.MaskCheck);
  WMaskNote->setVisible(e.MaskNoteVisible);
  WContrastTrackBar->setEnabled(e.ContrastTrackbar);
  // The checkbox stays enabled while auto contrast is on even when it is not available, so it can
  // still be turned off.
  WContrastAutoButton->setEnabled(Values.AutoContrastAvailable || Values.AutoContrast);
  if (!WContrastAutoButton->isEnabled())
    WContrastAutoButton->setToolTip(ui(UiText::PictureAutoContrastUnavailable));
}

// First is true only from Begin. It alone reads the units, the auto contrast, the extended mode
// and the main contour width from the layer.
void TWPictureProperty::ExecuteRefresh(bool First) {
  if (!FEditor) return;
  const PhotoValues v = FEditor->Read();
  // FRefreshing covers what the blockers do not, such as the shape sliders and the location edits
  // reached through ExecuteShowLocation.
  FRefreshing = true;
  {
    QuietControls quiet({WCoreAlphaValue, WAngleValue, WAngleEditValue, WAutoCrop, WBrightnessTrackBar,
                         WSaturationTrackBar, WContrastTrackBar, WContrastAutoButton, WFrameEnable, WFrameSizeValue,
                         WMaskEnable, WContureEnable, WContureColorValue, WContureLengthValue, WContureExtended,
                         WContureLengthValue1, WContureLengthValue2, WContureLengthValue3, WContureLengthValue4,
                         WShadowEnable, WShadowColorValue, WShadowLengthValue, WShadowSmoothValue, WShadowAngleValue,
                         WLocationUnits});
    if (First) {
      // A layer with no page falls back to pixels.
      FLocationUnits = FLayer->Page() ? FLayer->Page()->PageFormat().Units() : pfuPx;
      WContrastAutoButton->setChecked(v.AutoContrast);
      // Extended sides are shown only for a plain rectangle shape, even when the layer has them
      // stored.
      WContureExtended->setChecked(v.ContourExtended && v.Enables.PlainRectangleShape);
      WContureLengthValue->setValue(v.ContourWidth);
    }
    WCoreAlphaValue->setValue(v.Alpha);
    WAngleValue->setValue(maps::Angle.ToPosition(v.Angle));
    WAngleEditValue->setValue(v.Angle);
    WAutoCrop->setChecked(v.AutoCrop);
    WBrightnessTrackBar->setValue(v.Brightness);
    WSaturationTrackBar->setValue(v.Saturation);
    WContrastTrackBar->setValue(v.Contrast);
    WFrameEnable->setChecked(v.FrameOn);
    WFrameSizeValue->setValue(v.FrameSize);
    WMaskEnable->setChecked(v.MaskOn);
    WContureEnable->setChecked(v.ContourOn);
    WContureColorValue->SetColor(v.ContourColor);
    // In extended mode the main width slider keeps what the user set, because the layer's width
    // then comes from the sides.
    if (!WContureExtended->isChecked()) WContureLengthValue->setValue(v.ContourWidth);
    WContureLengthValue1->setValue(v.ContourSides.Left);
    WContureLengthValue2->setValue(v.ContourSides.Top);
    WContureLengthValue3->setValue(v.ContourSides.Right);
    WContureLengthValue4->setValue(v.ContourSides.Bottom);
    // After a shape change to a non-rectangle, extended mode is switched off in the dialog.
    if (!v.Enables.PlainRectangleShape) WContureExtended->setChecked(false);
    WShadowEnable->setChecked(v.ShadowOn);
    WShadowColorValue->SetColor(v.ShadowColor);
    WShadowLengthValue->setValue(v.ShadowLength);
    WShadowSmoothValue->setValue(v.ShadowSmooth);
    WShadowAngleValue->setValue(v.ShadowAngle);
  }
  // The following steps run with signals live again; the location and shape steps guard themselves
  // through pending-key checks and blockers.
  FRefreshing = false;
  ExecuteShowLocation();
  applyEnables(v);
  ExecuteRefreshShape();
}

// Refills the shape browser from the gallery and clears FShownBuilder, so the next
// rebuildShapeParameters always rebuilds the parameter grid.
void TWPictureProperty::ExecuteInitShape() {
  const ResourceGallery gallery(managerFolder(), layerShapeGallery());
  fillThumbnails(*ImageEnMViewShapeBrowser, gallery.Items(), kShapeThumb);
  FShownBuilder.clear();
}

void TWPictureProperty::ExecuteRefreshShape() {
  if (!FLayer) return;
  const TGR32_ShapeBuilder* builder = FLayer->Shape().Builder();
  const QString cls = builder ? builder->ClassName() : QString();
  // The entry of the layer's builder class shows selected (the catalogue file is read for it).
  {
    QSignalBlocker quiet(ImageEnMViewShapeBrowser);
    ImageEnMViewShapeBrowser->clearSelection();
    // The entry chosen in this dialog stays selected while the layer keeps its kind of shape;
    // otherwise the first entry of the layer's builder class.
    int first = -1, chosen = -1;
    for (int i = 0; i < ImageEnMViewShapeBrowser->count(); ++i) {
      QListWidgetItem* entry = ImageEnMViewShapeBrowser->item(i);
      // UserRole+3 caches each entry's builder class. A null value means the file has not been
      // read; a file that fails or has no builder stores an empty string, so it is read only once.
      QString entryClass = entry->data(Qt::UserRole + 3).toString();
      if (entryClass.isNull()) {
        TGR32_Shape shape;
        entryClass = LoadShapeFile(ResourceGallery::CompanionPath(thumbnailItem(*entry), ".son"), shape) && shape.Builder()
                         ? shape.Builder()->ClassName()
                         : QStringLiteral("");
        entry->setData(Qt::UserRole + 3, entryClass);
      }
      // A layer with no builder selects no entry.
      if (cls.isEmpty() || entryClass != cls) continue;
      if (first < 0) first = i;
      // UserRole holds the entry's file, which is compared with the file chosen in this dialog.
      // For example, after choosing the second of three entries of one class, refreshes keep that
      // second entry and not the first.
      if (entry->data(Qt::UserRole).toString() == FChosenShapeFile) chosen = i;
    }
    const int row = chosen >= 0 ? chosen : first;
    if (row >= 0) ImageEnMViewShapeBrowser->setCurrentRow(row);
  }
  rebuildShapeParameters();
}

// Keys joined into a signature such as "a,b" decide whether the grid is rebuilt. A layer whose
// builder offers the same keys keeps its sliders and only gets new values.
void TWPictureProperty::rebuildShapeParameters() {
  const auto rows = ShapeParametersFor(FLayer ? FLayer->Shape().Builder() : nullptr);
  QStringList keys;
  for (const ShapeParameter* p : rows) keys << p->Key;
  const QString signature = keys.join(QLatin1Char(','));
  if (signature != FShownBuilder) {
    // Each slider is deleted with its layout item. This also destroys the slider's connections
    // before new sliders are made.
    while (QLayoutItem* item = FShapeGrid->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    int row = 0;
    for (const ShapeParameter* p : rows) {
      QSlider* slider = makeTrackbar(p->Map, WShapeParameters);
      slider->setObjectName(p->Key);
      addTrackbarRow(*FShapeGrid, row++, p->Caption, slider);
      const QString key = p->Key;
      connect(slider, &QSlider::valueChanged, this, [this, key](int v) {
        if (FRefreshing || !FEditor) return;
        // Shape parameters are keyed by parameter key on the debounced scheduler, so a drag
        // applies only after the slider has rested.
        FShapeScheduler->Post(key, [this, key, v] {
          if (FEditor) FEditor->SetShapeParameter(key, v);
        });
      });
    }
    FShownBuilder = signature;
  }
  // The group is hidden for shapes with no parameters.
  WShapeParameters->setVisible(!rows.empty());
  for (const ShapeParameter* p : rows) {
    if (QSlider* slider = ShapeParameterTrackbar(p->Key)) {
      // A slider whose value is still pending keeps the user's position instead of the layer's
      // older value.
      if (FShapeScheduler->PendingControls().contains(p->Key)) continue;
      QSignalBlocker quiet(slider);
      slider->setValue(p->Map.ToPosition(p->Read(*FLayer->Shape().Builder())));
    }
  }
}

// Sliders are found by object name, which rebuildShapeParameters sets to the parameter key.
QSlider* TWPictureProperty::ShapeParameterTrackbar(const QString& Key) const {
  return WShapeParameters->findChild<QSlider*>(Key);
}

void TWPictureProperty::ChooseShape(int Row) {
  QListWidgetItem* entry = ImageEnMViewShapeBrowser->item(Row);
  if (!entry || !FEditor) return;
  TGR32_Shape shape;
  // A shape file that cannot be read leaves both the layer and the queues untouched.
  if (!LoadShapeFile(ResourceGallery::CompanionPath(thumbnailItem(*entry), ".son"), shape)) return;
  // Parameters still waiting belong to the old shape.
  FShapeScheduler->FlushAll();
  FScheduler->FlushAll();
  // Recorded so that ExecuteRefreshShape keeps this entry selected among entries of the same
  // class.
  FChosenShapeFile = entry->data(Qt::UserRole).toString();
  FEditor->AssignShape(shape);
  ExecuteRefresh(false);
}

// Steps must run in this order: the editor must exist before the refresh reads it, and the queues
// are emptied after the first refresh. The session opens last, so only changes made from here on
// fall within it.
void TWPictureProperty::Begin(TGR32_PictureLayer& Layer, TWPicturePropertyActivePage ActivePage) {
  FLayer = &Layer;
  FChosenShapeFile.clear();
  FEditor = std::make_unique<PhotoPropertyEditor>(Layer);
  ExecuteInitShape();
  ExecuteRefresh(true);
  FScheduler->Clear();
  FShapeScheduler->Clear();
  // The project's history is used when the layer has a project; otherwise the layer's own history
  // is used.
  TGR32_History* history = Layer.Project() ? Layer.Project()->History() : Layer.History();
  FSession = std::make_unique<PanelEditSession>(history);
  // Index 3 is the shape tab as added in the constructor; every other page opens on the main tab.
  WTabs->setCurrentIndex(ActivePage == ppapShape ? 3 : 0);
}

bool TWPictureProperty::End(bool Ok) {
  // Whatever the user changed last is applied before the change is closed, for OK and Cancel
  // alike (Cancel then takes it back with everything else).
  const auto forget = qScopeGuard([this] {
    FScheduler->Clear();
    FShapeScheduler->Clear();
    FEditor.reset();
    FLayer = nullptr;
  });
  const bool stored = ClosePanelSession(FSession, Ok, [this] {
    // Shape parameters flush before ordinary controls. This matches ChooseShape, which flushes
    // them in the same order.
    FShapeScheduler->FlushAll();
    FScheduler->FlushAll();
  });
  // False when cancelled or when the session did not store the change.
  return Ok && stored;
}

bool TWPictureProperty::ExecuteShow(TGR32_PictureLayer& Layer, TWPicturePropertyActivePage ActivePage) {
  Begin(Layer, ActivePage);
  // The result reflects only how the dialog was closed; End's own result is not used here.
  const bool ok = exec() == QDialog::Accepted;
  End(ok);
  return ok;
}

}  // namespace larime::ui
