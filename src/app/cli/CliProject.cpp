/*
 * Sets up the resource roots that every command reads from, and builds headless engine projects
 * configured like the editor's. loadProject tries each known document class in turn, with a fresh
 * project for each attempt. It returns the first project that loads, or else the reason from the
 * first failure.
 */
#include "CliProject.h"

#include "base/AppInfo.h"
#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "engine/ClassNames.h"
#include "persistence/ProjectFile.h"

namespace larime::cli {

void setUpResourceFolders() {
  TManagerFolder& folders = managerFolder();
  folders.clearRoots();
  folders.addBase(dataFolder());
  folders.addAdvance(userDataFolder());
}

std::unique_ptr<TGR32_CoreProject> newProject(const QString& documentClass) {
  auto project = std::make_unique<TGR32_CoreProject>();
  project->SetRenderedEnable(false);
  project->SetDocumentClassName(documentClass);
  project->SetCompanyName(app::kCompanyFolder);
  project->SetProgramName(app::kProgramFolder);
  project->prefixTempFolder = QStringLiteral("Cli");
  project->ClearTemp();
  return project;
}

std::unique_ptr<TGR32_CoreProject> loadProject(const QString& fileName, QString* error, bool deferPictures) {
  // Documents of the editor name their root after its view; plain engine documents after the engine
  // project. Either is read.
  QString firstError;
  for (const QString& documentClass : {classname::ZebProjectView, classname::CoreProject}) {
    // Each class gets a project of its own, so the attempt that succeeds starts from an untouched
    // project.
    auto project = newProject(documentClass);
    persistence::TGR32_ProjectFile file(*project);
    file.SetDeferPictures(deferPictures);
    if (file.Load(fileName, true)) return project;
    // Only the first attempt's error is kept, so for a file that fails both ways the reason given
    // is the one from the editor-view class.
    if (firstError.isEmpty()) firstError = file.LastError();
  }
  if (error) *error = firstError;
  return nullptr;
}

}  // namespace larime::cli
