/*
 * Runs the modal text-properties dialog for one text layer. Begin binds the layer, an editor for
 * it, the page's units and an edit session on the layer's history, and refreshes the controls.
 * exec then runs the dialog, and End hands the result to ClosePanelSession and clears the queue.
 * Most controls post their change to a debounced ChangeScheduler under a key named after the
 * control, while bold, italic and alignment are applied at once. Whenever the queue goes idle,
 * ExecuteRefresh reads every value back from the layer; it sets FRefreshing during this so the
 * control writes post nothing.
 */
#include "ui/text/TWTextProperty.h"

#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/layers/TextLayer.h"
#include "panels/ControlMaps.h"
#include "panels/TextStyleCatalog.h"
#include "ui/panels/LocationBox.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/TWBrowserGradient.h"
#include "ui/panels/TWBrowserTexture.h"
#include "ui/shell/MessageBox.h"
#include "ui/text/AlignIcons.h"
#include "ui/text/FontList.h"
#include "ui/text/TWTextCharSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace larime::ui {

using namespace panels;

namespace {

// Delay in milliseconds before a posted change is applied; posts under the same key within it are
// coalesced by the debounced policy.
constexpr int kApplyInterval = 500;
constexpr ControlMap kLineOffset{-50, 50, 0.01, 0};
constexpr ControlMap kContourLength{0, 100, 0.1, 0};

QToolButton* toggleButton(const QString& Caption, QWidget* Parent) {
  auto* b = new QToolButton(Parent);
  b->setText(Caption);
  b->setCheckable(true);
  return b;
}

}  // namespace

TWTextProperty::TWTextProperty(QWidget* Owner, std::unique_ptr<PanelTimer> Timer) : QDialog(Owner) {
  setObjectName(QStringLiteral("TWTextProperty"));
  setWindowTitle(ui(UiText::TextPropertyTitle));
  // A null Timer is replaced by a Qt-based timer.
  FScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kApplyInterval,
                                                 Timer ? std::move(Timer) : MakeQtPanelTimer());
  // After the last queued change is applied, the controls are reread, so the dialog shows what the
  // layer actually holds.
  FScheduler->SetOnIdle([this] { ExecuteRefresh(); });
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);
  WTabs->addTab(buildMainTab(), ui(UiText::TextPropertyTabMain));
  WTabs->addTab(buildStyleTab(), ui(UiText::TextPropertyTabStyle));
  WTabs->addTab(buildFillTab(), ui(UiText::TextPropertyTabFill));
  WTabs->addTab(buildEffectsTab(), ui(UiText::TextPropertyTabEffects));
  layout->addWidget(WTabs);
  auto* buttons = new QDialogButtonBox(this);
  WSaveStyle = buttons->addButton(ui(UiText::TextPropertySaveStyle), QDialogButtonBox::ActionRole);
  WSaveStyle->setObjectName(QStringLiteral("WSaveStyle"));
  QPushButton* ok = buttons->addButton(ui(UiText::CommonOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("WOk"));
  ok->setDefault(true);
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("WCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(WSaveStyle, &QPushButton::clicked, this, [this] { SaveStyle(); });
  layout->addWidget(buttons);
}

TWTextProperty::~TWTextProperty() {
  // Queued work is dropped before the session is released, so nothing queued runs after the dialog
  // starts closing.
  FScheduler->Clear();
  FSession.reset();
}

void TWTextProperty::post(const QString& Control, std::function<void(TextPropertyEditor&)> Work) {
  // Dropped during a refresh and before Begin has created an editor. The queued lambda
  // dereferences FEditor when it runs, not when it is posted.
  if (FRefreshing || !FEditor) return;
  FScheduler->Post(Control, [this, Work = std::move(Work)] { Work(*FEditor); });
}

QWidget* TWTextProperty::buildMainTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WCoreAlphaValue = makeTrackbar(maps::MasterAlpha, page);
  addTrackbarRow(*grid, 0, ui(UiText::TextPropertyAlpha), WCoreAlphaValue);
  connect(WCoreAlphaValue, &QSlider::valueChanged, this,
          [this](int v) { post("Alpha", [v](TextPropertyEditor& e) { e.SetAlpha(v); }); });
  WAngleValue = makeTrackbar(maps::Angle, page);
  WAngleEditValue = makeAngleEdit(page);
  addTrackbarRow(*grid, 1, ui(UiText::TextPropertyAngle), WAngleValue);
  grid->addWidget(WAngleEditValue, 1, 2);
  // The trackbar and its number box show the same angle; either one turns the text.
  connect(WAngleValue, &QSlider::valueChanged, this, [this](int v) {
    {
      // Blocked so the number box's own handler does not run and post a second Angle change. Both
      // controls post under the same "Angle" key anyway.
      QSignalBlocker quiet(WAngleEditValue);
      WAngleEditValue->setValue(v);
    }
    post("Angle", [v](TextPropertyEditor& e) { e.SetAngle(v); });
  });
  connect(WAngleEditValue, &QDoubleSpinBox::valueChanged, this, [this](double v) {
    {
      QSignalBlocker quiet(WAngleValue);
      // ToPosition converts the degrees to a trackbar position, while the layer receives the spin
      // box's exact value.
      WAngleValue->setValue(maps::Angle.ToPosition(v));
    }
    post("Angle", [v](TextPropertyEditor& e) { e.SetAngle(v); });
  });
  WLocation = new LocationBox(page);
  grid->addWidget(WLocation, 2, 0, 1, 2);
  connect(WLocation, &LocationBox::Edited, this, &TWTextProperty::onLocationEdited);
  connect(WLocation, &LocationBox::UnitsChanged, this, [this](TGR32_PageFormatUnits units) {
    if (FRefreshing || !FEditor) return;
    // The numbers typed so far are in the old unit: apply them first.
    FScheduler->FlushAll();
    // The unit changes only after the flush, then the fields are shown again in the new unit.
    FLocationUnits = units;
    showLocation();
  });
  grid->setRowStretch(3, 1);
  return page;
}

