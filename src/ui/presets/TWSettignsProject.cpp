/*
 * Builds the program-settings dialog and moves a panels::ProgramSettings value into and out of its
 * controls. The constructor creates every control once, using the ProgramSettings limits for the
 * numeric ranges. Show copies a settings value and a language folder into the controls, and
 * Settings reads them back. ExecuteShow ties these together: it reads the project's current
 * settings, runs the dialog modally, and only on OK applies them under a progress indicator and
 * stores a changed language. Clicking the snapping-by-size checkbox acts on the manipulators at
 * once, before OK.
 */
#include "ui/presets/TWSettignsProject.h"
#include "ui/presets/PresetControls.h"

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/Settings.h"
#include "base/WindowTexts.h"
#include "engine/Project.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformLayer.h"
#include "ui/shell/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace larime::ui::presets {

namespace {

// The object name given to each control is the name of the member that stores it.
QCheckBox* checkBox(QWidget* parent, const char* name, UiText text) {
  auto* box = new QCheckBox(ui(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Both range ends are inclusive. A non-empty suffix is shown after the number with one space, so a
// suffix "px" shows 5 as "5 px".
QSpinBox* spinBox(QWidget* parent, const char* name, int lowest, int highest, const QString& suffix = {}) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(lowest, highest);
  if (!suffix.isEmpty()) spin->setSuffix(u' ' + suffix);
  return spin;
}

// Items are added in list order, so an item's index is its position in items; Show and Settings
// convert those indices to and from enum values.
QComboBox* comboBox(QWidget* parent, const char* name, std::initializer_list<UiText> items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  for (UiText item : items) combo->addItem(ui(item));
  return combo;
}

}  // namespace

// Everything sits on one tab page: four checkboxes, a form of numeric and choice rows, and two
// hidden parts whose values still pass from Show to Settings.
TWSettignsProject::TWSettignsProject(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("TWSettignsProject"));
  setWindowTitle(ui(UiText::SettingsTitle));
  using P = panels::ProgramSettings;
  auto* tabs = new QTabWidget(this);
  auto* page = new QWidget(tabs);
  tabs->addTab(page, ui(UiText::SettingsTabMain));

  WTransformRefreshDrag = checkBox(page, "WTransformRefreshDrag", UiText::SettingsRefreshDrag);
  WTransformLayerGuideDraw = checkBox(page, "WTransformLayerGuideDraw", UiText::SettingsGuideDraw);
  WTransformLayerFliped = checkBox(page, "WTransformLayerFliped", UiText::SettingsFliped);
  WTransformLayerSubMoveCheckBox = checkBox(page, "WTransformLayerSubMoveCheckBox", UiText::SettingsSubMove);
  const QString degrees = ui(UiText::SettingsDegrees), pixels = ui(UiText::SettingsPixels);
  // The angle spins show the degrees text after the value, and the minimum-size spins show the
  // pixels text; both texts are fetched once and reused.
  WTransformLayerAngleNoiseValue =
      spinBox(page, "WTransformLayerAngleNoiseValue", P::kAngleNoiseMin, P::kAngleNoiseMax, degrees);
  WTransformLayerAngleStepValue = spinBox(page, "WTransformLayerAngleStepValue", P::kAngleStepMin, P::kAngleStepMax, degrees);
  WHistoryDepthValue = spinBox(page, "WHistoryDepthValue", P::kHistoryDepthMin, P::kHistoryDepthMax);
  // The position of each resampler entry is what Show sets from panels::ReleaseResampler and what
  // Settings casts back, so this list must follow that enum's order.
  WReleaseResamplerValue =
      comboBox(page, "WReleaseResamplerValue",
               {UiText::SettingsResamplerNearest, UiText::SettingsResamplerLinear, UiText::SettingsResamplerDraft,
                UiText::SettingsResamplerCubic});
  WTransformLayerMinSizeXValue = spinBox(page, "WTransformLayerMinSizeXValue", P::kMinSizeMin, P::kMinSizeMax, pixels);
  WTransformLayerMinSizeYValue = spinBox(page, "WTransformLayerMinSizeYValue", P::kMinSizeMin, P::kMinSizeMax, pixels);
  // One list feeds both drag-mode combos, so the same index means the same
  // TGR32_TransformLayerDragMode in each.
  const std::initializer_list<UiText> modes = {UiText::SettingsDragFree, UiText::SettingsDragProportion,
                                               UiText::SettingsDragCenter, UiText::SettingsDragCenterProportion,
                                               UiText::SettingsDragMixed};
  WTransformLayerPrimaryDragModeValue = comboBox(page, "WTransformLayerPrimaryDragModeValue", modes);
  WTransformLayerSecondaryDragModeValue = comboBox(page, "WTransformLayerSecondaryDragModeValue", modes);
  WLanguage = new QComboBox(page);
  WLanguage->setObjectName(QStringLiteral("WLanguage"));
  // Each language item carries its folder as item data; Show selects an item by that folder, and
  // LanguageFolder reads it back.
  for (const InterfaceLanguage& language : interfaceLanguages())
    WLanguage->addItem(QString::fromUtf8(language.nativeName), QString::fromLatin1(language.folder));

  auto* checks = new QVBoxLayout;
  for (QCheckBox* box : {WTransformRefreshDrag, WTransformLayerGuideDraw, WTransformLayerFliped, WTransformLayerSubMoveCheckBox})
    checks->addWidget(box);
  auto* form = new QFormLayout;
  form->addRow(ui(UiText::SettingsAngleNoise), WTransformLayerAngleNoiseValue);
  form->addRow(ui(UiText::SettingsAngleStep), WTransformLayerAngleStepValue);
  form->addRow(ui(UiText::SettingsHistoryDepth), WHistoryDepthValue);
  form->addRow(ui(UiText::SettingsResampler), WReleaseResamplerValue);
  form->addRow(ui(UiText::SettingsMinWidth), WTransformLayerMinSizeXValue);
  form->addRow(ui(UiText::SettingsMinHeight), WTransformLayerMinSizeYValue);
  form->addRow(ui(UiText::SettingsPrimaryDragMode), WTransformLayerPrimaryDragModeValue);
  form->addRow(ui(UiText::SettingsSecondaryDragMode), WTransformLayerSecondaryDragModeValue);
  form->addRow(ui(UiText::SettingsLanguage), WLanguage);
  // Design quality is created and filled like the other controls but kept hidden. Its value
  // therefore reaches Settings exactly as Show set it.
  SpinEditDesignQuality = spinBox(page, "SpinEditDesignQuality", P::kDesignQualityMin, P::kDesignQualityMax);
  SpinEditDesignQuality->setVisible(false);
  // The snapping group is hidden as well, but Show and Settings still fill and read its three
  // controls.
  WMagnetGroup = new QGroupBox(ui(UiText::SettingsCollageGroup), page);
  WMagnetGroup->setObjectName(QStringLiteral("WMagnetGroup"));
  cbMagnetMode = comboBox(WMagnetGroup, "cbMagnetMode", {UiText::MainMagnetNone, UiText::MainMagnetAll, UiText::MainMagnetUser});
  eMagnetDistance = spinBox(WMagnetGroup, "eMagnetDistance", P::kMagnetDistanceMin, P::kMagnetDistanceMax, pixels);
  cbMagnetBySize = checkBox(WMagnetGroup, "cbMagnetBySize", UiText::MainMagnetBySize);
  auto* magnet = new QFormLayout(WMagnetGroup);
  magnet->addRow(ui(UiText::SettingsMagnetMode), cbMagnetMode);
  magnet->addRow(ui(UiText::SettingsMagnetDistance), eMagnetDistance);
  magnet->addRow(cbMagnetBySize);
  WMagnetGroup->setVisible(false);
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addLayout(checks);
  pageLayout->addLayout(form);
  pageLayout->addWidget(SpinEditDesignQuality);
  pageLayout->addWidget(WMagnetGroup);
  pageLayout->addStretch(1);

  // OK is the default button, so Enter accepts the dialog. Both buttons only close the dialog;
  // nothing is applied here.
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(texts().get(Text::CAPTION_DLG_OK), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("WOk"));
  ok->setDefault(true);
  buttons->addButton(texts().get(Text::CAPTION_DLG_CANCEL), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("WCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
}

// Writes every control from s. When s.resamplerKnown is false, the resampler combo keeps whatever
// index it had, and FResamplerKnown records that for Settings.
void TWSettignsProject::Show(const panels::ProgramSettings& s, const QString& LanguageFolder) {
  WTransformRefreshDrag->setChecked(s.refreshDrag);
  WTransformLayerGuideDraw->setChecked(s.guideDraw);
  WTransformLayerFliped->setChecked(s.fliped);
  WTransformLayerSubMoveCheckBox->setChecked(s.subMoveHandle);
  WTransformLayerAngleNoiseValue->setValue(s.angleNoise);
  WTransformLayerAngleStepValue->setValue(s.angleStep);
  WHistoryDepthValue->setValue(s.historyDepth);
  FResamplerKnown = s.resamplerKnown;
  if (s.resamplerKnown) WReleaseResamplerValue->setCurrentIndex(int(s.resampler));
  WTransformLayerMinSizeXValue->setValue(s.minWidth);
  WTransformLayerMinSizeYValue->setValue(s.minHeight);
  WTransformLayerPrimaryDragModeValue->setCurrentIndex(int(s.primaryDragMode));
  WTransformLayerSecondaryDragModeValue->setCurrentIndex(int(s.secondaryDragMode));
  SpinEditDesignQuality->setValue(s.designQuality);
  cbMagnetMode->setCurrentIndex(s.magnetMode);
  eMagnetDistance->setValue(s.magnetDistance);
  cbMagnetBySize->setChecked(s.magnetBySize);
  // findData gives -1 for a folder that is not in the list; that case falls back to the first
  // language.
  const int language = WLanguage->findData(LanguageFolder);
  WLanguage->setCurrentIndex(language >= 0 ? language : 0);
  // Choosing a resampler makes it known, whatever the project used before.
  connect(WReleaseResamplerValue, &QComboBox::activated, this, [this] { FResamplerKnown = true; });
}

// Reads every control back into a fresh settings value and returns it passed through clamped().
panels::ProgramSettings TWSettignsProject::Settings() const {
  panels::ProgramSettings s;
  s.refreshDrag = WTransformRefreshDrag->isChecked();
  s.guideDraw = WTransformLayerGuideDraw->isChecked();
  s.fliped = WTransformLayerFliped->isChecked();
  s.subMoveHandle = WTransformLayerSubMoveCheckBox->isChecked();
  s.angleNoise = WTransformLayerAngleNoiseValue->value();
  s.angleStep = WTransformLayerAngleStepValue->value();
  s.historyDepth = WHistoryDepthValue->value();
  // currentIndex is -1 when the combo has no current item; std::max turns that into 0, the first
  // resampler. The snapping mode below is guarded the same way.
  s.resampler = panels::ReleaseResampler(std::max(0, WReleaseResamplerValue->currentIndex()));
  s.resamplerKnown = FResamplerKnown;
  s.minWidth = WTransformLayerMinSizeXValue->value();
  s.minHeight = WTransformLayerMinSizeYValue->value();
  // The drag-mode indices are cast without a guard; both combos are filled in the constructor, so
  // they normally have a current item.
  s.primaryDragMode = TGR32_TransformLayerDragMode(WTransformLayerPrimaryDragModeValue->currentIndex());
  s.secondaryDragMode = TGR32_TransformLayerDragMode(WTransformLayerSecondaryDragModeValue->currentIndex());
  s.designQuality = SpinEditDesignQuality->value();
  s.magnetMode = std::max(0, cbMagnetMode->currentIndex());
  s.magnetDistance = eMagnetDistance->value();
  s.magnetBySize = cbMagnetBySize->isChecked();
  return s.clamped();
}

// Returns the folder stored with the selected language item.
QString TWSettignsProject::LanguageFolder() const { return WLanguage->currentData().toString(); }

bool TWSettignsProject::ExecuteShow(TGR32_CoreProject& Project, TGR32_ProjectManipulators& Manipulators) {
  // The language shown as selected is resolved from the saved setting and the data folder. It is
  // also kept to compare with the user's choice after OK.
  const QString language = resolveLanguageFolder(settings::language(), dataFolder());
  Show(panels::readProgramSettings(Project, Manipulators), language);
  // Snapping by size works at once, without OK, like the menu entry of the same name.
  connect(cbMagnetBySize, &QCheckBox::clicked, this,
          [&Manipulators](bool on) { Manipulators.Layer().SetMagnetBySizeEnabled(on); });
  // Sizes the dialog to its visible controls; the design-quality spin and the snapping group take
  // no space.
  adjustSize();
  // On Cancel nothing read from the controls is applied. Only earlier clicks on snapping-by-size
  // have already taken effect.
  if (exec() != QDialog::Accepted) return false;
  // Applies the settings under the progress display, using the values returned by Settings.
  withApplyProgress(this, [&] { panels::applyProgramSettings(Settings(), Project, Manipulators); });
  // The language setting is written only when the choice changed. Forward slashes in the folder
  // are written as backslashes, and the user is told the change applies from the next start.
  if (LanguageFolder() != language) {
    writeSettingString(QStringLiteral("Language"), QString(LanguageFolder()).replace(u'/', u'\\'));
    ShowMessageBox(ui(UiText::SettingsLanguageNextStart), QMessageBox::Ok, QMessageBox::Information);
  }
  return true;
}

}  // namespace larime::ui::presets
