// larime-cli export: pages of a project as image files or one PDF, without a window.
#include "CliProject.h"
#include "Commands.h"

#include "engine/PageCollection.h"
#include "engine/image/UnallocatedPictures.h"
#include "output/ExportPages.h"

#include <QTextStream>

namespace larime::cli {

int exportProject(const QStringList& arguments) {
  QTextStream err(stderr);
  QString projectFile, output, pagesText;
  int quality = 80;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if (arg == "--pages" && i + 1 < arguments.size()) {
      pagesText = arguments[++i];
    } else if (arg == "--quality" && i + 1 < arguments.size()) {
      bool ok = false;
      quality = arguments[++i].toInt(&ok);
      if (!ok || quality < 1 || quality > 100) {
        err << "larime-cli export: --quality needs a number from 1 to 100\n";
        return 2;
      }
    } else if (arg.startsWith("--")) {
      err << "larime-cli export: unknown option '" << arg << "'\n";
      return 2;
    } else if (projectFile.isEmpty()) {
      projectFile = arg;
    } else if (output.isEmpty()) {
      output = arg;
    } else {
      err << "larime-cli export: unexpected argument '" << arg << "'\n";
      return 2;
    }
  }
  if (projectFile.isEmpty() || output.isEmpty()) {
    err << "larime-cli export: needs PROJECT and OUTPUT\n";
    return 2;
  }
  const auto kind = exportKindOfName(output);
  if (!kind) {
    err << "larime-cli export: the output '" << output << "' must end in .jpg, .jpeg, .png, .bmp, .tga, .tif, .tiff, .gif or .pdf\n";
    return 2;
  }

  setUpResourceFolders();
  QString error;
  auto project = loadProject(projectFile, &error);
  if (!project) {
    err << "larime-cli export: cannot read " << projectFile << ": " << error << '\n';
    return 1;
  }
  ExportRequest request;
  request.chosenName = output;
  request.kind = *kind;
  request.pages = ParsePageList(pagesText.isEmpty() ? QStringLiteral("Все") : pagesText, project->Pages().GetActivePagesCount());
  request.prop.JPEG.Quality = quality;
  const ExportResult result = exportPages(*project, request);
  const QStringList unallocated = engine::UnallocatedPictures::instance().list();
  if (!result.ok) {
    err << "larime-cli export: " << result.error << '\n';
    if (!unallocated.isEmpty())
      err << "larime-cli export: not enough memory for: " << unallocated.join(QStringLiteral(", ")) << '\n';
    return 1;
  }
  QTextStream out(stdout);
  for (const QString& file : result.written) out << file << '\n';
  // A picture without memory leaves a hole in its page: the files are whole, but not right.
  if (!unallocated.isEmpty()) {
    err << "larime-cli export: not enough memory for these pictures, the pages lack them: "
        << unallocated.join(QStringLiteral(", ")) << '\n';
    return 4;
  }
  return 0;
}

}  // namespace larime::cli