namespace {
// One scheduler key per field, for example "Location2" for the field whose enum value is 2. Edits
// to different fields therefore never replace each other in the queue.
QString locationControl(LocationField Field) { return QStringLiteral("Location%1").arg(int(Field)); }
}  // namespace

// Built from the layer's current frame in the chosen units; FLayer must already be set by Begin.
LocationModel TWTextProperty::locationModel() const { return LocationModel(LocationFrameOf(*FLayer, FLocationUnits)); }

// Left and top beyond the page bounds, a negative or too large width or height: the number is
// replaced by the bound at once, with the hint. A number the layer cannot take (nothing typed
// yet, a size below one pixel) only shows the hint.
void TWTextProperty::onLocationEdited(LocationField Field, const QString& Text) {
  if (FRefreshing || !FEditor) return;
  const LocationModel model = locationModel();
  const bool isSize = Field == LocationField::Width || Field == LocationField::Height;
  // Width and height use the size clamp, while left and top use the page-bound clamp.
  const QString clamped = isSize ? model.ClampSizeText(Field, Text) : model.ClampText(Field, Text);
  if (clamped != Text) {
    WLocation->Edit(Field)->setText(clamped);
    WLocation->ShowInvalid(Field);
  }
  // Checked against the current location only to decide between showing the hint and posting the
  // edit.
  if (!model.Apply(FLayer->Location(), Field, clamped).Valid) {
    WLocation->ShowInvalid(Field);
    return;
  }
  // A second edit of the same field replaces the first while it is still queued.
  post(locationControl(Field), [this, Field, clamped](TextPropertyEditor& e) {
    // Taken from the layer as it is when the queue reaches it: an earlier edit may have moved it.
    const LocationEdit edit = locationModel().Apply(e.Layer().Location(), Field, clamped);
    if (edit.Valid) e.SetLocation(edit.Rect);
  });
}

void TWTextProperty::showLocation() {
  if (!FLayer) return;
  WLocation->SetUnits(FLocationUnits);
  WLocation->Show(locationModel(), FLayer->Location(), [this](LocationField field) {
    // The predicate tells Show which fields still have an edit queued under their key.
    return FScheduler->PendingControls().contains(locationControl(field));
  });
}

