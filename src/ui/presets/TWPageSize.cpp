/*
 * A dialog that sets the page format of every page in a project. The format combo holds a custom
 * entry at FCustomIndex (0), followed by the manager's formats, so combo index i+1 stands for
 * FPage[i]. The controls start from the first page's format. Choosing a format copies its values
 * into the controls. Any edit switches back to the custom entry, and presetChanged then looks for
 * a format with the same size to select instead. FFilling silences the change handlers while the
 * code fills the controls. OK runs Apply, which corrects out-of-range sizes, asks before going on,
 * and applies the format under the progress window.
 */
#include "ui/presets/TWPageSize.h"

#include "base/LangTable.h"
#include "base/Numbers.h"
#include "base/WindowTexts.h"
#include "catalog/presets/ManagerPreset.h"
#include "catalog/presets/PageSizes.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "ui/presets/TWEditorPreset.h"
#include "ui/shell/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace larime::ui::presets {

namespace model = larime::presets;

TWPageSize::TWPageSize(TGR32_CoreProject& Project, model::TManagerPreset& Manager, QWidget* Parent)
    : QDialog(Parent), FProject(Project), FManager(Manager) {
  setObjectName(QStringLiteral("TWPageSize"));
  setWindowTitle(ui(UiText::PageSizeTitle));

  WEditPreset = new QComboBox(this);
  WEditPreset->setObjectName(QStringLiteral("WEditPreset"));
  // Up to 20 entries show at once before the list scrolls.
  WEditPreset->setMaxVisibleItems(20);
  WButtonEditPreset = new QPushButton(ui(UiText::PageSizeEditFormats), this);
  WButtonEditPreset->setObjectName(QStringLiteral("WButtonEditPreset"));
  WEditWidth = makeSizeEdit(this, "WEditWidth");
  WEditHeight = makeSizeEdit(this, "WEditHeight");
  WLabelUnits = new QLabel(this);
  WLabelUnits->setObjectName(QStringLiteral("WLabelUnits"));
  auto* heightUnits = new QLabel(this);
  WEditUnits = new QComboBox(this);
  WEditUnits->setObjectName(QStringLiteral("WEditUnits"));
  WEditQuality = new QComboBox(this);
  WEditQuality->setObjectName(QStringLiteral("WEditQuality"));
  FWidthHint = makeHintLabel(this, "WHintWidth");
  FHeightHint = makeHintLabel(this, "WHintHeight");
  // The button ids are 0 and 1; button 1 is the one checked for portrait formats.
  auto* orientations = new QButtonGroup(this);
  for (int i = 0; i < 2; ++i) {
    WOrientation[i] = new QRadioButton(this);
    WOrientation[i]->setObjectName(QStringLiteral("WOrientation%1").arg(i));
    orientations->addButton(WOrientation[i], i);
  }

  auto* grid = new QGridLayout;
  int row = 0;
  grid->addWidget(new QLabel(ui(UiText::PageSizeFormat), this), row, 0);
  grid->addWidget(WEditPreset, row, 1, 1, 2);
  grid->addWidget(WButtonEditPreset, ++row, 1, 1, 2);
  grid->addWidget(new QLabel(ui(UiText::PageSizeWidth), this), ++row, 0);
  grid->addWidget(WEditWidth, row, 1);
  grid->addWidget(WLabelUnits, row, 2);
  grid->addWidget(FWidthHint, ++row, 1, 1, 2);
  grid->addWidget(new QLabel(ui(UiText::PageSizeHeight), this), ++row, 0);
  grid->addWidget(WEditHeight, row, 1);
  grid->addWidget(heightUnits, row, 2);
  grid->addWidget(FHeightHint, ++row, 1, 1, 2);
  grid->addWidget(new QLabel(ui(UiText::PageSizeUnits), this), ++row, 0);
  grid->addWidget(WEditUnits, row, 1, 1, 2);
  grid->addWidget(new QLabel(ui(UiText::PageSizeQuality), this), ++row, 0);
  grid->addWidget(WEditQuality, row, 1, 1, 2);
  auto* orientationBox = new QGroupBox(ui(UiText::PageSizeOrientation), this);
  auto* orientationRow = new QHBoxLayout(orientationBox);
  orientationRow->addWidget(WOrientation[0]);
  orientationRow->addWidget(WOrientation[1]);
  grid->addWidget(orientationBox, ++row, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  auto* buttons = new QDialogButtonBox(this);
  WButtonOk = buttons->addButton(texts().get(Text::CAPTION_DLG_OK), QDialogButtonBox::AcceptRole);
  WButtonOk->setObjectName(QStringLiteral("WOk"));
  // Enter triggers OK, which runs Apply as well.
  WButtonOk->setDefault(true);
  buttons->addButton(texts().get(Text::CAPTION_DLG_CANCEL), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("WCancel"));
  connect(WButtonOk, &QPushButton::clicked, this, [this] {
    // The dialog closes only when Apply succeeded; a refusal or a failure leaves it open.
    if (Apply()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);

  FValidator = new QTimer(this);
  FValidator->setSingleShot(true);
  FValidator->setInterval(kValidateDelayMs);
  connect(FValidator, &QTimer::timeout, this, &TWPageSize::Validate);

  connect(WEditPreset, &QComboBox::currentIndexChanged, this, [this] {
    // presetChanged is skipped while the combo is being set in code.
    if (!FFilling) presetChanged();
  });
  for (QLineEdit* edit : {WEditWidth, WEditHeight})
    connect(edit, &QLineEdit::textEdited, this, &TWPageSize::valuesEdited);
  // idClicked is raised only by clicks, not by setChecked, so filling the orientation from a
  // format does not switch back to the custom entry.
  connect(WEditQuality, &QComboBox::currentIndexChanged, this, &TWPageSize::valuesEdited);
  connect(orientations, &QButtonGroup::idClicked, this, &TWPageSize::valuesEdited);
  // A unit change goes through unitChanged so the sizes are converted first.
  connect(WEditUnits, &QComboBox::currentIndexChanged, this, &TWPageSize::unitChanged);
  connect(WButtonEditPreset, &QPushButton::clicked, this, &TWPageSize::editPresets);
  // The units' caption beside both sizes.
  connect(WEditUnits, &QComboBox::currentTextChanged, heightUnits, &QLabel::setText);
  connect(WEditUnits, &QComboBox::currentTextChanged, WLabelUnits, &QLabel::setText);

  // The combos must hold their entries before the first page's format can select them.
  RefillPresets();
  fillFromFirstPage();
}

void TWPageSize::RefillPresets() {
  FFilling = true;
  // fillCombo clears every combo, so the typed sizes and the selected captions are saved here and
  // restored by caption after the refill.
  const QString width = WEditWidth->text(), height = WEditHeight->text();
  const QString units = WEditUnits->currentText(), quality = WEditQuality->currentText();
  fillCombo(WEditPreset, QStringList{texts().get(Text::LANG_CUSTOM_PAGE_FORMAT)} + FManager.PageCaptions());
  FCustomIndex = 0;
  fillCombo(WEditUnits, FManager.UnitCaptions());
  fillCombo(WEditQuality, FManager.QualityCaptions());
  const QStringList orientations = FManager.OrientationCaptions();
  // value(i) gives an empty caption when the file lists fewer than two orientations.
  for (int i = 0; i < 2; ++i) WOrientation[i]->setText(orientations.value(i));
  WEditWidth->setText(width);
  WEditHeight->setText(height);
  selectCaption(WEditUnits, units);
  selectCaption(WEditQuality, quality);
  // After a refill the custom entry is shown; editPresets then calls presetChanged to find a
  // matching format again.
  WEditPreset->setCurrentIndex(FCustomIndex);
  FFilling = false;
}

void TWPageSize::fillFromFirstPage() {
  // In a project without pages, the controls stay empty.
  if (FProject.Pages().GetCount() == 0) return;
  const TGR32_PageFormat& format = FProject.Pages().Page(0)->PageFormat();
  FFilling = true;
  // The sizes are written with three decimals.
  WEditWidth->setText(model::sizeText(format.Width(), 3));
  WEditHeight->setText(model::sizeText(format.Height(), 3));
  int unit = -1, quality = -1;
  for (int i = 0; i < int(FManager.FUnits.size()); ++i)
    if (FManager.FUnits[std::size_t(i)].FValue == format.Units()) unit = i;
  for (int i = 0; i < int(FManager.FQuality.size()); ++i)
    if (FManager.FQuality[std::size_t(i)].FValue == format.Quality()) quality = i;
  if (quality < 0) {
    // A resolution the preset file does not list stays choosable, so that OK keeps it.
    WEditQuality->addItem(QStringLiteral("%1 dpi").arg(floatToText(format.Quality())), double(format.Quality()));
    quality = WEditQuality->count() - 1;
  }
  WEditUnits->setCurrentIndex(unit);
  WEditQuality->setCurrentIndex(quality);
  // Portrait checks button 1; any other orientation checks button 0.
  WOrientation[format.Orientation() == pfoPortrait ? 1 : 0]->setChecked(true);
  FUnitValue = format.Units();
  // Pixel sizes do not depend on the resolution, so the resolution combo is disabled for them.
  WEditQuality->setEnabled(format.Units() != pfuPx);
  WEditPreset->setCurrentIndex(FCustomIndex);
  FFilling = false;
  // With the custom entry current, this looks for a format that has the first page's size.
  presetChanged();
}

TGR32_PageFormatUnits TWPageSize::unitValue() const {
  const int i = WEditUnits->currentIndex();
  // With no unit selected, the unit last recorded in FUnitValue is returned.
  return i >= 0 && i < int(FManager.FUnits.size()) ? FManager.FUnits[std::size_t(i)].FValue
                                                    : TGR32_PageFormatUnits(FUnitValue);
}

float TWPageSize::qualityValue() const {
  const int i = WEditQuality->currentIndex();
  if (i >= 0 && i < int(FManager.FQuality.size())) return FManager.FQuality[std::size_t(i)].FValue;
  const QVariant extra = WEditQuality->currentData();
  // A value with no item data falls back to the default resolution.
  return extra.isValid() ? float(extra.toDouble()) : TGR32_PageFormat::kDefaultQuality;
}

void TWPageSize::presetChanged() {
  FFilling = true;
  int index = WEditPreset->currentIndex();
  // Example: if the sizes equal those of FPage[2], the combo moves to index 3.
  if (index == FCustomIndex) {
    // The user's own sizes: the first preset of the same size names them.
    for (int i = 0; i < int(FManager.FPage.size()); ++i) {
      const model::TManagerPagePreset& page = FManager.FPage[std::size_t(i)];
      if (model::IsSamePageSize(FManager, page.FWidth, page.FHeight, page.FUnits, page.FQuality, WEditWidth->text(),
                                WEditHeight->text(), WEditUnits->currentText(), WEditQuality->currentText())) {
        WEditPreset->setCurrentIndex(FCustomIndex + 1 + i);
        // The first matching format wins.
        break;
      }
    }
  } else if (index > FCustomIndex && index - FCustomIndex - 1 < int(FManager.FPage.size())) {
    const model::TManagerPagePreset& page = FManager.FPage[std::size_t(index - FCustomIndex - 1)];
    double width = 0, height = 0;
    // A size that does not parse leaves its edit unchanged; a parsed one is rewritten through
    // floatToText.
    if (tryTextToFloat(page.FWidth, &width)) WEditWidth->setText(floatToText(width));
    if (tryTextToFloat(page.FHeight, &height)) WEditHeight->setText(floatToText(height));
    selectCaption(WEditUnits, page.FUnits);
    selectCaption(WEditQuality, page.FQuality);
    if (const auto* orientation = FManager.OrientationByCaption(page.FOrientation))
      WOrientation[orientation->FValue == pfoPortrait ? 1 : 0]->setChecked(true);
    // The format's unit becomes the source for the next unit conversion.
    FUnitValue = unitValue();
  }
  WEditQuality->setEnabled(unitValue() != pfuPx);
  FFilling = false;
  // Validation is delayed here; Apply calls Validate directly.
  FValidator->start();
}

void TWPageSize::valuesEdited() {
  if (FFilling) return;
  FFilling = true;
  // Switching to the custom entry under FFilling keeps the combo's handler quiet; presetChanged is
  // then called once to look for a matching format.
  WEditPreset->setCurrentIndex(FCustomIndex);
  FFilling = false;
  presetChanged();
}

void TWPageSize::unitChanged() {
  if (FFilling) return;
  const TGR32_PageFormatUnits to = unitValue();
  const float ppi = qualityValue();
  // The sizes are converted from the previous unit to the new one at the current resolution.
  WEditWidth->setText(model::convertSizeText(WEditWidth->text(), TGR32_PageFormatUnits(FUnitValue), to, ppi));
  WEditHeight->setText(model::convertSizeText(WEditHeight->text(), TGR32_PageFormatUnits(FUnitValue), to, ppi));
  FUnitValue = to;
  valuesEdited();
}

void TWPageSize::Validate() {
  FValidator->stop();
  const bool widthOk = model::sideInRange(WEditWidth->text(), unitValue(), qualityValue());
  const bool heightOk = model::sideInRange(WEditHeight->text(), unitValue(), qualityValue());
  showHint(FWidthHint, WEditWidth, widthOk ? QString() : texts().get(Text::LANG_BAD_VALUE));
  showHint(FHeightHint, WEditHeight, heightOk ? QString() : texts().get(Text::LANG_BAD_VALUE));
  // Out-of-range sizes only show hints and leave OK enabled; Apply corrects them.
  WButtonOk->setEnabled(WEditUnits->currentIndex() >= 0);
}

model::PageFormatValues TWPageSize::Values() const {
  model::PageFormatValues v;
  v.Width = float(textToFloat(WEditWidth->text()));
  v.Height = float(textToFloat(WEditHeight->text()));
  v.Units = unitValue();
  v.Quality = qualityValue();
  const int orientation = WOrientation[1]->isChecked() ? 1 : 0;
  v.Orientation = orientation < int(FManager.FOrientation.size()) ? FManager.FOrientation[std::size_t(orientation)].FValue
                                                                  : TGR32_PageFormatOrientation(orientation);
  return v;
}

bool TWPageSize::Apply() {
  Validate();
  // Without a unit nothing is applied and the dialog stays open.
  if (WEditUnits->currentIndex() < 0) return false;
  bool widthCorrected = false, heightCorrected = false;
  const QString width = model::correctedSide(WEditWidth->text(), unitValue(), qualityValue(), &widthCorrected);
  const QString height = model::correctedSide(WEditHeight->text(), unitValue(), qualityValue(), &heightCorrected);
  if (widthCorrected || heightCorrected) {
    WEditWidth->setText(width);
    WEditHeight->setText(height);
    // valuesEdited looks again for a format matching the corrected sizes.
    valuesEdited();
    Validate();
    // If the user refuses, the corrected sizes stay in the edits and the dialog stays open.
    if (!FAsk(texts().get(Text::LANG_SIZE_VALUES_CORRECTED))) return false;
  }
  bool applied = false;
  // Values is read inside the progress window; applied is captured by reference to carry the
  // result out.
  withApplyProgress(this, [&] { applied = model::applyPageFormat(FProject, Values()); });
  return applied;
}

void TWPageSize::editPresets() {
  // The custom entry (0) maps to -1, so the editor opens with nothing selected; combo entry k+1
  // maps to format k.
  const int chosen = WEditPreset->currentIndex() - FCustomIndex - 1;
  const TWEditorPreset::FileEdit edit = TWEditorPreset::EditPresetFile(FManager, chosen, this);
  // The editor returned a save error, which is reported here; the formats edited in memory are
  // still used in this dialog.
  if (!edit.saveError.isEmpty())
    ShowMessageBox(ui(UiText::PresetFileNotSaved).arg(edit.saveError), QMessageBox::Ok, QMessageBox::Warning,
                   QMessageBox::Ok, commandMessageCaption());
  // The list of formats may have changed, so the combos are rebuilt, keeping the typed values, and
  // a matching format is looked for again.
  RefillPresets();
  presetChanged();
}

bool TWPageSize::ExecuteShow() {
  // The dialog is sized to fit its contents before it is shown modally.
  adjustSize();
  return exec() == QDialog::Accepted;
}

}  // namespace larime::ui::presets
