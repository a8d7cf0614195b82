// larime-cli compose: a project of photos in a grid, each filling its cell centre-cropped.
#include "CliProject.h"
#include "Commands.h"

#include "catalog/compose/GridCompose.h"
#include "engine/ClassNames.h"
#include "engine/image/ImageDecoder.h"
#include "engine/scene/SceneBuilder.h"
#include "persistence/ProjectFile.h"

#include <QFileInfo>
#include <QTextStream>

namespace larime::cli {

int compose(const QStringList& arguments) {
  QTextStream err(stderr);
  QString error;
  const auto plan = compose::parseComposeArguments(arguments, &error);
  if (!plan) {
    err << "larime-cli compose: " << error << '\n';
    return 2;
  }
  QStringList unreadable;
  for (const QString& photo : plan->photos)
    if (!engine::readImageSize(photo).isValid()) unreadable << photo;
  if (!unreadable.isEmpty()) {
    err << "larime-cli compose: cannot read these photos:\n";
    for (const QString& photo : unreadable) err << "  " << photo << '\n';
    return 1;
  }

  setUpResourceFolders();
  auto project = newProject(classname::ZebProjectView);
  const auto [columns, rows] = compose::gridFor(*plan, int(plan->photos.size()));
  const QList<QRectF> cells = compose::gridCells(plan->page, columns, rows, plan->gapMm);
  if (cells.isEmpty()) {
    err << "larime-cli compose: the gaps leave no room for the photos\n";
    return 2;
  }
  scene::TSceneBuilder builder(*project);
  for (int page = 0; page < plan->pages; ++page) {
    if (plan->page.widthPx > 0)
      builder.AddPage(float(plan->page.widthPx), float(plan->page.heightPx), pfuPx, float(plan->page.dpi));
    else
      builder.AddPage(float(plan->page.widthMm), float(plan->page.heightMm), pfuMm, float(plan->page.dpi));
    builder.SolidBackground(plan->background.rgba());
    for (int i = 0; i < cells.size() && i < plan->photos.size(); ++i) {
      const QRectF& c = cells[i];
      builder.Photo(QFileInfo(plan->photos[i]).absoluteFilePath(), {float(c.left()), float(c.top()), float(c.right()), float(c.bottom())});
    }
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