QWidget* TWTextProperty::buildStyleTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WFontName = new QComboBox(page);
  // This list is captioned: the item text describes the font and the family name is kept as item
  // data.
  fillFontList(*WFontName, TextFontList::instance().Families());
  grid->addWidget(new QLabel(ui(UiText::TextPropertyFont), page), 0, 0);
  grid->addWidget(WFontName, 0, 1);
  connect(WFontName, &QComboBox::currentIndexChanged, this, [this] {
    const QString f = chosenFont(*WFontName);
    // Chosen by item data. An empty family, as when the list is empty, posts nothing, and
    // refresh-driven index changes are dropped by post.
    if (!f.isEmpty()) post("Font", [f](TextPropertyEditor& e) { e.SetFontName(f); });
  });
  WFontSize = new QSpinBox(page);
  WFontSize->setRange(kSizeMin, kSizeMax);
  grid->addWidget(new QLabel(ui(UiText::TextPropertySize), page), 1, 0);
  grid->addWidget(WFontSize, 1, 1);
  connect(WFontSize, &QSpinBox::valueChanged, this,
          [this](int v) { post("Size", [v](TextPropertyEditor& e) { e.SetSize(v); }); });

  auto* buttons = new QHBoxLayout;
  WBold = toggleButton(ui(UiText::TextPropertyBold), page);
  WItalic = toggleButton(ui(UiText::TextPropertyItalic), page);
  buttons->addWidget(WBold);
  buttons->addWidget(WItalic);
  // Font buttons and alignment apply at once.
  connect(WBold, &QToolButton::toggled, this, [this](bool on) {
    // Applied directly instead of through the queue, so this happens before any change still
    // pending for other controls.
    if (!FRefreshing && FEditor) FEditor->SetBold(on);
  });
  connect(WItalic, &QToolButton::toggled, this, [this](bool on) {
    if (!FRefreshing && FEditor) FEditor->SetItalic(on);
  });
  auto* align = new QButtonGroup(page);
  const UiText hints[] = {UiText::ArtViewAlignLeftHint, UiText::ArtViewAlignCenterHint, UiText::ArtViewAlignRightHint};
  for (int i = 0; i < 3; ++i) {
    WAlign[i] = toggleButton(QString(), page);
    WAlign[i]->setIcon(textAlignIcon(i));
    WAlign[i]->setToolTip(ui(hints[i]));
    align->addButton(WAlign[i], i);
    buttons->addWidget(WAlign[i]);
  }
  // idClicked reports only button clicks. The id is the index 0..2, cast to the alignment.
  connect(align, &QButtonGroup::idClicked, this, [this](int id) {
    if (!FRefreshing && FEditor) FEditor->SetHAlign(TGR32_TextHAlign(id));
  });
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0, 1, 2);

  WLineOffset = makeTrackbar(kLineOffset, page);
  addTrackbarRow(*grid, 3, ui(UiText::TextPropertyLineOffset), WLineOffset);
  connect(WLineOffset, &QSlider::valueChanged, this,
          [this](int v) { post("LineOffset", [v](TextPropertyEditor& e) { e.SetLineOffset(v); }); });
  WTextStr = new QPlainTextEdit(page);
  grid->addWidget(new QLabel(ui(UiText::TextPropertyText), page), 4, 0, Qt::AlignTop);
  grid->addWidget(WTextStr, 4, 1);
  connect(WTextStr, &QPlainTextEdit::textChanged, this, [this] {
    const QString text = WTextStr->toPlainText();
    // Each keystroke posts the whole text under "Text", and the debounced queue applies only the
    // latest one.
    post("Text", [text](TextPropertyEditor& e) { e.SetText(text); });
  });
  connect(&TextFontList::instance(), &TextFontList::Changed, this,
          [this] { fillFontList(*WFontName, TextFontList::instance().Families()); });
  return page;
}

