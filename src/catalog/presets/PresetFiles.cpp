/*
 * Gives each preset kind its file name under the language folder and loads it through the folder
 * manager. The manager resolves one path to the user's writable copy and one to the shipped copy.
 * The shipped copy is read only when the user's copy is absent, or to refill a user copy that
 * loaded with a problem.
 */
#include "catalog/presets/PresetFiles.h"

#include "base/ManagerFolder.h"

#include <QFileInfo>

namespace larime::presets {

QString presetFileName(PresetFile File) {
  switch (File) {
    case PresetFile::Book: return QStringLiteral("BookPreset.son");
    case PresetFile::Print: return QStringLiteral("PrintPreset.son");
    case PresetFile::Pages: break;
  }
  return QStringLiteral("Preset.son");
}

QString presetRelativePath(const QString& LanguageFolder, PresetFile File) {
  return toInternalPath(LanguageFolder) + u'/' + presetFileName(File);
}

PresetLoad loadPresetFile(TManagerPreset& Manager, const QString& LanguageFolder, PresetFile File) {
  const QString relative = presetRelativePath(LanguageFolder, File);
  const TManagerFolder& folders = managerFolder();
  PresetLoad load;
  load.file = folders.PathCollapse(relative, mffAdvance | mffOverride);
  const QString shipped = folders.PathCollapse(relative, mffBase);
  if (!QFileInfo(load.file).isFile()) {
    // No copy of the user's yet (the editor makes one at start, other tools do not): the shipped
    // formats, saved as the user's own when they are edited.
    Manager.LoadSon(shipped);
    // This is set after LoadSon, which records the name it was given, so that saving goes to the
    // user's copy rather than the shipped one.
    Manager.FName = load.file;
    return load;
  }
  const PresetReadResult read = Manager.LoadSon(load.file);
  if (read.problem.isEmpty()) return load;
  load.problem = read.problem;
  // When both paths resolve to the same file, there is nothing to refill from.
  if (QFileInfo(shipped).isFile() && QFileInfo(shipped) != QFileInfo(load.file)) {
    TManagerPreset standard;
    standard.LoadSon(shipped);
    Manager.AddMissingFrom(standard);
    load.usedShippedCopy = true;
  }
  Manager.FName = load.file;
  return load;
}

TManagerPreset& managerPreset() {
  static TManagerPreset manager;
  return manager;
}

}  // namespace larime::presets
