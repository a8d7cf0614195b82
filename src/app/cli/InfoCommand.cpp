// larime-cli info: a JSON summary of a project or template file.
#include "CliProject.h"
#include "Commands.h"

#include "persistence/ProjectSummary.h"

#include <QJsonDocument>
#include <QTextStream>

namespace larime::cli {

int info(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  if (arguments.size() != 1) {
    err << "larime-cli info: needs exactly one PROJECT\n";
    return 2;
  }
  setUpResourceFolders();
  QString error;
  // deferPictures is left at false, so the project loads with its pictures, as the editor would.
  // Any argument count other than one exits 2, while a file that cannot be read exits 1.
  auto project = loadProject(arguments[0], &error);
  if (!project) {
    err << "larime-cli: cannot read " << arguments[0] << ": " << error << '\n';
    return 1;
  }
  out << QJsonDocument(persistence::ProjectSummary(*project, arguments[0])).toJson(QJsonDocument::Indented);
  return 0;
}

}  // namespace larime::cli
