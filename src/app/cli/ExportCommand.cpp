// larime-cli export: pages of a project as image files or one PDF, without a window.
#include "CliProject.h"
#include "Commands.h"

#include "base/DeferredFiles.h"
#include "engine/Bitmap.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/image/UnallocatedPictures.h"
#include "engine/StoredNames.h"
#include "engine/image/MissingFiles.h"
#include "output/ExportDecodes.h"
#include "output/ExportPages.h"

#include <QDir>
#include <QTextStream>

namespace larime::cli {

namespace {

// The files the written pages lack, as the user knows them: the references of their missing
// pictures, and files that were there but could not be decoded while the pages were painted.
QStringList missingOnPages(TGR32_CoreProject& project, const QList<int>& pages) {
  QStringList missing;
  auto add = [&](const QString& name) {
    if (!name.isEmpty() && !missing.contains(name)) missing << name;
  };
  QList<int> seen;
  for (int index : pages) {
    TGR32_CorePage* page = project.Pages().ActivePage(index);
    if (!page || seen.contains(index)) continue;
    seen << index;
    TGR32_UsesFileList uses;
    page->GetUsesFile(uses);
    for (const TUsedFile& item : uses)
      if (item.Bitmap) add(QDir::toNativeSeparators(UserFacingFileName(item.Bitmap->MissingReference())));
  }
  for (const QString& file : engine::MissingFiles::instance().list()) add(UserFacingFileName(file));
  return missing;
}

// The export of a project whose photos are still in its archive: a page that met a broken entry
// (a CRC mismatch) is not written, so a damaged project file gives no output, as when opening it
// whole refuses it.
ExportResult exportPagesOfArchive(TGR32_CoreProject& project, const ExportRequest& request) {
  ExportResult result;
  const auto plan = planExport(project, request, &result.error);
  if (!plan) return result;
  const ExportDecodeScope decodes(project, *plan);
  return writeExport(*plan, [&](int activeIndex, PageStream& rows) {
    QImage page = paintPage(project, activeIndex, &rows);
    return DeferredFiles::instance().broken().isEmpty() ? page : QImage();
  });
}

}  // namespace

int exportProject(const QStringList& arguments) {
  QTextStream err(stderr);
  QString projectFile, output, pagesText;
  int quality = 80;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    if ((arg == "--pages" || arg == "--quality") && (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))) {
      err << "larime-cli export: " << arg << " is missing its value\n";
      return 2;
    }
    if (arg == "--pages") {
      pagesText = arguments[++i];
    } else if (arg == "--quality") {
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
  // The photos are read from the archive by the decodes themselves, which start at once.
  auto project = loadProject(projectFile, &error, true);
  if (!project) {
    err << "larime-cli export: cannot read " << projectFile << ": " << error << '\n';
    return 1;
  }
  ExportRequest request;
  request.chosenName = output;
  request.kind = *kind;
  // No list given: every page, as a range.
  const int pageCount = project->Pages().GetActivePagesCount();
  request.pages = ParsePageList(pagesText.isEmpty() ? QStringLiteral("1-%1").arg(pageCount) : pagesText, pageCount);
  request.prop.JPEG.Quality = quality;
  engine::MissingFiles::instance().clear();  // from here on: what the written pages lack
  const ExportResult result = exportPagesOfArchive(*project, request);
  const QStringList unallocated = engine::UnallocatedPictures::instance().list();
  const QStringList broken = DeferredFiles::instance().broken();
  if (!broken.isEmpty()) {
    // The same message opening the whole project would have given.
    err << "larime-cli export: cannot read " << projectFile << ": " << broken.first() << '\n';
    return 1;
  }
  if (!result.ok) {
    err << "larime-cli export: " << result.error << '\n';
    if (!unallocated.isEmpty())
      err << "larime-cli export: not enough memory for: " << unallocated.join(QStringLiteral(", ")) << '\n';
    return 1;
  }
  QTextStream out(stdout);
  for (const QString& file : result.written) out << file << '\n';
  // A picture without memory leaves a hole in its page: the files are whole, but not right.
  if (!unallocated.isEmpty())
    err << "larime-cli export: not enough memory for these pictures, the pages lack them: "
        << unallocated.join(QStringLiteral(", ")) << '\n';
  // Pages written with a placeholder in place of a photo are not what the user asked for: every
  // such file is named, and the status tells a script apart from a clean export.
  const QStringList missing = missingOnPages(*project, request.pages);
  if (!missing.isEmpty()) {
    err << "larime-cli export: the pages were written without these missing files:\n";
    for (const QString& file : missing) err << "  " << file << '\n';
  }
  if (!unallocated.isEmpty()) return 4;
  return missing.isEmpty() ? 0 : 3;
}

}  // namespace larime::cli
