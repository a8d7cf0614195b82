/*
 * A dialog that edits the page formats held in a TManagerPreset in place. FIndex selects one entry
 * of FManager.FPage, and the list, the edits and the combos mirror that entry. Every user edit is
 * written straight back into it, and a single-shot timer validates once typing pauses. FFilling is
 * set while the code itself fills the controls, so the change signals this raises do not write
 * back or reselect. EditPresetFile wraps the dialog: it takes a snapshot before showing it,
 * restores the snapshot on cancel, and saves and reloads the file on OK.
 */
#include "ui/presets/TWEditorPreset.h"

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "catalog/presets/ManagerPreset.h"
#include "catalog/presets/PageSizes.h"
#include "ui/shell/MessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace larime::ui::presets {

using larime::presets::TManagerPagePreset;
using larime::presets::TManagerPreset;
namespace model = larime::presets;

namespace {
// setMaxLength enforces this, so a longer name cannot be typed into the edit.
constexpr int kMaxNameLength = 25;
}

TWEditorPreset::TWEditorPreset(TManagerPreset& Manager, QWidget* Parent) : QDialog(Parent), FManager(Manager) {
  setObjectName(QStringLiteral("TWEditorPreset"));
  setWindowTitle(ui(UiText::PresetEditorTitle));

  WPresetList = new QListWidget(this);
  WPresetList->setObjectName(QStringLiteral("WPresetList"));
  WPresetList->setMinimumWidth(200);
  WButtonNew = new QPushButton(ui(UiText::PresetEditorNew), this);
  WButtonNew->setObjectName(QStringLiteral("WButtonNew"));
  WButtonDelete = new QPushButton(ui(UiText::PresetEditorDelete), this);
  WButtonDelete->setObjectName(QStringLiteral("WButtonDelete"));

  WEditName = new QLineEdit(this);
  WEditName->setObjectName(QStringLiteral("WEditName"));
  WEditName->setMaxLength(kMaxNameLength);
  WEditWidth = makeSizeEdit(this, "WEditWidth");
  WEditHeight = makeSizeEdit(this, "WEditHeight");
  WEditUnits = new QComboBox(this);
  WEditUnits->setObjectName(QStringLiteral("WEditUnits"));
  WEditQuality = new QComboBox(this);
  WEditQuality->setObjectName(QStringLiteral("WEditQuality"));
  WEditOrientation = new QComboBox(this);
  WEditOrientation->setObjectName(QStringLiteral("WEditOrientation"));
  FNameHint = makeHintLabel(this, "WHintName");
  FWidthHint = makeHintLabel(this, "WHintWidth");
  FHeightHint = makeHintLabel(this, "WHintHeight");

  auto* buttons = new QDialogButtonBox(this);
  WButtonOk = buttons->addButton(texts().get(Text::CAPTION_DLG_OK), QDialogButtonBox::AcceptRole);
  WButtonOk->setObjectName(QStringLiteral("WOk"));
  buttons->addButton(texts().get(Text::CAPTION_DLG_CANCEL), QDialogButtonBox::RejectRole)
      ->setObjectName(QStringLiteral("WCancel"));
  connect(WButtonOk, &QPushButton::clicked, this, &TWEditorPreset::TryAccept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* left = new QVBoxLayout;
  left->addWidget(WPresetList, 1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(WButtonNew);
  listButtons->addWidget(WButtonDelete);
  left->addLayout(listButtons);
  auto* form = new QFormLayout;
  form->addRow(ui(UiText::PresetEditorName), WEditName);
  form->addRow(QString(), FNameHint);
  form->addRow(ui(UiText::PresetEditorWidth), WEditWidth);
  form->addRow(QString(), FWidthHint);
  form->addRow(ui(UiText::PresetEditorHeight), WEditHeight);
  form->addRow(QString(), FHeightHint);
  form->addRow(ui(UiText::PresetEditorUnits), WEditUnits);
  form->addRow(ui(UiText::PresetEditorQuality), WEditQuality);
  form->addRow(ui(UiText::PresetEditorOrientation), WEditOrientation);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(form, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  FValidator = new QTimer(this);
  FValidator->setSingleShot(true);
  FValidator->setInterval(kValidateDelayMs);
  connect(FValidator, &QTimer::timeout, this, &TWEditorPreset::Validate);

  // currentRowChanged is also raised when refillList clears and refills the list, and when Select
  // sets the row; FFilling keeps those from re-entering Select.
  connect(WPresetList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) Select(row);
  });
  connect(WButtonNew, &QPushButton::clicked, this, &TWEditorPreset::NewFormat);
  connect(WButtonDelete, &QPushButton::clicked, this, [this] {
    // The default button is No, so pressing Enter does not delete the format.
    const bool yes = ShowMessageBox(texts().get(Text::PRESET_DELETE_QUERY), QMessageBox::Yes | QMessageBox::No,
                                    QMessageBox::Question, QMessageBox::No,
                                    texts().get(Text::LANG_WARNING)) == QMessageBox::Yes;
    DeleteFormat(yes);
  });
  // textEdited is raised only by the user's typing, so the setText calls in showCurrent never
  // write back.
  for (QLineEdit* edit : {WEditName, WEditWidth, WEditHeight})
    connect(edit, &QLineEdit::textEdited, this, &TWEditorPreset::edited);
  // A change of unit first converts the sizes (unitChosen) and only then stores them.
  connect(WEditUnits, &QComboBox::currentIndexChanged, this, &TWEditorPreset::unitChosen);
  // These combos also raise the signal when their selection is set in code; edited ignores it
  // while FFilling is set.
  for (QComboBox* combo : {WEditQuality, WEditOrientation})
    connect(combo, &QComboBox::currentIndexChanged, this, &TWEditorPreset::edited);

  // The combos are filled before any selection is made; the entries start unselected until Select
  // or ExecuteShow chooses a format.
  fillCombo(WEditUnits, FManager.UnitCaptions());
  fillCombo(WEditQuality, FManager.QualityCaptions());
  fillCombo(WEditOrientation, FManager.OrientationCaptions());
  refillList();
}

bool TWEditorPreset::ExecuteShow(TManagerPreset& Manager, int ChosenIndex, QWidget* Parent) {
  TWEditorPreset dialog(Manager, Parent);
  dialog.Select(ChosenIndex);
  return dialog.exec() == QDialog::Accepted;
}

TWEditorPreset::FileEdit TWEditorPreset::EditPresetFile(TManagerPreset& Manager, int ChosenIndex, QWidget* Parent) {
  // A full copy of the manager, so that a cancel can restore it without reading the file again.
  const TManagerPreset before = Manager;
  FileEdit edit;
  {
    // The dialog lives in this scope only, so it is destroyed before the file is touched; its
    // chosen index is read while it still exists.
    TWEditorPreset dialog(Manager, Parent);
    dialog.Select(ChosenIndex);
    edit.accepted = dialog.exec() == QDialog::Accepted;
    edit.chosen = dialog.ChosenIndex();
  }
  if (!edit.accepted) {
    // The file is not read again: a user copy that is missing or damaged would lose what the
    // shipped copy filled in when it was loaded.
    Manager = before;
    return edit;
  }
  // The user's copy may not exist yet, nor its folder: the first save makes both.
  QDir().mkpath(QFileInfo(Manager.FName).absolutePath());
  // When the save fails, saveError is filled and the reload is skipped, so the manager keeps the
  // unsaved edits.
  if (!Manager.SaveSon({}, &edit.saveError)) return edit;
  Manager.LoadSon();
  return edit;
}

TManagerPagePreset* TWEditorPreset::current() {
  // Both -1 and a stale index after a deletion give nullptr, which every caller treats as having
  // no selection.
  return FIndex >= 0 && FIndex < int(FManager.FPage.size()) ? &FManager.FPage[std::size_t(FIndex)] : nullptr;
}

void TWEditorPreset::refillList() {
  // Clearing and refilling the list changes its current row; the flag stops those signals from
  // calling Select.
  FFilling = true;
  WPresetList->clear();
  WPresetList->addItems(FManager.PageCaptions());
  FFilling = false;
}

void TWEditorPreset::Select(int Index) {
  // An index outside the list, for example 5 with three formats, becomes -1 (no selection).
  FIndex = Index >= 0 && Index < int(FManager.FPage.size()) ? Index : -1;
  FFilling = true;
  WPresetList->setCurrentRow(FIndex);
  FFilling = false;
  showCurrent();
  // Validation runs at once, not through the timer, so OK, the list and New match the new
  // selection straight away.
  Validate();
}

void TWEditorPreset::showCurrent() {
  FFilling = true;
  const TManagerPagePreset* page = current();
  for (QLineEdit* edit : {WEditName, WEditWidth, WEditHeight}) {
    // With no selection, all three edits are emptied and disabled.
    edit->setText(page ? (edit == WEditName ? page->FCaption : edit == WEditWidth ? page->FWidth : page->FHeight)
                       : QString());
    edit->setEnabled(page);
  }
  for (QComboBox* combo : {WEditUnits, WEditQuality, WEditOrientation}) combo->setEnabled(page);
  selectCaption(WEditUnits, page ? page->FUnits : QString());
  selectCaption(WEditQuality, page ? page->FQuality : QString());
  selectCaption(WEditOrientation, page ? page->FOrientation : QString());
  // FUnitValue changes only when the unit caption resolves; otherwise it keeps its previous unit.
  // unitChosen converts from this unit.
  if (const auto* unit = page ? FManager.UnitByCaption(page->FUnits) : nullptr) FUnitValue = unit->FValue;
  WButtonDelete->setEnabled(page);
  FFilling = false;
}

void TWEditorPreset::edited() {
  TManagerPagePreset* page = current();
  if (FFilling || !page) return;
  // All six fields are copied from the controls on every edit, not only the field that changed.
  page->FCaption = WEditName->text();
  page->FWidth = WEditWidth->text();
  page->FHeight = WEditHeight->text();
  page->FUnits = WEditUnits->currentText();
  page->FQuality = WEditQuality->currentText();
  page->FOrientation = WEditOrientation->currentText();
  // The list caption follows the name as it is typed; the list is not refilled, so its selection
  // stays put.
  if (QListWidgetItem* item = WPresetList->item(FIndex)) item->setText(page->FCaption);
  // OK stays disabled until the timer's Validate has run; each edit restarts the timer, so the
  // check happens 400 ms after the last keystroke.
  WButtonOk->setEnabled(false);
  FValidator->start();
}

void TWEditorPreset::unitChosen() {
  if (FFilling || !current()) return;
  // The sizes keep their length: they are rewritten in the new unit at the chosen resolution.
  const auto* unit = FManager.UnitByCaption(WEditUnits->currentText());
  const auto* quality = FManager.QualityByCaption(WEditQuality->currentText());
  if (unit && quality) {
    // FUnitValue still holds the unit the sizes were written in, so it is the source of the
    // conversion.
    const auto from = TGR32_PageFormatUnits(FUnitValue);
    WEditWidth->setText(model::convertSizeText(WEditWidth->text(), from, unit->FValue, quality->FValue));
    WEditHeight->setText(model::convertSizeText(WEditHeight->text(), from, unit->FValue, quality->FValue));
  }
  // If the caption does not resolve, the old unit stays as the source for the next conversion.
  if (unit) FUnitValue = unit->FValue;
  // edited stores the converted sizes and the new unit caption in the format.
  edited();
}

bool TWEditorPreset::currentValid() {
  const TManagerPagePreset* page = current();
  if (!page) return false;
  const auto* unit = FManager.UnitByCaption(WEditUnits->currentText());
  const auto* quality = FManager.QualityByCaption(WEditQuality->currentText());
  // Captions that do not resolve fall back to pixels and 72 dpi, the same defaults TryAccept uses.
  const TGR32_PageFormatUnits units = unit ? unit->FValue : pfuPx;
  const float ppi = quality ? quality->FValue : 72;
  // A name made only of spaces counts as empty.
  const bool nameOk = !WEditName->text().trimmed().isEmpty();
  const bool widthOk = model::sideInRange(WEditWidth->text(), units, ppi);
  const bool heightOk = model::sideInRange(WEditHeight->text(), units, ppi);
  showHint(FNameHint, WEditName, nameOk ? QString() : texts().get(Text::LANG_INPUT_NAME));
  showHint(FWidthHint, WEditWidth, widthOk ? QString() : texts().get(Text::LANG_BAD_VALUE));
  showHint(FHeightHint, WEditHeight, heightOk ? QString() : texts().get(Text::LANG_BAD_VALUE));
  return nameOk && widthOk && heightOk;
}

void TWEditorPreset::Validate() {
  FValidator->stop();
  const bool selected = current() != nullptr;
  // Having no selection counts as valid, so the list and New stay usable after a deletion.
  const bool valid = !selected || currentValid();
  if (!selected)
    for (QLabel* hint : {FNameHint, FWidthHint, FHeightHint}) showHint(hint, nullptr, {});
  bool allFilled = true;
  for (const TManagerPagePreset& page : FManager.FPage)
    allFilled = allFilled && !page.FCaption.trimmed().isEmpty() && !page.FWidth.isEmpty() && !page.FHeight.isEmpty();
  // OK also needs a selection, so the chosen index that is returned is never -1 after OK.
  WButtonOk->setEnabled(selected && valid && allFilled);
  // The user cannot leave an entry that is not valid.
  WPresetList->setEnabled(valid);
  WButtonNew->setEnabled(valid);
}

void TWEditorPreset::NewFormat() {
  const QString caption = model::newPresetCaption(FManager, texts().get(Text::LANG_DEFAULT_PAGE_FORMAT_NAME));
  FManager.FPage.push_back(model::newPagePreset(FManager, caption));
  refillList();
  // The new format is last; Select shows it and validates it.
  Select(int(FManager.FPage.size()) - 1);
}

void TWEditorPreset::DeleteFormat(bool Confirmed) {
  if (!Confirmed || !current()) return;
  // FIndex is in range here because current() was non-null.
  FManager.FPage.erase(FManager.FPage.begin() + FIndex);
  refillList();
  // Nothing is selected after a deletion, so the edits are cleared and disabled.
  Select(-1);
  WButtonOk->setEnabled(false);
}

void TWEditorPreset::TryAccept() {
  // Validate runs first so the hints reflect the current text even if the timer is still pending.
  Validate();
  TManagerPagePreset* page = current();
  if (!page) return;
  const auto* unit = FManager.UnitByCaption(page->FUnits);
  const auto* quality = FManager.QualityByCaption(page->FQuality);
  const TGR32_PageFormatUnits units = unit ? unit->FValue : pfuPx;
  const float ppi = quality ? quality->FValue : 72;
  bool widthCorrected = false, heightCorrected = false;
  // correctedSide pulls a side that is out of range back into range and sets its flag when it had
  // to change it.
  const QString width = model::correctedSide(page->FWidth, units, ppi, &widthCorrected);
  const QString height = model::correctedSide(page->FHeight, units, ppi, &heightCorrected);
  if (widthCorrected || heightCorrected) {
    page->FWidth = width;
    page->FHeight = height;
    // The edits are rewritten from the corrected format and the hints are updated before the
    // question is asked.
    showCurrent();
    Validate();
    // If the user refuses, the dialog stays open and the format keeps its corrected sizes.
    if (!FAsk(texts().get(Text::LANG_SIZE_VALUES_CORRECTED))) return;
  }
  accept();
}

}  // namespace larime::ui::presets
