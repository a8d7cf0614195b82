// The main window's page-size and program-settings commands.
#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/Settings.h"
#include "base/TraceLog.h"
#include "base/WindowTexts.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/Project.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/main/ZoomController.h"
#include "ui/presets/TWPageSize.h"
#include "ui/presets/TWSettignsProject.h"
#include "ui/shell/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace larime::ui {

void TWLarimeMain::loadPagePresets() {
  const QString language = resolveLanguageFolder(settings::language(), dataFolder());
  const auto file = FProject->BookStyleName().isEmpty() ? larime::presets::PresetFile::Pages
                                                        : larime::presets::PresetFile::Book;
  const larime::presets::PresetLoad load =
      larime::presets::loadPresetFile(larime::presets::managerPreset(), language, file);
  if (load.problem.isEmpty()) return;
  traceLog(QStringLiteral("%1: %2").arg(load.file, load.problem));
  // Said once a run: the file stays as it is until the user saves formats, so every later load
  // would find the same damage.
  static QSet<QString> reported;
  if (reported.contains(load.file)) return;
  reported.insert(load.file);
  ShowMessageBox(ui(UiText::PresetFileDamaged).arg(QDir::toNativeSeparators(load.file), load.problem),
                 QMessageBox::Ok, QMessageBox::Warning, QMessageBox::Ok, commandMessageCaption());
}

void TWLarimeMain::DoPageSize() {
  if (Busy() || FPageCommandRunning || !FProject->ActivePage()) return;
  FPageCommandRunning = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FPageCommandRunning};
  loadPagePresets();
  presets::TWPageSize dialog(*FProject, larime::presets::managerPreset(), this);
  if (!dialog.ExecuteShow()) return;
  FProject->AdjustPageSize(-1);
  DoRefreshAllPagesPreview(false);
  DoRefreshPages();
  FZoom->ResetToFit();
  refreshStatusBar();
}

void TWLarimeMain::DoProgramSettings() {
  if (Busy()) return;
  TGR32_ProjectManipulators* manipulators = Manipulators();
  if (!manipulators) return;
  presets::TWSettignsProject dialog(this);
  if (!dialog.ExecuteShow(*FProject, *manipulators)) return;
  // Kept at once, not only on close: the settings are the user's, whatever happens to the session.
  MarkEnvironmentChanged();
  const QString file = EnvironmentFile();
  if (QDir::isAbsolutePath(file) && QDir().mkpath(QFileInfo(file).absolutePath()) && FProject->SaveEnvSon(file))
    FEnvironmentChanged = false;
  DoRefresh();
}

}  // namespace larime::ui
