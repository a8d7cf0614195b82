// The editor's entry routine: start-up, the message loop, and shutdown in reverse order.
#include "base/AppInfo.h"
#include "base/AppPaths.h"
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
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/LarimeApplication.h"
#include "ui/shell/LarimeStyle.h"

#include <QMessageBox>

#include <memory>

using namespace larime;

int main(int argc, char** argv) {
  ui::LarimeApplication app(argc, argv);
  QCoreApplication::setOrganizationName(app::kCompanyFolder);
  QCoreApplication::setApplicationName(app::kProgramFolder);
  QCoreApplication::setApplicationVersion(app::versionText());

  // One copy per user, decided before any other work: a second copy hands over its file and leaves.
  const QString commandLine = commandLineFile(QCoreApplication::arguments());
  SingleInstance instance;
  if (instance.acquire() == SingleInstance::Role::Secondary) {
    if (!commandLine.isEmpty()) instance.sendToPrimary(commandLine);
    return 0;
  }

  initTraceLog(userDataFolder());
  loadTexts(programFolder());
  installQtTranslations(&app);
  RunTempFolder runTemp;
  if (!runTemp.create()) {
    QMessageBox::critical(nullptr, app::kApplicationTitle, QStringLiteral("Не могу создать временную папку"));
    return 1;
  }

  QApplication::setApplicationDisplayName(app::kApplicationTitle);
  QApplication::setStyle(new ui::LarimeStyle);

  // Registration problems are not the user's concern at start-up: the editor runs without them.
  registerEditorFileTypes(QCoreApplication::applicationFilePath(), dataFolder());

  PrivateFonts fonts;
  fonts.install(dataFolder() + "Fonts");

  TManagerFolder& folders = managerFolder();
  folders.clearRoots();
  folders.addBase(dataFolder());
  folders.addAdvance(userDataFolder());
  const QString languageFolder = resolveLanguageFolder(settings::language(), dataFolder());
  languageLoader().LoadSon(dataFolder() + languageFolder + "/Language.son");

  int result = 0;
  {
    auto window = std::make_unique<ui::TWLarimeMain>();
    QObject::connect(&instance, &SingleInstance::fileReceived, window.get(), &ui::TWLarimeMain::openFromOtherCopy);
    QObject::connect(&app, &ui::LarimeApplication::terminationRequested, window.get(), &QWidget::close);
    window->show();
    if (!commandLine.isEmpty()) ui::guarded([&] { window->DoOpenProject(commandLine); });
    result = app.exec();
    fonts.removeAll();
  }  // the window and its project go first, then the process-wide objects

  tempManager().ClearFiles();
  runTemp.remove();
  return result;
}
