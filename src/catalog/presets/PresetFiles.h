#pragma once
// The preset files of the language folder and how the program reads them: the user's copy (made
// from the shipped one at start-up and editable), with the shipped copy standing in for whatever
// a damaged user copy lost.
#include "catalog/presets/ManagerPreset.h"

#include <QString>

namespace larime::presets {

enum class PresetFile { Pages, Book, Print };

// "Preset.son", "BookPreset.son", "PrintPreset.son".
QString presetFileName(PresetFile File);
// Below the language folder, e.g. "Language/Rus/Preset.son".
QString presetRelativePath(const QString& LanguageFolder, PresetFile File);

struct PresetLoad {
  bool usedShippedCopy = false;  // the user's copy was damaged; the shipped entries filled in
  QString file;                  // the user's copy (where saving goes)
  QString problem;               // what was wrong with it, empty when nothing
};

// Loads the user's copy (resolved through the folder manager, writable side) into Manager, or the
// shipped copy while the user has none. When
// that copy has entries it cannot read, the good ones stay and the shipped copy's entries that are
// missing are added; the user's file itself is not touched. Manager.FName is the user's copy.
PresetLoad loadPresetFile(TManagerPreset& Manager, const QString& LanguageFolder, PresetFile File);

// The one manager of the program's page formats (the print dialog keeps its own).
TManagerPreset& managerPreset();

}  // namespace larime::presets
