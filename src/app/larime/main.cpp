// The editor's entry routine: start-up, the message loop, and shutdown in reverse order.
#include "base/AppInfo.h"
#include "base/WindowTexts.h"
#include "base/AppPaths.h"
#include "base/Errors.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/QtTranslations.h"
#include "base/Settings.h"
#include "base/ZebLang.h"
#include "base/TempManager.h"
#include "base/TraceLog.h"
#include "base/platform/CommandLine.h"
#include "base/platform/FileTypes.h"
#include "base/platform/PrivateFonts.h"
#include "base/platform/SingleInstance.h"
#include "ui/main/ProjectRecovery.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/LarimeApplication.h"
#include "ui/shell/LarimeStyle.h"
#include "ui/shell/MessageBox.h"
#include "ui/shell/Skins.h"

#include <QMessageBox>

#include <memory>

using namespace larime;

int main(int argc, char** argv) {
  ui::LarimeApplication app(argc, argv);
  QCoreApplication::setOrganizationName(app::kCompanyFolder);
  QCoreApplication::setApplicationName(app::kProgramFolder);
  QCoreApplication::setApplicationVersion(app::versionText());

  // One copy per user, decided before any other work: a second copy hands over its file and leaves.
  // A lock that cannot be made, or a first copy that does not take the file, does not stop this
  // one: it runs (and opens its file) without the lock.
  const QString commandLine = commandLineFile(QCoreApplication::arguments());
  SingleInstance instance;
  if (!instance.decideToRun(commandLine)) return 0;

  initTraceLog(userDataFolder());
  if (!instance.warning().isEmpty()) traceLog(instance.warning());
  ui::writeRecoveryOnFatalError();
  // The interface language is the setting's: its texts, its folder (tag file, page formats) and
  // Qt's own dialogs all follow it.
  const QString languageFolder = resolveLanguageFolder(settings::language(), dataFolder());
  const InterfaceLanguage& language = interfaceLanguage(languageFolder);
  loadTexts(programFolder(), language.languageIndex);
  installQtTranslations(&app, QString::fromLatin1(language.qtCatalogue));
  RunTempFolder runTemp;
  if (!runTemp.create()) {
    ui::ShowMessageBox(windowText(UiText::ShellNoTempFolder), QMessageBox::Ok, QMessageBox::Critical);
    return 1;
  }

  // Window titles end in the program's name (the platform appends it), so it is the language's.
  QApplication::setApplicationDisplayName(texts().get(Text::LANG_MAIN_CAPTION));
  QApplication::setStyle(new ui::LarimeStyle);

  // Registration problems are not the user's concern at start-up: the editor runs without them.
  registerEditorFileTypes(QCoreApplication::applicationFilePath(), dataFolder());

  PrivateFonts fonts;
  fonts.install(dataFolder() + "Fonts");

  TManagerFolder& folders = managerFolder();
  folders.clearRoots();
  folders.addBase(dataFolder());
  folders.addAdvance(userDataFolder());
  languageLoader().LoadSon(dataFolder() + languageFolder + "/Language.son");
  // The user's own copies of the editable configuration files start as the program's defaults.
  for (const QString& file : {languageFolder + "/Preset.son", languageFolder + "/BookPreset.son", languageFolder + "/PrintPreset.son",
                              QStringLiteral("Config/Projects.son"), QStringLiteral("Config/Env.son")})
    folders.Synchronization(file, mffBase, mffAdvance);

  // The skin comes after the resource roots (skins live in both) and the language file (names).
  const ui::AppliedSkin skin = ui::applySkin(app, settings::skin());

  int result = 0;
  {
    std::unique_ptr<ui::TWLarimeMain> window;
    try {
      window = std::make_unique<ui::TWLarimeMain>();
    } catch (const std::exception& e) {
      // The project's working folder could not be made: nothing could be edited or saved.
      ui::ShowMessageBox(exceptionMessage(e), QMessageBox::Ok, QMessageBox::Critical);
      return 1;
    }
    window->setWorkspaceBackground(skin.background);
    QObject::connect(&instance, &SingleInstance::fileReceived, window.get(), &ui::TWLarimeMain::openFromOtherCopy);
    QObject::connect(&app, &ui::LarimeApplication::terminationRequested, window.get(),
                     &ui::TWLarimeMain::TerminateSession);
    window->show();
    ui::guarded([&] { window->OfferRecovery(); });
    if (!commandLine.isEmpty()) ui::guarded([&] { window->DoOpenProject(commandLine); });
    result = app.exec();
    fonts.removeAll();
  }  // the window and its project go first, then the process-wide objects

  tempManager().ClearFiles();
  runTemp.remove();
  return result;
}
