#pragma once
// The format editor: adds, renames, resizes and deletes the page formats of a preset manager. Edits
// go into the manager at once; the caller saves the file after OK and reloads it after cancel.
#include "ui/presets/PresetControls.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace larime::presets {
class TManagerPreset;
struct TManagerPagePreset;
}  // namespace larime::presets

namespace larime::ui::presets {

class TWEditorPreset : public QDialog {
  Q_OBJECT
 public:
  TWEditorPreset(larime::presets::TManagerPreset& Manager, QWidget* Parent = nullptr);

  // Opens on the format at ChosenIndex (-1: none); true when closed with OK.
  static bool ExecuteShow(larime::presets::TManagerPreset& Manager, int ChosenIndex, QWidget* Parent = nullptr);

  // What became of an edit of a preset file's formats (EditPresetFile).
  struct FileEdit {
    bool accepted = false;  // closed with OK
    int chosen = -1;        // the format selected when OK was pressed
    QString saveError;      // OK, but the file could not be written: the edits stay for this window only
  };
  // The editor on Manager, opening at ChosenIndex, its outcome kept in Manager's file: OK writes
  // the formats there and reads them back; cancel puts back what Manager held before, so that the
  // cancelled edits disappear. A failed save is returned for the caller to report.
  static FileEdit EditPresetFile(larime::presets::TManagerPreset& Manager, int ChosenIndex, QWidget* Parent = nullptr);
  int ChosenIndex() const { return FIndex; }

  void Select(int Index);
  // Runs the pending check at once (tests, and before OK).
  void Validate();
  void SetAsk(AskYesNo Ask) { FAsk = std::move(Ask); }

  QListWidget* WPresetList;
  QPushButton* WButtonNew;
  QPushButton* WButtonDelete;
  QLineEdit* WEditName;
  QLineEdit* WEditWidth;
  QLineEdit* WEditHeight;
  QComboBox* WEditUnits;
  QComboBox* WEditQuality;
  QComboBox* WEditOrientation;
  QPushButton* WButtonOk;

  void NewFormat();
  void DeleteFormat(bool Confirmed);
  // OK: sizes corrected into range (asking when they were); closes with OK unless the user refused.
  void TryAccept();

 private:
  larime::presets::TManagerPagePreset* current();
  void refillList();
  void showCurrent();
  void edited();
  void unitChosen();
  bool currentValid();

  larime::presets::TManagerPreset& FManager;
  int FIndex = -1;
  int FUnitValue = 0;  // the unit the size edits are written in
  bool FFilling = false;
  QTimer* FValidator;
  QLabel* FNameHint;
  QLabel* FWidthHint;
  QLabel* FHeightHint;
  AskYesNo FAsk = defaultAskYesNo();
};

}  // namespace larime::ui::presets