QWidget* TWTextProperty::buildFillTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WFillSolid = new QRadioButton(ui(UiText::TextPropertySolid), page);
  WFillGradient = new QRadioButton(ui(UiText::TextPropertyGradient), page);
  WFillTexture = new QRadioButton(ui(UiText::TextPropertyTexture), page);
  WFillSolidColor = new ColorButton(ui(UiText::TextPropertyColor), page);
  WGradientBrowse = new QPushButton(ui(UiText::TextPropertyBrowse), page);
  WTextureBrowse = new QPushButton(ui(UiText::TextPropertyBrowse), page);
  grid->addWidget(WFillSolid, 0, 0);
  grid->addWidget(WFillSolidColor, 0, 1);
  grid->addWidget(WFillGradient, 1, 0);
  grid->addWidget(WGradientBrowse, 1, 1);
  grid->addWidget(WFillTexture, 2, 0);
  grid->addWidget(WTextureBrowse, 2, 1);
  grid->setRowStretch(3, 1);
  const std::pair<QRadioButton*, TGR32_TextFillMode> modes[] = {
      {WFillSolid, tfmSolid}, {WFillGradient, tfmGradient}, {WFillTexture, tfmTexture}};
  for (const auto& [button, mode] : modes)
    connect(button, &QRadioButton::toggled, this, [this, mode = mode](bool on) {
      enableFillControls();
      if (on) post("FillMode", [mode](TextPropertyEditor& e) { e.SetFillMode(mode); });
    });
  connect(WFillSolidColor, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("FillSolid", [c](TextPropertyEditor& e) { e.SetFillSolid(c); }); });
  connect(WGradientBrowse, &QPushButton::clicked, this, [this] {
    if (!FLayer) return;
    // Pending edits are flushed so the browser opens on the layer's current gradient.
    FScheduler->FlushAll();
    TWBrowserGradient browser(this);
    browser.ExecuteShow(FLayer->Text().FillGradient());
  });
  connect(WTextureBrowse, &QPushButton::clicked, this, [this] {
    if (!FLayer) return;
    // Flushed for the same reason before the texture browser opens on the layer's current texture.
    FScheduler->FlushAll();
    TWBrowserTexture browser(this);
    QString file;
    bool fromGallery = false;
    // A chosen texture is set directly rather than queued, and the controls are then reread even
    // if the browser was cancelled.
    if (browser.ExecuteShow(file, fromGallery, FLayer->Text().FillTexture().Name())) FEditor->SetTexture(file);
    ExecuteRefresh();
  });
  return page;
}

