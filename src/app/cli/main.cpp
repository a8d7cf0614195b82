// larime-cli: the editor's engine without windows.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

#include "base/AppInfo.h"
#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "engine/ClassNames.h"
#include "engine/Project.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectSummary.h"

namespace {

using namespace larime;

const char kUsage[] =
    "Usage: larime-cli --version\n"
    "       larime-cli info PROJECT   JSON summary of a project (.cpf) or template (.ctf)\n";

// Documents of the program name their root after its view; plain engine documents after the
// engine project. The summary takes either.
int info(const QString& fileName) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  TManagerFolder& folders = managerFolder();
  folders.clearRoots();
  folders.addBase(dataFolder());
  folders.addAdvance(userDataFolder());
  QString firstError;
  for (const QString& documentClass : {classname::ZebProjectView, classname::CoreProject}) {
    TGR32_CoreProject project;
    project.SetRenderedEnable(false);
    project.SetDocumentClassName(documentClass);
    project.SetCompanyName(app::kCompanyFolder);
    project.SetProgramName(app::kProgramFolder);
    project.prefixTempFolder = QStringLiteral("Cli");
    persistence::TGR32_ProjectFile file(project);
    if (file.Load(fileName, true)) {
      out << QJsonDocument(persistence::ProjectSummary(project, fileName)).toJson(QJsonDocument::Indented);
      return 0;
    }
    if (firstError.isEmpty()) firstError = file.LastError();
  }
  err << "larime-cli: cannot read " << fileName << ": " << firstError << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QStringList args = app.arguments().mid(1);
  if (args.value(0) == "--version") {
    out << "larime-cli " << LARIME_VERSION_MAJOR << '.' << LARIME_VERSION_MINOR << '\n';
    return 0;
  }
  if (args.value(0) == "info" && args.size() == 2) return info(args.value(1));
  out << kUsage;
  return args.isEmpty() || args.value(0) == "--help" ? 0 : 2;
}
