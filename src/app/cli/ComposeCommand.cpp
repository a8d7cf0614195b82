// larime-cli compose: a project of photos in a grid, each filling its cell centre-cropped. Camera RAW
// files are developed with the default settings first.
#include "CliProject.h"
#include "Commands.h"

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/Settings.h"
#include "catalog/compose/GridCompose.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/ClassNames.h"
#include "engine/image/ImageDecoder.h"
#include "engine/layers/TextPlacement.h"
#include "engine/raw/RawDevelop.h"
#include "engine/raw/RawFormat.h"
#include "engine/scene/SceneBuilder.h"
#include "persistence/ProjectFile.h"

#include <QFileInfo>
#include <QTextStream>

namespace larime::cli {

namespace {

// Every format the editor offers in the chosen language: collage, photobook and printer sheets.
presets::TManagerPreset formatsOfLanguage(QTextStream& err) {
  const QString language = resolveLanguageFolder(settings::language(), dataFolder());
  presets::TManagerPreset all;
  for (presets::PresetFile file : {presets::PresetFile::Pages, presets::PresetFile::Book, presets::PresetFile::Print}) {
    presets::TManagerPreset one;
    const presets::PresetLoad load = presets::loadPresetFile(one, language, file);
    // A file that has a problem is reported, but the entries it did load are still merged, so one
    // faulty preset file does not stop the command.
    if (!load.problem.isEmpty())
      err << "larime-cli compose: " << load.file << ": " << load.problem << " (entries left out)\n";
    all.AddMissingFrom(one);
  }
  return all;
}

}  // namespace

int compose(const QStringList& arguments) {
  QTextStream err(stderr);
  QString error;
  setUpResourceFolders();
  const presets::TManagerPreset formats = formatsOfLanguage(err);
  // The loaded formats let --format name any preset the editor offers; arguments that cannot be
  // parsed are a usage error, exit 2.
  const auto plan = compose::parseComposeArguments(arguments, &error, &formats);
  if (!plan) {
    err << "larime-cli compose: " << error << '\n';
    return 2;
  }
  // The project is made before the photos are looked at because RAW files are developed into its
  // TempFolder.
  auto project = newProject(classname::ZebProjectView);
  // Camera RAW files are developed with the default settings into the project's working folder
  // and placed as those pictures; a file LibRaw does not know goes to the ordinary reader.
  QStringList photos;
  QStringList unreadable;
  for (const QString& photo : plan->photos) {
    QString placed = photo;
    if (raw::IsRawFile(photo)) {
      QString reason;
      bool unsupported = false;
      placed = raw::DevelopRawFile(photo, project->TempFolder(), &reason, &unsupported);
      // If DevelopRawFile returns empty with unsupported set, the original file goes to the
      // ordinary reader instead. Any other empty result records the reason and drops the photo.
      if (placed.isEmpty() && unsupported) placed = photo;
      if (placed.isEmpty()) {
        unreadable << photo + QStringLiteral(" (") + reason + QLatin1Char(')');
        continue;
      }
    }
    // A file whose size cannot be read is listed but still added, so the whole list is checked and
    // named before the command exits 1 without writing anything.
    if (!engine::readImageSize(placed).isValid()) unreadable << photo;
    photos << placed;
  }
  if (!unreadable.isEmpty()) {
    err << "larime-cli compose: cannot read these photos:\n";
    for (const QString& photo : unreadable) err << "  " << photo << '\n';
    return 1;
  }

  // By this point every photo has been read, so sizing the grid from plan->photos gives the same
  // count as photos.
  const auto [columns, rows] = compose::gridFor(*plan, int(plan->photos.size()));
  const QList<QRectF> cells = compose::gridCells(plan->page, columns, rows, plan->gapMm);
  if (cells.isEmpty()) {
    err << "larime-cli compose: the gaps leave no room for the photos\n";
    return 2;
  }
  scene::TSceneBuilder builder(*project);
  // Every page repeats the same photos in the same cells. With --pages 3 and four photos, each of
  // the three pages holds all four.
  for (int page = 0; page < plan->pages; ++page) {
    if (plan->page.widthPx > 0)
      builder.AddPage(float(plan->page.widthPx), float(plan->page.heightPx), pfuPx, float(plan->page.dpi));
    else
      builder.AddPage(float(plan->page.widthMm), float(plan->page.heightMm), pfuMm, float(plan->page.dpi));
    builder.SolidBackground(plan->background.rgba());
    // Photos beyond the cell count are left out. For example, ten photos in a 3x3 grid place nine,
    // and one is reported as left out after the loop.
    for (int i = 0; i < cells.size() && i < photos.size(); ++i) {
      const QRectF& c = cells[i];
      builder.Photo(QFileInfo(photos[i]).absoluteFilePath(), {float(c.left()), float(c.top()), float(c.right()), float(c.bottom())});
    }
    if (!plan->title.isEmpty()) AddTitleText(*builder.Page(), plan->title);
  }
  if (plan->photos.size() > cells.size())
    err << "larime-cli compose: " << plan->photos.size() - cells.size() << " photos do not fit the grid and were left out\n";

  persistence::TGR32_ProjectFile file(*project);
  if (!file.Save(plan->output, pstNormal, -1, true)) {
    err << "larime-cli compose: cannot write " << plan->output << ": " << file.LastError() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace larime::cli
