#pragma once
// The page-size dialog: one format (a preset or the user's own sizes) for every page of the open
// project, applied as one undoable change.
#include "catalog/presets/PageSizes.h"
#include "ui/presets/PresetControls.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui::presets {

class TWPageSize : public QDialog {
  Q_OBJECT
 public:
  TWPageSize(TGR32_CoreProject& Project, larime::presets::TManagerPreset& Manager, QWidget* Parent = nullptr);

  // Shows the dialog; true when the pages were given a new format.
  bool ExecuteShow();

  // The values the controls describe (sizes not checked).
  larime::presets::PageFormatValues Values() const;
  // Checks, corrects (asking when it did) and applies; true when applied.
  bool Apply();
  void Validate();
  void SetAsk(AskYesNo Ask) { FAsk = std::move(Ask); }
  // Reads the manager again into the lists (after the format editor), keeping the sizes typed.
  void RefillPresets();

  QComboBox* WEditPreset;
  QLineEdit* WEditWidth;
  QLineEdit* WEditHeight;
  QComboBox* WEditUnits;
  QLabel* WLabelUnits;
  QComboBox* WEditQuality;
  QRadioButton* WOrientation[2];
  QPushButton* WButtonEditPreset;
  QPushButton* WButtonOk;

 private:
  void fillFromFirstPage();
  void presetChanged();
  void valuesEdited();
  void unitChanged();
  void editPresets();
  TGR32_PageFormatUnits unitValue() const;
  float qualityValue() const;

  TGR32_CoreProject& FProject;
  larime::presets::TManagerPreset& FManager;
  int FCustomIndex = 0;
  int FUnitValue = 0;  // the unit the size edits are written in
  bool FFilling = false;
  QTimer* FValidator;
  QLabel* FWidthHint;
  QLabel* FHeightHint;
  AskYesNo FAsk = defaultAskYesNo();
};

}  // namespace larime::ui::presets