QWidget* TWTextProperty::buildEffectsTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  WContureEnable = new QCheckBox(ui(UiText::TextPropertyContour), page);
  WContureColor = new ColorButton(ui(UiText::TextPropertyColor), page);
  WContureLength = makeTrackbar(kContourLength, page);
  grid->addWidget(WContureEnable, 0, 0);
  grid->addWidget(WContureColor, 0, 1);
  addTrackbarRow(*grid, 1, ui(UiText::TextPropertyContourWidth), WContureLength);
  WShadowEnable = new QCheckBox(ui(UiText::TextPropertyShadow), page);
  WShadowColor = new ColorButton(ui(UiText::TextPropertyColor), page);
  WShadowLength = makeTrackbar(maps::ShadowLength, page);
  WShadowSmooth = makeTrackbar(maps::ShadowSmooth, page);
  WShadowAngle = makeTrackbar(maps::ShadowAngle, page);
  grid->addWidget(WShadowEnable, 2, 0);
  grid->addWidget(WShadowColor, 2, 1);
  addTrackbarRow(*grid, 3, ui(UiText::TextPropertyShadowLength), WShadowLength);
  addTrackbarRow(*grid, 4, ui(UiText::TextPropertyShadowSmooth), WShadowSmooth);
  addTrackbarRow(*grid, 5, ui(UiText::TextPropertyShadowAngle), WShadowAngle);
  grid->setRowStretch(6, 1);
  connect(WContureEnable, &QCheckBox::toggled, this,
          [this](bool on) { post("ContourOn", [on](TextPropertyEditor& e) { e.SetContourEnable(on); }); });
  connect(WContureColor, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("ContourColor", [c](TextPropertyEditor& e) { e.SetContourColor(c); }); });
  connect(WContureLength, &QSlider::valueChanged, this,
          [this](int v) { post("ContourWidth", [v](TextPropertyEditor& e) { e.SetContourWidth(v); }); });
  connect(WShadowEnable, &QCheckBox::toggled, this,
          [this](bool on) { post("ShadowOn", [on](TextPropertyEditor& e) { e.SetShadowEnable(on); }); });
  connect(WShadowColor, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("ShadowColor", [c](TextPropertyEditor& e) { e.SetShadowColor(c); }); });
  connect(WShadowLength, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowLength", [v](TextPropertyEditor& e) { e.SetShadowLength(v); }); });
  connect(WShadowSmooth, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowSmooth", [v](TextPropertyEditor& e) { e.SetShadowSmooth(v); }); });
  connect(WShadowAngle, &QSlider::valueChanged, this,
          [this](int v) { post("ShadowAngle", [v](TextPropertyEditor& e) { e.SetShadowAngle(v); }); });
  return page;
}

void TWTextProperty::enableFillControls() {
  WFillSolidColor->setEnabled(WFillSolid->isChecked());
  WGradientBrowse->setEnabled(WFillGradient->isChecked());
  WTextureBrowse->setEnabled(WFillTexture->isChecked());
}

void TWTextProperty::ExecuteRefresh() {
  if (!FEditor) return;
  // Values are read before FRefreshing is set, since reading changes no control.
  const TextValues v = FEditor->Read();
  FRefreshing = true;
  WCoreAlphaValue->setValue(v.Alpha);
  // Both angle controls are set: the slider through ToPosition and the spin box with the exact
  // degrees.
  WAngleValue->setValue(maps::Angle.ToPosition(v.Angle));
  WAngleEditValue->setValue(v.Angle);
  // selectFont appends a font the list does not offer, so the layer's font is always shown.
  selectFont(*WFontName, v.FontName);
  WFontSize->setValue(std::clamp(v.Size, kSizeMin, kSizeMax));
  WBold->setChecked(v.Bold);
  WItalic->setChecked(v.Italic);
  WAlign[std::clamp(int(v.HAlign), 0, 2)]->setChecked(true);
  WLineOffset->setValue(v.LineOffset);
  // Replaced only when it differs, so an idle refresh after typing leaves the cursor where it is.
  if (WTextStr->toPlainText() != v.Text) WTextStr->setPlainText(v.Text);
  (v.FillMode == tfmSolid ? WFillSolid : v.FillMode == tfmGradient ? WFillGradient : WFillTexture)->setChecked(true);
  WFillSolidColor->SetColor(v.FillSolid);
  WContureEnable->setChecked(v.ContourOn);
  WContureColor->SetColor(v.ContourColor);
  WContureLength->setValue(v.ContourWidth);
  WShadowEnable->setChecked(v.ShadowOn);
  WShadowColor->SetColor(v.ShadowColor);
  WShadowLength->setValue(v.ShadowLength);
  WShadowSmooth->setValue(v.ShadowSmooth);
  WShadowAngle->setValue(v.ShadowAngle);
  // Called explicitly because the radio buttons' toggled handlers may not fire if the checked mode
  // is unchanged.
  enableFillControls();
  showLocation();
  FRefreshing = false;
}

void TWTextProperty::Begin(TGR32_TextLayer& Layer) {
  FLayer = &Layer;
  FEditor = std::make_unique<TextPropertyEditor>(Layer);
  // A layer without a page falls back to pixels.
  FLocationUnits = Layer.Page() ? Layer.Page()->PageFormat().Units() : pfuPx;
  // The session is opened on the layer's history before the first refresh and before any change is
  // posted.
  FSession = std::make_unique<PanelEditSession>(Layer.History());
  ExecuteRefresh();
}

bool TWTextProperty::End(bool Ok) {
  // The OK result and a flush callback are handed to ClosePanelSession, which decides whether
  // pending edits are applied.
  ClosePanelSession(FSession, Ok, [this] { FScheduler->FlushAll(); });
  // Cleared after the session is closed, so nothing left in the queue runs later.
  FScheduler->Clear();
  return Ok;
}

bool TWTextProperty::ExecuteShow(TGR32_TextLayer& Layer) {
  Begin(Layer);
  const bool ok = exec() == QDialog::Accepted;
  // End returns the same value it is given, so the result is true exactly when the dialog was
  // accepted.
  return End(ok);
}

bool TWTextProperty::SaveStyle() {
  if (!FLayer) return false;
  // Flushed so the saved style includes changes that are still queued.
  FScheduler->FlushAll();
  QString error;
  const bool saved = SaveLayerStyle(*FLayer, UserTextStyleFile(managerFolder()), &error);
  if (saved) {
    // The callback runs before the confirmation box opens.
    if (FOnStyleSaved) FOnStyleSaved();
    ShowMessageBox(ui(UiText::TextPropertyStyleSaved), QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton,
                   commandMessageCaption());
  } else {
    ShowMessageBox(ui(UiText::TextPropertyStyleNotSaved).arg(error), QMessageBox::Ok, QMessageBox::Warning,
                   QMessageBox::NoButton, commandMessageCaption());
  }
  return saved;
}

}  // namespace larime::ui
